// Keeping attached orders current as records change: the one place that changes a bag's
// stored keys.
//
// Every order of every bag attached to the writing work area follows each record write: the
// record leaves the order under its old key and enters under its new one when its key or its FOR
// result changed. The entries change in place in the CDX file: a write takes the bag's update
// lock (exclusive across processes) once for all its orders, removes and inserts the entries and
// unlocks, which writes the changed pages; a commit syncs them to the disk. Work areas of this
// process see a change at once (they share the file's page cache); other processes see it when
// they next position on an order (they revalidate their cache then). Through a table open
// exclusively nobody else can hold its orders: the changes take no lock and stay in the page
// cache until the commit or the close writes them (or the cache's bound of held pages is
// reached), as the table's own exclusive appends do.
//
// Unique orders hold exactly one entry per key, the lowest record number among the records whose
// FOR admits them (deleted records count, as in a fresh build):
// - a record that gets a key enters when it is lower than the key's present entry, which leaves;
// - when the entry leaves its key (a new key, a FOR change), the next record with that key takes
//   its place. That record is found in a per-tag candidate map (key -> record numbers) built from
//   the table in one pass over all records the first time a representative leaves, then kept
//   current by every maintained write of this process: O(records) reads and key evaluations once,
//   O(log records) per change after, and about 12 bytes per record of memory (key_records.h). A
//   write to the table through a work area of this process without the bag makes the map stale (it
//   is rebuilt when next needed). Writers of a shared table name each record they change in the
//   bag's key journal (key_journal.h) under the update lock, so a change of the bag by another
//   process costs a re-read of the records it names; only a change the journal does not cover
//   (a writer that keeps none, a map too far behind) makes the map stale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "internal/bag.h"
#include "internal/cdx_file.h"
#include "internal/record_view.h"
#include "internal/table_file.h"
#include "platform/table/orders.h"

namespace table {

// The process's generation of the bag file at `path` (native): raised whenever the file is
// replaced as a whole (an order was created), so that every holder of the old file reopens it.
std::uint64_t bagGeneration(const std::string& path);
// The same counter, to be watched without a look-up; stays valid for the whole process.
const std::uint64_t* bagGenerationSlot(const std::string& path);
void bagReplaced(const std::string& path);

// Counts writes to a table file by any work area of this process (native path), so that
// structures kept beside an order notice writes they did not see.
void noteTableWrite(const std::string& tablePath);

class TableFile;

// Brings every maintainable order of `bag` up to date for record `recno` of `table`, which was
// `before` (null: not in the orders yet, an appended record) and is `after` now, already written.
// Raises kWriteFailed naming the tag when the bag cannot be updated; evaluation errors of keys
// and conditions reach the caller. A tag that does not hold the record under the old key we
// compute is marked damaged in the file (it fails to open from then on, so the start-up check
// rebuilds it), and kCorrupt naming it is raised once every other change is made.
// `batch`: the bag's update lock, when taken, stays held after the write, so that the pages of
// many writes go out once (its holder releases it with CdxFile::unlockUpdate). The entries of an
// appended record are queued (CdxFile::deferInsert) in a batch and through an exclusive open, and
// so are a batch's changes of unique orders for records already in them (CdxFile::queueLeave):
// whether the record holds its key is asked of the tree when they go in.
void maintainRecord(Bag& bag, TableFile& table, std::uint32_t recno, const RecordView* before,
                    const RecordView& after, bool batch = false);

// Forgets the candidate maps of a bag (it was rebuilt).
void forgetCandidates(const std::string& bagPath);

}  // namespace table
