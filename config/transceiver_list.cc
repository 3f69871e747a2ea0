/*
 * Reads the transceiver table into a list and writes changed address and meter values back to one
 * record. Both ways open the table afresh through the same path, and the work area is local to
 * each call. Reading shares the file, while writing asks for it exclusively.
 */
#include "config/transceiver_list.h"

#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"

namespace config {

namespace {

// A field that does not hold a number counts as 0, and a fraction is cut off.
std::int64_t number(const table::WorkArea& area, const char* field) {
  const xbase::Value v = area.fieldGet(field);
  return v.isNumber() ? std::int64_t(v.asNumber()) : 0;
}

// Character fields are padded with blanks to their fixed width, so the text is trimmed at both
// ends.
std::string text(const table::WorkArea& area, const char* field) {
  const xbase::Value v = area.fieldGet(field);
  return v.isString() ? xbase::ALLTRIM(v.asString()) : std::string();
}

}  // namespace

std::string transceiverTablePath() {
  return os::resolvePath(os::joinNative(os::programFolder(), "TRANSCVR.DBF"));
}

// No value means that the table could not be opened, with the reason in error if given. An empty
// list means that it opened without records.
std::optional<std::vector<TransceiverEntry>> readTransceivers(std::string* error) {
  table::WorkArea area;
  xbase::Error e;
  if (!area.tryUse(transceiverTablePath(), "trx", {.shared = true, .readOnly = true}, &e)) {
    if (error) *error = e.description;
    return std::nullopt;
  }
  std::vector<TransceiverEntry> entries;
  for (area.goTop(); !area.eof(); area.skip()) {
    entries.push_back({int(number(area, "NUMMER")), text(area, "TYPE"), text(area, "COMPANY"),
                       number(area, "ADDR"), number(area, "S9"), number(area, "S60")});
  }
  return entries;
}

// Returns the company of the updated record. Without a result, an empty error means a missing
// table or an unknown model, and a filled one a failed opening.
std::optional<std::string> writeBackTransceiver(int model, std::int64_t address, std::int64_t s9,
                                                std::int64_t s60, std::string* error) {
  if (error) error->clear();
  // A missing table was reported when the dialog opened.
  if (!os::fileExists(transceiverTablePath())) return std::nullopt;
  table::WorkArea area;
  xbase::Error e;
  if (!area.tryUse(transceiverTablePath(), "trx", {.shared = false}, &e)) {
    if (error) *error = e.description;
    return std::nullopt;
  }
  for (area.goTop(); !area.eof(); area.skip()) {
    // Only the first record with this number is updated, as the function returns from inside the
    // loop.
    if (number(area, "NUMMER") != model) continue;
    area.fieldPut("ADDR", xbase::Value(double(address)));
    area.fieldPut("S9", xbase::Value(double(s9)));
    area.fieldPut("S60", xbase::Value(double(s60)));
    return text(area, "COMPANY");
  }
  return std::nullopt;
}

}  // namespace config
