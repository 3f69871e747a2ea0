#include "tools/refdata/design_tables.h"

#include <filesystem>

#include "platform/os/paths.h"
#include "platform/xbase/error.h"

namespace refdata {

namespace {

constexpr int kFiveBands[] = {80, 40, 20, 15, 10};
constexpr int kNineBands[] = {160, 80, 40, 30, 20, 17, 15, 12, 10};

}  // namespace

std::vector<table::FieldSpec> dxccBandLayout(std::span<const int> bands) {
  std::vector<table::FieldSpec> fields = {
      {"DXCC", 'C', 5}, {"LAND_", 'C', 38}, {"DEL_CTRY", 'N', 1}};
  for (int band : bands) {
    const std::string b = std::to_string(band);
    for (const table::FieldSpec& f : {table::FieldSpec{"PREFIX", 'C', 8},
                                      {"CALL", 'C', 10},
                                      {"SUFFIX", 'C', 6},
                                      {"DATE", 'D', 8},
                                      {"TIME", 'C', 5},
                                      {"BAND", 'N', 3},
                                      {"MODE", 'C', 8},
                                      {"DSTATUS", 'C', 10}})
      fields.push_back({f.name + b, f.type, f.width});
  }
  fields.push_back({"STATUSMB", 'C', 1});
  return fields;
}

bool writeDesignTables(const std::string& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::pair<const char*, std::span<const int>> tables[] = {{"Dxcc5bnd.dbf", kFiveBands},
                                                                 {"Dxcc9bnd.dbf", kNineBands}};
  for (const auto& [file, bands] : tables) {
    xbase::Error e;
    if (!table::createTable(os::joinNative(folder, file), dxccBandLayout(bands), &e)) {
      if (error) *error = std::string(file) + ": " + e.description;
      return false;
    }
  }
  return true;
}

}  // namespace refdata
