/*
 * Turns the stored field order into rows for editing and rows into the configuration's text. What
 * the store holds is first read strictly, then tested for completeness, and replaced by the
 * standard order if either step fails. Editing wants the rows by position, the text wants them by
 * field number, so each function sorts for itself.
 */
#include "config/field_order.h"

#include <algorithm>

#include "framework/global_store.h"
#include "platform/xbase/value.h"

namespace config {

namespace {

constexpr std::string_view kCaptions[kOrderedFields] = {
    "Date",         "Frequency", "Mode",       "Received report", "Sent report", "Incoming QSL",
    "Outgoing QSL", "DIG",       "RIG",        "Transceiver",     "Antenna",     "Transmit Power",
    "Name",         "QTH",       "Locator",    "DOK / OK",        "Special",     "IOTA",
    "US State",     "US County", "Begin time", "Remarks",         "QSL Manager", "End time",
    "Sat Mode",     "Sat Name"};

// One malformed row empties the whole result, so a damaged order is never used in part.
std::vector<settings::QsoInField> rowsOf(const xbase::Value& stored) {
  std::vector<settings::QsoInField> rows;
  if (!stored.isArray()) return rows;
  const xbase::Array& all = stored.asArray();
  for (std::size_t i = 1; i <= all.size(); ++i) {
    if (!all.at(i).isArray()) return {};
    const xbase::Array& entry = all.at(i).asArray();
    if (entry.size() < 4) return {};
    settings::QsoInField row{};
    for (std::size_t n = 0; n < 4; ++n) {
      const xbase::Value& v = entry.at(n + 1);
      if (!v.isNumber()) return {};
      row[n] = int(v.asNumber());
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

std::string_view fieldCaption(int number) {
  // Fields count from 1: field 26 is kCaptions[25], "Sat Name".
  return kCaptions[number - 1];
}

bool isCompleteOrder(const std::vector<settings::QsoInField>& rows) {
  // With exactly 26 rows, all numbers in range and none repeated, no field or position can be
  // missing.
  if (rows.size() != std::size_t(kOrderedFields)) return false;
  std::array<bool, kOrderedFields> field{}, position{};
  for (const settings::QsoInField& row : rows) {
    for (int n : {row[0], row[1]})
      if (n < 1 || n > kOrderedFields) return false;
    if (field[row[0] - 1] || position[row[1] - 1]) return false;
    field[row[0] - 1] = position[row[1] - 1] = true;
  }
  return true;
}

std::vector<settings::QsoInField> storedFieldOrder() {
  std::vector<settings::QsoInField> rows =
      rowsOf(framework::GETGLOBAL(xbase::Symbol("AQSOINFIELDS")));
  // Nothing stored gives no rows, which fails the size check and ends here too.
  if (!isCompleteOrder(rows)) rows = settings::CONVQSOIN2ARR("");
  std::sort(
      rows.begin(), rows.end(),
      [](const settings::QsoInField& a, const settings::QsoInField& b) { return a[1] < b[1]; });
  return rows;
}

std::string fieldOrderText(const std::vector<settings::QsoInField>& rows) {
  // Sorting a copy leaves the caller's rows in their order.
  std::vector<settings::QsoInField> byField = rows;
  std::sort(
      byField.begin(), byField.end(),
      [](const settings::QsoInField& a, const settings::QsoInField& b) { return a[0] < b[0]; });
  std::string text;
  // Rows {2,1,1,0} and {1,2,1,0} become "1,2,1,0,2,1,1,0".
  for (const settings::QsoInField& row : byField)
    for (int n : row) text += (text.empty() ? "" : ",") + std::to_string(n);
  return text;
}

}  // namespace config
