// The field selection list of the exports: row 1 "All", then the 55 log fields whose flags
// choose the columns of the text export and the tags of the ADIF writer, in flag order.
#pragma once

#include <span>
#include <string_view>

namespace logbook {

struct ExportField {
  std::string_view text;   // the list text, the same in both interface languages
  std::string_view field;  // the log field
};

// The 55 fields, flag 1 first.
std::span<const ExportField> exportFields();

}  // namespace logbook
