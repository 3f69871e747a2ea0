// The keys of the evaluation index gathered in one pass over the stored records of the log,
// read by offset, and sorted by their few distinct heads and their dates: what the table layer's
// build of the same order would find, without decoding every record and sorting key texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "awards/evaluation_index.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"

namespace awards {

// The number of records from which the log is scanned in parts side by side, and of admitted
// records from which the keys are sorted and written on two threads, each with its own part (the
// result is the same); a test lowers it to take those paths on a small log.
std::size_t& recordsForTwoThreads();
// The most heads (key field part, band and class letter) whose entries are counted out head by
// head; past it, or past a few more heads than the run has records, they are radix-sorted (the
// result is the same). Unlimited; a test sets 0 to take the radix sort.
std::uint64_t& mostCountedHeads();

// The keys and records of `spec` (the evaluation index of `key`, `lotw` and `selection`, with its
// native functions) in stored order. REQUIRES: `log` open and, when shared, under its file lock.
// nullopt when the log's layout, code page or stored bytes call for the table layer's own build:
// a key field that is not text, a BAND other than N(3) or a DATUM other than a date, a field the
// rules read of another type than text, number, date or logical, an OEM table. A record whose text
// is not plain ASCII is read decoded and given to the native functions.
std::optional<table::GatheredKeys> gatherEvaluationKeys(table::WorkArea& log, EvaluationKey key,
                                                        bool lotw, const LogSelection& selection,
                                                        const table::OrderSpec& spec);

}  // namespace awards
