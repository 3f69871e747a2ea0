// The process-wide registry of open table files, keyed by the file's identity (device, inode):
// the record cache that every work area on one file shares, and the check through which the os
// layer asks whether a table, or the memo beside it, is held.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace table {

// Records of one file cached in pages, shared by every work area of this process that has the
// file open. Writes through any of them update it at once; changes by other processes are noticed
// when the file's size or modification time differ at the next validate(), and a locked record is
// always read fresh by its locker.
class SharedFile {
 public:
  SharedFile(std::uint32_t headerLength, std::uint32_t recordLength);
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;

  // Drops every page when the file's size or time changed since the last call, unless only our
  // own writes (noteOwnWrite) changed it.
  void validate(std::uint64_t size, std::int64_t mtimeNs);
  void noteOwnWrite() {
    ownWrites_ = true;
    unsynced_ = true;
  }
  // Whether a work area wrote the file since the last sync through any of them (a sync covers
  // every descriptor of the file), and clears it; restoreUnsynced puts it back after a failed sync.
  bool takeUnsynced() { return std::exchange(unsynced_, false); }
  void restoreUnsynced() { unsynced_ = true; }
  void invalidate();
  // Moves with every record write through any work area of this process and every drop of the
  // cache for another process's change: what caches of the table's contents outside this layer
  // compare.
  std::uint64_t changes() const { return changes_ + generation_; }
  void noteChange() { ++changes_; }
  // Moves with changes() and whenever a record is put in afresh (update, updateRun): what a copy
  // of records kept beside the cache compares, so that it is never older than the cache.
  std::uint64_t contentStamp() const { return changes() + refreshes_; }

  std::uint32_t recordsPerPage() const { return perPage_; }
  // The cached bytes of record `recno` (1-based), or null. Valid until the next call on this
  // object.
  const char* find(std::uint32_t recno);
  // Stores `count` records starting at the page holding `firstRecno` (a page boundary).
  void storePage(std::uint32_t firstRecno, const char* data, std::uint32_t count);
  // Where record `recno`, read on its own, is read into: the read writes the cache's memory
  // itself (a slot of a cache much larger than the processor's is seldom in it, and copying
  // into it afterwards waited for it), and keepLoose(recno) after a whole read keeps it.
  // REQUIRES: recordsPerPage() <= kMaxLoose.
  char* looseSlot(std::uint32_t recno);
  void keepLoose(std::uint32_t recno);
  static constexpr std::uint32_t kMaxLoose = 64;
  // Our write of one record: updates a cached copy in place.
  void update(std::uint32_t recno, const char* data);
  // The same for `count` records from `first` on, as a scan reads them fresh: pages not cached
  // are passed over at one look each.
  void updateRun(std::uint32_t first, std::uint32_t count, const char* data);

 private:
  std::uint32_t recordLength_;
  std::uint32_t perPage_;   // records per page
  std::uint64_t size_ = 0;  // stamp of the cached content
  std::int64_t mtime_ = 0;
  bool ownWrites_ = false;
  bool unsynced_ = false;
  // One slot per page number modulo their count: a look-up is one index, and a full cache
  // takes a new page into the slot's memory without a hash table or an allocation.
  struct Slot {
    std::uint32_t page = 0;
    std::uint32_t bytes = 0;       // records held, from the page's first on
    std::uint64_t loose = 0;       // records held past them, one bit each (storeRecord)
    std::uint64_t generation = 0;  // holds a page only while it is the cache's generation
    std::unique_ptr<char[]> data;  // one page, allocated when the slot is first used
  };
  Slot* slotOf(std::uint32_t page);   // null before the first store
  Slot& slotFor(std::uint32_t page);  // the page's slot for a store, its memory allocated
  std::vector<Slot> slots_;
  std::uint64_t generation_ = 1;  // invalidate() moves it
  std::uint64_t changes_ = 0;     // noteChange() moves it
  std::uint64_t refreshes_ = 0;   // update() and updateRun() move it
};

// The shared state of one file, made on first use and dropped with its last user.
std::shared_ptr<SharedFile> sharedFile(dev_t dev, ino_t ino, std::uint32_t headerLength,
                                       std::uint32_t recordLength);

// Installs the os in-use check once: a table file whose open marker another descriptor holds
// (this process or any other) refuses deletion and, when held exclusively, every other use; a
// memo file (.fpt, .dbt) counts as held while its table is.
void installInUseCheck();

}  // namespace table
