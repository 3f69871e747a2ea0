// The DXCC list printed from its result window to the PDF with the shipped dxccAll.rpt: the
// selection, the file dialog and the preview answered by the test driver, the pages written by
// the desktop back end and read back with pdftotext.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "awards/award_status.h"
#include "awards/qt_tests/award_screen_fixture.h"
#include "awards/windows/award_dialogs.h"
#include "platform/gui/buttons.h"
#include "platform/gui/qt/testing/pdf_driver.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/os/testing/pdf_text.h"
#include "platform/report/preview_window.h"
#include "platform/xbase/strings.h"

namespace awards {
namespace {

using xbase::Symbol;
using xbase::Value;
using PdfDriver = gui::qt::testing::PdfDriver<gui::test::Driver>;

using AwardPrintPdfTest = testing::AwardScreenTest;

TEST_F(AwardPrintPdfTest, TheConfirmedSelectionPrintsExactlyTheConfirmedEntities) {
  if (!os::testing::havePdfToText()) GTEST_SKIP() << "no pdftotext";
  const EvaluationFields f = evaluateDxcc(1);
  PdfDriver driver(screen);
  AWARDDIPLOM& w = open("DXCCDIPLOM", f, "DXCC Award, Mode: Mixed, Band: MixedAll");
  // What the result table holds: every entity, and the confirmed ones.
  std::set<std::string> codes, confirmed;
  table::DbServer* s = w.server();
  for (s->goTop(); !s->eof(); s->skip()) {
    const std::string code = xbase::TRIM(s->fieldGet(Value("DXCC")).asString());
    codes.insert(code);
    if (classifyStatus(s->fieldGet(Value("DSTATUS")).asString()) == EntryStatus::kConfirmed)
      confirmed.insert(code);
  }
  ASSERT_GT(codes.size(), 300u);
  ASSERT_EQ(confirmed, (std::set<std::string>{"DL", "EA8", "F", "G", "I", "JA", "K", "OH"}));

  const std::string pdf = os::resolvePath("VELPRINT.pdf");
  std::filesystem::remove(pdf);
  driver.expectDialog(Symbol("SELQSOTOPRINT"), [](gui::DialogWindow& d) {
    auto& dialog = static_cast<SELQSOTOPRINT&>(d);
    dynamic_cast<gui::RadioButtonGroup&>(*dialog.control("SELQSORBG")).setValue(Value("2"));
    dialog.SELQSOSTARTPB();
  });
  driver.expectFileDialog({folder / "LST_FORM/dxccAll.rpt"});
  driver.expectDialog(Symbol("RPPREVIEW"), [](gui::DialogWindow& d) {
    EXPECT_TRUE(static_cast<report::PreviewWindow&>(d).print());
    d.endDialog(gui::IDCANCEL);
  });
  driver.run([&] { w.DIPL_PRINT(); });
  EXPECT_TRUE(driver.expectationsMet());
  ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
  const std::string text = os::testing::pdfText(pdf);
  ASSERT_FALSE(text.empty());

  // The rows printed: the lines that begin with an entity code of the table.
  std::set<std::string> printed;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first;
    if (words >> first && codes.contains(first)) {
      printed.insert(first);
      EXPECT_NE(line.find("confirmed"), std::string::npos) << line;
    }
  }
  EXPECT_EQ(printed, confirmed) << text;
  EXPECT_NE(text.find("DXCC Award, Mode: Mixed, Band: MixedAll"), std::string::npos) << text;
  EXPECT_NE(text.find("Confirmed " + xbase::TRIM(f.CFMDACTCOUNT)), std::string::npos) << text;
  EXPECT_EQ(xbase::TRIM(f.CFMDACTCOUNT), "8");
}

}  // namespace
}  // namespace awards
