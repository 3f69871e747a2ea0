// Small reference tables for the spot look-ups in a program folder, for tests and benchmarks:
// countries DL, F (one record expired yesterday, one valid), JW (valid from tomorrow) and OH
// (expired yesterday) with their prefixes, the special callsign DL0XX of JW, the entity list, and
// a status file with bands 20 and 40 (DL worked on 20, JW confirmed and worked on 20).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/dxcc_list_file.h"
#include "data/reference_layouts.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"

namespace cluster::testing {

using TableRow = std::map<std::string, xbase::Value>;

// Writes `rows` into a new table of `definition` in `folder` (ending in a separator), with the
// orders in `index` when given. False when a step failed.
inline bool writeTable(const std::string& folder, const table::ServerDefinition& definition,
                       const std::vector<TableRow>& rows, const std::string& index = {},
                       const std::vector<table::OrderSpec>& orders = {}) {
  const std::string file = folder + std::string(definition.fileName);
  if (!table::createTable(file, table::structureOf(definition))) return false;
  table::WorkArea area;
  area.use(file, "", table::OpenOptions{false, false});
  for (const TableRow& row : rows) {
    area.append();
    for (const auto& [name, value] : row) area.fieldPut(name, value);
  }
  return index.empty() ||
         table::createOrders(area, folder + index, orders) == table::CreateResult::kOk;
}

inline bool writeReference(const std::string& folder, const data::ReferenceLayout& layout,
                           const std::vector<TableRow>& rows) {
  return writeTable(folder, layout.definition, rows, std::string(layout.indexFile),
                    data::orderSpecs(layout));
}

inline TableRow country(const char* ref, const char* dxcc, const char* land, xbase::Date from = {},
                        xbase::Date until = {}) {
  return {{"REF_LA", ref},      {"DXCC", dxcc},    {"ZN", "14"},     {"ITU", "28"},
          {"LAND", land},       {"LAENGE", "0"},   {"BREITE", "10"}, {"VON_DATUM", from},
          {"BIS_DATUM", until}, {"FIRST_LAND", 1}, {"DEL_CTRY", 0}};
}

// The tables above in `folder` (ending in a separator), dated around `today`.
inline bool writeSpotTables(const std::string& folder, xbase::Date today) {
  const xbase::Date yesterday = today - 1, tomorrow = today + 1;
  static constexpr table::FieldRow kPackFields[] = {
      {"DXCC", 'C', 5, 0, "", ""}, {"B20", 'C', 2, 0, "", ""}, {"B40", 'C', 2, 0, "", ""}};
  table::ServerDefinition pack;
  pack.fileName = "PACKDXCC.DBF";
  pack.fields = kPackFields;
  const bool countries =
      writeReference(
          folder, data::lanLayout(),
          {country("1", "DL", "GERMANY"), country("2", "F", "FRANCE (OLD)", {}, yesterday),
           country("2", "F", "FRANCE"), country("3", "JW", "SVALBARD", tomorrow),
           country("4", "OH", "FINLAND", {}, yesterday)}) &&
      writeReference(folder, data::lazLayout(),
                     {{{"PREFIX", "DL"}, {"REF_LA", "1"}},
                      {{"PREFIX", "F"}, {"REF_LA", "2"}},
                      {{"PREFIX", "JW"}, {"REF_LA", "3"}},
                      {{"PREFIX", "OH"}, {"REF_LA", "4"}}}) &&
      writeReference(folder, data::synonymLayout(), {}) &&
      writeReference(folder, data::la1nLayout(), {}) &&
      writeReference(folder, data::lasLayout(), {{{"CALLSIGN", "DL0XX"}, {"DXCC", "JW"}}});
  if (!countries) return false;
  data::CREATEDXCCFILE(folder);
  return writeTable(folder, pack,
                    {{{"DXCC", "DL"}, {"B20", "03"}, {"B40", "00"}},
                     {{"DXCC", "JW"}, {"B20", "11"}, {"B40", "  "}}},
                    "PackDXCC", {{"PackDXCC", "DXCC"}});
}

}  // namespace cluster::testing
