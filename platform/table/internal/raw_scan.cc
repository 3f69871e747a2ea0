#include "internal/raw_scan.h"

#include <sched.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "internal/fd_io.h"
#include "internal/field_codec.h"
#include "internal/table_file.h"
#include "platform/table/table_error.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"

namespace table {
namespace {

using ByteMap = std::array<char, 256>;

ByteMap oemToAnsiMap(CodePage page) {
  ByteMap map;
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    std::string ansi = textToFile(textFromFile(one, page), CodePage::kAnsi);
    map[static_cast<std::size_t>(b)] = ansi.size() == 1 ? ansi[0] : '?';
  }
  return map;
}

const ByteMap& mapOf(CodePage page) {
  static const ByteMap m437 = oemToAnsiMap(CodePage::kOem437);
  static const ByteMap m850 = oemToAnsiMap(CodePage::kOem850);
  return page == CodePage::kOem437 ? m437 : m850;
}

void convertInPlace(char* bytes, std::size_t n, CodePage page) {
  const ByteMap& map = mapOf(page);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = map[static_cast<unsigned char>(bytes[i])];
}

}  // namespace

std::string ansiBytes(std::string_view stored, CodePage page) {
  std::string out(stored);
  if (page != CodePage::kAnsi) convertInPlace(out.data(), out.size(), page);
  return out;
}

namespace {
// Records per block read: large enough that a pass costs few reads, small enough to stay in cache.
constexpr std::uint32_t kBlockRecords = 256;
// The blocks in a row a scan reads before it reads ahead.
constexpr std::uint32_t kAheadAfter = 3;
}  // namespace

ReadAheadSizes& readAheadSizes() {
  static ReadAheadSizes sizes;
  return sizes;
}

// The read of the next block on a thread of its own: one request at a time, into a buffer of
// its own that the scan takes in exchange for its current one.
struct BlockReadAhead {
  ~BlockReadAhead() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
  }
  bool start() {
    try {
      thread = std::thread([this] { run(); });
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }
  // Only the descriptor and the offset go to the thread, no object of the table's.
  void request(std::uint32_t from, std::uint32_t count, const TableFile::StoredRun& stored,
               std::uint64_t at) {
    buffer.resize(stored.bytes);
    changes = at;
    {
      std::lock_guard lock(mutex);
      first = from;
      n = count;
      where = stored;
      asked = true;
      begun = done = false;
    }
    changed.notify_all();
  }
  // Waits for the request in flight; false when none is, its read failed, or the thread has
  // not begun it (the scan then reads the block itself rather than wait for a thread the machine
  // runs late).
  bool wait() {
    std::unique_lock lock(mutex);
    if (!asked) return false;
    if (!begun) {
      asked = false;
      return false;
    }
    changed.wait(lock, [&] { return done; });
    asked = false;
    return ok;
  }
  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return stop || (asked && !begun); });
      if (stop) return;
      begun = true;
      const TableFile::StoredRun stored = where;
      lock.unlock();
      const bool read = preadAll(stored.fd, buffer.data(), stored.bytes, stored.offset);
      lock.lock();
      ok = read;
      done = true;
      changed.notify_all();
    }
  }

  std::thread thread;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<char> buffer;  // written by the thread between request() and wait()
  std::uint32_t first = 0, n = 0;
  TableFile::StoredRun where;  // of the block asked for
  std::uint64_t changes = 0;   // the file's changes() when asked
  bool asked = false, begun = false, done = false, ok = false, stop = false;
};

RawScan::~RawScan() = default;

RawScan::RawScan(WorkArea& area)
    : area_(area),
      headerLength_(area.headerLength()),
      recordLength_(area.recordLength()),
      map_(area.file()->codePage() != CodePage::kAnsi ? mapOf(area.file()->codePage()).data()
                                                      : nullptr) {
  area.skip(0);  // writes a changed record buffer
  for (const auto& f : area.file()->header().fields)
    if (f.type == 'C' || f.type == 'V') textFields_.push_back(&f);
}

void RawScan::convert(char* record) const {
  if (!map_) return;
  for (const FieldDescriptor* f : textFields_)
    for (std::uint32_t i = 0; i < f->width; ++i) {
      char& b = record[f->offset + i];
      b = map_[static_cast<unsigned char>(b)];
    }
}

std::uint32_t RawScan::readBlock(std::uint32_t recno) {
  TableFile& file = *area_.file();
  blocks_ = recno == blockFirst_ + blockCount_ && blockCount_ > 0 ? blocks_ + 1 : 1;
  // The block read ahead when it is the one asked for and no record of the file was written
  // since (through any work area of this process), else read here.
  std::uint32_t got = 0;
  if (ahead_ && ahead_->first == recno && ahead_->wait() && ahead_->changes == file.changes()) {
    block_.swap(ahead_->buffer);
    got = ahead_->n;
    file.cacheFreshRun(recno, got, block_.data());
  } else {
    if (ahead_) ahead_->wait();
    std::uint32_t n = std::min(kBlockRecords, file.recordCount() - recno + 1);
    block_.resize(std::size_t{n} * recordLength_);
    got = file.readFreshRun(recno, n, block_.data());
    // Records the file still holds that cannot be read (a disk error): ending quietly would pass
    // a part of the table off as all of it. Records another program cut off the file end the
    // scan, as if they had been cut before; callers that hold what they read check for that.
    if (got == 0 && n > 0 && recno <= file.refreshCount()) {
      n = std::min(kBlockRecords, file.recordCount() - recno + 1);
      block_.resize(std::size_t{n} * recordLength_);
      got = file.readFreshRun(recno, n, block_.data());
      if (got == 0)
        raiseTableError({.kind = xbase::ErrorKind::kReadFailed,
                         .operation = "read",
                         .text = "record cannot be read",
                         .file = area_.path()});
    }
  }
  const std::uint32_t after = recno + got;
  const std::uint64_t left =
      std::uint64_t{file.recordCount() - std::min(after - 1, file.recordCount())} * recordLength_;
  const ReadAheadSizes& sizes = readAheadSizes();
  if (got > 0 && blocks_ >= kAheadAfter && (ahead_ || left >= sizes.fromBytes)) {
    const std::uint32_t n = std::min(std::max(1u, sizes.blockBytes / recordLength_),
                                     file.recordCount() - std::min(after - 1, file.recordCount()));
    const TableFile::StoredRun stored = file.storedRun(after, n);
    if (!ahead_ && stored.fd >= 0) {
      ahead_ = std::make_unique<BlockReadAhead>();
      if (!ahead_->start()) ahead_.reset();
    }
    if (ahead_ && stored.fd >= 0) ahead_->request(after, n, stored, file.changes());
  }
  return got;
}

bool RawScan::next() {
  std::uint32_t recno = recno_ + 1;
  if (recno >= blockFirst_ + blockCount_ || recno < blockFirst_) {
    TableFile& file = *area_.file();
    if (recno > file.recordCount() && recno > file.refreshCount()) return false;
    const std::uint32_t got = readBlock(recno);
    blockFirst_ = recno;
    blockCount_ = got;
    if (blockCount_ == 0) {
      current_ = {};
      return false;
    }
    for (std::uint32_t i = 0; i < blockCount_; ++i)
      convert(block_.data() + std::size_t{i} * recordLength_);
  }
  recno_ = recno;
  current_ = std::string_view(block_.data() + std::size_t{recno - blockFirst_} * recordLength_,
                              recordLength_);
  return true;
}

bool RawScan::read(std::uint32_t recno) {
  TableFile& file = *area_.file();
  if (recno == 0 || (recno > file.recordCount() && recno > file.refreshCount())) return false;
  block_.resize(recordLength_);
  blockFirst_ = blockCount_ = 0;
  if (!file.readRecord(recno, block_.data())) {
    current_ = {};
    return false;
  }
  convert(block_.data());
  recno_ = recno;
  current_ = std::string_view(block_.data(), recordLength_);
  return true;
}

std::string_view RawScan::ahead(std::uint32_t n) const {
  if (current_.empty() || recno_ < blockFirst_ || recno_ - blockFirst_ + n >= blockCount_)
    return {};
  return std::string_view(block_.data() + std::size_t{recno_ - blockFirst_ + n} * recordLength_,
                          recordLength_);
}

std::uint32_t RawScan::fieldOffset(int pos) const {
  const FieldDescriptor* f = area_.fieldInfo(pos);
  return f ? f->offset : 0;
}

std::string_view RawScan::field(int pos) const {
  const FieldDescriptor* f = area_.fieldInfo(pos);
  if (!f || current_.empty()) return {};
  return current_.substr(f->offset, f->width);
}

std::string RawScan::text(int pos) const {
  return textFromFile(field(pos), CodePage::kAnsi);
}

RangeScan::RangeScan(WorkArea& area, std::uint32_t first, std::uint32_t last, bool writeChanged)
    : recordLength_(area.recordLength()),
      first_(std::max(first, 1u)),
      blockRecords_(std::max(1u, readAheadSizes().rangeBlockBytes / std::max(recordLength_, 1u))),
      map_(area.file()->codePage() != CodePage::kAnsi ? mapOf(area.file()->codePage()).data()
                                                      : nullptr) {
  if (writeChanged) area.skip(0);  // writes a changed record buffer
  TableFile& file = *area.file();
  last_ = std::min(last, file.recordCount());
  for (const auto& f : file.header().fields)
    if (f.type == 'C' || f.type == 'V') textFields_.emplace_back(f.offset, f.width);
  if (first_ > last_) {
    stored_ = true;  // nothing to read
    return;
  }
  const TableFile::StoredRun run = file.storedRun(first_, last_ - first_ + 1);
  fd_ = run.fd;
  offset_ = run.offset;
  stored_ = run.fd >= 0;
}

RangeScan::~RangeScan() = default;

std::uint32_t RangeScan::partsSideBySide(std::uint32_t most) {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  const int count = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
  return std::clamp(static_cast<std::uint32_t>(std::max(count, 1)), 1u, std::max(most, 1u));
}

std::uint32_t RangeScan::readBlock(std::uint32_t recno) {
  if (recno > last_) return 0;
  const std::uint32_t n = std::min(blockRecords_, last_ - recno + 1);
  block_.resize(std::size_t{n} * recordLength_);
  if (!preadAll(fd_, block_.data(), block_.size(),
                static_cast<off_t>(offset_ + std::int64_t{recno - first_} * recordLength_))) {
    failed_ = true;
    return 0;
  }
  if (map_)
    for (std::uint32_t i = 0; i < n; ++i)
      for (const auto& [offset, width] : textFields_)
        for (char* b = block_.data() + std::size_t{i} * recordLength_ + offset;
             b != block_.data() + std::size_t{i} * recordLength_ + offset + width; ++b)
          *b = map_[static_cast<unsigned char>(*b)];
  return n;
}

bool RangeScan::next() {
  if (fd_ < 0) return false;
  const std::uint32_t recno = recno_ == 0 ? first_ : recno_ + 1;
  if (recno >= blockFirst_ + blockCount_ || recno < blockFirst_) {
    const std::uint32_t got = readBlock(recno);
    blockFirst_ = recno;
    blockCount_ = got;
    if (got == 0) {
      current_ = {};
      return false;
    }
  }
  recno_ = recno;
  current_ = std::string_view(block_.data() + std::size_t{recno - blockFirst_} * recordLength_,
                              recordLength_);
  return true;
}

}  // namespace table
