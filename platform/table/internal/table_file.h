// One open DBF file as one work area holds it: its own descriptor (so its locks are its own),
// the header, record reads and writes through the process's shared record cache, appends,
// commit, pack and zap.
#pragma once

#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "internal/batch_read.h"
#include "internal/dbf_header.h"
#include "internal/locks.h"
#include "internal/mapped_file.h"
#include "internal/memo_store.h"
#include "platform/table/open_options.h"
#include "platform/xbase/error.h"

namespace table {

class SharedFile;

MemoKind memoKindOf(std::uint8_t version);
// The memo file's native path for a table path (extension replaced, letter case matched).
std::string memoPathFor(const std::string& tablePath, MemoKind kind);

// How the engine opens and creates memo files: the FPT and DBT stores unless a test installs
// another. With an empty factory tables with memo fields open without their memo, and reading or
// writing a memo raises.
struct MemoFactory {
  // Null with *error filled (kCorrupt for a damaged file) when the memo cannot be opened.
  std::function<std::unique_ptr<MemoStore>(const std::string& path, MemoKind kind, bool readOnly,
                                           xbase::Error* error)>
      open;
  std::function<bool(const std::string& path, MemoKind kind)> create;  // an empty memo file
};
void setMemoFactory(MemoFactory factory);
// The FPT/DBT stores.
MemoFactory defaultMemoFactory();
const MemoFactory& memoFactory();

class TableFile {
 public:
  // Opens `nativePath`. Returns null and fills *error on failure: kOpenFailed with osCode 2 for a
  // missing file, 5 when it cannot be opened as asked, 32 when another work area or process holds
  // it against the mode (exclusive asked while anyone has it open, shared while someone has it
  // exclusively); kCorrupt for a damaged header. The record count comes from the file size, so
  // records written before a crash that missed the header update are found.
  static std::unique_ptr<TableFile> open(const std::string& nativePath, OpenOptions options,
                                         xbase::Error* error);
  // Writes pending records and the header count; locks go with the descriptor.
  ~TableFile();
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  const std::string& path() const { return path_; }
  const DbfHeader& header() const { return header_; }
  std::uint32_t recordLength() const { return header_.recordLength; }
  bool shared() const { return options_.shared; }
  bool readOnly() const { return options_.readOnly; }
  CodePage codePage() const { return header_.codePage(); }
  MemoStore* memo() const { return memo_.get(); }
  Locks& locks() { return locks_; }

  // Records as last seen; refreshCount() looks at the file again (appends by other work areas
  // and processes) and drops cached records another process changed.
  std::uint32_t recordCount() const { return count_; }
  std::uint32_t refreshCount();

  // Forgets the records this process keeps cached for the file (every work area on it), so the
  // next reads see the file itself.
  void dropCachedRecords();
  // See SharedFile::changes.
  std::uint64_t changes() const;
  // Copies record `recno` (1-based) into `out` (recordLength bytes). `fresh` reads the file
  // itself (after taking a lock). False when the record is not in the file.
  bool readRecord(std::uint32_t recno, char* out, bool fresh = false);
  // readRecord(recno, out) for a walk that reads next the records `ahead` names (the next steps
  // of an order): when recno is read from the file on its own, it is copied from the file mapped
  // in memory once the file's walks have read a few hundred records, the first of them brought
  // near the processor meanwhile. Before, and where the file cannot be mapped, they are read in
  // the same call as recno, as far as the operating system's file cache holds them, and
  // readRecord finds them kept until the next such read or any change of the records through
  // the cache.
  bool readRecordAhead(std::uint32_t recno, char* out, const std::uint32_t* ahead, std::size_t n);
  // Copies up to `n` records from `first` on into `out` (n * recordLength bytes) as readRecord
  // with `fresh` does, in one read: a scan under the whole-file lock. Returns how many it copied;
  // 0 when `first` is not in the file.
  std::uint32_t readFreshRun(std::uint32_t first, std::uint32_t n, char* out);
  // The same in steps, for a scan that reads ahead on a thread of its own: where records
  // first .. first + n - 1 lie in the file itself, for that thread's pread (fd -1 when they are
  // not all there: pending appends), and, back on this thread, the cache told what was read.
  struct StoredRun {
    int fd = -1;
    off_t offset = 0;
    std::size_t bytes = 0;
  };
  StoredRun storedRun(std::uint32_t first, std::uint32_t n) const {
    if (first == 0 || n == 0 || first - 1 + std::uint64_t{n} > count_ ||
        (!pending_.empty() && first + n - 1 >= pendingFirst_))
      return {};
    return {fd_, recordOffset(first), std::size_t{n} * header_.recordLength};
  }
  void cacheFreshRun(std::uint32_t first, std::uint32_t n, const char* data);
  // REQUIRES: writable; recno <= recordCount(). False when the file cannot be written.
  bool writeRecord(std::uint32_t recno, const char* data);
  // Adds a record at the end and returns its number, 0 when the file cannot be written. In
  // shared mode the append is serialised with every other descriptor and, with lockIt, the new
  // record is locked before any other appender can see it.
  std::uint32_t appendRecord(const char* data, bool lockIt);
  // Writes pending records and the header count, then makes data and memos durable: the table
  // is synced when a work area of this process wrote it since the last sync, and a count that
  // grows is written only after the records it counts are durable.
  bool commit();
  // Writes the exclusive appends still held, without the header count or waiting for the disk:
  // after it the file holds every record an order may name.
  bool writePending() { return flushPending(); }
  // Shared: from the next append on, appends are collected and written in large pieces, as an
  // exclusive open's are, under the append lock kept from that append to the piece's write
  // (others append between two pieces). A collected record is whole when others first see it,
  // so it is not locked. Another work area of this process on the file has the piece written
  // and the lock let go before it appends, writes a record, counts the records or writes the
  // header, so it neither waits for its own process nor misses a record the orders name. Until
  // releaseAppends(), commit() or close.
  void holdAppends() { holdAppends_ = shared() && !readOnly(); }
  // Writes the collected appends and lets the append lock go; later appends are written one by
  // one again. False when they, or a piece written earlier for another work area, could not be
  // written (told once).
  bool releaseAppends();
  // The collected piece written and the append lock let go; the next append starts a piece.
  // False when this piece, or one written for another work area, could not be written.
  bool writeHeldAppends();
  // Appends are written one by one again after the piece collected (written by the next
  // writeHeldAppends(), commit() or close).
  void endAppendHold() { holdAppends_ = false; }
  bool appendLockHeld() const { return appendLockHeld_; }
  // The record is collected, not yet in the file.
  bool collected(std::uint32_t recno) const {
    return !pending_.empty() && recno >= pendingFirst_ && recno <= count_;
  }
  // REQUIRES: exclusive and writable (the work area checks). Remove deleted records / all records.
  bool pack();
  bool zap();

 private:
  TableFile() : locks_(-1) {}
  bool flushPending();
  std::uint32_t collectAppend(const char* data);
  // Another work area of this process holds appends on the file: their piece goes out first.
  void yieldHeldAppends();
  // Syncs before a count that grows: the header never counts records the disk may not hold.
  bool writeHeaderCount();
  bool syncData();                  // fdatasync when a work area wrote the file since the last sync
  bool zapTo(std::uint32_t count);  // keeps the first `count` records
  bool writeAll(const char* data, std::size_t size, off_t at);
  bool readsAlone(std::uint32_t recno) const;  // readRecord reads it on its own, not its page
  off_t recordOffset(std::uint32_t recno) const {
    return static_cast<off_t>(header_.headerLength) +
           static_cast<off_t>(recno - 1) * header_.recordLength;
  }

  std::string path_;
  OpenOptions options_;
  int fd_ = -1;
  Locks locks_;  // on fd_
  DbfHeader header_;
  std::unique_ptr<MemoStore> memo_;
  std::shared_ptr<SharedFile> cache_;  // shared with the other work areas on this file
  std::uint32_t count_ = 0;            // records in the file, pending appends included
  bool headerDirty_ = false;           // the stored count or date may be out of date
  std::uint32_t countOnDisk_ = 0;      // the count the header holds as last read or written
  // Appends not yet written (exclusive, or held): records pendingFirst_ ... count_, in order.
  std::vector<char> pending_;
  std::uint32_t pendingFirst_ = 0;
  bool holdAppends_ = false;     // see holdAppends()
  bool appendLockHeld_ = false;  // for the collected appends of a shared open
  bool appendsLost_ = false;     // a held piece could not be written (until releaseAppends)
  // When the last held piece let the lock go: the next waits a moment (kPieceGap) for others.
  std::chrono::steady_clock::time_point pieceLetGo_;
  std::vector<char> page_;  // read buffer
  // The page after the last run read from the file: reading it next is a scan.
  std::uint32_t nextPage_ = UINT32_MAX;
  std::uint32_t lastRead_ = 0;  // the record the last read from the file was for
  bool aheadRefused_ = false;   // readRecordAhead reads alone: batches were refused
  // Before the file is mapped: the records the last readRecordAhead calls read, kept beside
  // the shared cache in a ring (a grid's page read again, or its top and bottom pages in turn,
  // find their rows there, and the records a batch read past them): a walk in an order over a
  // large table would only push out of the shared cache what others use, and its memory, written
  // all over, would make each read wait for it. Valid while the cache's content stamp stands
  // where it stood when they were read.
  struct AheadRecords {
    static constexpr std::size_t kSlots = 256;
    static constexpr std::size_t kBytes = 128 * 1024;
    std::size_t slots = 0;  // in use: kSlots, fewer for long records; 0 before the first read
    std::vector<char> bytes;
    std::array<std::uint32_t, kSlots> recnos{};  // 0 for a slot that holds none
    std::size_t next = 0;                        // the slot the next read goes to
    std::size_t hint = 0;  // the slot after the last one found: a walk's next record is there
    std::uint64_t stamp = 0;
  };
  AheadRecords ahead_;
  const char* keptAhead(std::uint32_t recno);  // its bytes in ahead_, or null
  // The file in memory, for a walk's reads (readRecordAhead): made once the walks have read
  // kMappedAfter records from the file (the view's first touch of each part of the file costs
  // more than a batch's read of a record there, and pays off only over many records: a grid's
  // first page reads in batches), made anew when a record lies past it in a file grown since.
  // Batches are read before, and where the system will not map the file.
  MappedFile view_;
  std::uint64_t walkReads_ = 0;  // records readRecordAhead read from the file
  static constexpr std::uint64_t kMappedAfter = AheadRecords::kSlots;
  bool viewRefused_ = false;
  bool viewCovers(std::uint32_t recno);
  // Records of the next steps brought near the processor at each step of a walk: two or three
  // steps take about as long as a record's bytes take to come from memory.
  static constexpr std::size_t kPrefetchedAhead = 4;
  static constexpr std::uint32_t kReadAheadPages = 8;
};

}  // namespace table
