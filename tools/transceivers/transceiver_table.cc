/*
 * Turns a semicolon-separated text list into rows and stores such rows as records of TRANSCVR.DBF.
 * The reader checks the shape of a line and its numbers but not their ranges; the writer creates
 * the table from transceiverFields and fills it by field name, so names must agree in both places.
 */
#include "tools/transceivers/transceiver_table.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/paths.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"

namespace transceivers {

namespace {

// Accepts text that is an integer from first to last character. "104" passes; "A4", "12x", an
// empty string, a leading space and a value too large for int fail.
bool number(const std::string& text, int* out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, *out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

const std::vector<table::FieldSpec>& transceiverFields() {
  static const std::vector<table::FieldSpec> fields = {
      {"NUMMER", 'N', 3, 0}, {"TYPE", 'C', 20, 0}, {"COMPANY", 'C', 10, 0},
      {"ADDR", 'N', 4, 0},   {"S9", 'N', 3, 0},    {"S60", 'N', 3, 0},
  };
  return fields;
}

bool readTransceiverRows(const std::string& path, std::vector<TransceiverRow>* rows,
                         std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = path + ": cannot be read";
    return false;
  }
  std::string line;
  // Skipped lines count too, so the reported number matches what an editor shows.
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    // Without this, a CRLF file would leave "241\r" as the last part and number() would reject it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> parts;
    std::istringstream split(line);
    // An empty part between two semicolons is kept, but a semicolon ending the line adds no part.
    for (std::string part; std::getline(split, part, ';');) parts.push_back(part);
    TransceiverRow row;
    if (parts.size() != 6 || !number(parts[0], &row.number) || !number(parts[3], &row.address) ||
        !number(parts[4], &row.s9) || !number(parts[5], &row.s60)) {
      if (error)
        *error = path + ":" + std::to_string(lineNumber) +
                 ": number;model;maker;address;S9;S9+60 expected";
      return false;
    }
    row.model = parts[1];
    row.maker = parts[2];
    // Rows are added to what the caller passed in, and those read before a bad line remain there
    // after a false result.
    rows->push_back(std::move(row));
  }
  return true;
}

bool writeTransceiverTable(const std::string& folder, const std::vector<TransceiverRow>& rows,
                           std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string file = os::joinNative(folder, "TRANSCVR.DBF");
  xbase::Error e;
  table::WorkArea area;
  // The table must exist before it can be opened, and a failed creation skips the open.
  if (!table::createTable(file, transceiverFields(), &e) ||
      !area.tryUse(file, "", {.shared = false}, &e)) {
    if (error) *error = "TRANSCVR.DBF: " + e.description;
    return false;
  }
  for (const TransceiverRow& row : rows) {
    area.append();
    area.fieldPut("NUMMER", xbase::Value(double(row.number)));
    area.fieldPut("TYPE", xbase::Value(row.model));
    area.fieldPut("COMPANY", xbase::Value(row.maker));
    area.fieldPut("ADDR", xbase::Value(double(row.address)));
    area.fieldPut("S9", xbase::Value(double(row.s9)));
    area.fieldPut("S60", xbase::Value(double(row.s60)));
  }
  area.close();
  return true;
}

}  // namespace transceivers
