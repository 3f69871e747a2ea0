// APPEND FROM ... SDF / DELIMITED: records added to a work area from text files.
//
// The files are Windows-1252 text, one record per line (CR LF or LF); reading stops at the end of
// the file or at an end-of-file byte (0x1A). Empty lines add nothing. The columns fill the target
// fields `fields` in list order (every field when empty), memo fields left out: text as given,
// numbers by their numeric value, dates as YYYYMMDD, logicals TRUE for T/t/Y/y. Missing columns
// leave their fields blank; extra ones are ignored. A number too wide for its field raises
// kOverflow, a refused new record kLockFailed. Both return false with *error filled (kOpenFailed)
// when the file cannot be opened, and give the number of records added in *added.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/table/bulk.h"
#include "platform/xbase/error.h"

namespace table {

class WorkArea;

// Fixed-width text: each field takes as many bytes of the line as its width, in field order.
// `file` gets ".txt" when it has no extension.
bool appendFromSdf(WorkArea& target, std::string_view file, const FieldList& fields = {},
                   std::uint32_t* added = nullptr, xbase::Error* error = nullptr);

struct DelimitedFormat {
  char separator = ',';  // between fields
  char quote = '"';      // around a field that may hold the separator; 0: no quoting
};

// Delimited text: fields split at the separator outside quotes. A quoted field is taken as it
// stands, a doubled quote inside it giving one quote; an unquoted one loses its surrounding blanks
// (unless blanks separate the fields).
bool appendFromDelimited(WorkArea& target, std::string_view file,
                         const DelimitedFormat& format = {}, const FieldList& fields = {},
                         std::uint32_t* added = nullptr, xbase::Error* error = nullptr);

}  // namespace table
