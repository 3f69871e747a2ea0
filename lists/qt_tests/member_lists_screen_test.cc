// The member-list registry, the member file editor and the DIG list import as the desktop shows
// them, offscreen; with VELMAR_SCREENSHOT_DIR set, the pictures are kept there as
// member-lists.png, member-file-editor.png and dig-list-import.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "data/member_registry.h"
#include "lists/creatediglist.h"
#include "lists/lists_classes.h"
#include "lists/member_file_editor.h"
#include "lists/member_lists.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "shell/app.h"

namespace lists {
namespace {

using xbase::Value;

// Fixture that starts an offscreen desktop on a scratch program folder. Member order matters here:
// members are built in the order they are declared, so offscreen, argc, argv and scratch exist
// before screen takes argc and argv.
class MemberListsScreenTest : public ::testing::Test {
 protected:
  MemberListsScreenTest() : screen(argc, argv) {
    os::setProgramFolder(scratch.str());
    shell::registerProgramClasses();
    registerListsClasses();
    // The window texts come from this resource file; the destructor unloads them again, so that
    // the next test starts without them.
    lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL");
  }
  ~MemberListsScreenTest() override {
    // The destructor body runs before the members go, so the windows are destroyed and the pending
    // events handled while the screen still exists.
    gui::destroyAllWindows();
    gui::processPending();
    lang::unload();
    os::setProgramFolder("");
  }
  // Appends `rows`, each its fields' values in order, to the table `file`.
  void fill(const std::string& file, const std::vector<std::vector<const char*>>& rows) {
    table::WorkArea area;
    area.use(file, "", table::OpenOptions{false, false});
    for (const auto& row : rows) {
      area.append();
      // fieldPut counts fields from 1, so row[0] goes into field 1. The values of a row must
      // therefore stand in the table's own field order.
      for (std::size_t i = 0; i < row.size(); ++i) area.fieldPut(int(i) + 1, Value(row[i]));
    }
  }
  void check(gui::Window& w, const char* picture) {
    const QImage image = gui::qt::testing::shoot(screen, w, scratch.str(), picture);
    ASSERT_FALSE(image.isNull());
    // A picture that is not null may still be blank; more than eight sampled colours shows that
    // the window was painted.
    EXPECT_GT(gui::qt::testing::sampledColours(image), 8u);
  }

  // Before the screen: the desktop back end reads it when it starts.
  struct Offscreen {
    Offscreen() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
  } offscreen;
  int argc = 1;
  char* argv[1] = {nullptr};
  os::testing::ScratchFolder scratch;
  gui::qt::Screen screen;
};

TEST_F(MemberListsScreenTest, TheRegistryShowsItsListsAboveTheButtons) {
  ASSERT_TRUE(table::createTable(scratch / "MEMBRDAT.DBF",
                                 table::structureOf(data::memberRegistryDefinition())));
  // Nine values a row, in the field order of the registry's definition, from which the table was
  // just made.
  fill(scratch / "MEMBRDAT.DBF", {{"AGCW", "X", "AGCW", "1", " ", " ", " ", "X", "X"},
                                  {"HSC", "X", "HSC", "2", "X", " ", " ", "X", " "},
                                  {"DIG", " ", "", "3", "X", "X", " ", "X", " "},
                                  {"TENTEN", "X", "10-10", "A", " ", " ", "X", "X", " "}});
  auto w = gui::create<MGDUPDATE>(nullptr);
  check(*w, "member-lists.png");
}

TEST_F(MemberListsScreenTest, TheEditorShowsTheMembersInCallsignOrder) {
  std::filesystem::create_directories(scratch / "MemberFiles");
  const std::string file = scratch / "MemberFiles/AGCW.DBF";
  ASSERT_TRUE(table::createTable(file, {{"NR", 'C', 6, 0},
                                        {"CALL", 'C', 10, 0},
                                        {"NAME", 'C', 15, 0},
                                        {"DOK", 'C', 8, 0},
                                        {"BEMERKUNG", 'C', 20, 0}}));
  // The rows are out of order by number and by callsign, so the sorting shows in the picture:
  // DA0HQ, DK2XY, DL1ABC, OE3ZZ.
  fill(file, {{"1234", "DL1ABC", "Hans", "A01", "QRP"},
              {"88", "DK2XY", "Eva", "B36", ""},
              {"3001", "OE3ZZ", "Franz", "", "CW only"},
              {"512", "DA0HQ", "", "", "club station"}});
  auto w = gui::create<MGDFILEUPDATE>(nullptr, openMemberFile(file));
  w->SETFN(file);
  check(*w, "member-file-editor.png");
}

TEST_F(MemberListsScreenTest, TheDigListImportShowsThePathFieldAndItsButtons) {
  // Start is not pressed, so the path is just text in the field and the file need not exist.
  auto dialog = gui::create<CREATEDIGLISTE>(nullptr);
  dialog->control("FILENAMESLE")->setCaption("C:\\Velmar\\dig_liste.csv");
  check(*dialog, "dig-list-import.png");
}

}  // namespace
}  // namespace lists
