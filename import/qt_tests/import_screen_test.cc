// The import window as the desktop shows it, offscreen: the field page in ASCII mode, the QSL
// page in ADIF mode and the mapping page in dBase mode. With VELMAR_SCREENSHOT_DIR set, the
// pictures are kept there (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "framework/windows/tabstandard.h"
#include "import/import_classes.h"
#include "import/qsoimpadddxcc.h"
#include "import/qsoimport.h"
#include "import/tabqsoimportdbfnames.h"
#include "import/tabqsoimportfields.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace qsoimport {
namespace {

void selectTab(QSOIMPORT& w, const char* page) {
  if (auto* tabs = dynamic_cast<framework::TABSTANDARD*>(w.control("TABCONTROL")))
    tabs->SELECTTAB(xbase::Symbol(page));
}

TEST(ImportScreenTest, TheFieldPageAndTheQslPage) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  const std::string previous = os::programFolder();
  os::setProgramFolder(scratch.str() + "/");
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  shell::registerProgramClasses();
  registerImportClasses();
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  settings::definitions().DEF_LANGUAGE = 2;
  {
    auto w = gui::create<QSOIMPORT>(nullptr);
    w->SETASCIIMODE();
    TABQSOIMPORTFIELDS& fields = *w->fieldsPage();
    // A delimited input with a few fields, as an operator sets it up.
    w->SETASCIIFIXEDSTATE(false);
    const char* rows[][2] = {{"CALLSIGN", "1"}, {"DATE", "2"}, {"AZEIT", "3"},
                             {"MODE", "4"},     {"FREQ", "5"}, {"ERPT", "6"},
                             {"GRPT", "7"},     {"NAME", "8"}, {"QTH", "9"}};
    for (const auto& [key, number] : rows) {
      const std::string box = std::string(key) == "AZEIT" ? "CBBTIME" : std::string("CB") + key;
      if (auto* b = dynamic_cast<gui::Button*>(fields.control(box)))
        b->setCheckState(gui::BST_CHECKED);
      fields.setEditText(std::string("SLE") + key + "NR", number);
    }
    fields.SETINPUTFIELDALL();
    selectTab(*w, "TABQSOIMPORTFIELDS");
    const QImage image =
        gui::qt::testing::shoot(screen, *w, scratch.str(), "qso-import-fields.png");
    EXPECT_FALSE(image.isNull());
    w->destroy();
  }
  {
    auto w = gui::create<QSOIMPORT>(nullptr);
    w->SETADIFMODE();
    selectTab(*w, "TABQSOIMPORTQSLCONV");
    const QImage image = gui::qt::testing::shoot(screen, *w, scratch.str(), "qso-import-qsl.png");
    EXPECT_FALSE(image.isNull());
    w->destroy();
  }
  {
    // A dBase input partly paired.
    const std::string table = scratch.str() + "/OLDLOG.DBF";
    ASSERT_TRUE(table::createTable(table, {{"CALL", 'C', 12, 0},
                                           {"QSODATE", 'D', 8, 0},
                                           {"TIMEON", 'C', 4, 0},
                                           {"MODE", 'C', 6, 0},
                                           {"BAND", 'C', 6, 0},
                                           {"RST_S", 'C', 3, 0},
                                           {"RST_R", 'C', 3, 0},
                                           {"COMMENT", 'C', 40, 0}}));
    auto w = gui::create<QSOIMPORT>(nullptr);
    w->SETDBFMODE();
    TABQSOIMPORTDBFNAMES& mapping = *w->dbfPage();
    mapping.SETDBFFILE(table);
    mapping.SETLVINPUTFIELDS(
        {{"CALL", "Callsign"}, {"QSODATE", "Date"}, {"TIMEON", "Begin_Time"}, {"MODE", "Mode"}});
    selectTab(*w, "TABQSOIMPORTDBFNAMES");
    const QImage image = gui::qt::testing::shoot(screen, *w, scratch.str(), "qso-import-dbf.png");
    EXPECT_FALSE(image.isNull());
    w->destroy();
  }
  {
    // The chooser over the shipped special-prefix table, asking for a QSO of 1989.
    for (const char* file : {"la1n.dbf", "lawprn.cdx"})
      std::filesystem::copy_file(std::string(VELMAR_BUILD_RESOURCES "/") + file,
                                 scratch.str() + "/" + file,
                                 std::filesystem::copy_options::overwrite_existing);
    auto w = gui::create<QSOIMPADDDXCC>(nullptr);
    w->SET_SCOPE("DM");
    w->SETINFOTEXT("Y24AB/P", "01.05.1989", "Berlin", "Field day");
    const QImage image =
        gui::qt::testing::shoot(screen, *w, scratch.str(), "qso-import-chooser.png");
    EXPECT_FALSE(image.isNull());
    w->destroy();
  }
  gui::destroyAllWindows();
  lang::unload();
  os::setProgramFolder(previous);
}

}  // namespace
}  // namespace qsoimport
