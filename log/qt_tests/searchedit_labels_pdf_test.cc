// QSL labels of several QSOs from the search result editor to the PDF: the dialogs answered by
// the test driver, the pages written by the desktop back end and read back with pdftotext.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "log/log_classes.h"
#include "log/qt_tests/screen_log.h"
#include "log/search/result_table.h"
#include "log/searchedit/searchedit.h"
#include "platform/gui/qt/testing/pdf_driver.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/pdf_text.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/report/preview_window.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "qsl/qsl_classes.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"

namespace logbook {
namespace {

using xbase::Symbol;
using xbase::Value;

using PdfDriver = gui::qt::testing::PdfDriver<gui::test::Driver>;

// Gives each test a filled program folder, a log of 30 QSOs and a search result holding the odd
// records. The even records stay out of the result, which lets a test see that printing books only
// what was found.
class SearchEditLabelPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousProgram_ = os::programFolder();
    previousWorking_ = os::workingFolder();
    // fillProgramFolder reports by text: an empty string means that it succeeded.
    ASSERT_EQ(shell::fillProgramFolder(folder.str(), {VELMAR_SOURCE_DIR "/resources"}), "");
    os::setProgramFolder(folder.str());
    os::setWorkingFolder(folder.str());
    shell::registerProgramClasses();
    registerLogClasses();
    qsl::registerQslClasses();
    ASSERT_TRUE(lang::load(os::programFolder() + "VELMARUK.DLL"));
    framework::setActiveConfiguration("Standard");
    folder.write("VelCfg/Standard.cfg", "");
    framework::SETGLOBAL(
        Symbol("VELMARINIFILE"),
        Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    // A copy, since definitions() hands out the one shared object that the next line changes;
    // TearDown writes the copy back.
    savedDefinitions_ = settings::definitions();
    settings::definitions().DEF_LANGUAGE = 0;
    testing::writeLog(folder.str());
    data::setLogLocation(folder.str() + "/", "VELMARW");
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{false, false});
    std::vector<std::uint32_t> hits;
    for (std::uint32_t r = 1; r <= 30; ++r) {
      log.goTo(r);
      // Every record is marked "J", a card to send, but only the odd ones become hits, 15 in all.
      log.fieldPut(log.fieldPos("GQSL"), Value("J"));
      if (r % 2) hits.push_back(r);
    }
    ASSERT_TRUE(logsearch::buildResultTable(folder.str() + "/", log, hits, {}).ok);
  }
  void TearDown() override {
    // Windows first, while the settings, globals and texts they may use still exist.
    gui::destroyAllWindows();
    settings::definitions() = savedDefinitions_;
    framework::AXITGLOBAL();
    lang::unload();
    os::setWorkingFolder(previousWorking_);
    os::setProgramFolder(previousProgram_);
    data::setLogLocation(previousProgram_, "VELMARW");
    framework::setActiveConfiguration("");
  }

  // Members are built in the order declared: the screen has to exist before the driver, whose
  // initializer takes it.
  gui::qt::testing::OffscreenScreen offscreen;
  PdfDriver driver{*offscreen.screen};
  os::testing::ScratchFolder folder;

 private:
  std::string previousProgram_, previousWorking_;
  settings::VEL_DEFINITIONS savedDefinitions_;
};

// Drives the whole path from the editor's print command through four dialogs to the PDF, then
// checks the marks in both tables and the order of the labels.
TEST_F(SearchEditLabelPdfTest, LabelsOfTwoQsosPrintInCallsignOrderAndAllPrintedBooksThem) {
  auto w = gui::create<SEARCHEDIT>(nullptr);
  // With no earlier file left, the existence check further down proves that this run wrote the
  // PDF.
  std::filesystem::remove(folder / "VELPRINT.pdf");
  // The answers are lined up in the order the dialogs appear, before driver.run starts the command
  // that opens them.
  driver.expectDialog(Symbol("QSLSELECTMULTILINE"), [&](gui::DialogWindow& d) {
    driver.click(*gui::test::Driver::findChild(d, Symbol("OKPB")), {3, 3});
  });
  driver.expectFileDialog({folder / "QSL_FORM/qsl_multi_labels.rpt"});
  driver.expectDialog(Symbol("RPPREVIEW"), [&](gui::DialogWindow& d) {
    // Printing happens from within the preview, so it has to come before endDialog closes it.
    EXPECT_TRUE(static_cast<report::PreviewWindow&>(d).print());
    d.endDialog(gui::IDCANCEL);
  });
  driver.expectDialog(Symbol("QSL_MARKQSO"), [&](gui::DialogWindow& d) {
    // The choice has to be made before OK, which ends the dialog.
    driver.click(*gui::test::Driver::findChild(d, Symbol("ALLQSLPRINTEDRB")), {3, 3});
    driver.click(*gui::test::Driver::findChild(d, Symbol("OKPB")), {3, 3});
  });
  driver.run([&] { xbase::send(*w, Symbol("_QSL_MULTI_DRUCK_ALL")); });
  EXPECT_TRUE(driver.expectationsMet());
  // Every card to send went out: "S" in the result and in the log.
  table::DbServer& result = *w->server();
  for (result.goTop(); !result.eof(); result.skip(1))
    EXPECT_EQ(result.fieldGet(Value("GQSL")).asString(), "S");
  {
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, true});
    // Record 7 is odd and so was a hit, now "S"; record 8 was not in the result and keeps its "J".
    log.goTo(7);
    EXPECT_EQ(log.fieldGet(log.fieldPos("GQSL")).asString(), "S");
    log.goTo(8);
    EXPECT_EQ(log.fieldGet(log.fieldPos("GQSL")).asString(), "J");
  }
  driver.run([&] { w->close(); });

  const std::string pdf = folder / "VELPRINT.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // Only the reading of the labels is skipped without the tool; the checks above have already run.
  if (!os::testing::havePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const std::string text = os::testing::pdfText(pdf);
  // The three QSOs of K1ZZ take two labels; two QSOs of a station one.
  std::vector<std::string> labels;
  // Takes the word after each "To ": for "To F5AA " found at 0, the next blank is at 7, and 7 - 0
  // - 3 gives the 4 letters of F5AA.
  for (std::size_t at = text.find("To "); at != std::string::npos; at = text.find("To ", at + 3))
    labels.push_back(text.substr(at + 3, text.find_first_of(" \n", at + 3) - at - 3));
  // Of the odd records, 1, 15 and 29 give 1 for r % 7 and so are K1ZZ; the other six callsigns
  // have two each, 15 QSOs in all. With two QSOs to a label that makes 2 + 6 = 8 labels.
  EXPECT_EQ(labels, (std::vector<std::string>{"DL1ABC", "F5AA", "G3ABC", "JA1XYZ", "K1ZZ", "K1ZZ",
                                              "OE5XYZ", "VK2AB"}))
      << text;
}

}  // namespace
}  // namespace logbook
