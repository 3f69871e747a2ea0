// The link from the records of a search result to the log records they were copied from. The
// result record's QSONBR names its log record; per result record the link remembers the values
// its log record held when the result record was first visited or last written, so that a write
// reaches only the same QSO (callsign, date and begin time unchanged) and carries only the fields
// changed since, never undoing a change another window made to the others. GUI thread only.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/table/work_area.h"
#include "platform/xbase/value.h"

namespace table {
class DbServer;
}

namespace logbook {

// The fields a whole-record write carries: every log field but QSONBR, in write order.
std::span<const std::string_view> writeBackFields();

enum class WriteBack {
  kWritten,    // the log record holds the result record's values
  kUnchanged,  // nothing differed
  kMoved,      // the log record no longer is the QSO (sorted, packed or merged meanwhile)
  kLocked,     // another window holds the log record; nothing written
  kClosed,     // the log is not open
};

class ResultLogLink {
 public:
  // Opens the log `table` with its index file `index` (maintained by the writes) as the work
  // area "such_log": shared, read-write, natural order. False when it cannot be opened.
  bool open(const std::string& table, const std::string& index);
  void close();
  bool isOpen() const { return log_.used(); }
  int areaNumber() const { return log_.number(); }

  // Remembers the current record of `result` as its log record holds it, unless remembered
  // already. Call it before a change of the record.
  void remember(table::DbServer& result);
  // Writes those of `fields` that changed since the current result record was remembered (a
  // record never remembered: those that differ from its log record) into its log record under
  // the record lock. `commitNow` commits the log afterwards. A record whose write a lock kept is
  // remembered as its log record holds it, so that its next write carries the change.
  WriteBack write(table::DbServer& result, std::span<const std::string_view> fields,
                  bool commitNow);
  // Marks the log record of the current result record deleted, or recalls it. One that a lock
  // kept from the log follows with the record's next write: then the log record takes the
  // deleted state the result record has at that moment.
  WriteBack setDeleted(table::DbServer& result, bool deleted);
  bool commit() { return log_.used() && log_.commit(); }
  // The result records remembered so far and those whose delete or recall is still to follow,
  // ascending: the only ones a change went through.
  std::vector<std::uint32_t> rememberedRecords() const;

 private:
  using Values = std::vector<xbase::Value>;  // by writeBackFields()
  // The log record of the current result record made current; kWritten when it is the QSO.
  WriteBack reach(table::DbServer& result, const Values* original);
  static Values valuesOf(table::DbServer& result);

  table::WorkArea log_;
  std::unordered_map<std::uint32_t, Values> original_;  // by result record number
  std::set<std::uint32_t> deletePending_;  // result records whose delete or recall a lock kept
};

}  // namespace logbook
