#include "log/export/kept_texts.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/table/record_bytes.h"
#include "platform/table/side_by_side.h"
#include "platform/table/stored_records.h"
#include "platform/table/work_area.h"

namespace logbook {
namespace {

constexpr std::size_t kChunk = std::size_t{4} << 20;
// Room a chunk keeps for one text: far more than a record's text takes.
constexpr std::size_t kTextRoom = std::size_t{64} << 10;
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

JoinedTexts joinTexts(const KeptTexts& texts, const std::vector<std::uint32_t>& order,
                      std::uint32_t parts) {
  JoinedTexts joined;
  for (const std::uint32_t i : order) joined.size += texts[i].size();
  // Left unset: each slice's copy touches its memory first, on its own thread.
  joined.bytes.reset(new char[std::max<std::size_t>(joined.size, 1)]);
  parts = std::clamp<std::uint32_t>(parts, 1, static_cast<std::uint32_t>(order.size() / 1024 + 1));
  table::onThreads(parts, [&](std::uint32_t part) {
    const std::size_t first = order.size() * part / parts, last = order.size() * (part + 1) / parts;
    std::size_t at = 0;  // where the slice begins: the sizes of the texts before it
    for (std::size_t k = 0; k < first; ++k) at += texts[order[k]].size();
    char* to = joined.bytes.get() + at;
    for (std::size_t k = first; k < last; ++k) {
      const std::string_view text = texts[order[k]];
      std::memcpy(to, text.data(), text.size());
      to += text.size();
    }
  });
  return joined;
}

KeptFormatter::KeptFormatter(const table::WorkArea& area, KeptFormat format, KeptFormat helper)
    : KeptFormatter(area, std::vector<KeptFormat>{std::move(format)}, std::move(helper)) {}

KeptFormatter::KeptFormatter(const table::WorkArea& area, std::vector<KeptFormat> formats,
                             KeptFormat helper)
    : area_(area), recordLength_(area.recordLength()), sources_(formats.size() + 1) {
  for (std::size_t s = 0; s < formats.size(); ++s) sources_[s].format = std::move(formats[s]);
  sources_.back().format = std::move(helper);
  batch_.bytes.reserve(kBatchRecords * recordLength_);
  for (std::size_t s = 0; s + 1 < sources_.size(); ++s)
    threads_.emplace_back([this, s] { run(s); });
}

KeptFormatter::~KeptFormatter() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    queue_.clear();  // not waited for: nothing reads the texts now
  }
  ready_.notify_all();
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
}

void KeptFormatter::add(std::string_view record) {
  batch_.bytes.insert(batch_.bytes.end(), record.begin(), record.end());
  if (batch_.bytes.size() >= kBatchRecords * recordLength_) handOver();
}

void KeptFormatter::add(std::vector<char>&& bytes) {
  handOver();
  const std::size_t first = added_;
  added_ += bytes.size() / recordLength_;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(Batch{std::move(bytes), {}, nullptr, first});
  }
  ready_.notify_one();
  batch_.first = added_;
}

void KeptFormatter::add(std::shared_ptr<const table::StoredRecords> records,
                        const std::vector<std::uint32_t>& recnos) {
  handOver();
  const table::StoredRecords* source = records.get();
  records_.push_back(std::move(records));
  for (std::size_t from = 0; from < recnos.size(); from += kBatchRecords) {
    const std::size_t n = std::min(kBatchRecords, recnos.size() - from);
    Batch batch;
    batch.records = source;
    batch.recnos.assign(recnos.begin() + static_cast<std::ptrdiff_t>(from),
                        recnos.begin() + static_cast<std::ptrdiff_t>(from + n));
    batch.first = added_;
    added_ += n;
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(batch));
    }
    ready_.notify_one();
  }
  batch_.first = added_;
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
  batch_ = Batch{std::move(next), {}, nullptr, added_};
  batch_.bytes.clear();
  batch_.bytes.reserve(kBatchRecords * recordLength_);
}

void KeptFormatter::format(std::size_t source, table::RecordBytes& record, Batch& batch) {
  Source& s = sources_[source];
  const std::size_t at = s.texts.size();
  if (!batch.recnos.empty()) {
    // Read one at a time into memory that stays in cache, the next few asked for meanwhile.
    constexpr std::size_t kAhead = 4;
    std::vector<char>& one = s.record;
    one.resize(recordLength_);
    for (std::size_t i = 0; i < batch.recnos.size(); ++i) {
      if (i + kAhead < batch.recnos.size()) batch.records->prefetch(batch.recnos[i + kAhead]);
      if (!batch.records->read(batch.recnos[i], one.data())) throw KeptRecordLost();
      record.view(std::string_view(one.data(), recordLength_));
      s.format(record, s.texts.begin());
      s.texts.end();
    }
    s.slices.push_back({batch.first, at, batch.recnos.size(), source});
    return;
  }
  for (std::size_t from = 0; from + recordLength_ <= batch.bytes.size(); from += recordLength_) {
    record.view(std::string_view(batch.bytes.data() + from, recordLength_));
    s.format(record, s.texts.begin());
    s.texts.end();
  }
  s.slices.push_back({batch.first, at, s.texts.size() - at, source});
  batch.bytes.clear();
  std::lock_guard lock(mutex_);
  if (spare_.size() < kSpareBatches) spare_.push_back(std::move(batch.bytes));
}

const KeptTexts& KeptFormatter::texts() {
  if (!threads_.empty()) {
    handOver();
    // The caller would only wait: it formats what is still waiting, as the threads do.
    const std::size_t caller = sources_.size() - 1;
    std::exception_ptr& helperError = sources_[caller].error;
    if (sources_[caller].format) {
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
          format(caller, record, batch);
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
    ready_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    for (Source& s : sources_) s.texts.seal();
    if (std::none_of(sources_.begin(), sources_.end(),
                     [](const Source& s) { return s.error != nullptr; }))
      join();
  }
  for (const Source& s : sources_)
    if (s.error) std::rethrow_exception(s.error);
  return joinedReady_ ? joined_ : sources_.front().texts;
}

void KeptFormatter::join() {
  std::vector<Slice> slices;
  for (const Source& s : sources_) slices.insert(slices.end(), s.slices.begin(), s.slices.end());
  // One source alone has its texts in the order added.
  if (slices.size() == sources_.front().slices.size()) return;
  std::sort(slices.begin(), slices.end(),
            [](const Slice& a, const Slice& b) { return a.first < b.first; });
  for (const Slice& slice : slices)
    joined_.appendViews(sources_[slice.source].texts, slice.at, slice.count);
  for (Source& s : sources_) joined_.adoptChunks(std::move(s.texts));
  joinedReady_ = true;
}

void KeptFormatter::run(std::size_t source) {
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
    if (sources_[source].error) continue;  // the rest is dropped: texts() raises
    try {
      format(source, record, batch);
    } catch (...) {
      sources_[source].error = std::current_exception();
    }
  }
}

}  // namespace logbook
