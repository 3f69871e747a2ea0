// A small log for the search tests: QSOs with the fields the criteria look at, one of them
// stored in lower case, one deleted, with the thirteen log orders; and a la2.dbf beside it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/log_file.h"
#include "data/log_index.h"
#include "log/search/search_criteria.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/settings.h"

namespace logsearch::testing {

using Fields = std::vector<std::pair<const char*, std::string>>;

// A field that is not listed stays as append leaves it. Several queries count on such blanks, for
// instance the missing BEM of record 1 or the missing PWR of record 4.
struct FixtureQso {
  Fields fields;
  bool deleted = false;
};

// Record n of the log is element n-1.
inline const std::vector<FixtureQso>& fixtureQsos() {
  // The hit lists of the tests are written against these positions, so new records belong at the
  // end. Record 5 repeats the call, date and band of record 1 but is deleted, so a search that
  // overlooks the mark shows one hit too many. Record 4 is in lower case, and ZONE appears both as
  // "05" and as "5".
  static const std::vector<FixtureQso> qsos = {
      {{{"CALLSIGN", "DL1ABC"},
        {"DATUM", "20200501"},
        {"BAND", " 20"},
        {"OP_NAME", "Müller"},
        {"GQSL", "J"},
        {"POINTS", "   100"},
        {"PWR", "100"},
        {"ZONE", "05"},
        {"LOCATOR", "JO31AB"},
        {"DXCC", "DL"},
        {"QSONBR", "17"}}},
      {{{"CALLSIGN", "DL"},
        {"DATUM", "20200515"},
        {"BAND", "  2"},
        {"OP_NAME", "MÜLLER"},
        {"BEM", "IOTA EU-001"},
        {"GQSL", "Y"},
        {"POINTS", "    50"},
        {"PWR", "50"},
        {"ZONE", "14"},
        {"LOCATOR", "JO31CD"},
        {"DXCC", "DL"}}},
      {{{"CALLSIGN", "D41XY"},
        {"DATUM", "20200601"},
        {"BAND", " 20"},
        {"OP_NAME", "Meier"},
        {"POINTS", "   200"},
        {"PWR", "400"},
        {"ZONE", "5"},
        {"LOCATOR", "JO40"},
        {"DXCC", "D4"}}},
      {{{"CALLSIGN", "dl2xyz"},
        {"DATUM", "20200531"},
        {"BAND", " 40"},
        {"OP_NAME", "müller"},
        {"BEM", "dl"},
        {"POINTS", "     0"},
        {"DXCC", "dl"},
        {"IOTA", "eu-05"}}},
      {{{"CALLSIGN", "DL1ABC"}, {"DATUM", "20200501"}, {"BAND", " 20"}, {"DXCC", "DL"}}, true},
      {{{"CALLSIGN", "OE1XYZ"},
        {"DATUM", "20200430"},
        {"BAND", "  2"},
        {"OP_NAME", "Huber"},
        {"BEM", " x"},
        {"POINTS", "   150"},
        {"PWR", "1000"},
        {"ZONE", "15"},
        {"LOCATOR", "JN88"},
        {"DXCC", "OE"}}},
      {{{"CALLSIGN", "DL1ABC"},
        {"DATUM", "20210101"},
        {"BAND", " 20"},
        {"OP_NAME", "José"},
        {"BEM", "DL"},
        {"POINTS", "    80"},
        {"PWR", "5"},
        {"LOCATOR", "JO31"},
        {"DXCC", "DL"}}},
      {{{"CALLSIGN", "F1AAA"},
        {"DATUM", "20200501"},
        {"BAND", "  2"},
        {"OP_NAME", "Éric"},
        {"POINTS", "    90"},
        {"PWR", "200"},
        {"DXCC", "F"}}},
  };
  return qsos;
}

// Writes the fixture log as `folder`/LOG.DBF with its index file, and la2.dbf with DL -> OE.
inline std::string writeFixtureLog(const os::testing::ScratchFolder& folder, bool orders = true) {
  const std::string path = folder / "LOG.DBF";
  // EXPECT instead of ASSERT, because the ASSERT macros return without a value and so cannot stand
  // in a function that returns the path.
  EXPECT_TRUE(table::createTable(path, table::structureOf(data::logFileDefinition())));
  table::WorkArea w;
  w.use(path, {}, {.shared = false});
  for (const FixtureQso& q : fixtureQsos()) {
    w.append();
    for (const auto& [name, value] : q.fields) {
      // These values are already in their stored form, such as 20200501 or " 20" aligned to the
      // right, and go in byte for byte. The names are wrapped in string_view because comparing two
      // const char* would compare addresses.
      if (std::string_view(name) == "DATUM" || std::string_view(name) == "QSONBR" ||
          std::string_view(name) == "BAND" || std::string_view(name) == "POINTS")
        w.fieldPutRaw(w.fieldPos(name), value);
      else
        w.fieldPut(name, xbase::Value(value));
    }
    // The mark leaves the record in the file, so the ones after it keep their numbers 6 to 8.
    if (q.deleted) w.deleteRecord();
  }
  // Without orders the search cannot go through the callsign order and has to read the log whole.
  if (orders) {
    EXPECT_EQ(table::createOrders(w, "", data::logOrderSpecs()), table::CreateResult::kOk);
  }
  // Ends the exclusive hold on the log before the path goes back to tests that open it themselves.
  w.close();
  const std::string la2 = folder / "la2.dbf";
  EXPECT_TRUE(table::createTable(la2, {{"DXCC", 'C', 5, 0}, {"ADD_DXCC", 'C', 5, 0}}));
  table::WorkArea a;
  a.use(la2, {}, {.shared = false});
  // The one row makes a DXCC search for DL take in OE as well, which brings record 6 into its
  // hits.
  a.append();
  a.fieldPut("DXCC", xbase::Value(std::string("DL")));
  a.fieldPut("ADD_DXCC", xbase::Value(std::string("OE")));
  a.close();
  return path;
}

// A form with `texts` by control name, every other edit as the clear button leaves it.
inline SearchTexts form(std::initializer_list<std::pair<std::string_view, std::string>> texts) {
  // Starting from the cleared form keeps edits that a test does not name from acting as criteria.
  // A control named twice keeps its last text.
  SearchTexts t = clearedTexts();
  for (const auto& [control, text] : texts) t[criterionIndex(control)] = text;
  return t;
}

}  // namespace logsearch::testing
