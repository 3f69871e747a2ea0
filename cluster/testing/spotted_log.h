// A log in a program folder for the spotted-entity views, for tests and benchmarks: the table
// VELMARW.DBF with its thirteen orders in VELMARW.CDX, and the additional-DXCC table la2.dbf.
#pragma once

#include <string>
#include <vector>

#include "cluster/testing/spot_tables.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/reference_layouts.h"

namespace cluster::testing {

// A QSO of the log: the fields the views read.
inline TableRow qso(const char* call, const char* dxcc, int band, const char* mode,
                    const char* eqsl = "N", const char* zone = "14", const char* iota = "") {
  return {{"CALLSIGN", call}, {"DXCC", dxcc}, {"BAND", band}, {"MODE", mode},
          {"EQSL", eqsl},     {"ZONE", zone}, {"IOTA", iota}};
}

// Writes the log with `qsos` into `folder` (ending in a separator). False when a step failed.
inline bool writeSpottedLog(const std::string& folder, const std::vector<TableRow>& qsos) {
  return writeTable(folder, data::logFileDefinition(), qsos, "VELMARW.CDX", data::logOrderSpecs());
}

// Writes la2.dbf with {DXCC, ADD_DXCC} pairs into `folder`.
inline bool writeAdditionalDxcc(const std::string& folder,
                                const std::vector<std::pair<const char*, const char*>>& pairs) {
  std::vector<TableRow> rows;
  for (const auto& [dxcc, additional] : pairs)
    rows.push_back({{"DXCC", dxcc}, {"ADD_DXCC", additional}});
  return writeReference(folder, data::la2Layout(), rows);
}

}  // namespace cluster::testing
