#include "log/export/kept_texts.h"

#include <algorithm>
#include <utility>

#include "platform/table/record_bytes.h"
#include "platform/table/work_area.h"

namespace logbook {
namespace {

constexpr std::size_t kChunk = std::size_t{4} << 20;
// Room a chunk keeps for one text: far more than a record's text takes.
constexpr std::size_t kTextRoom = std::size_t{64} << 10;
// Records handed over at a time: few wake-ups, while the batch stays in cache.
constexpr std::size_t kBatchRecords = 256;
// Batches' memory kept for use again.
constexpr std::size_t kSpareBatches = 16;

}  // namespace

std::string& KeptTexts::begin() {
  // A chunk is left for a fresh one while the room before its reserve may not hold a text:
  // growing would move a chunk's bytes (the texts are kept as places, so they would still be
  // right, only slower).
  if (chunks_.empty() || chunks_.back().capacity() - chunks_.back().size() < kTextRoom) {
    chunks_.emplace_back();
    chunks_.back().reserve(kChunk);
  }
  start_ = chunks_.back().size();
  return chunks_.back();
}

void KeptTexts::end() {
  places_.push_back({chunks_.size() - 1, start_, chunks_.back().size() - start_});
}

void KeptTexts::seal() {
  texts_.clear();
  texts_.reserve(places_.size());
  for (const Place& p : places_) texts_.emplace_back(chunks_[p.chunk].data() + p.offset, p.size);
  sealed_ = true;
}

void KeptTexts::adoptChunks(KeptTexts&& other) {
  // A string's bytes stay where they are when the string is moved: they are not in it.
  for (auto& chunk : other.chunks_) chunks_.push_back(std::move(chunk));
  other.chunks_.clear();
}

void KeptTexts::appendViews(const KeptTexts& other, std::size_t from, std::size_t count) {
  texts_.insert(texts_.end(), other.texts_.begin() + static_cast<std::ptrdiff_t>(from),
                other.texts_.begin() + static_cast<std::ptrdiff_t>(from + count));
  sealed_ = true;
}

KeptFormatter::KeptFormatter(const table::WorkArea& area, KeptFormat format, KeptFormat helper)
    : area_(area),
      format_(std::move(format)),
      helper_(std::move(helper)),
      recordLength_(area.recordLength()) {
  batch_.bytes.reserve(kBatchRecords * recordLength_);
  thread_ = std::thread([this] { run(); });
}

KeptFormatter::~KeptFormatter() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    queue_.clear();  // not waited for: nothing reads the texts now
  }
  ready_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void KeptFormatter::add(std::string_view record) {
  batch_.bytes.insert(batch_.bytes.end(), record.begin(), record.end());
  if (batch_.bytes.size() >= kBatchRecords * recordLength_) handOver();
}

void KeptFormatter::handOver() {
  if (batch_.bytes.empty()) return;
  added_ += batch_.bytes.size() / recordLength_;
  std::vector<char> next;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(batch_));
    if (!spare_.empty()) {
      next = std::move(spare_.back());
      spare_.pop_back();
    }
  }
  ready_.notify_one();
  // Memory used before is at hand in the cache and needs no fresh pages.
  batch_ = Batch{std::move(next), added_};
  batch_.bytes.clear();
  batch_.bytes.reserve(kBatchRecords * recordLength_);
}

void KeptFormatter::format(const KeptFormat& format, table::RecordBytes& record, Batch& batch,
                           KeptTexts& texts, std::vector<Slice>& slices, bool helped) {
  const std::size_t at = texts.size();
  for (std::size_t from = 0; from + recordLength_ <= batch.bytes.size(); from += recordLength_) {
    record.view(std::string_view(batch.bytes.data() + from, recordLength_));
    format(record, texts.begin());
    texts.end();
  }
  slices.push_back({batch.first, at, texts.size() - at, helped});
  batch.bytes.clear();
  std::lock_guard lock(mutex_);
  if (spare_.size() < kSpareBatches) spare_.push_back(std::move(batch.bytes));
}

const KeptTexts& KeptFormatter::texts() {
  if (thread_.joinable()) {
    handOver();
    // The caller would only wait: it formats what is still waiting, as the thread does.
    std::exception_ptr helperError;
    if (helper_) {
      table::RecordBytes record(area_);
      for (;;) {
        Batch batch;
        {
          std::lock_guard lock(mutex_);
          if (queue_.empty()) break;
          batch = std::move(queue_.front());
          queue_.pop_front();
        }
        try {
          format(helper_, record, batch, helped_, helpedSlices_, true);
        } catch (...) {
          helperError = std::current_exception();
          break;
        }
      }
    }
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
      if (helperError) queue_.clear();
    }
    ready_.notify_one();
    thread_.join();
    if (!error_) error_ = helperError;
    texts_.seal();
    helped_.seal();
    if (!error_) join();
  }
  if (error_) std::rethrow_exception(error_);
  return helpedSlices_.empty() ? texts_ : joined_;
}

void KeptFormatter::join() {
  if (helpedSlices_.empty()) return;  // the thread's texts are in the order added
  std::vector<Slice> slices = slices_;
  slices.insert(slices.end(), helpedSlices_.begin(), helpedSlices_.end());
  std::sort(slices.begin(), slices.end(),
            [](const Slice& a, const Slice& b) { return a.first < b.first; });
  for (const Slice& slice : slices)
    joined_.appendViews(slice.helped ? helped_ : texts_, slice.at, slice.count);
  joined_.adoptChunks(std::move(texts_));
  joined_.adoptChunks(std::move(helped_));
}

void KeptFormatter::run() {
  table::RecordBytes record(area_);
  for (;;) {
    Batch batch;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return closed_ || !queue_.empty(); });
      if (queue_.empty()) return;
      batch = std::move(queue_.front());
      queue_.pop_front();
    }
    if (error_) continue;  // the rest is dropped: texts() raises
    try {
      format(format_, record, batch, texts_, slices_, false);
    } catch (...) {
      error_ = std::current_exception();
    }
  }
}

}  // namespace logbook
