/*
 * Cuts records 1 to lastRec() into ascending ranges with one RangeScan each; firsts_ and scans_
 * end up parallel, or both empty when the table is not split.
 */
#include "platform/table/scan_parts.h"

#include <algorithm>

#include "platform/table/work_area.h"

namespace table {

std::uint32_t& ScanParts::fewestRecordsToSplit() {
  static std::uint32_t records = 20000;
  return records;
}

ScanParts::ScanParts(WorkArea& area, std::uint32_t most, std::uint32_t align,
                     std::uint32_t fewest) {
  const std::uint32_t records = area.lastRec();
  if (records < std::max(fewest, 2u)) return;
  const std::uint32_t count = RangeScan::partsSideBySide(most);
  align = std::max(align, 1u);
  firsts_.push_back(1);
  for (std::uint32_t p = 1; p < count; ++p) {
    // The product is 64-bit, as records * p can pass 32 bits. With 100000 records, 3 parts and
    // align 64, p = 1 gives 33334, rounded down to 33280.
    const std::uint32_t at = 1 + static_cast<std::uint32_t>(std::uint64_t{records} * p / count);
    const std::uint32_t first = at - at % align;
    // Rounding down can give 0 or repeat a start; dropping those keeps every range non-empty.
    if (first > firsts_.back()) firsts_.push_back(first);
  }
  if (firsts_.size() < 2) {  // one part: the caller's own scan serves
    firsts_.clear();
    return;
  }
  for (std::uint32_t p = 0; p < firsts_.size(); ++p) {
    // The last part runs to the file's end as it is when the scan is made.
    const std::uint32_t last = p + 1 == firsts_.size() ? 0xFFFFFFFF : firsts_[p + 1] - 1;
    scans_.push_back(std::make_unique<RangeScan>(area, firsts_[p], last, p == 0));
    // One unusable part drops them all, since the others would miss its records.
    if (!scans_.back()->stored()) {
      scans_.clear();
      firsts_.clear();
      return;
    }
  }
}

bool ScanParts::failed() const {
  return std::any_of(scans_.begin(), scans_.end(),
                     [](const std::unique_ptr<RangeScan>& s) { return s->failed(); });
}

}  // namespace table
