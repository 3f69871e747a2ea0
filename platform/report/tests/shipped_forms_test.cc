// The report forms shipped in resources/: each reads, and the logbook and label forms lay out over
// tables with the log's field names.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/report/form_reader.h"
#include "platform/report/rp_report.h"
#include "platform/report/tests/report_fixture.h"

namespace report {
namespace {

// VELMAR_SOURCE_DIR has to be a string literal set by the build; the trailing slash lets folder
// and file names be appended directly.
const std::string kResources = std::string(VELMAR_SOURCE_DIR) + "/resources/";

// A missing folder fails the test too, because directory_iterator throws when it cannot open its
// path.
TEST(ShippedForms, EveryFormReads) {
  int forms = 0;
  for (const char* folder : {"LOG_FORM", "QSL_FORM", "LST_FORM"})
    for (const auto& entry : std::filesystem::directory_iterator(kResources + folder)) {
      SCOPED_TRACE(entry.path().string());
      auto r = readFormFile(entry.path().string());
      // The streamed part is evaluated on failure alone, so std::get<FormError> does not throw for
      // a form that was read.
      EXPECT_TRUE(std::holds_alternative<Form>(r))
          << std::get<FormError>(r).line << ": " << std::get<FormError>(r).reason;
      ++forms;
    }
  // Without this check, folders that exist but are empty would pass with nothing read.
  EXPECT_GT(forms, 0);
}

TEST(ShippedForms, LogbookAndLabelsPrintQsosOfTheLogLayout) {
  testing::ReportFixture fx;
  std::vector<table::FieldSpec> fields = {
      {"PREFIX", 'C', 8},  {"CALLSIGN", 'C', 10}, {"SUFFIX", 'C', 6},  {"DATUM", 'D', 8},
      {"AZEIT", 'C', 5},   {"MODE", 'C', 8},      {"FREQ", 'C', 16},   {"ERPT", 'C', 7},
      {"GRPT", 'C', 7},    {"OP_NAME", 'C', 15},  {"GQSL", 'C', 1},    {"EQSL", 'C', 1},
      {"BAND", 'N', 3},    {"DXCC", 'C', 5},      {"LOCATOR", 'C', 6}, {"QSLMGR", 'C', 8},
      {"QSLTYPE", 'C', 1}, {"DXCCMGR", 'C', 5},
  };
  table::createTable(fx.folder / "qsos.dbf", fields);
  table::WorkArea w;
  w.use(fx.folder / "qsos.dbf", "", {false, false});
  w.append();
  w.fieldPut("CALLSIGN", xbase::Value("DL1ABC"));
  w.fieldPut("PREFIX", xbase::Value("EA8"));
  // The date goes in as its eight stored digits, the same text the expected lines look for.
  w.fieldPutRaw(w.fieldPos("DATUM"), "20240105");
  w.fieldPut("BAND", xbase::Value(xbase::Number{20, true}));
  w.fieldPut("MODE", xbase::Value("SSB"));
  w.append();  // a blank label
  // The table is closed before the reports get at it through the folder and the name "qsos".
  w.close();
  struct Case {
    std::string form, source, expected;
  } cases[] = {
      {"LOG_FORM/logbook.rpt", "Vel_Srch", "20240105 EA8/DL1ABC 20 SSB"},
      {"QSL_FORM/qsl_labels.rpt", "Qsl_Sort", "To EA8/DL1ABC"},
      {"LST_FORM/qsl_list.rpt", "Qsl_Sort", "EA8/DL1ABC 20240105"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // The last argument ties the source name used inside the form to the table "qsos", so each
    // case has to give the name its own form uses.
    RpReport r(nullptr, kResources + c.form, fx.folder.str(), {{c.source, "qsos"}});
    ASSERT_TRUE(r.IsValid()) << fx.errorLog();
    r.SetVariableValue("myCall", xbase::Value("DL0XX"));
    auto doc = r.layOutPages();
    ASSERT_TRUE(doc);
    std::string all;
    for (const std::string& line : doc->pages[0].textLines()) all += line + "\n";
    // The text may stand anywhere on the first page. "EA8/DL1ABC" also shows that the padding of
    // the 8 and 10 character fields does not reach the print.
    EXPECT_NE(all.find(c.expected), std::string::npos) << all;
  }
}

}  // namespace
}  // namespace report
