// The PDF a report prints, written through the desktop back end without a display and read back
// with pdftotext.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/gui/qt/screen.h"
#include "platform/os/testing/pdf_text.h"
#include "platform/report/pdf_output.h"
#include "platform/report/rp_report.h"
#include "platform/report/tests/report_fixture.h"

namespace report {
namespace {

// The back end as a machine without a default printer, so that printing writes the file.
class NoPrinterScreen : public gui::qt::Screen {
 public:
  using gui::qt::Screen::Screen;
  bool hasDefaultPrinter() override { return false; }
};

class PdfTest : public ::testing::Test, public testing::ReportFixture {
 protected:
  // Qt picks its platform plug-in when the application object is created, so this must be set
  // before a test body builds its screen.
  PdfTest() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
  // Held by the fixture so that both outlive the screen, which is a local of the test body; Qt
  // refers to argc and argv for as long as the application exists.
  int argc = 1;
  char* argv[1] = {nullptr};
};

TEST_F(PdfTest, PrintWritesThePagesAsAPdfUnderThePrintFileName) {
  if (!os::testing::havePdfToText()) GTEST_SKIP() << "no pdftotext";
  NoPrinterScreen screen(argc, argv);
  RpReport r(nullptr, form("log.rpt", testing::kLogbookForm), folder.str(), {{"Vel_Srch", "log"}});
  ASSERT_TRUE(r.IsValid()) << errorLog();
  r.SetVariableValue("myCALL", xbase::Value("DL0XX"));
  // The range keeps DL1ABC, F5ZZ and DM3QQ, which fit on one page. DK2XY, dated 20231231, misses
  // it by a day and must be absent from the text below.
  r.FilterExpression("DToS(datum) >= '20240101' .and. DToS(datum) <= '20241231'");
  const std::string printFile = folder / "VELPRINT.PRN";
  ASSERT_TRUE(r.Print("VELMAR Report", printFile, "VELMAR Logbook", "Printing in progress.."));
  const std::string pdf = folder / "VELPRINT.pdf";
  ASSERT_EQ(pdfPathFor(printFile), pdf);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // The pages are written under this temporary name first, so a finished print leaves only the
  // final file.
  EXPECT_FALSE(std::filesystem::exists(folder / ".VELPRINT.pdf.part"));
  const std::string text = os::testing::pdfText(pdf);
  for (const char* expected :
       {"Logbook of DL0XX in nowhere", "DL1ABC", "20240105", "F5ZZ", "DM3QQ", "20241231", "Page 1"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  EXPECT_EQ(text.find("DK2XY"), std::string::npos);
}

TEST_F(PdfTest, AFileThatCannotBeWrittenLeavesNothingBehind) {
  gui::qt::Screen screen(argc, argv);
  Document doc;
  doc.pages.emplace_back();
  // The parent folder does not exist, and a failed write must not create it on the way.
  EXPECT_FALSE(writePdf(doc, folder / "no-such-folder/x.pdf"));
  EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

TEST(PdfPath, ThePrintFileNameKeepsItsNameWithAPdfExtension) {
  EXPECT_EQ(pdfPathFor("/tmp/QSONOTES.PRN"), "/tmp/QSONOTES.pdf");
  // A bare file name comes back as an absolute path in the current folder, while the path above
  // keeps its own folder.
  EXPECT_EQ(pdfPathFor("VELPRINT.PRN"),
            (std::filesystem::current_path() / "VELPRINT.pdf").string());
}

}  // namespace
}  // namespace report
