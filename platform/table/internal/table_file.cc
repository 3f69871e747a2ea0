#include "internal/table_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <thread>
#include <unordered_map>

#include "internal/dbf_format.h"
#include "internal/fd_io.h"
#include "internal/field_codec.h"
#include "internal/file_registry.h"
#include "internal/memo_open.h"
#include "internal/memo_store.h"
#include "platform/os/errors.h"
#include "platform/os/paths.h"
#include "platform/table/table_error.h"
#include "platform/xbase/date.h"

namespace table {
namespace {

constexpr std::size_t kPendingBytes = 256 * 1024;
// The pause between two pieces of held appends, in which another appender gets the lock: taking
// it again at once would mostly win it before a waiting appender wakes.
constexpr auto kPieceGap = std::chrono::microseconds(300);

// The file of this process that holds appends on each shared file (TableFile::holdAppends), by
// the file's shared state. GUI thread, as every work area.
std::unordered_map<const SharedFile*, TableFile*>& appendHolders() {
  static auto& holders = *new std::unordered_map<const SharedFile*, TableFile*>;  // never destroyed
  return holders;
}

MemoFactory& factory() {
  static MemoFactory& f = *new MemoFactory(defaultMemoFactory());  // never destroyed, as above
  return f;
}

std::int64_t mtimeNs(const struct stat& st) {
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

}  // namespace

MemoKind memoKindOf(std::uint8_t version) {
  if (version == dbf::kDbase3Memo) return MemoKind::kDbt3;
  if (version == dbf::kDbase4Memo) return MemoKind::kDbt4;
  return MemoKind::kFpt;
}

std::string memoPathFor(const std::string& tablePath, MemoKind kind) {
  auto slash = tablePath.find_last_of('/');
  auto dot = tablePath.find_last_of('.');
  std::string base = (dot != std::string::npos && (slash == std::string::npos || dot > slash))
                         ? tablePath.substr(0, dot)
                         : tablePath;
  return os::resolvePath(base + (kind == MemoKind::kFpt ? ".fpt" : ".dbt"));
}

MemoFactory defaultMemoFactory() {
  MemoFactory f;
  f.open = [](const std::string& path, MemoKind kind, bool readOnly, xbase::Error* error) {
    return openMemoStore(path, kind, readOnly, error);
  };
  f.create = [](const std::string& path, MemoKind kind) {
    return kind == MemoKind::kFpt && createFptStore(path) != nullptr;
  };
  return f;
}

void setMemoFactory(MemoFactory f) {
  factory() = std::move(f);
}
const MemoFactory& memoFactory() {
  return factory();
}

std::unique_ptr<TableFile> TableFile::open(const std::string& nativePath, OpenOptions options,
                                           xbase::Error* error) {
  auto fail = [&](xbase::ErrorKind kind, int osCode, std::string text) {
    failTableError(error, {.kind = kind,
                           .operation = "open",
                           .text = std::move(text),
                           .file = nativePath,
                           .osCode = osCode});
    return nullptr;
  };
  installInUseCheck();
  std::unique_ptr<TableFile> t(new TableFile);
  t->path_ = nativePath;
  t->options_ = options;
  // An exclusive open needs a writable descriptor for its lock, even when it only reads.
  bool writable = !options.readOnly || !options.shared;
  t->fd_ = ::open(nativePath.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
  if (t->fd_ < 0) {
    int err = errno;
    return fail(xbase::ErrorKind::kOpenFailed, os::windowsError(err, nativePath),
                std::strerror(err));
  }
  t->locks_ = Locks(t->fd_);
  if (!t->locks_.lockOpen(!options.shared) ||
      (writable && options.shared && !t->locks_.markWriter()))
    return fail(xbase::ErrorKind::kOpenFailed, os::win::kSharingViolation, "table in use");

  struct stat st;
  if (::fstat(t->fd_, &st) != 0 || !S_ISREG(st.st_mode))
    return fail(xbase::ErrorKind::kOpenFailed, os::win::kAccessDenied, "not a file");
  // No access time for the table's reads: nothing uses it, and its check is a measurable share
  // of each record read on a walk. Only the file's owner may ask; for others reads note it.
  if (st.st_uid == ::geteuid()) {
    const int flags = ::fcntl(t->fd_, F_GETFL);
    if (flags >= 0) ::fcntl(t->fd_, F_SETFL, flags | O_NOATIME);
  }
  auto size = static_cast<std::uint64_t>(st.st_size);
  std::optional<std::string> bytes = readHeaderBytes(t->fd_, size);
  if (!bytes) return fail(xbase::ErrorKind::kCorrupt, 0, "table header unreadable");
  std::string why;
  auto header = parseDbfHeader(*bytes, size, &why);
  if (!header) return fail(xbase::ErrorKind::kCorrupt, 0, "damaged table: " + why);
  t->header_ = std::move(*header);
  t->count_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(
      (size - t->header_.headerLength) / t->header_.recordLength, UINT32_MAX - 1));
  // Writers store the count after the records, so a crash leaves more records than counted;
  // fewer means the file lost its end, and orders may still name the lost records.
  if (t->count_ < t->header_.recordCount)
    return fail(xbase::ErrorKind::kCorrupt, 0,
                "damaged table: the file ends after record " + std::to_string(t->count_) + " of " +
                    std::to_string(t->header_.recordCount) + " (" +
                    std::to_string(t->header_.recordCount - t->count_) + " records missing)");

  if (t->header_.hasMemoFields() && factory().open) {
    MemoKind kind = memoKindOf(t->header_.version);
    xbase::Error why;
    t->memo_ = factory().open(memoPathFor(nativePath, kind), kind, options.readOnly, &why);
    if (!t->memo_ && why.kind == xbase::ErrorKind::kCorrupt)
      return fail(xbase::ErrorKind::kCorrupt, 0, "damaged memo file: " + why.description);
    if (!t->memo_)
      return fail(xbase::ErrorKind::kOpenFailed, os::win::kFileNotFound,
                  "memo file missing or damaged");
  }
  // Only a table that opened fully rewrites its header count at close.
  t->headerDirty_ = t->count_ != t->header_.recordCount;
  t->countOnDisk_ = t->header_.recordCount;
  t->header_.recordCount = t->count_;
  t->cache_ = sharedFile(st.st_dev, st.st_ino, t->header_.headerLength, t->header_.recordLength);
  t->cache_->validate(size, mtimeNs(st));
  return t;
}

TableFile::~TableFile() {
  if (fd_ < 0) return;
  if (!readOnly()) {
    releaseAppends();
    flushPending();
    if (headerDirty_) writeHeaderCount();
  }
  ::close(fd_);
}

bool TableFile::writeAll(const char* data, std::size_t size, off_t at) {
  while (size > 0) {
    ssize_t n = ::pwrite(fd_, data, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
    at += n;
  }
  cache_->noteOwnWrite();
  return true;
}

std::uint32_t TableFile::refreshCount() {
  if (shared()) yieldHeldAppends();
  struct stat st;
  if (::fstat(fd_, &st) != 0) return count_;
  cache_->validate(static_cast<std::uint64_t>(st.st_size), mtimeNs(st));
  if (!pending_.empty()) return count_;  // exclusive: nobody else appends
  auto size = static_cast<std::uint64_t>(st.st_size);
  if (size >= header_.headerLength)
    count_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(
        (size - header_.headerLength) / header_.recordLength, UINT32_MAX - 1));
  return count_;
}

void TableFile::dropCachedRecords() {
  cache_->invalidate();
}

std::uint32_t TableFile::readFreshRun(std::uint32_t first, std::uint32_t n, char* out) {
  const std::uint32_t len = header_.recordLength;
  if (first == 0 || first > count_ || n == 0) return 0;
  n = std::min(n, count_ - first + 1);
  // Records not yet written out are read one by one, as readRecord gives them.
  if (!pending_.empty() && first + n - 1 >= pendingFirst_) {
    std::uint32_t done = 0;
    while (done < n && readRecord(first + done, out + std::size_t{done} * len, true)) ++done;
    return done;
  }
  if (!preadAll(fd_, out, std::size_t{n} * len, recordOffset(first))) return 0;
  cache_->updateRun(first, n, out);
  return n;
}

void TableFile::cacheFreshRun(std::uint32_t first, std::uint32_t n, const char* data) {
  cache_->updateRun(first, n, data);
}

bool TableFile::readRecord(std::uint32_t recno, char* out, bool fresh) {
  const std::uint32_t len = header_.recordLength;
  if (recno == 0 || recno > count_) return false;
  if (!pending_.empty() && recno >= pendingFirst_) {
    std::memcpy(out, pending_.data() + std::size_t{recno - pendingFirst_} * len, len);
    return true;
  }
  if (!fresh) {
    if (const char* kept = keptAhead(recno)) {
      std::memcpy(out, kept, len);
      return true;
    }
    if (const char* cached = cache_->find(recno)) {
      std::memcpy(out, cached, len);
      return true;
    }
    std::uint32_t per = cache_->recordsPerPage();
    std::uint32_t page = (recno - 1) / per;
    const bool alone = readsAlone(recno);
    lastRead_ = recno;
    if (alone) {
      char* into = cache_->looseSlot(recno);
      if (!preadAll(fd_, into, len, recordOffset(recno))) return false;
      cache_->keepLoose(recno);
      std::memcpy(out, into, len);
      return true;
    }
    // Near the last one: the whole page around the record; a read of the page after the last
    // one read is a scan, which reads a run of pages at once.
    std::uint32_t pages = page == nextPage_ ? kReadAheadPages : 1;
    std::uint32_t first = page * per + 1;
    std::uint32_t end = pending_.empty() ? count_ : pendingFirst_ - 1;
    std::uint32_t n = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::uint64_t{first} + std::uint64_t{pages} * per - 1, end) -
        first + 1);
    page_.resize(std::size_t{n} * len);
    ssize_t got = ::pread(fd_, page_.data(), page_.size(), recordOffset(first));
    if (got > 0) n = static_cast<std::uint32_t>(static_cast<std::size_t>(got) / len);
    if (got <= 0 || first + n <= recno) return false;
    for (std::uint32_t at = 0; at < n; at += per)
      cache_->storePage(first + at, page_.data() + std::size_t{at} * len, std::min(per, n - at));
    nextPage_ = page + (n + per - 1) / per;
    std::memcpy(out, page_.data() + std::size_t{recno - first} * len, len);
    return true;
  }
  if (!preadAll(fd_, out, len, recordOffset(recno))) return false;
  cache_->update(recno, out);
  return true;
}

bool TableFile::readsAlone(std::uint32_t recno) const {
  // A record far from the last one read (a seek, a step in an order, a grid row) is read
  // alone: its neighbours are seldom next, and copying a page to use one record of it costs
  // more than the read itself.
  const std::uint32_t per = cache_->recordsPerPage();
  return (recno - 1) / per != nextPage_ && per <= SharedFile::kMaxLoose &&
         (recno > lastRead_ ? recno - lastRead_ : lastRead_ - recno) > per;
}

const char* TableFile::keptAhead(std::uint32_t recno) {
  if (ahead_.slots == 0 || ahead_.stamp != cache_->contentStamp()) return nullptr;
  // A batch fills consecutive slots in the order its records are read next.
  std::size_t slot = ahead_.hint;
  if (ahead_.recnos[slot] != recno) {
    slot = 0;
    while (slot < ahead_.slots && ahead_.recnos[slot] != recno) ++slot;
    if (slot == ahead_.slots) return nullptr;
  }
  ahead_.hint = slot + 1 < ahead_.slots ? slot + 1 : 0;
  return ahead_.bytes.data() + slot * header_.recordLength;
}

bool TableFile::readRecordAhead(std::uint32_t recno, char* out, const std::uint32_t* ahead,
                                std::size_t n) {
  const std::uint32_t len = header_.recordLength;
  const std::uint32_t stored = pending_.empty() ? count_ : pendingFirst_ - 1;
  const std::size_t slots = std::min(AheadRecords::kSlots, AheadRecords::kBytes / len);
  const std::size_t most = std::min(kMaxBatchedReads, slots);
  if (recno != 0 && recno <= stored) {
    if (const char* kept = keptAhead(recno)) {
      std::memcpy(out, kept, len);
      return true;
    }
  }
  if (recno == 0 || recno > stored || cache_->find(recno) || !readsAlone(recno))
    return readRecord(recno, out);
  if (walkReads_ >= kMappedAfter && viewCovers(recno)) {
    for (std::size_t i = 0; i < std::min(n, kPrefetchedAhead); ++i)
      if (ahead[i] != 0 && ahead[i] <= stored) view_.prefetch(recordOffset(ahead[i]), len);
    // Read as any other record when the file shrank under the view: the copy fails on a page
    // past the end, and the part past the end of the page that holds it reads as zeros (a byte
    // no record starts with).
    if (!view_.copy(out, recordOffset(recno), len) || out[0] == '\0') return readRecord(recno, out);
    lastRead_ = recno;
    return true;
  }
  ++walkReads_;
  if (n == 0 || most < 2 || aheadRefused_) return readRecord(recno, out);
  if (ahead_.slots == 0) {
    ahead_.bytes.resize(slots * len);
    ahead_.slots = slots;
  }
  // What was kept under another stamp is no longer what the file holds.
  const std::uint64_t stamp = cache_->contentStamp();
  if (ahead_.stamp != stamp) std::fill(ahead_.recnos.begin(), ahead_.recnos.end(), 0);
  ahead_.stamp = stamp;
  std::array<BatchedRead, kMaxBatchedReads> reads;
  std::array<std::size_t, kMaxBatchedReads> slotOf;
  std::array<std::uint32_t, kMaxBatchedReads> recnoOf;
  std::size_t k = 0;
  auto add = [&](std::uint32_t r) {
    const std::size_t slot = ahead_.next;
    ahead_.next = (slot + 1) % slots;
    ahead_.recnos[slot] = 0;  // until it is read
    slotOf[k] = slot;
    recnoOf[k] = r;
    reads[k++] = {
        .into = ahead_.bytes.data() + slot * len, .bytes = len, .offset = recordOffset(r)};
  };
  add(recno);
  for (std::size_t i = 0; i < n && k < most; ++i)
    if (ahead[i] != 0 && ahead[i] <= stored && ahead[i] != recno) add(ahead[i]);
  if (k < 2) return readRecord(recno, out);
  const std::size_t made = readBatch(fd_, reads.data(), k);
  walkReads_ += made > 0 ? made - 1 : 0;
  // A system or file system that will not read this way is not asked again.
  if (made < k) aheadRefused_ = true;
  for (std::size_t i = 0; i < made; ++i)
    if (reads[i].done) ahead_.recnos[slotOf[i]] = recnoOf[i];
  if (made == 0 || !reads[0].done) return readRecord(recno, out);
  lastRead_ = recno;
  std::memcpy(out, reads[0].into, len);
  return true;
}

bool TableFile::viewCovers(std::uint32_t recno) {
  const off_t at = recordOffset(recno);
  if (view_.covers(at, header_.recordLength)) return true;
  if (viewRefused_) return false;
  struct stat st;
  if (::fstat(fd_, &st) != 0) return false;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size == 0) return false;
  if (!view_.covers(0, size)) {
    // Room for the file to grow by an eighth before it is mapped again.
    if (!view_.map(fd_, size + size / 8 + (1 << 20))) {
      viewRefused_ = true;
      return false;
    }
  }
  return view_.covers(at, header_.recordLength);
}

std::uint64_t TableFile::changes() const {
  return cache_->changes();
}

bool TableFile::writeRecord(std::uint32_t recno, const char* data) {
  const std::uint32_t len = header_.recordLength;
  if (recno == 0 || recno > count_) return false;
  // Our key changes may put in the held records' queued keys: their records go first.
  if (shared()) yieldHeldAppends();
  cache_->noteChange();
  if (!pending_.empty() && recno >= pendingFirst_) {
    std::memcpy(pending_.data() + std::size_t{recno - pendingFirst_} * len, data, len);
    return true;
  }
  if (!writeAll(data, len, recordOffset(recno))) return false;
  cache_->update(recno, data);
  headerDirty_ = true;  // the date of the last update
  return true;
}

std::uint32_t TableFile::appendRecord(const char* data, bool lockIt) {
  const std::uint32_t len = header_.recordLength;
  cache_->noteChange();
  if (!shared()) {
    // Nobody else writes this file: collect appends and write them in large pieces.
    std::uint32_t recno = collectAppend(data);
    if (recno != 0 && pending_.size() >= kPendingBytes && !flushPending()) return 0;
    return recno;
  }
  yieldHeldAppends();
  if (holdAppends_) {
    // The piece goes out before the record that would overfill it, so that the new record stays
    // unseen until it is written whole; the lock is let go with it, for others who wait.
    if (appendLockHeld_ && pending_.size() + len > kPendingBytes && !writeHeldAppends()) return 0;
    if (appendsLost_) return 0;
    if (!appendLockHeld_) {
      const auto since = std::chrono::steady_clock::now() - pieceLetGo_;
      if (since < kPieceGap) std::this_thread::sleep_for(kPieceGap - since);
      if (!locks_.lockAppend()) return 0;
      appendLockHeld_ = true;
      appendHolders()[cache_.get()] = this;
      refreshCount();
    }
    return collectAppend(data);
  }
  if (!locks_.lockAppend()) return 0;
  refreshCount();
  std::uint32_t recno = count_ + 1;
  // Locked before it exists, so no other appender or locker can get it first; only another
  // descriptor's file lock refuses it.
  bool ok = recno < UINT32_MAX && (!lockIt || locks_.lockRecord(recno));
  if (ok) {
    std::vector<char> bytes(data, data + len);
    bytes.push_back(static_cast<char>(dbf::kEofMark));
    ok = writeAll(bytes.data(), bytes.size(), recordOffset(recno));
    if (ok) {
      count_ = recno;
      headerDirty_ = true;
      cache_->update(recno, data);
    } else if (lockIt) {
      locks_.unlockRecord(recno);
    }
  }
  locks_.unlockAppend();
  return ok ? recno : 0;
}

std::uint32_t TableFile::collectAppend(const char* data) {
  if (count_ >= UINT32_MAX - 1) return 0;
  if (pending_.empty()) pendingFirst_ = count_ + 1;
  pending_.insert(pending_.end(), data, data + header_.recordLength);
  ++count_;
  headerDirty_ = true;
  return count_;
}

bool TableFile::releaseAppends() {
  holdAppends_ = false;
  const bool ok = writeHeldAppends();
  appendsLost_ = false;
  return ok;
}

bool TableFile::writeHeldAppends() {
  if (!appendLockHeld_) return !appendsLost_;
  appendsLost_ = !flushPending() || appendsLost_;
  locks_.unlockAppend();
  appendLockHeld_ = false;
  appendHolders().erase(cache_.get());
  pieceLetGo_ = std::chrono::steady_clock::now();
  return !appendsLost_;
}

void TableFile::yieldHeldAppends() {
  auto& holders = appendHolders();
  if (holders.empty()) return;
  auto it = holders.find(cache_.get());
  // A piece that cannot be written is the holder's failure (appendsLost_), reported to it.
  if (it != holders.end() && it->second != this) it->second->writeHeldAppends();
}

bool TableFile::flushPending() {
  if (pending_.empty()) return true;
  pending_.push_back(static_cast<char>(dbf::kEofMark));
  bool ok = writeAll(pending_.data(), pending_.size(), recordOffset(pendingFirst_));
  pending_.clear();
  return ok;
}

bool TableFile::writeHeaderCount() {
  if (shared()) yieldHeldAppends();
  bool locked = shared() && locks_.lockAppend();
  if (shared()) refreshCount();  // other processes may have appended meanwhile
  // A count beyond the records the disk holds would make a power cut leave a table that looks
  // cut short; one that lags is mended at the next open, which counts by the file's size. A
  // sync covers every process's writes of the file, those this one cannot know of too.
  if (count_ > countOnDisk_ && !(shared() ? ::fdatasync(fd_) == 0 : syncData())) {
    if (locked) locks_.unlockAppend();
    return false;
  }
  header_.recordCount = count_;
  header_.lastUpdate = xbase::DATE();
  // Only the date and the count: the other header bytes of a foreign table stay as they were.
  std::string fixed = buildFixedHeader(header_);
  constexpr std::size_t kFrom = 1, kTo = dbf::kRecordCountOffset + 4;
  bool ok = writeAll(fixed.data() + kFrom, kTo - kFrom, kFrom);
  if (locked) locks_.unlockAppend();
  if (ok) {
    headerDirty_ = false;
    countOnDisk_ = count_;
  }
  return ok;
}

bool TableFile::syncData() {
  // Nothing written since the last sync: the disk already holds it all, so no wait.
  if (cache_->takeUnsynced() && ::fdatasync(fd_) != 0) {
    cache_->restoreUnsynced();
    return false;
  }
  return true;
}

bool TableFile::commit() {
  if (readOnly()) return true;
  bool ok = releaseAppends();
  ok = flushPending() && ok;
  if (headerDirty_) ok = writeHeaderCount() && ok;
  ok = syncData() && ok;
  if (memo_) ok = memo_->flush() && ok;
  return ok;
}

bool TableFile::pack() {
  if (!flushPending()) return false;
  const std::uint32_t len = header_.recordLength;
  std::vector<char> record(len);
  std::uint32_t kept = 0;
  // Compacting in place moves each live record to a position not after its own, so a record not
  // yet moved is never overwritten.
  for (std::uint32_t r = 1; r <= count_; ++r) {
    if (!preadAll(fd_, record.data(), len, recordOffset(r))) return false;
    if (record[0] == dbf::kDeleted) continue;
    ++kept;
    if (kept != r && !writeAll(record.data(), len, recordOffset(kept))) return false;
  }
  return zapTo(kept);
}

bool TableFile::zap() {
  pending_.clear();
  // An empty table is left as it is: no write, and no wait for the disk.
  struct stat st;
  if (count_ == 0 && ::fstat(fd_, &st) == 0 && st.st_size == recordOffset(1) + 1) return true;
  return zapTo(0);
}

}  // namespace table

namespace table {

bool TableFile::zapTo(std::uint32_t count) {
  const off_t end = recordOffset(count + 1);
  const char eof = static_cast<char>(dbf::kEofMark);
  // The smaller count reaches the disk before the file shrinks: a cut in between leaves more
  // records than counted, which the next open takes, never fewer.
  count_ = count;
  cache_->invalidate();
  view_.unmap();
  if (!writeHeaderCount() || !syncData()) return false;
  if (::ftruncate(fd_, end) != 0 || !writeAll(&eof, 1, end)) return false;
  return syncData();
}

}  // namespace table
