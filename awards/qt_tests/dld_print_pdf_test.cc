// The DLD list printed from its result window with the shipped form: each print selection keeps
// exactly its rows in the PDF (read back with pdftotext), and the print job carries the DLD title
// text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "awards/dld/dld_evaluation.h"
#include "awards/windows/award_dialogs.h"
#include "awards/windows/award_window.h"
#include "browse/qt_tests/screen_fixture.h"
#include "data/log_convert.h"
#include "data/log_location.h"
#include "data/ref_lists.h"
#include "framework/global_store.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/qt/testing/pdf_driver.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/testing/pdf_text.h"
#include "platform/report/preview_window.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace awards {
namespace {

using xbase::Symbol;
using xbase::Value;
using PdfDriver = gui::qt::testing::PdfDriver<gui::test::Driver>;

// DOK, name, its 80 m QSO's call and card ("" for none).
struct Dok {
  const char *dok, *name, *call, *eqsl;
};
// Each row stands for one status. Card E makes A01 confirmed, card J leaves B05 worked only, and
// K01 without a call stays missing. The totals 3, 1, 1, 1 and the DOK lists of all five selections
// follow from this, so a changed row changes both.
constexpr Dok kDoks[] = {
    {"A01", "Aachen", "DL1AA", "E"}, {"B05", "Berlin", "DK5BB", "J"}, {"K01", "Koeln", "", ""}};

class DldPrintPdfTest : public browse::testing::ScreenTest {
 protected:
  DldPrintPdfTest() {
    os::setWorkingFolder(folder.str());
    registerAwardWindowClasses();
    // The expected texts are English, such as "DLD award - " for text 1903. The setting is global,
    // so the destructor puts it back to 0.
    settings::definitions().DEF_LANGUAGE = 2;
    radio::velBands().CREATEBANDSARRAY();
    data::setLogLocation(folder.str() + "/", "DLDPRINT");
    EXPECT_TRUE(table::createTable(data::logTablePath(), data::currentLogLayout()));
    EXPECT_TRUE(data::ensureDokTable());
    // Both areas are opened exclusively but live only as long as the constructor, so the files are
    // free again when the evaluation opens them.
    table::WorkArea doks, log;
    doks.use(os::programFolder() + "dok.dbf", {}, {.shared = false});
    log.use(data::logTablePath(), {}, {.shared = false});
    for (const Dok& d : kDoks) {
      doks.append();
      doks.fieldPut("DOK", Value(d.dok));
      doks.fieldPut("DOK_NAME", Value(d.name));
      doks.fieldPut("DXCC", Value("DL"));
      // K01 is already in the DOK list at this point. Leaving here writes no log record for it,
      // which is what makes it missing.
      if (!*d.call) continue;
      log.append();
      log.fieldPut("CALLSIGN", Value(d.call));
      log.fieldPut("BAND", Value(80.0));
      log.fieldPut("DATUM", Value(xbase::STOD("20240301")));
      log.fieldPut("MODE", Value("CW"));
      log.fieldPut("EQSL", Value(d.eqsl));
      log.fieldPut("DXCC", Value("DL"));
      log.fieldPut("DOK", Value(d.dok));
    }
  }
  // The body runs before any member is destroyed, so driver still exists here. The language and
  // the log location are process-wide and would otherwise reach the next test.
  ~DldPrintPdfTest() override {
    // The windows go while the driver that made them is still the host.
    keep_.reset();
    gui::destroyAllWindows();
    settings::definitions().DEF_LANGUAGE = 0;
    data::setLogLocation(os::programFolder(), "VELMARW");
  }

  AWARDDIPLOM& open() {
    DldEvaluation e;
    EXPECT_TRUE(e.EVALUATEDLD({.band = 80, .bandName = "80m", .entity = "DL"}));
    // The DLDDIPL server reads its file name from this global when it is constructed, so the name
    // is stored before the window is made.
    framework::SETGLOBAL(Symbol("GCDLDFNAME"), Value("DLD_DPL.DBF"));
    Value made = xbase::createInstance(Symbol("DLDDIPLOM"), {Value()});
    auto* w = made.objectAs<AWARDDIPLOM>();
    // The local value ends with this function. The shared pointer keeps the window alive, so the
    // returned reference stays valid until the destructor.
    keep_ = w->shared_from_this();
    w->setCaption("DLD award - Mode: Mixed   , Band: 80m, DXCC: DL, HomeQth: All");
    const DldTotals& t = e.totals();
    // The counters are filled from the totals while the evaluation still exists, and the printed
    // line "All 3 Confirmed 1 Worked 1 Missing 1" shows these numbers.
    w->setCounter("DIPLALLCOUNT", t.doks);
    w->setCounter("DIPLCFMDACTCOUNT", t.confirmed);
    w->setCounter("DIPLWRKDACTCOUNT", t.worked);
    w->setCounter("DIPLWRKDMISSEDCOUNT", t.missing);
    xbase::send(*w, Symbol("SET0ORDER"));
    return *w;
  }

  // Prints `w` with selection `choice` through the shipped form, pressing Print in the preview.
  void print(AWARDDIPLOM& w, const char* choice) {
    // All three answers are queued before DIPL_PRINT starts, because it asks for the selection,
    // the form file and the preview while it runs.
    driver.expectDialog(Symbol("SELQSOTOPRINT"), [=](gui::DialogWindow& d) {
      auto& dialog = static_cast<SELQSOTOPRINT&>(d);
      dynamic_cast<gui::RadioButtonGroup*>(dialog.control("SELQSORBG"))->setValue(Value(choice));
      dialog.SELQSOSTARTPB();
    });
    driver.expectFileDialog({os::programFolder() + "LST_FORM/DLD.rpt"});
    driver.expectDialog(Symbol("RPPREVIEW"), [](gui::DialogWindow& d) {
      EXPECT_TRUE(static_cast<report::PreviewWindow&>(d).print());
      d.endDialog(gui::IDCANCEL);
    });
    w.DIPL_PRINT();
    // Fails when one of the three dialogs never came up, even if a PDF was written.
    EXPECT_TRUE(driver.expectationsMet());
  }

  // The PDF's text; "" when pdftotext is missing.
  std::string pdfText() {
    if (!os::testing::havePdfToText()) return {};
    return os::testing::pdfText(folder / "VELPRINT.pdf");
  }

  PdfDriver driver{screen};
  std::shared_ptr<gui::Window> keep_;
};

// One window prints all five selections in turn, so a filter left over from the run before would
// show: B05 has to come back for "3" after "2" left it out.
TEST_F(DldPrintPdfTest, EachSelectionPrintsExactlyItsRows) {
  AWARDDIPLOM& w = open();
  const struct {
    const char* choice;
    const char* doks;  // the DOKs printed
  } cases[] = {{"1", "A01 B05 K01"}, {"2", "A01"}, {"3", "A01 B05"}, {"4", "B05"}, {"5", "K01"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    // Removes the PDF of the round before, so that the check for the file proves this print wrote
    // it.
    std::filesystem::remove(folder / "VELPRINT.pdf");
    print(w, c.choice);
    ASSERT_TRUE(std::filesystem::exists(folder / "VELPRINT.pdf"));
    const std::string text = pdfText();
    if (text.empty()) GTEST_SKIP() << "pdftotext is missing";
    // The totals describe the whole evaluation and stay the same for each selection, even when a
    // single row is printed.
    EXPECT_NE(text.find("All 3 Confirmed 1 Worked 1 Missing 1"), std::string::npos) << text;
    for (const Dok& d : kDoks) {
      // For choice "4" the list is "B05": A01 and K01 are not found in it, so Aachen and Koeln
      // must be absent from the text and Berlin present.
      const bool expected = std::string(c.doks).find(d.dok) != std::string::npos;
      EXPECT_EQ(text.find(d.name) != std::string::npos, expected) << d.dok << " in\n" << text;
    }
  }
}

TEST_F(DldPrintPdfTest, ThePrintJobIsTitledWithTheDldText) {
  AWARDDIPLOM& w = open();
  driver.setDefaultPrinter(true);
  print(w, "1");
  ASSERT_EQ(driver.printedDocuments().size(), 1u);
  // The title is the bare text 1903, not the longer window caption with mode, band and country.
  EXPECT_EQ(driver.printedDocuments()[0].title, lang::text(1903));
  // Pins the text itself, since the comparison above would also hold if both sides were empty or
  // in another language.
  EXPECT_EQ(lang::text(1903), "DLD award - ");
}

}  // namespace
}  // namespace awards
