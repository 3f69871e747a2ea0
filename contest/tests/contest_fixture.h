// A program folder for the contest windows: the shipped texts, small country tables (lan.dbf with
// a first-land and a non-first-land record, la1n.dbf with one more country) and contest logs
// written from rows of the fields the evaluation reads.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/log_file.h"
#include "data/reference_layouts.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"

namespace contest::testing {

struct LogRow {
  std::string time = {}, call = {};
  int band = 80;
  std::string dxcc = {}, cn = {}, suffix = {}, prefix = {};
  std::string date = {}, dig = {}, locator = {};  // date as YYYYMMDD
  int points = 0;
};

// Writes `file` with the log layout and `rows`; with `ordered` also its own index file (one
// order on CALLSIGN), as a log has.
inline void writeContestLog(const std::string& file, const std::vector<LogRow>& rows,
                            bool ordered = true) {
  ASSERT_TRUE(table::createTable(file, table::structureOf(data::logFileDefinition())));
  table::WorkArea area;
  area.use(file, {}, {.shared = false});
  for (const LogRow& r : rows) {
    area.append();
    area.fieldPut("AZEIT", xbase::Value(r.time));
    area.fieldPut("CALLSIGN", xbase::Value(r.call));
    area.fieldPut("BAND", xbase::Value(static_cast<double>(r.band)));
    area.fieldPut("GRPT", xbase::Value("599001"));
    area.fieldPut("ERPT", xbase::Value("579"));
    area.fieldPut("DXCC", xbase::Value(r.dxcc));
    area.fieldPut("CN", xbase::Value(r.cn));
    area.fieldPut("SUFFIX", xbase::Value(r.suffix));
    area.fieldPut("PREFIX", xbase::Value(r.prefix));
    area.fieldPut("DATUM", xbase::Value(xbase::STOD(r.date)));
    area.fieldPut("DIG", xbase::Value(r.dig));
    area.fieldPut("LOCATOR", xbase::Value(r.locator));
    area.fieldPut("POINTS", xbase::Value(static_cast<double>(r.points)));
  }
  if (ordered) {
    ASSERT_EQ(table::createOrders(area, "", {table::OrderSpec("log1", "CALLSIGN")}),
              table::CreateResult::kOk);
  }
}

// lan.dbf: F first as a non-first-land record; la1n.dbf: DL.
inline void writeCountryTables(const std::string& folder) {
  auto write = [&](const data::ReferenceLayout& layout,
                   const std::vector<std::pair<std::string, std::pair<std::string, int>>>& rows) {
    const std::string file = folder + std::string(layout.definition.fileName);
    ASSERT_TRUE(table::createTable(file, table::structureOf(layout.definition)));
    table::WorkArea area;
    area.use(file, {}, {.shared = false});
    for (const auto& [dxcc, land] : rows) {
      area.append();
      area.fieldPut("DXCC", xbase::Value(dxcc));
      area.fieldPut("LAND", xbase::Value(land.first));
      area.fieldPut("FIRST_LAND", xbase::Value(static_cast<double>(land.second)));
    }
  };
  write(data::lanLayout(), {{"F", {"Corsica", 0}}, {"F", {"France", 1}}, {"W", {"USA", 1}}});
  write(data::la1nLayout(), {{"DL", {"Federal Republic of Germany", 1}}});
}

}  // namespace contest::testing
