// The country records a run reads for each prefix pointer it finds: a run looks up every QSO's
// callsign, most of them under a few prefixes, and moving the prefix server (and through its
// relation the country server) to the same pointer again cost more than the rest of the
// look-up.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/xbase/value.h"

namespace table {
class DbServer;
class WorkArea;
}  // namespace table

namespace radio {

// The fields of one country record that a run reads, as the table gives them.
struct CountryRecord {
  xbase::Value from, to;                                        // VON_DATUM, BIS_DATUM
  xbase::Value zone, continent, itu, dxcc, wae, oblast, group;  // ZN CN ITU DXCC WAE OBLAST WPR
};

class CountryRecords {
 public:
  void clear() {
    kept_.clear();
    slots_.clear();
  }
  // The records of the reference that prefix pointer `recno` of `laz` leads to in `la`, the
  // server related to it: from the record the relation puts `la` on, in `la`'s order, as long as
  // REF_LA (trimmed) stays that record's; none when the relation finds none. Read once per
  // pointer while neither table, its order, its filter nor the deleted-record visibility
  // changes. Only a pointer read anew moves the servers: `laz` to `recno` (unless `moved` says it
  // stands there already), `la` through the relation and along the records. Valid until the
  // next call.
  const std::vector<CountryRecord>& of(std::uint32_t recno, bool moved, table::DbServer& laz,
                                       table::DbServer& la);

 private:
  struct Source {
    int order = 0;
    bool deletedShown = false, filtered = false;
    std::uint64_t stamp = 0;
    bool operator==(const Source&) const = default;
  };
  static Source sourceOf(table::WorkArea& area);
  Source laz_, la_;  // what the kept records were read from
  // The kept records by pointer: slots_[recno] is 1 + the place in kept_, 0 when none is kept.
  // The pointers are a few thousand record numbers, asked for at every QSO.
  std::vector<std::uint32_t> slots_;
  std::vector<std::vector<CountryRecord>> kept_;
  std::vector<CountryRecord> read_;  // a pointer's records when the table is filtered
};

}  // namespace radio
