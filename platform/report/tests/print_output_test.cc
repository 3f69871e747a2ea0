// Printing a report and its preview's commands: the default printer when there is one, else the
// PDF print file; the progress window meanwhile; zoom and moving a large page in the preview.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/gui/recording_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/report/preview_window.h"
#include "platform/report/print_progress.h"
#include "platform/report/rp_report.h"
#include "platform/report/tests/report_fixture.h"

namespace report {
namespace {

// A driver with a PDF writer that leaves a stub file, and that notes what the progress window
// showed when the pages were out.
class OutputDriver : public gui::test::Driver {
 public:
  bool writePdf(const std::string& path, const gui::PageJob& job) override {
    paintAll(job);
    noteProgress();
    std::ofstream(path) << "%PDF-stub";
    pdfs.push_back(std::filesystem::path(path).filename().string());
    return true;
  }
  bool printPages(const std::string& title, const gui::PageJob& job) override {
    const bool printed = gui::test::Driver::printPages(title, job);
    noteProgress();
    return printed;
  }

  std::vector<std::string> pdfs;  // file names as written (temporary names included)
  std::string progress;           // "caption|message|pages done"

 private:
  static void paintAll(const gui::PageJob& job) {
    for (int i = 0; i < job.pageCount; ++i) {
      gui::RecordingCanvas canvas(job.pageSize);
      job.paint(canvas, i);
    }
  }
  void noteProgress() {
    auto* w = dynamic_cast<PrintProgress*>(find(xbase::Symbol("RPPROGRESS")));
    progress = w ? w->caption() + "|" + w->message() + "|" + std::to_string(w->pagesDone()) : "";
  }
};

class PrintOutputTest : public ::testing::Test, public testing::ReportFixture {
 protected:
  PrintOutputTest()
      : report(nullptr, form("log.rpt", testing::kLogbookForm), folder.str(),
               {{"Vel_Srch", "log"}}) {}
  std::string printFile() const { return folder / "VELPRINT.PRN"; }
  bool pdfWritten() const { return std::filesystem::exists(folder / "VELPRINT.pdf"); }

  OutputDriver driver;
  RpReport report;
};

TEST_F(PrintOutputTest, PrintGoesToTheDefaultPrinterElseToThePdfFileUnderAProgressWindow) {
  ASSERT_TRUE(report.IsValid()) << errorLog();
  for (bool printer : {true, false}) {
    SCOPED_TRACE(printer ? "printer" : "no printer");
    driver.setDefaultPrinter(printer);
    ASSERT_TRUE(
        report.Print("VELMAR Report", printFile(), "VELMAR Logbook", "Printing in progress.."));
    EXPECT_EQ(driver.progress, "VELMAR Logbook|Printing in progress..|2");
    EXPECT_EQ(driver.find(xbase::Symbol("RPPROGRESS")), nullptr);
  }
  ASSERT_EQ(driver.printedDocuments().size(), 1u);
  EXPECT_EQ(driver.printedDocuments()[0].title, "VELMAR Report");
  EXPECT_EQ(driver.printedDocuments()[0].pages, 2);
  // Only the run without a printer wrote the file.
  EXPECT_EQ(driver.pdfs, (std::vector<std::string>{".VELPRINT.pdf.part"}));
  EXPECT_TRUE(pdfWritten());
}

TEST_F(PrintOutputTest, ThePreviewPrintsAndExportsWhatItShows) {
  ASSERT_TRUE(report.IsValid()) << errorLog();
  driver.setDefaultPrinter(true);
  const std::string exported = folder / "copy.pdf";
  driver.expectDialog(xbase::Symbol("RPPREVIEW"), [&](gui::DialogWindow& d) {
    driver.chooseMenuPath(d, {"File", "Print"});
    EXPECT_EQ(driver.progress, "VELMAR QSL Listing|Printing in progress..|2");
    driver.expectFileDialog({exported}, true);
    EXPECT_TRUE(driver.chooseMenuPath(d, {"File", "Export as PDF..."}));
    driver.chooseMenuPath(d, {"File", "Close"});
  });
  driver.run([&] {
    EXPECT_TRUE(report.PrintPreview("VELMAR Report", printFile(), "VELMAR QSL Listing",
                                    "Printing in progress..", true));
  });
  EXPECT_TRUE(driver.expectationsMet());
  ASSERT_EQ(driver.printedDocuments().size(), 1u);
  EXPECT_EQ(driver.printedDocuments()[0].pages, 2);
  EXPECT_EQ(driver.pdfs, (std::vector<std::string>{".copy.pdf.part"}));
  EXPECT_TRUE(std::filesystem::exists(exported));
  EXPECT_FALSE(pdfWritten());
}

// A print that fails says why, from Print and from the preview alike.
class NoOutputDriver : public gui::test::Driver {
 public:
  bool writePdf(const std::string&, const gui::PageJob&) override { return false; }
};

TEST(PrintFailure, APrintThatFailsIsReportedWithItsReason) {
  NoOutputDriver driver;
  testing::ReportFixture fx;
  RpReport report(nullptr, fx.form("log.rpt", testing::kLogbookForm), fx.folder.str(),
                  {{"Vel_Srch", "log"}});
  ASSERT_TRUE(report.IsValid()) << fx.errorLog();
  const std::string pdf = fx.folder / "VELPRINT.PRN";
  driver.expectMessageBox({"Printing failed", "VELPRINT.pdf could not be written"});
  driver.run([&] { EXPECT_FALSE(report.Print("t", pdf, "c", "m")); });
  driver.expectDialog(xbase::Symbol("RPPREVIEW"), [&](gui::DialogWindow& d) {
    driver.expectMessageBox({"Printing failed", "VELPRINT.pdf could not be written"});
    driver.chooseMenuPath(d, {"File", "Print"});
    d.endDialog(gui::IDCANCEL);
  });
  driver.run([&] { report.PrintPreview("t", pdf, "c", "m", true); });
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(PrintOutputTest, ThePreviewZoomsAndMovesAPageLargerThanTheWindow) {
  ASSERT_TRUE(report.IsValid()) << errorLog();
  driver.expectDialog(xbase::Symbol("RPPREVIEW"), [&](gui::DialogWindow& d) {
    auto& preview = static_cast<PreviewWindow&>(d);
    preview.setRect({0, 0, 400, 300});
    // The sheet as painted: the white fill's rectangle.
    auto sheet = [&] {
      gui::RecordingCanvas canvas({400, 300});
      preview.invalidate();
      preview.paintTo(canvas);
      gui::Rect found;
      for (const gui::Op* op : canvas.opsOf(gui::OpKind::kFillRect))
        if (op->brush.color == gui::RGB(255, 255, 255)) found = op->rect;
      return found;
    };
    // The form's page is 100 x 60 mm: the whole page fits the window's width less the desk.
    EXPECT_EQ(preview.zoom(), 0);
    EXPECT_EQ(sheet().width, 384);
    ASSERT_TRUE(driver.chooseMenuPath(preview, {"Zoom", "100 %"}));
    EXPECT_EQ(sheet().width, 378);  // 100 mm at 96 pixels per inch
    EXPECT_EQ(sheet().height, 227);
    driver.pressKey(gui::VK_ADD);
    driver.pressKey(gui::VK_ADD);
    EXPECT_EQ(preview.zoom(), 200);
    EXPECT_EQ(sheet().width, 756);
    EXPECT_FALSE(driver.chooseMenuPath(preview, {"Zoom", "Zoom in"}));  // no further level
    // The arrows move the large sheet, no further than its far edge.
    for (int i = 0; i < 30; ++i) driver.pressKey(gui::VK_RIGHT);
    driver.pressKey(gui::VK_DOWN);
    const gui::Rect moved = sheet();
    EXPECT_EQ(moved.left + moved.width, 400 - 8);
    EXPECT_EQ(moved.top, 8 - 40);
    // The next page starts at its top-left corner; the whole page is one choice away.
    driver.pressKey(gui::VK_NEXT);
    EXPECT_EQ(sheet().left, 8);
    EXPECT_EQ(sheet().top, 8);
    ASSERT_TRUE(driver.chooseMenuPath(preview, {"Zoom", "Whole page"}));
    EXPECT_EQ(sheet().width, 384);
    // The same commands on a right-click.
    driver.expectContextMenu({xbase::Symbol("RPZOOMIN"), {}});
    driver.click(preview, {50, 50}, true);
    EXPECT_EQ(preview.zoom(), 50);
    driver.pressKey(gui::VK_ESCAPE);
  });
  driver.run([&] {
    EXPECT_TRUE(report.PrintPreview("VELMAR Report", printFile(), "VELMAR Logbook - log.rpt",
                                    "Printing in progress..", true));
  });
  EXPECT_TRUE(driver.expectationsMet());
}

}  // namespace
}  // namespace report
