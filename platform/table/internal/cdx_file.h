// An open CDX file: its tag directory, the tags' headers, cached page reads and in-place key
// changes. Every offset read from the file is checked against the file before use; a damaged
// directory or header makes open fail with kCorrupt.
//
// The format does not record a tag's key type: whoever compiles the key expression knows it and
// gives it to the cursor and to key changes (see cdx_cursor.h).
//
// Sharing: every CdxFile of one file (same device and inode) in this process shares one page
// cache, so a change made through one is seen by the others at once; changeCount() tells their
// cursors to re-position. Other processes write under lockForUpdate() and raise the update
// counter in the file's first header; lockForUpdate(), lockForRead() and refresh() compare it
// (and the file size) with the cached state and drop the cached pages when they differ.
//
// Durability: changed pages stay in the cache until unlockUpdate(), flush() or destruction
// writes them (pwrite); flush() also makes them durable (fdatasync), unless nothing was written
// since the last sync through any descriptor of this process.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "internal/cdx_key.h"
#include "internal/cdx_page.h"
#include "internal/mapped_bytes.h"
#include "platform/os/unique_fd.h"

namespace table::cdx {

class KeyJournal;

// One page's bytes, shared by the cache and whoever reads them. The bytes lie with the count
// of holders, so that reaching a cached page costs one memory access fewer.
struct PageBytes {
  std::array<char, kPageSize> bytes;
  // What the bytes were checked as, once per page object (the bytes never change): an interior
  // node's key length, a leaf's key length and trail byte (leafCheck); 0 when not yet.
  mutable std::atomic<std::uint16_t> interiorChecked{0};
  mutable std::atomic<std::uint16_t> leafChecked{0};
  static std::uint16_t leafCheck(std::size_t keyLength, char trail) {
    return static_cast<std::uint16_t>(keyLength << 8 | static_cast<unsigned char>(trail));
  }
  const char* data() const { return bytes.data(); }
};
using Page = std::shared_ptr<const PageBytes>;
// A shared copy of the kPageSize bytes at `bytes`.
Page makePage(const char* bytes);

struct TagInfo {
  std::string name;     // as stored: upper case, trailing blanks removed
  std::string keyExpr;  // expression texts as stored (Windows-1252)
  std::string forExpr;  // empty when the tag has no condition
  bool unique = false;
  bool descending = false;
  std::size_t keyLength = 0;
  std::uint32_t header = 0;  // file offset of the tag header
  std::uint32_t root = 0;    // file offset of the root node at open (rootOf gives the current one)
};

// Reads and checks the tag header at `bytes` (kHeaderSize bytes); the name is left empty.
Status parseTagHeader(const unsigned char* bytes, TagInfo* out);

class CdxFile {
 public:
  // Opens the file read-only, or for reading and writing. Null on failure with *status kIoError
  // (missing, unreadable, not writable) or kCorrupt (a damaged directory or tag header).
  static std::unique_ptr<CdxFile> open(const std::string& path, bool writable, Status* status);
  static std::unique_ptr<CdxFile> open(const std::string& path, Status* status) {
    return open(path, false, status);
  }
  // The same over bytes held in memory (tests and the fuzzer); writable, changes stay in memory.
  static std::unique_ptr<CdxFile> fromBytes(std::string bytes, Status* status);
  CdxFile(const CdxFile&) = delete;
  CdxFile& operator=(const CdxFile&) = delete;
  // Writes pages still held (see flush), without syncing.
  ~CdxFile();

  // The tags in the order they were created (by header offset): order numbers count here.
  const std::vector<TagInfo>& tags() const { return tags_; }
  // Tag names compare without regard to case; null when there is none of that name.
  const TagInfo* findTag(std::string_view name) const;
  // The file's size, pages allocated but not yet written included.
  std::uint64_t size() const;
  bool writable() const { return writable_; }

  // What a miss reads besides the page's own block (see readBlock): for a tag's root, the blocks
  // before it; for a node of the lowest interior level, the rest of its aligned block pair.
  enum class Reach : std::uint8_t { kBlock, kRoot, kLowest };
  // The kPageSize bytes at `offset`, shared with the cache; null with *status set when the
  // offset is unaligned, outside the file or the read fails. Stays valid while held (a change
  // replaces the cached page; it never alters bytes handed out).
  Page page(std::uint32_t offset, Status* status, Reach reach = Reach::kBlock);
  // The page at `offset` when it is cached, without a hold of its own: valid only until the
  // next call on this file. Null when it must be read (page then reads it).
  const Page* cachedPage(std::uint32_t offset) const;
  // Readies the cache's look-ups of the `pages` pages from `offset` on (they stay in one run of
  // 256 aligned pages), for a walk that will look for one of them next; a hint only.
  void prefetchCached(std::uint32_t offset, std::size_t pages) const;
  // Forgets cached pages that are written (the file was changed by another writer).
  void dropCache();
  // The pages at `offsets` (distinct), for a change that writes every one of them anew: each
  // cached one taken out of the cache unless it is changed and not yet written, so that it lives
  // only as long as its holder keeps it. Those not cached are left null when the caller may read
  // them from descriptor() itself, on any thread, while the change is being made (*direct then
  // true: the file holds them as they are, and nothing writes them meanwhile); otherwise they are
  // read as page() reads them, not cached. Checked as page() checks them; on failure the status,
  // with *out in an unspecified state.
  Status takePages(std::span<const std::uint32_t> offsets, std::vector<Page>* out, bool* direct);
  // Reads the leaves of `tag` not cached into the cache, neighbours in the file in one read, for
  // a run of look-ups that will reach most of them (a seek per key over a large tag finds nearly
  // every leaf cold); the pages above them are read as a walk reads them. Nothing is read when the
  // leaves would fill more than a quarter of the cache. Under the read lock unless this object
  // holds a lock already.
  Status preloadTag(const TagInfo& tag, KeyType type);
  // Node decoding shared by every cursor of this file in this process, done once per cached page
  // object: a changed page is a new object, and so is a page read again after another process
  // changed the file, so nothing decoded from old bytes is ever handed out.
  // REQUIRES: `bytes` came from page(offset) and is a leaf page (leafOf) or an interior page
  // (interiorOf). *out stays valid while it (for interiorOf: `bytes`) is held.
  Status leafOf(std::uint32_t offset, const Page& bytes, std::size_t keyLength, char trail,
                std::shared_ptr<const LeafNode>* out);
  // Decodes the leaf into *scratch as leafOf does, marking the page checked, without keeping the
  // decoding: a pass over a whole tag that reads each leaf once.
  Status checkLeaf(const Page& bytes, std::size_t keyLength, char trail, LeafNode* scratch);
  // Whether leafOf has that leaf decoded at hand, so that using it costs no decoding.
  bool leafDecoded(std::uint32_t offset, const Page& bytes, std::size_t keyLength, char trail);
  Status interiorOf(std::uint32_t offset, const Page& bytes, std::size_t keyLength,
                    InteriorNode* out) {
    // Every step of a walk reads one: a page checked before is read in place, without a call.
    if (keyLength != 0 && bytes->interiorChecked.load(std::memory_order_relaxed) == keyLength) {
      interiorInPlace(reinterpret_cast<const unsigned char*>(bytes->data()), keyLength, out);
      return Status::kOk;
    }
    return checkInterior(offset, bytes, keyLength, out);
  }
  // Gives the cached page at `offset`, which a change of this process has just written from
  // `leaf`, that decoding, so that the next change of the same leaf starts from it.
  // REQUIRES: `leaf` is exactly what decodeLeaf makes of the page's bytes.
  void rememberLeaf(std::uint32_t offset, std::size_t keyLength, char trail,
                    std::shared_ptr<const LeafNode> leaf);

  // The tag's current root node, read from its header; kCorrupt when that holds no valid page.
  Status rootOf(const TagInfo& tag, std::uint32_t* root);

  // Inserts one entry at its place (equal keys ordered by record number), splitting pages as
  // needed; a unique tag stores what it is given. kInvalid when the exact entry (key and record
  // number) is already there or the file is not writable; kCorrupt when a page on the way is
  // damaged; nothing is changed on failure.
  // REQUIRES: key.size() == tag.keyLength (encoded with cdx_key.h); `type` is the tag's key type
  // (it decides how leaves compress trailing bytes); tag is one of tags().
  Status insertKey(const TagInfo& tag, KeyType type, std::string_view key, std::uint32_t recno);
  // For unique tags, one look instead of a seek and an insert: inserts the entry unless the tag
  // holds `key` under a lower record number. *holder is then that record number (nothing
  // changed), else the record number of an entry of `key` after the new one (which the caller
  // removes), 0 when there is none. kNotFound, nothing changed, when the place's neighbours lie
  // on other pages (the caller then looks with a cursor); otherwise as insertKey.
  Status insertFirst(const TagInfo& tag, KeyType type, std::string_view key, std::uint32_t recno,
                     std::uint32_t* holder);
  // Removes exactly that entry, merging and freeing pages as they empty; kNotFound when it is
  // not there. Otherwise as insertKey.
  Status removeKey(const TagInfo& tag, KeyType type, std::string_view key, std::uint32_t recno);
  // For unique tags, a key's entry leaving its record in one change of its leaf: removes exactly
  // that entry and puts the entry of `follower()` (asked only when the entry is there; 0 for
  // none) of the same key in its place (a follower's entry there already stays). kNotFound,
  // nothing changed, when the entry is not there. Otherwise as insertKey.
  Status handOverKey(const TagInfo& tag, KeyType type, std::string_view key, std::uint32_t recno,
                     const std::function<std::uint32_t()>& follower);

  // Queues an entry for insertKey, for a writer that adds many (a batch's appended records): the
  // queued entries of a tag go in together, sorted, leaf by leaf (TreeUpdate::insertRun). They go
  // in before anything reads or changes that tag (every walk starts at rootOf), and all before
  // any page is written (writeOut), so nobody else ever sees a tree without them. Cursors of this
  // process re-position (changeCount moves). An entry that cannot go in then (a damaged page)
  // leaves its tag marked damaged (see markDamaged), and the status reaches whoever made them go
  // in. kInvalid when the file is not writable or the key has the wrong size; a repeated entry is
  // dropped as insertKey would refuse it. A tag's queue goes in by itself when it grows long, or is
  // set aside as a sorted run in an unnamed temporary file in the bag's folder, to go in with the
  // rest (then the status of that). A unique tag keeps the lowest record number per key: a queued
  // entry goes in only when no lower one holds its key then, and takes the place of a higher one.
  // REQUIRES: this object outlives the queued entries (its writeOut puts them in).
  Status deferInsert(const TagInfo& tag, KeyType type, std::string_view key, std::uint32_t recno);
  // Puts every queued entry and key change in; kOk when there were none.
  Status insertDeferred();

  // For unique tags, a batch's key changes of records already in the tag, queued to go in with
  // the tag's other queued changes key by key in key order, leaf by leaf (TreeUpdate::holderRun),
  // when and as the entries of deferInsert go in. What each does is decided then, in the order
  // they were queued, from the entry the tree holds for the key: queueLeave is handOverKey with
  // `follower` (the follower as found when it was queued), queueEnter is an insert of the lowest
  // record (the record enters the key when no lower one holds it, and takes a higher one's place).
  // A tag's queued entries of deferInsert go in before changes are queued for it, and the other
  // way round. Otherwise as deferInsert.
  // `follower` kFollowerWhenIn: found when the change goes in, and only when the leaving record
  // holds the key then, through the source set last (setFollowerSource).
  Status queueLeave(const TagInfo& tag, KeyType type, std::string_view key, std::uint32_t recno,
                    std::uint32_t follower);
  static constexpr std::uint32_t kFollowerWhenIn = 0xFFFFFFFF;
  // Sets (*found)[i] to the lowest record that holds keys[i] of unique `tag` as the records stand
  // (0: none), nullopt when that cannot be told (the tag is then marked damaged). `ahead`: asked
  // for every key with a queued leave before the tree tells which are needed (the keys go in
  // without a write of the table, so each answer stays what it would be when needed); the source
  // may decline then (false, nothing set) where answering costs more than asking one by one.
  using FollowerSource =
      std::function<bool(const TagInfo& tag, std::span<const std::string_view> keys, bool ahead,
                         std::vector<std::optional<std::uint32_t>>* found)>;
  void setFollowerSource(FollowerSource source) { followers_ = std::move(source); }
  Status queueEnter(const TagInfo& tag, KeyType type, std::string_view key, std::uint32_t recno);

  // Marks `tag` damaged in its header (the compact-index option cleared): the file then fails to
  // open, here and in other engines, until it is built again; this object reads on. REQUIRES:
  // tag is one of tags(); held as for insertKey.
  Status markDamaged(const TagInfo& tag);

  // Grows with every change made through any CdxFile of this file in this process and with every
  // change of another process noticed (revalidation). Cursors re-position when it moved.
  std::uint64_t changeCount() const { return *changes_; }
  // Grows with every change of another process noticed (revalidation): what this process keeps
  // of the indexed table may be stale then too, since every writer of ours raises the counter
  // with each record it writes.
  std::uint64_t foreignChangeCount() const;

  // The update counter as this process last read or wrote it; under the update lock, the file's.
  std::uint32_t updateCounter() const;
  // Makes the next write raise the update counter though no page changed, so that other
  // processes notice a change that left the pages as they were. REQUIRES: the update lock held.
  Status touch();
  // Names this file's open life in this process: the same while some CdxFile of it stays open.
  std::uint64_t openSerial() const;
  // The descriptor (-1 for files held in memory); for fstat and the like, never for closing.
  int descriptor() const { return fd_.get(); }

  // The exclusive update lock (blocking; holders keep it for one record's key changes, a batch
  // until others wait, see othersWaiting): after taking it the cache is revalidated. unlockUpdate()
  // writes the changed pages and the raised update counter, then releases the lock, so other
  // holders see a whole tree; kIoError when the write failed (the pages stay held and are written
  // by the next flush). REQUIRES: writable(); neither lock held by this object.
  //
  // A writer may keep the lock over many records' key changes (a batch, see
  // WorkArea::beginBatch): other processes then wait for it, while other objects of this process
  // on the same file read the shared cache without a lock of their own and make their changes
  // under that hold (lockForUpdate then takes no lock and unlockUpdate releases none).
  Status lockForUpdate();
  Status unlockUpdate();
  // Held by this object, a batch's hold or a change under it.
  bool updateLocked() const { return updateLocked_; }
  // Another process waits for the update lock (announced by setLock and open while they wait):
  // a batch then lets go. One system call.
  bool othersWaiting() const;
  // The next lockForUpdate() waits a moment while others wait, so that they get the lock first
  // (a batch that let go for them).
  void yieldNext() { yield_ = true; }
  // How long the update lock has been held; REQUIRES: updateLocked().
  std::chrono::steady_clock::duration updateLockedFor() const {
    return std::chrono::steady_clock::now() - lockedAt_;
  }
  // The shared read lock (blocking): writers wait while it is held, so walks and seeks of a
  // file that other processes change see a whole tree. Taking it revalidates the cache.
  // REQUIRES: neither lock held by this object.
  Status lockForRead();
  void unlockRead();
  // Revalidates: free while the mapped counter stands still; when it moved, under the read lock
  // (unless this object holds a lock already), so that the writers' page journal can spare the
  // pages they did not change.
  Status refresh();

  // One reader's movement (a seek, a run of steps, a key count) sees one whole tree without
  // locking when it can: beginStep() takes the read lock at once when another process changed
  // the file since the cache was filled (the update counter is watched through a shared mapping
  // of the first page, so the test costs no system call). A page that is not cached is read
  // without the lock while no writer has its change mark set, and kept when the counter and the
  // marks still stand after the read; else the movement takes the lock for its remaining reads.
  // When that late lock finds the file changed, or a writer came during an unlocked read, the
  // cache is dropped and changeCount() moves: the caller takes its movement again (the lock
  // stays held until endStep()). No-ops for files held in memory and while this object holds a
  // lock.
  //
  // Writers: lockForUpdate() sets this object's change mark when none is set and unlockUpdate()
  // clears it once the pages and the raised counter are written, so every writer is marked
  // while it writes pages.
  Status beginStep();
  void endStep();
  // Writes the changed pages and syncs what was written since the last sync (the table's commit).
  Status flush();
  // Syncs what was written since the last sync, without writing the pages still held.
  Status sync();

  // Change marks (cdx_format.h). markChanging() goes before a change of the indexed table
  // (claiming a slot on first use) and returns once the mark is durable: kIoError when no slot
  // can be had or the mark cannot be written. clearChanging() goes once the file holds the keys
  // of every change since and the table's changes are durable: it writes the held pages, makes
  // them durable, then clears the mark durably; it keeps the mark when a step fails.
  // keepChanging() leaves the mark for
  // good, for a change that failed half way; the next open then finds the file damaged.
  // No-ops for files held in memory.
  Status markChanging();
  Status clearChanging();
  void keepChanging() { markKept_ = true; }
  bool changing() const { return marked_; }

  // The cache and counters every CdxFile of one file in this process shares.
  struct Shared;

 private:
  friend class TreeUpdate;

  CdxFile() = default;
  Status load();
  // interiorOf for a page not checked yet as an interior node of that key length.
  Status checkInterior(std::uint32_t offset, const Page& bytes, std::size_t keyLength,
                       InteriorNode* out);
  std::shared_ptr<const std::string> read(std::uint64_t offset, std::size_t length, Status* status);
  Page readBlock(std::uint32_t offset, Status* status, Reach reach);
  Status revalidate();
  // No other writer since the cache was filled, by the shared mapping ...
  bool unchanged() const;
  // ... and no writer marked as changing the file: a page may be read without the lock.
  bool quiet() const;
  // The journal of the pages this machine's writers changed, write by write, kept beside the file
  // in shared memory: it lets a holder that notices another process's change drop only those
  // pages. Null when there is none.
  KeyJournal* pagesWritten();
  bool stepLock(Status* status);  // takes the read lock for the rest of the step
  Status writeOut();
  bool writeSpan(const std::pair<std::uint32_t, const PageBytes*>* pages, std::size_t count);
  void release();            // gives up the update lock (or the hold under another's)
  bool tryLock(short type);  // without waiting
  bool setLock(short type);  // waits, announced (see othersWaiting)
  bool announceWaiting(bool on);
  bool lockSlot(short type, std::size_t slot, bool test = false);
  Status claimSlot();
  Status checkMarks(const unsigned char* header);  // kCorrupt for a dead writer's mark
  Status writeMark(unsigned char value);
  // Puts the pages of one finished change into the cache (to be written) and counts the change.
  // `images`: kPageSize bytes for each of `offsets` after them, one after another (a tag's new
  // leaves), each made a page as the one it replaces goes, and given back as the pages are made,
  // so that the new take the old's memory and the bytes are held once; emptied.
  void applyChange(std::unordered_map<std::uint32_t, std::string> pages, std::uint64_t size,
                   std::span<const std::uint32_t> offsets = {}, MappedBytes* images = nullptr);
  // Puts the queued entries in: those of the tag whose header lies at `header`, or all (0).
  Status insertQueued(std::uint32_t header);
  // Puts the queued key changes of the tag at `header` (0: of every tag) in.
  Status changeQueued(std::uint32_t header);
  Status queueChange(const TagInfo& tag, KeyType type, std::string_view key, std::uint32_t recno,
                     std::uint32_t follower, bool leaving);

  os::UniqueFd fd_;  // invalid for files held in memory
  bool writable_ = false;
  bool updateLocked_ = false;
  bool nested_ = false;  // ... under another object's hold (see lockForUpdate)
  bool yield_ = false;   // see yieldNext
  std::chrono::steady_clock::time_point lockedAt_;
  bool readLocked_ = false;
  bool stepping_ = false;                   // between beginStep() and endStep()
  bool stepLocked_ = false;                 // the read lock was taken for the current step
  std::shared_ptr<Shared> shared_;          // the cache and counters of this file in this process
  const std::uint64_t* changes_ = nullptr;  // its change count, read at every step of a cursor
  int slot_ = -1;            // the change slot this object holds, -1 before the first mark
  bool marked_ = false;      // our change mark is set in the file
  bool markKept_ = false;    // ... and stays set (keepChanging)
  bool lockMarked_ = false;  // ... by lockForUpdate(), until unlockUpdate()
  std::vector<TagInfo> tags_;
  FollowerSource followers_;  // for this object's queued leaves (see queueLeave)
};

}  // namespace table::cdx
