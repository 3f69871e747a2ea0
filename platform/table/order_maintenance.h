// Keeping attached orders current as records change, and the one place that changes a bag's
// stored keys.
//
// Every order of every bag attached to the writing work area follows each record write: the
// record leaves the order under its old key and enters under its new one when its key or its FOR
// result changed. Unique orders hold exactly one entry per key, the lowest record number among
// the records whose FOR admits them (deleted records count, as in a fresh build):
// - a record that gets a key enters when it is lower than the key's present entry, which leaves;
// - when the entry leaves its key (a new key, a FOR change), the next record with that key takes
//   its place. That record is found in a per-tag candidate map (key -> record numbers) built from
//   the table in one pass over all records the first time a representative leaves, then kept
//   current by every maintained write of this process: O(records) reads and key evaluations once,
//   O(log records) per change after, and about keyLength + 40 bytes per record of memory. A write
//   to the table through a work area of this process without the bag makes the map stale (it is
//   rebuilt when next needed); writes by another process are not seen by it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/table/cdx_file.h"
#include "platform/table/orders.h"
#include "platform/table/record_view.h"

namespace table {

// Changes to the stored keys of one bag file, shared by every work area of the process on it.
// Until the page-level update of CDX files is available the keys are held in memory, loaded from
// the file on first use, and written back as a whole file (bottom-up) when a reader needs them:
// correct but slow for large bags, and visible to other processes only after sync().
class KeyWriter {
 public:
  explicit KeyWriter(std::string path);
  ~KeyWriter();
  KeyWriter(const KeyWriter&) = delete;
  KeyWriter& operator=(const KeyWriter&) = delete;

  // REQUIRES: `bag` is the bag of this file whose tags are changed (its orders give key types).
  cdx::Status insertKey(const Bag& bag, const cdx::TagInfo& tag, std::string_view key,
                        std::uint32_t recno);
  // kInvalid when the entry is absent.
  cdx::Status removeKey(const Bag& bag, const cdx::TagInfo& tag, std::string_view key,
                        std::uint32_t recno);
  // The record number of the entry whose key is exactly `key` (the first, for non-unique
  // tags); 0 when there is none.
  std::uint32_t firstWith(const Bag& bag, const cdx::TagInfo& tag, std::string_view key);
  // Makes the changes visible in the file; returns the file's version, which changes whenever
  // the file was rewritten (holders reopen it then). kIoError through *status.
  std::uint64_t sync(cdx::Status* status = nullptr);
  std::uint64_t version() const { return version_; }
  // The file was replaced as a whole (an order was created): forget held keys.
  void fileReplaced();

 private:
  struct Tag;
  cdx::Status load(const Bag& bag);
  Tag* tagOf(const Bag& bag, const cdx::TagInfo& info);

  std::string path_;
  std::vector<std::unique_ptr<Tag>> tags_;  // in file order; empty until loaded
  bool loaded_ = false;
  bool dirty_ = false;
  std::uint64_t version_ = 1;
};

// The writer of the bag at `path` (native), made on first use and kept while any bag holds it.
std::shared_ptr<KeyWriter> keyWriterFor(const std::string& path);

// Counts writes to a table file by any work area of this process (native path), so that
// structures kept beside an order notice writes they did not see.
void noteTableWrite(const std::string& tablePath);

class TableFile;

// Brings every maintainable order of `bag` up to date for record `recno` of `table`, which was
// `before` (null: not in the orders yet, an appended record) and is `after` now, already written.
// Raises kWriteFailed naming the tag when the bag cannot be updated; evaluation errors of keys
// and conditions reach the caller.
void maintainRecord(Bag& bag, TableFile& table, std::uint32_t recno, const RecordView* before,
                    const RecordView& after);

// Forgets the candidate maps of a bag (it was rebuilt).
void forgetCandidates(const std::string& bagPath);

}  // namespace table
