// The log record: the 59 fields of the log, shared field for field by the postponed-QSO and the
// search-result tables, which differ from the log only in a few pictures and one caption.
#pragma once

#include <span>
#include <string_view>

#include "platform/table/dbserver.h"

namespace data {

inline constexpr int kLogFieldCount = 59;

// The log's own field table, in record order (names, types, widths, decimals 0, pictures;
// captions by the caption rule).
std::span<const table::FieldRow> logRecordFields();

// A difference of one table's description of a log field: a picture (empty: none) and, when
// not empty, a caption.
struct LogFieldChange {
  std::string_view name;
  std::string_view picture;
  std::string_view caption = {};
};

// Writes the log record with `changes` applied into `out` (kLogFieldCount rows).
void logRecordWith(std::span<const LogFieldChange> changes, std::span<table::FieldRow> out);

}  // namespace data
