// The records of the log that carry the export's mark, found by one scan in file order (a large
// log's marks alone, in parts side by side): a walk in the caller's order then reads only the
// records it writes instead of every record. The scan may also have the marked records formatted,
// up to a budget, in file order, so that the walk writes their texts (a record's bytes met again in
// the caller's order come from all over memory); the rest are read when written. Records beyond
// the scan (appended meanwhile) are not in it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "log/export/kept_texts.h"
#include "platform/table/work_area.h"

namespace logbook {

class MarkedRecords {
 public:
  // Gives the formatter of a split scan's marked records, once the scan has found them.
  using MakeFormatter = std::function<KeptFormatter&()>;

  explicit MarkedRecords(char mark) : mark_(mark) {}

  // Scans a large log in parts side by side, reading only each record's mark; each part keeps the
  // numbers of its first marked records, which go to the formatter `formatter` gives (when given)
  // in record order after the scan, to be read and formatted on its threads while the walk goes
  // on. False when the log is not split (small, not ANSI with a formatter, pending appends, a read
  // failed): nothing is known then.
  bool scanInParts(table::WorkArea& area, const MakeFormatter& formatter);
  // Scans on this thread, handing the marked records to `formatter` when given.
  void scan(table::WorkArea& area, KeptFormatter* formatter);

  // Whether the scan saw record `recno` (beyond it the record itself decides).
  bool scanned(std::uint32_t recno) const { return recno < scanned_; }
  bool marked(std::uint32_t recno) const {
    return scanned(recno) && (words_[recno / 64] >> (recno % 64) & 1);
  }
  // A marked record's place among the kept ones (the formatter's text number); nullopt when not
  // kept.
  std::optional<std::uint32_t> keptRank(std::uint32_t recno) const;
  // The kept ranks of the records `recnos`, in their sequence, into *ranks; false when one of
  // them is not kept (a record beyond the scan or the budget).
  bool keptRanks(const std::vector<std::uint32_t>& recnos, std::vector<std::uint32_t>* ranks) const;
  // The test of a walk that passes the records the scan found unmarked.
  table::WorkArea::RecnoTest walkTest() const;

 private:
  // Record bytes kept at most: the marked records of a log of a few hundred thousand QSOs.
  static constexpr std::size_t kBudget = std::size_t{128} << 20;

  // The marked records of one part of the scan from record `first` on: the first `kept` of them
  // have texts from `textBase` on; `markedBefore` lie before the part.
  struct Part {
    std::uint32_t first = 0, markedBefore = 0, kept = 0, textBase = 0;
  };
  // The field the mark is in (a text field), 0 when the log has none.
  int markField(const table::WorkArea& area) const;
  // The count of marks before each word, once the words are complete.
  void countRanks();

  char mark_;
  // The marks one bit per record number, and the count of marks before each word: small enough
  // to stay in cache while the walk tests every record in the caller's order.
  std::vector<std::uint64_t> words_;
  std::vector<std::uint32_t> ranks_;
  std::uint32_t scanned_ = 0;  // records 0 .. scanned_ - 1 are known
  std::vector<Part> parts_;    // by first record
};

}  // namespace logbook
