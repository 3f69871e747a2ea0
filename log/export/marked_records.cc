#include "log/export/marked_records.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <string_view>

#include "platform/table/raw_scan.h"
#include "platform/table/scan_parts.h"
#include "platform/table/stored_records.h"

namespace logbook {
namespace {

// Parts a scan is split into at most: on four cores, four parts took least.
constexpr std::uint32_t kMostParts = 4;
// Records a part scans between two looks at whether another part failed.
constexpr std::uint32_t kStopEvery = 4096;

}  // namespace

int MarkedRecords::markField(const table::WorkArea& area) const {
  const int pos = area.fieldPos("SQSL");
  if (pos == 0) return 0;
  const table::FieldDescriptor* field = area.fieldInfo(pos);
  return field && field->type == 'C' ? pos : 0;
}

void MarkedRecords::scan(table::WorkArea& area, KeptFormatter* formatter) {
  const int pos = markField(area);
  if (pos == 0) return;
  table::RawScan scan(area);
  if (!scan.ansi()) formatter = nullptr;
  const std::uint32_t keepAtMost =
      static_cast<std::uint32_t>(std::min<std::size_t>(kBudget / scan.recordLength(), ~0u));
  const std::uint32_t markAt = scan.fieldOffset(pos);
  std::uint32_t last = 0, kept = 0;
  while (scan.next()) {
    // Each record's mark is a load from memory of its own: a few records ahead are asked for.
    if (const std::string_view ahead = scan.ahead(8); !ahead.empty())
      __builtin_prefetch(ahead.data() + markAt);
    const std::uint32_t r = last = scan.recNo();
    if (r / 64 >= words_.size()) words_.resize(r / 64 + 1);
    const std::string_view v = scan.field(pos);
    if (v.empty() || v[0] != mark_) continue;
    words_[r / 64] |= std::uint64_t{1} << (r % 64);
    // The first marked records are kept, while the budget lasts.
    if (!formatter || kept >= keepAtMost) continue;
    formatter->add(scan.record());
    ++kept;
  }
  scanned_ = words_.empty() ? 0 : last + 1;
  parts_.push_back({.first = 0, .markedBefore = 0, .kept = kept, .textBase = 0});
  countRanks();
}

bool MarkedRecords::scanInParts(table::WorkArea& area, const MakeFormatter& formatter) {
  const int pos = markField(area);
  if (pos == 0) return false;
  // Parts begin at multiples of 64 records: each fills words of its own.
  table::ScanParts parts(area, kMostParts, 64);
  if (parts.empty()) return false;
  // Only the marks are read of each record, as stored: the marks are ASCII, the same bytes in
  // every code page. The kept records are read whole when formatted, on the formatter's threads.
  auto stored = std::make_shared<const table::StoredRecords>(area);
  if (stored->count() == 0 || (formatter && !stored->ansi())) return false;
  const std::uint32_t markAt = area.fieldInfo(pos)->offset;
  const std::uint32_t keepAtMost = formatter
                                       ? static_cast<std::uint32_t>(std::min<std::size_t>(
                                             kBudget / area.recordLength() / parts.size(), ~0u))
                                       : 0;
  struct Found {
    std::vector<std::uint64_t> words;  // from the word of the part's first record on
    std::uint32_t last = 0, marked = 0;
    std::vector<std::uint32_t> kept;  // the numbers of the records kept
    bool failed = false;
  };
  std::vector<Found> found(parts.size());
  parts.run([&](std::uint32_t p, table::RangeScan&) {
    Found& f = found[p];
    const std::uint32_t first = parts.first(p);
    const std::uint32_t last = p + 1 < parts.size() ? parts.first(p + 1) - 1 : stored->count();
    if (first > last) return;
    f.words.resize(last / 64 - first / 64 + 1);
    std::array<char, kStopEvery> marks;
    for (std::uint32_t from = first; from <= last; from += kStopEvery) {
      if (parts.stopping()) return;
      const std::uint32_t n = std::min(kStopEvery, last - from + 1);
      if (!stored->gather(from, n, markAt, marks.data())) {
        f.failed = true;
        return;
      }
      for (std::uint32_t i = 0; i < n; ++i) {
        if (marks[i] != mark_) continue;
        const std::uint32_t r = from + i;
        f.words[r / 64 - first / 64] |= std::uint64_t{1} << (r % 64);
        ++f.marked;
        if (f.kept.size() < keepAtMost) f.kept.push_back(r);
      }
    }
    f.last = last;
  });
  if (std::any_of(found.begin(), found.end(), [](const Found& f) { return f.failed; }))
    return false;

  // The parts joined in record order: their words one after the other, their records in turn.
  KeptFormatter* kept = nullptr;
  std::uint32_t marked = 0, texts = 0;
  for (std::uint32_t p = 0; p < parts.size(); ++p) {
    Found& f = found[p];
    if (f.words.empty()) continue;  // no record in the file any more
    words_.resize(parts.first(p) / 64);
    words_.insert(words_.end(), f.words.begin(), f.words.end());
    const auto keptHere = static_cast<std::uint32_t>(f.kept.size());
    parts_.push_back(
        {.first = parts.first(p), .markedBefore = marked, .kept = keptHere, .textBase = texts});
    marked += f.marked;
    texts += keptHere;
    scanned_ = f.last + 1;
    if (f.kept.empty()) continue;
    if (!kept) kept = &formatter();
    kept->add(stored, f.kept);
  }
  if (parts_.empty()) parts_.push_back({});
  countRanks();
  return true;
}

void MarkedRecords::countRanks() {
  ranks_.resize(words_.size());
  std::uint32_t before = 0;
  for (std::size_t w = 0; w < words_.size(); ++w) {
    ranks_[w] = before;
    before += static_cast<std::uint32_t>(std::popcount(words_[w]));
  }
}

std::optional<std::uint32_t> MarkedRecords::keptRank(std::uint32_t recno) const {
  if (!marked(recno)) return std::nullopt;
  // Records are kept in file order: a record's place is the count of marked ones before it.
  const std::uint64_t before = words_[recno / 64] & ((std::uint64_t{1} << (recno % 64)) - 1);
  const std::uint32_t at = ranks_[recno / 64] + static_cast<std::uint32_t>(std::popcount(before));
  const Part& part =
      *(std::upper_bound(parts_.begin(), parts_.end(), recno,
                         [](std::uint32_t r, const Part& p) { return r < p.first; }) -
        1);
  const std::uint32_t inPart = at - part.markedBefore;
  if (inPart >= part.kept) return std::nullopt;
  return part.textBase + inPart;
}

bool MarkedRecords::keptRanks(const std::vector<std::uint32_t>& recnos,
                              std::vector<std::uint32_t>* ranks) const {
  ranks->clear();
  ranks->reserve(recnos.size());
  for (const std::uint32_t r : recnos) {
    const std::optional<std::uint32_t> rank = keptRank(r);
    if (!rank) return false;
    ranks->push_back(*rank);
  }
  return true;
}

table::WorkArea::RecnoTest MarkedRecords::walkTest() const {
  return [words = words_.data(), scanned = scanned_](std::uint32_t r) {
    return r >= scanned || (words[r / 64] >> (r % 64) & 1);
  };
}

}  // namespace logbook
