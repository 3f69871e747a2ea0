#include "log/export/kept_texts.h"

#include <algorithm>
#include <utility>

#include "platform/table/record_bytes.h"
#include "platform/table/work_area.h"

namespace logbook {
namespace {

constexpr std::size_t kChunk = std::size_t{4} << 20;
// Records handed over at a time: few wake-ups, while the batch stays in cache.
constexpr std::size_t kBatchRecords = 256;

}  // namespace

void KeptTexts::keep(std::string_view text) {
  if (text.size() > room_) {
    const std::size_t size = std::max(kChunk, text.size());
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    end_ = chunks_.back().get();
    room_ = size;
  }
  std::copy(text.begin(), text.end(), end_);
  texts_.emplace_back(end_, text.size());
  end_ += text.size();
  room_ -= text.size();
}

KeptFormatter::KeptFormatter(const table::WorkArea& area, KeptFormat format)
    : area_(area), format_(std::move(format)), recordLength_(area.recordLength()) {
  batch_.reserve(kBatchRecords * recordLength_);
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
  batch_.insert(batch_.end(), record.begin(), record.end());
  if (batch_.size() >= kBatchRecords * recordLength_) handOver();
}

void KeptFormatter::handOver() {
  if (batch_.empty()) return;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(batch_));
  }
  ready_.notify_one();
  batch_ = {};
  batch_.reserve(kBatchRecords * recordLength_);
}

const KeptTexts& KeptFormatter::texts() {
  if (thread_.joinable()) {
    handOver();
    {
      std::lock_guard lock(mutex_);
      closed_ = true;
    }
    ready_.notify_one();
    thread_.join();
  }
  if (error_) std::rethrow_exception(error_);
  return texts_;
}

void KeptFormatter::run() {
  table::RecordBytes record(area_);
  std::string text;
  for (;;) {
    std::vector<char> batch;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return closed_ || !queue_.empty(); });
      if (queue_.empty()) return;
      batch = std::move(queue_.front());
      queue_.pop_front();
    }
    if (error_) continue;  // the rest is dropped: texts() raises
    try {
      for (std::size_t at = 0; at + recordLength_ <= batch.size(); at += recordLength_) {
        record.view(std::string_view(batch.data() + at, recordLength_));
        text.clear();
        format_(record, text);
        texts_.keep(text);
      }
    } catch (...) {
      error_ = std::current_exception();
    }
  }
}

}  // namespace logbook
