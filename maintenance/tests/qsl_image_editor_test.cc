// The QSL image index and its editor on QSLIMAGE.DBF of a scratch program folder: keys, pictures
// picked in bulk, the folder field, the clean-up and pack at the close, and the search box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "browse/search_box.h"
#include "data/qsl_image_file.h"
#include "data/side_tables.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "maintenance/maintenance_classes.h"
#include "maintenance/qslimageupdate.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/ini/profile.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/order_create.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace maintenance {
namespace {

using gui::test::BoxMatch;
using xbase::Value;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Runs the editor window on a real table and index in a scratch folder. The tests fill the table
// with add(), work the window through open() and the driver, close it, and then look at the stored
// result through records() or lookUp().
class QslImageEditorTest : public ::testing::Test {
 protected:
  QslImageEditorTest() {
    os::setProgramFolder(folder.str());
    os::setWorkingFolder(folder.str());
    shell::registerProgramClasses();
    registerMaintenanceClasses();
    framework::setActiveConfiguration("Standard");
    folder.write("VelCfg/Standard.cfg", "[velmar_config_general]\nownCallsign=DL1ABC\n");
    // The configuration must be active before this line, because the global's INI object is built
    // from the path of the active configuration.
    framework::SETGLOBAL(
        xbase::Symbol("VELMARINIFILE"),
        xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    settings::definitions().DEF_QSLIMG_PATH = "C:\\QSL\\";
    startUp();
  }
  ~QslImageEditorTest() override {
    // The windows go first, while the globals and the folder they work with still exist; the
    // remaining lines undo process-wide settings.
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
    framework::setActiveConfiguration("");
    os::setProgramFolder("");
  }

  // What the shell does at every start: the table checked, its index built when missing.
  void startUp() {
    data::CHK_QI();
    // An existing index is kept, so a second startUp() within a test repeats just the table check.
    if (os::fileExists(folder / "QslImage.CDX")) return;
    table::WorkArea area;
    area.use(folder / "QSLIMAGE.DBF", "", table::OpenOptions{true, false});
    ASSERT_EQ(table::createOrders(area, folder / "QslImage.CDX", {{"QSLIMAGE", "CALLSIGN"}}),
              table::CreateResult::kOk);
  }
  void add(const Entries& entries) {
    table::WorkArea area;
    area.use(folder / "QSLIMAGE.DBF", "", table::OpenOptions{true, false});
    // The index is attached before the rows are appended, so that the new keys go into it and
    // later look-ups find them.
    area.setIndex(folder / "QslImage.CDX");
    for (const auto& [key, file] : entries) {
      area.append();
      area.fieldPut("CALLSIGN", Value(key));
      area.fieldPut("FILENAME", Value(file));
    }
  }
  // Every record in record order, trimmed; deleted ones marked "*".
  Entries records() {
    Entries out;
    table::WorkArea area;
    area.use(folder / "QSLIMAGE.DBF", "", table::OpenOptions{true, true});
    // Without this, records marked as deleted but not yet packed could not be told from records
    // that are gone. No index is set, so the loop runs in record order.
    area.setDeletedShown(true);
    for (area.goTop(); !area.eof(); area.skip())
      out.emplace_back(
          xbase::TRIM(area.fieldGet("CALLSIGN").asString()) + (area.deleted() ? "*" : ""),
          xbase::TRIM(area.fieldGet("FILENAME").asString()));
    return out;
  }
  // The file name a look-up finds for `callsign`; "" when none.
  std::string lookUp(const std::string& callsign) {
    data::QSLIMAGEFILE images;
    return images.seek(Value(data::qslImageKey(callsign)))
               ? xbase::TRIM(images.get("FILENAME").asString())
               : "";
  }
  std::shared_ptr<QSLIMAGEUPDATE> open() {
    auto w = gui::create<QSLIMAGEUPDATE>(nullptr);
    w->show(gui::SW_SHOWNORMAL);
    return w;
  }
  // Reads the key of the record the window stands on, which shows where opening, deleting or
  // searching has moved it.
  std::string keyAt(QSLIMAGEUPDATE& w) {
    return xbase::TRIM(w.server()->fieldGet(Value("CALLSIGN")).asString());
  }

  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
};

TEST_F(QslImageEditorTest, LookUpsUseTheKeyWithDashesCutTo26AndTheFirstOfTwoEntries) {
  // The long key is exactly 26 characters, and VERY/LONG/PREFIX/Q1ABC/ABCDEF is cut to the same
  // 26, losing DEF. The last entry keeps its slash, while a look-up seeks EA8-Q1XY and so misses
  // it.
  add({{"DL-Q1ABC-P", "first.jpg"},
       {"DL-Q1ABC-P", "second.jpg"},
       {"VERY-LONG-PREFIX-Q1ABC-ABC", "long.jpg"},
       {"   ", "blank.jpg"},
       {"EA8/Q1XY", "typed.jpg"}});
  EXPECT_EQ(lookUp("DL/Q1ABC/P"), "first.jpg");
  EXPECT_EQ(lookUp("VERY/LONG/PREFIX/Q1ABC/ABCDEF"), "long.jpg");
  EXPECT_EQ(lookUp("EA8/Q1XY"), "");  // a key typed with "/" is never found
  startUp();                          // the blank entry goes at the next start
  EXPECT_EQ(records().size(), 4u);
}

TEST_F(QslImageEditorTest, PickedPicturesAddOneRowPerNewFileName) {
  add({{"Q1AAA", "Q1AAA.jpg"}, {"Q1BBB", "Q1BBB.jpg"}});
  auto w = open();
  // The first two pictures add nothing, because their names without extension are in the table
  // already, whatever the case or the extension. The third gets its key in capitals, while its
  // file name stays as picked.
  driver.expectFileDialog({"C:\\QSL\\Q1AAA.JPG", "C:\\QSL\\q1bbb.bmp", "D:\\scan\\dl-q1ccc-p.jpg"});
  w->QSLIMAGE_SELECT_PB();
  // Two pictures of the same name in one pick both get a row, since neither was in the table
  // before.
  driver.expectFileDialog({"C:\\QSL\\Q1DDD.bmp", "C:\\QSL\\Q1DDD.jpg"});
  w->QSLIMAGE_SELECT_PB();
  driver.expectFileDialog({});  // cancelled
  w->QSLIMAGE_SELECT_PB();
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(records(), (Entries{{"Q1AAA", "Q1AAA.jpg"},
                                {"Q1BBB", "Q1BBB.jpg"},
                                {"DL-Q1CCC-P", "dl-q1ccc-p.jpg"},
                                {"Q1DDD", "Q1DDD.bmp"},
                                {"Q1DDD", "Q1DDD.jpg"}}));
  EXPECT_EQ(lookUp("DL/Q1CCC/P"), "dl-q1ccc-p.jpg");
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(QslImageEditorTest, AFreshProgramFolderGetsItsTableAndIndexFromTheEditor) {
  // The fixture has already made both files, so they are removed again to leave the editor without
  // a table.
  std::filesystem::remove(folder / "QSLIMAGE.DBF");
  std::filesystem::remove(folder / "QslImage.CDX");
  auto w = open();
  driver.expectFileDialog({"/cards/Q1ZZ.jpg"});
  w->QSLIMAGE_SELECT_PB();
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(lookUp("Q1ZZ"), "Q1ZZ.jpg");
}

TEST_F(QslImageEditorTest, TheFolderGetsItsSeparatorWhenTheFieldIsLeftAndIsStoredAtTheClose) {
  auto w = open();
  gui::Window* field = w->control("QSLIMAGEPATHSLE");
  EXPECT_EQ(field->caption(), "C:\\QSL\\");
  // Blanks are trimmed and a separator is added where none stands at the end. The single letter D
  // is left as typed.
  const std::pair<const char*, const char*> cases[] = {
      {"  D:\\Cards ", "D:\\Cards\\"},
      {"D", "D"},
      {"E:\\", "E:\\"},
      // A folder typed the native way already ends in its separator.
      {"/home/dl1zzx/QSL Karten/", "/home/dl1zzx/QSL Karten/"}};
  for (const auto& [typed, shown] : cases) {
    // The value is taken over when the focus leaves the field, so the focus has to be put there
    // first and then moved to the grid; setting the caption alone would not trigger it.
    field->setFocus();
    field->setCaption(typed);
    w->grid()->setFocus();
    EXPECT_EQ(field->caption(), shown) << typed;
    EXPECT_EQ(settings::definitions().DEF_QSLIMG_PATH, shown);
  }
  driver.expectFolderDialog("F:\\Pictures");
  w->QSLIMAGE_PATH_PB();
  EXPECT_EQ(field->caption(), "F:\\Pictures\\");
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(ini::readValue(folder / "VelCfg/Standard.cfg", "QslImage", "QslImagePath"),
            "F:\\Pictures\\");
}

// Closed with the cursor still in the folder field: the folder is stored as leaving the field
// gives it, with its separator.
TEST_F(QslImageEditorTest, AFolderTypedJustBeforeTheCloseIsStoredWithItsSeparator) {
  auto w = open();
  gui::Window* field = w->control("QSLIMAGEPATHSLE");
  field->setFocus();
  field->setCaption(" D:\\Cards");
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(ini::readValue(folder / "VelCfg/Standard.cfg", "QslImage", "QslImagePath"),
            "D:\\Cards\\");
  EXPECT_EQ(settings::definitions().DEF_QSLIMG_PATH, "D:\\Cards\\");
}

TEST_F(QslImageEditorTest, ThePickersStartInTheImageFolderAsTheFieldKeepsIt) {
  // The folder as the field leaves it: ending in a backslash, in other letters than the disk.
  std::filesystem::create_directory(folder / "QSL Cards");
  // Written in small letters and with a backslash, so on a disk that tells case apart the setting
  // does not name the folder directly and has to be resolved.
  settings::definitions().DEF_QSLIMG_PATH = folder / "qsl cards\\";
  auto w = open();
  std::string started;
  // The handler notes the folder the dialog would start in and returns false, which cancels it, so
  // nothing is picked.
  driver.expectCommonDialog(gui::CommonDialog::Kind::kOpenFile, [&](gui::CommonDialog& d) {
    started = static_cast<gui::FileDialog&>(d).initialFolder;
    return false;
  });
  w->QSLIMAGE_SELECT_PB();
  // Compares what the two paths lead to on the disk and not their spelling, and so accepts
  // whichever form the picker was given.
  EXPECT_TRUE(std::filesystem::equivalent(started, folder / "QSL Cards")) << started;
  driver.expectCommonDialog(gui::CommonDialog::Kind::kFolder, [&](gui::CommonDialog& d) {
    started = static_cast<gui::FolderDialog&>(d).folderName;
    return false;
  });
  w->QSLIMAGE_PATH_PB();
  EXPECT_TRUE(std::filesystem::equivalent(started, folder / "QSL Cards")) << started;
  EXPECT_TRUE(driver.expectationsMet());
  ASSERT_TRUE(driver.close(*w));
}

TEST_F(QslImageEditorTest, ABlankNewRowIsGoneAfterTheCloseAndOnlyADeletionPacks) {
  add({{"Q1AAA", "a.jpg"}, {"Q1BBB", "b.jpg"}});
  // The setting for showing deleted records is shared by the whole program, so the editor has to
  // leave it as it was.
  const bool hidden = table::deletedVisible();
  {
    // Closing without a deletion needs no exclusive open: another holder does not matter.
    table::WorkArea other;
    other.use(folder / "QSLIMAGE.DBF", "", table::OpenOptions{true, true});
    auto w = open();
    ASSERT_TRUE(driver.close(*w));
    EXPECT_EQ(records().size(), 2u);
  }
  auto w = open();
  // The new row is left without a key. The close must delete and pack it; a mere deletion would
  // still show up in records() as a row with "*".
  w->PUSH_NEW();
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(records(), (Entries{{"Q1AAA", "a.jpg"}, {"Q1BBB", "b.jpg"}}));  // packed
  w = open();
  EXPECT_EQ(keyAt(*w), "Q1AAA");
  driver.expectMessageBox(BoxMatch{"", ""}, gui::IDYES);
  w->PUSH_DELETE();
  EXPECT_EQ(table::deletedVisible(), hidden);
  {
    table::WorkArea other;  // held elsewhere: the pack waits
    // The second holder keeps the table from being opened exclusively, so the close reports the
    // delay and Q1AAA stays in the file, marked. The block ends before startUp(), which releases
    // the table.
    other.use(folder / "QSLIMAGE.DBF", "", table::OpenOptions{true, true});
    driver.expectMessageBox(BoxMatch{"VELMAR", "later pack"});
    ASSERT_TRUE(driver.close(*w));
  }
  EXPECT_EQ(records(), (Entries{{"Q1AAA*", "a.jpg"}, {"Q1BBB", "b.jpg"}}));
  startUp();
  w = open();
  EXPECT_EQ(keyAt(*w), "Q1BBB");
  ASSERT_TRUE(driver.close(*w));
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(QslImageEditorTest, TheSearchBoxFindsTheFirstKeyBeginningWithTheText) {
  // Added out of key order, so that finding DL1AB, the last one appended, proves that the search
  // follows the index and not the record order.
  add({{"K1ZZ", "k.jpg"}, {"DL2XY", "x.jpg"}, {"DL1AB", "a.jpg"}});
  auto w = open();
  w->DATENSATZSUCHE();
  ASSERT_TRUE(w->searchBox()->hasFocus());
  driver.typeKeys("dl");
  EXPECT_EQ(keyAt(*w), "DL1AB");
  // No key begins with "dlq", and the cursor stays on the last match instead of jumping to the
  // end.
  driver.typeKeys("q");
  EXPECT_EQ(keyAt(*w), "DL1AB");
  ASSERT_TRUE(driver.close(*w));
}

}  // namespace
}  // namespace maintenance
