#include "log/export/marked_records.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <string_view>

#include "platform/table/raw_scan.h"
#include "platform/table/scan_parts.h"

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
  if (parts.empty() || (formatter && !parts.scan(0).ansi())) return false;
  const std::uint32_t length = area.recordLength();
  const std::uint32_t markAt = area.fieldInfo(pos)->offset;
  const std::uint32_t keepAtMost =
      formatter
          ? static_cast<std::uint32_t>(std::min<std::size_t>(kBudget / length / parts.size(), ~0u))
          : 0;
  struct Found {
    std::vector<std::uint64_t> words;  // from the word of the part's first record on
    std::uint32_t last = 0, marked = 0, kept = 0;
    std::vector<std::vector<char>> batches;  // of the records kept
  };
  std::vector<Found> found(parts.size());
  parts.run([&](std::uint32_t p, table::RangeScan& range) {
    Found& f = found[p];
    const std::uint32_t firstWord = parts.first(p) / 64;
    while (range.next()) {
      const std::uint32_t r = f.last = range.recNo();
      if (r % kStopEvery == 0 && parts.stopping()) return;
      const std::uint32_t w = r / 64 - firstWord;
      if (w >= f.words.size()) f.words.resize(w + 1);
      const std::string_view record = range.record();
      if (record[markAt] != mark_) continue;
      f.words[w] |= std::uint64_t{1} << (r % 64);
      ++f.marked;
      if (f.kept >= keepAtMost) continue;
      if (f.batches.empty() || f.batches.back().size() >= KeptFormatter::kBatchRecords * length) {
        f.batches.emplace_back();
        f.batches.back().reserve(KeptFormatter::kBatchRecords * length);
      }
      f.batches.back().insert(f.batches.back().end(), record.begin(), record.end());
      ++f.kept;
    }
  });
  if (parts.failed()) return false;

  // The parts joined in record order: their words one after the other, their records in turn.
  KeptFormatter* kept = nullptr;
  std::uint32_t marked = 0, texts = 0;
  for (std::uint32_t p = 0; p < parts.size(); ++p) {
    Found& f = found[p];
    if (f.words.empty()) continue;  // no record in the file any more
    words_.resize(parts.first(p) / 64);
    words_.insert(words_.end(), f.words.begin(), f.words.end());
    parts_.push_back(
        {.first = parts.first(p), .markedBefore = marked, .kept = f.kept, .textBase = texts});
    marked += f.marked;
    texts += f.kept;
    scanned_ = f.last + 1;
    if (f.batches.empty()) continue;
    if (!kept) kept = &formatter();
    for (std::vector<char>& batch : f.batches) kept->add(std::move(batch));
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
