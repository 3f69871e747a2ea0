#include "internal/cdx_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <utility>

#include "internal/cdx_cursor.h"
#include "internal/cdx_update.h"
#include "internal/fd_io.h"
#include "internal/key_journal.h"
#include "internal/key_runs.h"
#include "internal/open_for_mapping.h"
#include "platform/xbase/strings.h"

namespace table::cdx {
namespace {
namespace cdx_file {

// Pages kept before the cache starts over (256 MB): the whole index of a million-QSO log with its
// thirteen orders, so that a run of key changes spread over all of them (a merge) reads each page
// from the disk once, not again after every few thousand records.
constexpr std::size_t kCacheLimit = 524288;
// Changed pages held before they are written without waiting for an unlock or a flush (128 MB,
// half the cache), so that a long run of changes (an exclusive open, a batch) rewrites few pages
// twice.
constexpr std::size_t kDirtyLimit = 262144;
// Unchanged pages between two changed ones that go out again rather than split the write (about
// what a write call costs in copying), and the longest write (see writeSpan).
constexpr std::size_t kFillPages = 16;
constexpr std::size_t kMaxRunPages = 512;

// Empties a map node by node: clear() wipes its whole bucket array, which a long run of changes
// grows to hundreds of thousands, at every later write-out of a few pages.
template <class Map>
void emptyOut(Map& map) {
  for (auto it = map.begin(); it != map.end();) it = map.erase(it);
}

// Blocks of the last misses kept, and those a tag's root brings before its own (see readBlock).
constexpr std::size_t kBlocks = 8;
constexpr std::size_t kBlocksBeforeRoot = 2;

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The text of a pool entry: up to its NUL, within `length`.
std::string poolText(const unsigned char* pool, std::size_t pos, std::size_t length) {
  const char* text = reinterpret_cast<const char*>(pool + pos);
  return std::string(text, strnlen(text, length));
}

// A lock of the byte at `at` (far beyond any real data).
struct flock oneByte(short type, std::int64_t at) {
  struct flock fl = {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = at;
  fl.l_len = 1;
  return fl;
}

}  // namespace cdx_file
}  // namespace

Page makePage(const char* bytes) {
  auto page = std::make_shared_for_overwrite<PageBytes>();
  std::memcpy(page->bytes.data(), bytes, kPageSize);
  return page;
}

Status parseTagHeader(const unsigned char* bytes, TagInfo* out) {
  std::size_t keyLength = get16(bytes + kKeyLengthOffset);
  std::uint8_t options = bytes[kOptionsOffset];
  std::uint32_t root = get32(bytes + kRootOffset);
  std::size_t keyTextLength = get16(bytes + kKeyLenOffset);
  std::size_t forTextLength = get16(bytes + kForLenOffset);
  std::uint16_t order = get16(bytes + kDescendingOffset);
  if (keyLength == 0 || keyLength > kMaxKeyLength || !(options & kOptCompact) ||
      root % kPageSize != 0 || root < kHeaderSize || order > 1 ||
      keyTextLength + forTextLength > kPoolSize)
    return Status::kCorrupt;
  // The key text starts the pool and the FOR text follows it: the layout every writer keeps.
  const unsigned char* pool = bytes + kPoolOffset;
  out->keyExpr = cdx_file::poolText(pool, 0, keyTextLength);
  out->forExpr =
      (options & kOptHasFor) ? cdx_file::poolText(pool, keyTextLength, forTextLength) : "";
  out->unique = options & kOptUnique;
  out->descending = order == 1;
  out->keyLength = keyLength;
  out->root = root;
  return Status::kOk;
}

// Cached pages by page number: one look into a table, where a hash map costs a seek several
// cache misses. The table is made of chunks allocated as pages in their range are cached, so
// opening a large file touches little memory.
class PageCache {
 public:
  const Page* find(std::uint32_t offset) const {
    std::size_t i = offset / kPageSize, c = i / kChunk;
    if (c >= chunks_.size() || !chunks_[c]) return nullptr;
    const auto& slot = chunks_[c]->slots[i % kChunk];
    return slot ? &slot : nullptr;
  }
  // Asks the memory for the slots of `pages` pages from `offset` on (within one chunk), so that
  // looking one of them up soon after costs no wait.
  void prefetch(std::uint32_t offset, std::size_t pages) const {
#if defined(__GNUC__)
    std::size_t i = offset / kPageSize, c = i / kChunk;
    if (c >= chunks_.size() || !chunks_[c]) return;
    const auto* slots = chunks_[c]->slots.data();
    const std::size_t end = std::min(i % kChunk + pages, kChunk);
    constexpr std::size_t kPerLine = 64 / sizeof(Page);
    for (std::size_t at = i % kChunk; at < end; at += kPerLine) __builtin_prefetch(slots + at);
    __builtin_prefetch(slots + end - 1);
#else
    (void)offset;
    (void)pages;
#endif
  }
  void put(std::uint32_t offset, Page data) {
    std::size_t i = offset / kPageSize, c = i / kChunk;
    if (c >= chunks_.size()) chunks_.resize(c + 1);
    if (!chunks_[c]) chunks_[c] = std::make_unique<Chunk>();
    auto& slot = chunks_[c]->slots[i % kChunk];
    if (!slot) {
      ++count_;
      ++chunks_[c]->used;
    }
    slot = std::move(data);
  }
  // Empties the slots but keeps the chunks, so that the misses after a drop do not allocate
  // them again (at most 4 KB per 256 pages of the file). Only chunks in use are walked: a drop
  // after a few misses (another process's change, a cold seek) costs as little as they did.
  void clear() {
    if (count_ == 0) return;
    for (auto& chunk : chunks_)
      if (chunk && chunk->used) {
        for (auto& slot : chunk->slots) slot.reset();
        chunk->used = 0;
      }
    count_ = 0;
  }
  void erase(std::uint32_t offset) {
    std::size_t i = offset / kPageSize, c = i / kChunk;
    if (c >= chunks_.size() || !chunks_[c]) return;
    auto& slot = chunks_[c]->slots[i % kChunk];
    if (!slot) return;
    slot.reset();
    --count_;
    --chunks_[c]->used;
  }
  std::size_t size() const {
    return count_;
  }

 private:
  static constexpr std::size_t kChunk = 256;
  struct Chunk {
    std::array<Page, kChunk> slots;
    std::size_t used = 0;  // slots holding a page
  };
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::size_t count_ = 0;
};

// Leaves decoded from cached pages, one slot per page number modulo the table's size: their keys
// expanded. (An interior page is read in place; the check of its key order is kept on the page.)
class DecodedNodes {
 public:
  struct Slot {
    Page page;  // the bytes decoded; held, so never a reused address
    std::size_t keyLength = 0;
    char trail = 0;
    std::shared_ptr<const LeafNode> leaf;
    std::uint64_t generation = 0;  // clear() calls before it was filled
  };
  Slot* find(std::uint32_t offset, const PageBytes* page, std::size_t keyLength, char trail) {
    if (slots_.empty()) return nullptr;
    Slot& s = slots_[offset / kPageSize % kSlots];
    return s.page.get() == page && s.keyLength == keyLength && s.trail == trail &&
                   s.generation == generation_
               ? &s
               : nullptr;
  }
  void put(std::uint32_t offset, Slot slot) {
    if (slots_.empty()) slots_.resize(kSlots);
    slot.generation = generation_;
    slots_[offset / kPageSize % kSlots] = std::move(slot);
  }
  // The leaf that a put at `offset` would drop, taken out of its slot for decoding into when
  // nobody else holds it: look-ups over more leaves than the slots decode one at almost every
  // step, and its memory is then used again instead of allocated.
  std::shared_ptr<LeafNode> reusable(std::uint32_t offset) {
    if (slots_.empty()) return nullptr;
    Slot& s = slots_[offset / kPageSize % kSlots];
    if (!s.leaf || s.leaf.use_count() != 1) return nullptr;
    auto leaf = std::const_pointer_cast<LeafNode>(std::move(s.leaf));
    s = Slot{};
    return leaf;
  }
  // Forgets every slot at once; their memory is reused as they fill again.
  void clear() { ++generation_; }

 private:
  // 2,048 nodes (at most about 6 MB of expanded keys): the upper levels of every tag and the
  // leaves a run of look-ups keeps coming back to.
  static constexpr std::size_t kSlots = 2048;
  std::vector<Slot> slots_;
  std::uint64_t generation_ = 0;
};

// The state every CdxFile of one file in this process shares.
struct CdxFile::Shared {
  std::string memory;  // the whole file when held in memory
  bool inMemory = false;
  std::uint64_t size = 0;            // pages allocated but not yet written included
  std::uint32_t version = 0;         // the update counter as last read or written
  std::uint64_t changes = 0;         // see changeCount()
  std::uint64_t foreign = 0;         // see foreignChangeCount()
  std::uint64_t serial = 0;          // see openSerial()
  const CdxFile* updater = nullptr;  // the object of this process holding the update lock
  PageCache cache;
  DecodedNodes decoded;
  // Changed, not written. Hashed: every key change touches it, and a tree of thousands of pages
  // costs a cache miss per level; writeOut sorts the offsets once.
  std::unordered_map<std::uint32_t, Page> dirty;
  // Written through any descriptor since the last sync, which covers them all.
  bool unsynced = false;
  // The blocks the last misses read (see readBlock), with the change count they were read at.
  struct Block {
    std::uint64_t start = 0;
    std::size_t bytes = 0;  // 0: empty
    std::uint64_t changes = 0;
    std::array<char, kBlockPages * kPageSize> data;
  };
  std::array<Block, cdx_file::kBlocks> blocks;
  std::size_t nextBlock = 0;
  void forgetBlocks() {
    for (Block& b : blocks) b.bytes = 0;
  }
  // The file's first page mapped shared, so that the update counter other processes write is
  // seen without a system call; null when the mapping failed (every check then reads the file).
  void* mapped = nullptr;
  // The pages each write of this machine's writers changed (see pagesWritten), opened on first
  // use; null when shared memory cannot be had.
  std::unique_ptr<KeyJournal> pages;
  bool pagesOpened = false;

  // Entries queued by deferInsert, per tag; `deferrer` queued them and puts them in.
  struct Queued {
    TagInfo tag;
    KeyType type;
    std::string keys;  // keyLength bytes each
    std::vector<std::uint32_t> recnos;
    // A unique tag keeps one entry of a key, the lowest record's, so a long queue of one holds
    // each key once (see deferInsert): found by hashing (an entry's position + 1 a slot, 0 for
    // none).
    bool distinct = false;
    bool triedDistinct = false;
    std::vector<std::uint32_t> slots;
    // Entries spilled before, sorted runs of `spill` (see cdx_file::spill).
    std::vector<KeyRun> runs;
    std::uint64_t spilled = 0;
    bool unspilled = false;  // this queue was not worth spilling: it goes in as it grows
  };
  std::vector<Queued> queued;
  std::string folder;              // the bag's folder, where the runs go
  std::shared_ptr<RunFile> spill;  // made on first use, let go once every queue is in
  // Entries the queue of each tag (by header offset) has put in so far.
  std::unordered_map<std::uint32_t, std::uint64_t> putIn;
  CdxFile* deferrer = nullptr;
  bool inserting = false;  // queued entries are going in (their own walks must not recurse)

  // Key changes queued by queueLeave and queueEnter, per tag, in the order queued; `changer`
  // queued them and puts them in.
  struct Change {
    std::uint32_t recno;
    std::uint32_t follower;
    bool leaving;
  };
  struct Changes {
    TagInfo tag;
    KeyType type;
    std::string keys;  // keyLength bytes each
    std::vector<Change> steps;
  };
  std::vector<Changes> changing;
  CdxFile* changer = nullptr;

  Shared() = default;
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;
  ~Shared() {
    if (mapped) ::munmap(mapped, kPageSize);
  }
};

namespace {
namespace cdx_file {

struct Registry {
  std::mutex mutex;
  std::map<std::pair<dev_t, ino_t>, std::weak_ptr<CdxFile::Shared>> files;
  std::uint64_t serials = 0;  // the last openSerial() handed out
};

Registry& registry() {
  static Registry& r = *new Registry;  // never destroyed: tables kept in statics outlive it
  return r;
}

// Writes the pages of `run` one after the other from `at`.
bool writeVector(int fd, std::vector<iovec> run, std::uint64_t at) {
  std::size_t first = 0;
  while (first < run.size()) {
    ssize_t w = ::pwritev(fd, run.data() + first, static_cast<int>(run.size() - first),
                          static_cast<off_t>(at));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    at += static_cast<std::uint64_t>(w);
    auto left = static_cast<std::size_t>(w);
    while (first < run.size() && left >= run[first].iov_len) left -= run[first++].iov_len;
    if (left > 0) {
      run[first].iov_base = static_cast<char*>(run[first].iov_base) + left;
      run[first].iov_len -= left;
    }
  }
  return true;
}

bool writeAll(int fd, const char* data, std::size_t n, std::uint64_t at) {
  while (n > 0) {
    ssize_t w = ::pwrite(fd, data, n, static_cast<off_t>(at));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    at += static_cast<std::uint64_t>(w);
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// The queue of `tag` in `queues`, added when it has none.
template <typename Queue>
typename std::vector<Queue>::iterator queueOf(std::vector<Queue>& queues, const TagInfo& tag,
                                              KeyType type) {
  auto it = std::find_if(queues.begin(), queues.end(),
                         [&](const Queue& q) { return q.tag.header == tag.header; });
  if (it != queues.end()) return it;
  Queue added;
  added.tag = tag;
  added.type = type;
  return queues.insert(queues.end(), std::move(added));
}

// For a unique tag's queue: true when `key` is queued already (its record number then lowered to
// `recno` where that is lower); otherwise the entry about to be appended gets its slot.
template <typename Queue>
bool queuedBefore(Queue& q, std::string_view key, std::uint32_t recno) {
  const std::size_t length = key.size();
  const std::size_t count = q.recnos.size();
  const auto hash = [](std::string_view k) { return std::hash<std::string_view>{}(k); };
  if ((count + 1) * 2 > q.slots.size()) {
    // Never more than half full: twice the slots, the entries placed again.
    std::vector<std::uint32_t> slots(std::max<std::size_t>(1024, q.slots.size() * 2), 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
      std::size_t at = hash(std::string_view(q.keys).substr(i * length, length)) & mask;
      while (slots[at] != 0) at = (at + 1) & mask;
      slots[at] = static_cast<std::uint32_t>(i + 1);
    }
    q.slots = std::move(slots);
  }
  const std::size_t mask = q.slots.size() - 1;
  for (std::size_t at = hash(key) & mask;; at = (at + 1) & mask) {
    const std::uint32_t slot = q.slots[at];
    if (slot == 0) {
      q.slots[at] = static_cast<std::uint32_t>(count + 1);
      return false;
    }
    if (std::memcmp(q.keys.data() + (slot - 1) * length, key.data(), length) == 0) {
      q.recnos[slot - 1] = std::min(q.recnos[slot - 1], recno);
      return true;
    }
  }
}

// Makes a unique tag's queue hold each key once, with its lowest record, and keep it so; true
// when that took half of its entries away at least (otherwise its keys repeat too seldom for the
// look-ups to pay, many of them missing the processor's caches: the queue then takes each entry
// as it comes).
template <typename Queue>
bool keepDistinct(Queue& q) {
  const std::size_t length = q.tag.keyLength;
  std::string keys = std::move(q.keys);
  std::vector<std::uint32_t> recnos = std::move(q.recnos);
  q.keys.clear();
  q.keys.reserve(keys.capacity());
  q.recnos.clear();
  q.recnos.reserve(recnos.capacity());
  for (std::size_t i = 0; i < recnos.size(); ++i) {
    const std::string_view key = std::string_view(keys).substr(i * length, length);
    if (queuedBefore(q, key, recnos[i])) continue;
    q.keys.append(key);
    q.recnos.push_back(recnos[i]);
  }
  q.distinct = q.recnos.size() * 2 <= recnos.size();
  if (!q.distinct) std::vector<std::uint32_t>().swap(q.slots);
  return q.distinct;
}

// Writes a queue's entries to the bag's run file as one sorted run and empties the queue. False,
// the queue as it was, when no run can be written or when the queue's first entries would not
// write the tag anew (they fall into few of its leaves and go in there).
template <typename Shared, typename Queue>
bool spill(CdxFile* file, Shared& sh, Queue& q) {
  if (sh.inMemory || q.recnos.empty()) return false;
  const std::size_t length = q.tag.keyLength;
  std::vector<TreeUpdate::Entry> entries(q.recnos.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    entries[i] = {std::string_view(q.keys).substr(i * length, length), q.recnos[i]};
  sortEntries(entries);
  if (q.runs.empty()) {
    TreeUpdate::Merge plan;
    bool merged = false;
    const bool inserting = sh.inserting;
    sh.inserting = true;  // the plan's walk must not put this queue in
    const Status st = TreeUpdate(file, q.tag, q.type).planMerge(entries, 0, &plan, &merged);
    sh.inserting = inserting;
    if (st != Status::kOk || !merged) return false;
  }
  if (!sh.spill) sh.spill = RunFile::create(sh.folder);
  if (!sh.spill) return false;
  // The run's layout: the key's bytes, then the record number in 4 bytes, little-endian.
  std::string bytes;
  bytes.reserve(entries.size() * (length + 4));
  for (const TreeUpdate::Entry& e : entries) {
    const char recno[4] = {static_cast<char>(e.recno), static_cast<char>(e.recno >> 8),
                           static_cast<char>(e.recno >> 16), static_cast<char>(e.recno >> 24)};
    bytes.append(e.key);
    bytes.append(recno, 4);
  }
  const std::uint64_t at = sh.spill->claim(bytes.size());
  if (!sh.spill->write(at, bytes)) return false;
  q.runs.push_back({at, entries.size()});
  q.spilled += entries.size();
  // Emptied, its memory kept for the next entries.
  q.keys.clear();
  q.recnos.clear();
  std::fill(q.slots.begin(), q.slots.end(), 0);
  return true;
}

// Takes the queues of the tag at `header` (0: of every tag) out of `queues`.
template <typename Queue>
std::vector<Queue> takeQueues(std::vector<Queue>& queues, std::uint32_t header) {
  std::vector<Queue> taken;
  for (auto it = queues.begin(); it != queues.end();) {
    if (header != 0 && it->tag.header != header) {
      ++it;
      continue;
    }
    taken.push_back(std::move(*it));
    it = queues.erase(it);
  }
  return taken;
}

}  // namespace cdx_file
}  // namespace

std::unique_ptr<CdxFile> CdxFile::open(const std::string& path, bool writable, Status* status) {
  std::unique_ptr<CdxFile> file(new CdxFile);
  file->writable_ = writable;
  file->fd_ = os::UniqueFd(::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC));
  struct stat st;
  if (!file->fd_.valid() || ::fstat(file->fd_.get(), &st) != 0) {
    *status = Status::kIoError;
    return nullptr;
  }
  {
    cdx_file::Registry& r = cdx_file::registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    auto& slot = r.files[{st.st_dev, st.st_ino}];
    file->shared_ = slot.lock();
    if (!file->shared_) {
      file->shared_ = std::make_shared<Shared>();
      file->shared_->size = static_cast<std::uint64_t>(st.st_size);
      file->shared_->folder = std::filesystem::path(path).parent_path().string();
      file->shared_->serial = ++r.serials;
      // Our writers never shorten a bag in place (a rebuild writes a new file and renames it),
      // so the mapped counter stays backed by the file; the slot locks stay on fd_ alone.
      if (static_cast<std::uint64_t>(st.st_size) >= kHeaderSize) {
        const os::UniqueFd view = openForMapping(file->fd_.get());
        void* m = view.valid() ? ::mmap(nullptr, kPageSize, PROT_READ, MAP_SHARED, view.get(), 0)
                               : MAP_FAILED;
        if (m != MAP_FAILED) file->shared_->mapped = m;
      }
      slot = file->shared_;
    }
  }
  file->changes_ = &file->shared_->changes;
  // Read the directory under the shared lock, so a writer in another process cannot be caught
  // half way through its page writes. Waiting is bounded: a writer holds the lock for one
  // record's key changes; a batch lets go at its next write once the wait is announced, after
  // putting in the keys it queued (a few seconds for a merge of 100,000 QSOs).
  // Under a hold of this process nobody is half way (see lockForUpdate).
  bool locked = file->shared_->updater || file->tryLock(F_RDLCK);
  const bool announced = !locked && file->announceWaiting(true);
  for (int attempt = 0; attempt < 15000 && !locked; ++attempt) {
    ::usleep(1000);
    locked = file->tryLock(F_RDLCK);
  }
  if (announced) file->announceWaiting(false);
  if (!locked) {
    *status = Status::kIoError;
    return nullptr;
  }
  // A cache kept by another holder in this process may be stale.
  *status = Status::kOk;
  if (file->shared_->dirty.empty() && file->shared_->queued.empty()) *status = file->revalidate();
  if (*status == Status::kOk) *status = file->load();
  file->setLock(F_UNLCK);
  if (*status != Status::kOk) return nullptr;
  return file;
}

std::unique_ptr<CdxFile> CdxFile::fromBytes(std::string bytes, Status* status) {
  std::unique_ptr<CdxFile> file(new CdxFile);
  file->writable_ = true;
  file->shared_ = std::make_shared<Shared>();
  file->changes_ = &file->shared_->changes;
  file->shared_->inMemory = true;
  file->shared_->size = bytes.size();
  file->shared_->memory = std::move(bytes);
  *status = file->load();
  if (*status != Status::kOk) return nullptr;
  return file;
}

CdxFile::~CdxFile() {
  if (updateLocked_) {
    unlockUpdate();
    return;
  }
  if (writable_ && shared_) writeOut();
  if (readLocked_) setLock(F_UNLCK);
}

std::uint64_t CdxFile::size() const {
  return shared_->size;
}

std::uint32_t CdxFile::updateCounter() const {
  return shared_->version;
}

std::uint64_t CdxFile::openSerial() const {
  return shared_->serial;
}

Status CdxFile::touch() {
  if (!updateLocked_) return Status::kInvalid;
  Status st = Status::kOk;
  auto first = page(0, &st);
  if (!first) return st;
  shared_->dirty.emplace(0, std::move(first));
  return Status::kOk;
}

std::uint64_t CdxFile::foreignChangeCount() const {
  return shared_->foreign;
}

Status CdxFile::load() {
  // Offsets are 32-bit: a larger file cannot be one of ours.
  std::uint64_t fileSize = size();
  if (fileSize < kHeaderSize + kPageSize || fileSize > 0xFFFFFFFFull) return Status::kCorrupt;
  Status st = Status::kOk;
  auto header = read(0, kHeaderSize, &st);
  if (!header) return st;
  TagInfo directory;
  st = parseTagHeader(reinterpret_cast<const unsigned char*>(header->data()), &directory);
  if (st != Status::kOk) return st;
  st = checkMarks(reinterpret_cast<const unsigned char*>(header->data()));
  if (st != Status::kOk) return st;
  if (directory.root >= fileSize) return Status::kCorrupt;
  CdxCursor cursor(this, directory, KeyType::kCharacter);
  for (bool ok = cursor.goTop(); ok; ok = cursor.next()) {
    TagInfo tag;
    std::uint32_t offset = cursor.recno();
    if (offset % kPageSize != 0 || offset < kHeaderSize ||
        std::uint64_t{offset} + kHeaderSize > fileSize)
      return Status::kCorrupt;
    auto bytes = read(offset, kHeaderSize, &st);
    if (!bytes) return st;
    st = parseTagHeader(reinterpret_cast<const unsigned char*>(bytes->data()), &tag);
    if (st != Status::kOk) return st;
    // A tag without its key text could only store wrong keys.
    if (tag.root >= fileSize || tag.keyExpr.empty()) return Status::kCorrupt;
    std::string_view name = cursor.key();
    name = xbase::trimRight(name, std::string_view(" \0", 2));
    if (name.empty()) return Status::kCorrupt;
    tag.name = std::string(name);
    tag.header = offset;
    tags_.push_back(std::move(tag));
  }
  if (cursor.status() != Status::kOk) return cursor.status();
  std::sort(tags_.begin(), tags_.end(),
            [](const TagInfo& a, const TagInfo& b) { return a.header < b.header; });
  return Status::kOk;
}

const TagInfo* CdxFile::findTag(std::string_view name) const {
  std::string wanted = cdx_file::upper(name);
  for (const TagInfo& tag : tags_)
    if (cdx_file::upper(tag.name) == wanted) return &tag;
  return nullptr;
}

std::shared_ptr<const std::string> CdxFile::read(std::uint64_t offset, std::size_t length,
                                                 Status* status) {
  Shared& sh = *shared_;
  if (offset + length > sh.size) {
    *status = Status::kCorrupt;
    return nullptr;
  }
  if (sh.inMemory) return std::make_shared<const std::string>(sh.memory.substr(offset, length));
  std::string data(length, '\0');
  std::size_t done = 0;
  while (done < length) {
    ssize_t n =
        ::pread(fd_.get(), data.data() + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *status = n == 0 ? Status::kCorrupt : Status::kIoError;
      return nullptr;
    }
    done += static_cast<std::size_t>(n);
  }
  return std::make_shared<const std::string>(std::move(data));
}

const Page* CdxFile::cachedPage(std::uint32_t offset) const {
  return offset % kPageSize == 0 ? shared_->cache.find(offset) : nullptr;
}

void CdxFile::prefetchCached(std::uint32_t offset, std::size_t pages) const {
  shared_->cache.prefetch(offset, pages);
}

Page CdxFile::page(std::uint32_t offset, Status* status, Reach reach) {
  Shared& sh = *shared_;
  if (offset % kPageSize != 0 || std::uint64_t{offset} + kPageSize > sh.size) {
    *status = Status::kCorrupt;
    return nullptr;
  }
  if (const auto* cached = sh.cache.find(offset)) return *cached;
  // A page from the disk during a step: read without a lock while no writer is marked, and kept
  // only when no writer was marked and the counter stood still after the read (see quiet()).
  // While an object of this process holds the update lock nobody else changes the file, and
  // its own changes reach the cache whole.
  const bool locked = readLocked_ || updateLocked_ || sh.updater;
  const bool unlocked = stepping_ && !locked && quiet();
  if (stepping_ && !locked && !unlocked && !stepLock(status)) return nullptr;
  if (sh.cache.size() >= cdx_file::kCacheLimit) dropCache();
  if (sh.inMemory) {
    auto bytes = read(offset, kPageSize, status);
    if (!bytes) return nullptr;
    auto data = makePage(bytes->data());
    sh.cache.put(offset, data);
    return data;
  }
  auto data = readBlock(offset, status, reach);
  if (!unlocked || quiet()) return data;
  // A writer came while we read: the block may hold half of its change. Forget it, and have the
  // movement taken again from fresh pages under the lock.
  dropCache();
  ++sh.changes;
  if (!stepLock(status)) return nullptr;
  return readBlock(offset, status, reach);
}

// From here on the step holds the read lock, so no writer is half way.
bool CdxFile::stepLock(Status* status) {
  if (!shared_->updater && !setLock(F_RDLCK)) {
    *status = Status::kIoError;
    return false;
  }
  readLocked_ = stepLocked_ = true;
  *status = revalidate();
  return *status == Status::kOk;
}

// Every writer of ours sets its change mark before it writes a page and raises the counter
// before it clears the mark (the update lock sets one for writers that have none), and both lie
// in the first page, mapped: the bytes of a read that starts and ends with no mark set and the
// counter unchanged are the file as that counter left it, as under the lock. A store seen by the
// read was made after its writer's mark, so a later look sees the mark or the raised counter.
bool CdxFile::quiet() const {
  const Shared& sh = *shared_;
  if (!sh.mapped || !sh.dirty.empty()) return false;
  std::atomic_thread_fence(std::memory_order_acquire);
  const auto* first = static_cast<const unsigned char*>(sh.mapped);
  unsigned char head[kChangeMarksOffset + kChangeSlots];
  std::memcpy(head, first, sizeof head);
  if (get32(head + kVersionOffset) != sh.version) return false;
  std::uint64_t marks = 0;
  for (std::size_t i = 0; i < kChangeSlots; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, head + kChangeMarksOffset + i, 8);
    marks |= word;
  }
  return marks == 0;
}

// One aligned block per miss, kept in a small ring: the call costs the same for 512 bytes or
// 4 KB, and the pages around a miss (sibling leaves, the upper levels a build writes together)
// are often the next ones a seek or a run of steps asks for; they are copied out of the block
// when asked for, not before. Two kinds of page bring more in the same call. A tag's root brings
// the blocks before its own: a build writes each level of a tag just before the level above it,
// so the level below the root lies there. A node of the lowest interior level brings the other
// block of its aligned pair: a build writes it there with the leaves it points to. A cold walk
// from the root so reads two blocks less. A block holds the file's bytes as they were at the
// same moment as the page the miss read, under the same lock (or the same quiet counter) and
// update counter, so it is exactly as valid as a cached page: it is used only while the change
// count is the one it was read at (a change of ours or another process's noticed by
// revalidation moves it) and is forgotten with the cache.
Page CdxFile::readBlock(std::uint32_t offset, Status* status, Reach reach) {
  Shared& sh = *shared_;
  constexpr std::size_t kBlock = kBlockPages * kPageSize;
  const std::uint64_t start = offset / kBlock * kBlock;
  for (const Shared::Block& b : sh.blocks)
    if (b.bytes != 0 && b.changes == sh.changes && b.start == start &&
        offset - start + kPageSize <= b.bytes) {
      auto data = makePage(b.data.data() + (offset - start));
      sh.cache.put(offset, data);
      return data;
    }
  std::uint64_t first = start, end = start + kBlock;
  if (reach == Reach::kRoot)
    first = start - std::min<std::uint64_t>(start, cdx_file::kBlocksBeforeRoot * kBlock);
  if (reach == Reach::kLowest) {
    first = offset / (2 * kBlock) * (2 * kBlock);
    end = first + 2 * kBlock;
  }
  end = std::min(end, sh.size);
  const std::size_t count = static_cast<std::size_t>((end - first + kBlock - 1) / kBlock);
  std::array<Shared::Block*, cdx_file::kBlocksBeforeRoot + 1> ring;
  for (std::size_t i = 0; i < count; ++i) {
    ring[i] = &sh.blocks[(sh.nextBlock + i) % cdx_file::kBlocks];
    ring[i]->bytes = 0;
  }
  const auto want = static_cast<std::size_t>(end - first);
  std::size_t done = 0;
  while (done < want) {
    std::array<iovec, cdx_file::kBlocksBeforeRoot + 1> iov;
    int n = 0;
    for (std::size_t i = done / kBlock; i < count && i * kBlock < want; ++i) {
      std::size_t from = i == done / kBlock ? done % kBlock : 0;
      std::size_t to = std::min(kBlock, want - i * kBlock);
      iov[static_cast<std::size_t>(n++)] = {ring[i]->data.data() + from, to - from};
    }
    ssize_t got = ::preadv(fd_.get(), iov.data(), n, static_cast<off_t>(first + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *status = Status::kIoError;
      return nullptr;
    }
    if (got == 0) break;  // pages allocated but not yet written end the file early
    done += static_cast<std::size_t>(got);
  }
  if (done < offset - first + kPageSize) {
    *status = Status::kCorrupt;
    return nullptr;
  }
  for (std::size_t i = 0; i < count; ++i) {
    ring[i]->start = first + i * kBlock;
    ring[i]->bytes =
        done > i * kBlock ? std::min(kBlock, done - i * kBlock) / kPageSize * kPageSize : 0;
    ring[i]->changes = sh.changes;
  }
  sh.nextBlock = (sh.nextBlock + count) % cdx_file::kBlocks;
  const Shared::Block& own = *ring[(start - first) / kBlock];
  auto data = makePage(own.data.data() + (offset - start));
  sh.cache.put(offset, data);
  return data;
}

Status CdxFile::takePages(std::span<const std::uint32_t> offsets, std::vector<Page>* out,
                          bool* direct) {
  Shared& sh = *shared_;
  out->assign(offsets.size(), nullptr);
  // A step without a lock reads page by page, as it must check for writers around each read.
  const bool locked = readLocked_ || updateLocked_ || sh.updater;
  *direct = !sh.inMemory && !(stepping_ && !locked);
  Status st = Status::kOk;
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    const std::uint32_t offset = offsets[i];
    if (offset % kPageSize != 0 || std::uint64_t{offset} + kPageSize > sh.size)
      return Status::kCorrupt;
    if (const Page* cached = sh.cache.find(offset))
      (*out)[i] = *cached;
    else if (*direct)
      continue;
    else if (!((*out)[i] = page(offset, &st)))
      return st;
    if (!sh.dirty.contains(offset)) sh.cache.erase(offset);
  }
  return Status::kOk;
}

void CdxFile::dropCache() {
  Shared& sh = *shared_;
  sh.cache.clear();
  sh.decoded.clear();
  sh.forgetBlocks();
  for (const auto& [offset, data] : sh.dirty) sh.cache.put(offset, data);
}

Status CdxFile::leafOf(std::uint32_t offset, const Page& bytes, std::size_t keyLength, char trail,
                       std::shared_ptr<const LeafNode>* out) {
  DecodedNodes& decoded = shared_->decoded;
  if (auto* slot = decoded.find(offset, bytes.get(), keyLength, trail); slot && slot->leaf) {
    *out = slot->leaf;
    return Status::kOk;
  }
  std::shared_ptr<LeafNode> leaf = decoded.reusable(offset);
  if (!leaf) leaf = std::make_shared<LeafNode>();
  const Status st = checkLeaf(bytes, keyLength, trail, leaf.get());
  if (st != Status::kOk) return st;
  decoded.put(offset, {bytes, keyLength, trail, leaf});
  *out = std::move(leaf);
  return Status::kOk;
}

Status CdxFile::checkLeaf(const Page& bytes, std::size_t keyLength, char trail, LeafNode* scratch) {
  const Status st =
      decodeLeaf(reinterpret_cast<const unsigned char*>(bytes->data()), keyLength, trail, scratch);
  if (st == Status::kOk)
    bytes->leafChecked.store(PageBytes::leafCheck(keyLength, trail), std::memory_order_relaxed);
  return st;
}

bool CdxFile::leafDecoded(std::uint32_t offset, const Page& bytes, std::size_t keyLength,
                          char trail) {
  auto* slot = shared_->decoded.find(offset, bytes.get(), keyLength, trail);
  return slot && slot->leaf;
}

void CdxFile::rememberLeaf(std::uint32_t offset, std::size_t keyLength, char trail,
                           std::shared_ptr<const LeafNode> leaf) {
  // Keyed by the page object, as leafOf's own decodings: a later change or another process's
  // change noticed replaces the object, and the decoding is never handed out for other bytes.
  if (const auto* cached = shared_->cache.find(offset))
    shared_->decoded.put(offset, {*cached, keyLength, trail, std::move(leaf)});
}

Status CdxFile::checkInterior(std::uint32_t, const Page& bytes, std::size_t keyLength,
                              InteriorNode* out) {
  const auto* page = reinterpret_cast<const unsigned char*>(bytes->data());
  Status st = decodeInterior(page, keyLength, out);
  if (st == Status::kOk)
    bytes->interiorChecked.store(static_cast<std::uint16_t>(keyLength), std::memory_order_relaxed);
  return st;
}

Status CdxFile::rootOf(const TagInfo& tag, std::uint32_t* root) {
  Status st = Status::kOk;
  if (!shared_->inserting) {
    if (!shared_->changing.empty()) st = changeQueued(tag.header);
    if (st == Status::kOk && !shared_->queued.empty()) st = insertQueued(tag.header);
  }
  if (st != Status::kOk) return st;
  auto header = page(tag.header, &st);
  if (!header) return st;
  std::uint32_t at = get32(reinterpret_cast<const unsigned char*>(header->data()) + kRootOffset);
  if (at % kPageSize != 0 || at < kHeaderSize || std::uint64_t{at} + kPageSize > size())
    return Status::kCorrupt;
  *root = at;
  return Status::kOk;
}

Status CdxFile::markDamaged(const TagInfo& tag) {
  if (!writable_) return Status::kInvalid;
  Status st = Status::kOk;
  auto header = page(tag.header, &st);
  if (!header) return st;
  std::string bytes(header->data(), kPageSize);
  bytes[kOptionsOffset] = static_cast<char>(bytes[kOptionsOffset] & ~kOptCompact);
  applyChange({{tag.header, std::move(bytes)}}, size());
  return Status::kOk;
}

Status CdxFile::insertKey(const TagInfo& tag, KeyType type, std::string_view key,
                          std::uint32_t recno) {
  if (!writable_ || key.size() != tag.keyLength) return Status::kInvalid;
  return TreeUpdate(this, tag, type).insert(key, recno);
}

Status CdxFile::insertFirst(const TagInfo& tag, KeyType type, std::string_view key,
                            std::uint32_t recno, std::uint32_t* holder) {
  if (!writable_ || key.size() != tag.keyLength) return Status::kInvalid;
  return TreeUpdate(this, tag, type).insertFirst(key, recno, holder);
}

Status CdxFile::removeKey(const TagInfo& tag, KeyType type, std::string_view key,
                          std::uint32_t recno) {
  if (!writable_ || key.size() != tag.keyLength) return Status::kInvalid;
  return TreeUpdate(this, tag, type).remove(key, recno);
}

Status CdxFile::handOverKey(const TagInfo& tag, KeyType type, std::string_view key,
                            std::uint32_t recno, const std::function<std::uint32_t()>& follower) {
  if (!writable_ || key.size() != tag.keyLength) return Status::kInvalid;
  std::uint32_t next = 0;
  bool handed = false;
  Status st = TreeUpdate(this, tag, type).handOver(key, recno, follower, &next, &handed);
  if (st != Status::kOk || handed || next == 0) return st;
  st = TreeUpdate(this, tag, type).insert(key, next);
  return st == Status::kInvalid ? Status::kOk : st;
}

Status CdxFile::deferInsert(const TagInfo& tag, KeyType type, std::string_view key,
                            std::uint32_t recno) {
  if (!writable_ || key.size() != tag.keyLength) return Status::kInvalid;
  Shared& sh = *shared_;
  if (!sh.changing.empty()) {
    Status st = changeQueued(tag.header);
    if (st != Status::kOk) return st;
  }
  if (sh.deferrer && sh.deferrer != this) {
    // Another object's queue: only one puts entries in, so this one's go in at once.
    Status st = insertQueued(0);
    if (st != Status::kOk) return st;
  }
  sh.deferrer = this;
  auto it = cdx_file::queueOf(sh.queued, tag, type);
  ++sh.changes;  // cursors walk again, which puts the entries in first
  if (it->distinct && cdx_file::queuedBefore(*it, key, recno)) return Status::kOk;
  it->keys.append(key);
  it->recnos.push_back(recno);
  // A long run without reads or writes out (an exclusive open between commits, a batch nobody
  // waits for) queues per tag kFewestQueued entries (they share their leaves anyway). Entries
  // that would write the tag anew are then spilled as a sorted run, and all the runs go in with
  // one writing of the tag when the queue goes in: the memory stays bounded, and the tag is
  // written once, not again at every kFewestQueued entries.
  // Otherwise the queue grows up to a quarter of what the tag's queue has put in before: each
  // time the queue goes in, a tag that large is written anew, so the queue grows with it and a
  // long run of appends costs time in proportion to its entries, not to their square. The
  // memory stays bounded by kMostQueued entries a tag.
  constexpr std::size_t kFewestQueued = 131072, kMostQueued = 1048576;
  if (it->recnos.size() < kFewestQueued) return Status::kOk;  // below any limit: no look-up
  // A unique tag's long queue whose keys repeat holds each key once from then on: a few
  // distinct keys (a band and mode a country) then neither grow the queue nor have to be sorted.
  // A shorter queue goes in as it came.
  if (tag.unique && !it->triedDistinct) {
    it->triedDistinct = true;
    if (cdx_file::keepDistinct(*it) && it->recnos.size() < kFewestQueued) return Status::kOk;
  }
  if (!it->unspilled) {
    if (cdx_file::spill(this, sh, *it)) return Status::kOk;
    it->unspilled = true;
  }
  const std::size_t limit = static_cast<std::size_t>(
      std::clamp<std::uint64_t>(sh.putIn[tag.header] / 4, kFewestQueued, kMostQueued));
  if (it->recnos.size() >= limit) return insertQueued(tag.header);
  return Status::kOk;
}

namespace {
namespace cdx_file {

// A unique tag's entry for `key`: the lowest record number that has it, so `recno` goes in
// unless a lower one holds the key, and takes the place of a higher one.
Status enterFirst(CdxFile* file, const TagInfo& tag, KeyType type, std::string_view key,
                  std::uint32_t recno) {
  std::uint32_t holder = 0;
  Status st = TreeUpdate(file, tag, type).insertFirst(key, recno, &holder);
  if (st == Status::kOk)
    return holder > recno ? TreeUpdate(file, tag, type).remove(key, holder) : Status::kOk;
  if (st != Status::kNotFound) return st;
  // The neighbours lie on other pages: a cursor finds the present entry.
  CdxCursor cursor(file, tag, type);
  const std::uint32_t present = cursor.seek(key, false, tag.descending) ? cursor.recno() : 0;
  if (present != 0 && present < recno) return Status::kOk;
  if (present != 0) {
    st = TreeUpdate(file, tag, type).remove(key, present);
    if (st != Status::kOk) return st;
  }
  return TreeUpdate(file, tag, type).insert(key, recno);
}

}  // namespace cdx_file
}  // namespace

Status CdxFile::insertDeferred() {
  Status st = changeQueued(0);
  Status queued = insertQueued(0);
  return st != Status::kOk ? st : queued;
}

Status CdxFile::queueLeave(const TagInfo& tag, KeyType type, std::string_view key,
                           std::uint32_t recno, std::uint32_t follower) {
  if (follower == kFollowerWhenIn && !followers_) return Status::kInvalid;
  return queueChange(tag, type, key, recno, follower, true);
}

Status CdxFile::queueEnter(const TagInfo& tag, KeyType type, std::string_view key,
                           std::uint32_t recno) {
  return queueChange(tag, type, key, recno, 0, false);
}

Status CdxFile::queueChange(const TagInfo& tag, KeyType type, std::string_view key,
                            std::uint32_t recno, std::uint32_t follower, bool leaving) {
  if (!writable_ || key.size() != tag.keyLength || !tag.unique) return Status::kInvalid;
  Shared& sh = *shared_;
  Status st = Status::kOk;
  if (!sh.queued.empty()) st = insertQueued(tag.header);
  // Another object's queue: only one puts changes in, so this one's go in at once.
  if (st == Status::kOk && sh.changer && sh.changer != this) st = changeQueued(0);
  if (st != Status::kOk) return st;
  sh.changer = this;
  auto it = cdx_file::queueOf(sh.changing, tag, type);
  it->keys.append(key);
  it->steps.push_back({recno, follower, leaving});
  ++sh.changes;  // cursors walk again, which puts the changes in first
  // Bounded as deferInsert's queue at its least.
  constexpr std::size_t kMostChanges = 131072;
  return it->steps.size() >= kMostChanges ? changeQueued(tag.header) : Status::kOk;
}

Status CdxFile::changeQueued(std::uint32_t header) {
  Shared& sh = *shared_;
  if (sh.inserting || sh.changing.empty()) return Status::kOk;
  CdxFile* writer = sh.changer;
  std::vector<Shared::Changes> going = cdx_file::takeQueues(sh.changing, header);
  if (sh.changing.empty()) sh.changer = nullptr;
  sh.inserting = true;
  Status result = Status::kOk;
  for (const Shared::Changes& q : going) {
    const std::size_t length = q.tag.keyLength;
    const auto keyOf = [&](std::size_t i) {
      return std::string_view(q.keys).substr(i * length, length);
    };
    // The steps by key, each key's in the order queued; sorted by their first 24 key bytes as
    // three words (most keys entire, so equal keys compare equal without a look at the keys),
    // the rest read only where those are equal.
    constexpr std::size_t kWords = 3;
    struct Sorted {
      std::array<std::uint64_t, kWords> head;
      std::uint32_t step;
    };
    std::vector<Sorted> sorted(q.steps.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      unsigned char head[kWords * 8] = {};
      const std::string_view key = keyOf(i);
      std::memcpy(head, key.data(), std::min(sizeof head, key.size()));
      sorted[i].step = static_cast<std::uint32_t>(i);
      for (std::size_t w = 0; w < kWords; ++w) {
        std::uint64_t word;
        std::memcpy(&word, head + w * 8, 8);
        if constexpr (std::endian::native == std::endian::little) word = bigEndianOrder(word);
        sorted[i].head[w] = word;
      }
    }
    const auto before = [&](const Sorted& a, const Sorted& b) {
      for (std::size_t w = 0; w < kWords; ++w)  // word by word: std::array's operators call memcmp
        if (a.head[w] != b.head[w]) return a.head[w] < b.head[w];
      if (length > kWords * 8) {
        const int c =
            comparePrefix(keyOf(a.step).substr(kWords * 8), keyOf(b.step).substr(kWords * 8));
        if (c != 0) return c < 0;
      }
      return a.step < b.step;
    };
    // A long queue is first grouped by its keys' first two bytes in one counting pass, and each
    // group sorted alone: the same order, with fewer levels of comparisons.
    constexpr std::size_t kGroupBits = 16, kFewestGrouped = 16384;
    if (sorted.size() >= kFewestGrouped) {
      const auto groupOf = [](const Sorted& s) {
        return static_cast<std::size_t>(s.head[0] >> (64 - kGroupBits));
      };
      std::vector<std::uint32_t> ends((std::size_t{1} << kGroupBits) + 1, 0);
      for (const Sorted& s : sorted) ++ends[groupOf(s) + 1];
      for (std::size_t g = 1; g < ends.size(); ++g) ends[g] += ends[g - 1];
      std::vector<Sorted> grouped(sorted.size());
      for (const Sorted& s : sorted) grouped[ends[groupOf(s)]++] = s;
      // ends[g] is now where group g ends, and where g + 1 begins.
      for (std::size_t g = 0, from = 0; g + 1 < ends.size(); from = ends[g++])
        if (ends[g] - from > 1)
          std::sort(grouped.begin() + static_cast<std::ptrdiff_t>(from),
                    grouped.begin() + static_cast<std::ptrdiff_t>(ends[g]), before);
      sorted.swap(grouped);
    } else {
      std::sort(sorted.begin(), sorted.end(), before);
    }
    // The steps in that order, and where each key's begin: neighbours of equal words hold the
    // same key when the words hold all of it.
    std::vector<Shared::Change> steps(sorted.size());
    std::vector<std::string_view> keys;
    std::vector<std::size_t> starts;  // key k's steps: steps[starts[k], starts[k + 1])
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      steps[i] = q.steps[sorted[i].step];
      bool same = i > 0;
      for (std::size_t w = 0; w < kWords && same; ++w)
        same = sorted[i].head[w] == sorted[i - 1].head[w];
      if (same && length > kWords * 8) same = keyOf(sorted[i].step) == keyOf(sorted[i - 1].step);
      if (!same) {
        keys.push_back(keyOf(sorted[i].step));
        starts.push_back(i);
      }
    }
    starts.push_back(steps.size());
    sorted = {};
    // The followers of every key a record leaves, asked at once before the walks: the source
    // answers them in the order its map keeps them, rather than one by one in key order.
    constexpr std::uint32_t kNotAsked = 0xFFFFFFFF;
    std::vector<std::uint32_t> asked;  // key k's follower is ahead[asked[k]]
    std::vector<std::optional<std::uint32_t>> ahead;
    if (writer->followers_) {
      std::vector<std::string_view> wanted;
      asked.assign(keys.size(), kNotAsked);
      for (std::size_t k = 0; k < keys.size(); ++k)
        for (std::size_t i = starts[k]; i < starts[k + 1]; ++i)
          if (steps[i].leaving && steps[i].follower == kFollowerWhenIn) {
            asked[k] = static_cast<std::uint32_t>(wanted.size());
            wanted.push_back(keys[k]);
            break;
          }
      if (wanted.empty() || !writer->followers_(q.tag, wanted, true, &ahead) ||
          ahead.size() != wanted.size())
        asked.clear();
    }
    const auto followerOf = [&](std::size_t k) -> std::optional<std::uint32_t> {
      if (!asked.empty() && asked[k] != kNotAsked) return ahead[asked[k]];
      std::vector<std::optional<std::uint32_t>> one;
      if (!writer->followers_(q.tag, std::span(&keys[k], 1), false, &one) || one.size() != 1)
        return std::nullopt;
      return one[0];
    };
    bool unknown = false;  // a follower could not be told: the tag cannot be trusted
    const auto decide = [&](std::size_t k, std::uint32_t holder) {
      for (std::size_t i = starts[k]; i < starts[k + 1]; ++i) {
        const Shared::Change& c = steps[i];
        if (c.leaving) {
          if (holder != c.recno) continue;
          if (c.follower != kFollowerWhenIn) {
            holder = c.follower;
          } else if (std::optional<std::uint32_t> f = followerOf(k)) {
            holder = *f;
          } else {
            unknown = true;
          }
        } else if (holder == 0 || c.recno < holder) {
          holder = c.recno;
        }
      }
      return holder;
    };
    Status failed = Status::kOk;
    for (std::size_t k = 0; k < keys.size() && failed == Status::kOk;) {
      std::size_t next = k;
      failed = TreeUpdate(writer, q.tag, q.type).holderRun(keys, k, &next, decide);
      k = next > k ? next : k + 1;
    }
    if (unknown && failed == Status::kOk) failed = Status::kCorrupt;
    if (failed != Status::kOk) {
      writer->markDamaged(q.tag);
      if (result == Status::kOk) result = failed;
    }
  }
  sh.inserting = false;
  return result;
}

Status CdxFile::insertQueued(std::uint32_t header) {
  Shared& sh = *shared_;
  if (sh.inserting || sh.queued.empty()) return Status::kOk;
  CdxFile* writer = sh.deferrer;
  std::vector<Shared::Queued> going = cdx_file::takeQueues(sh.queued, header);
  for (const Shared::Queued& q : going) sh.putIn[q.tag.header] += q.recnos.size() + q.spilled;
  if (sh.queued.empty()) sh.deferrer = nullptr;
  sh.inserting = true;
  Status result = Status::kOk;
  // Held while the runs are read; the file goes when no queue has runs left in it.
  const std::shared_ptr<RunFile> runFile = sh.spill;
  if (sh.queued.empty()) sh.spill.reset();
  // When they reach a good part of its leaves, a tag is written anew with its entries (the tags
  // side by side); otherwise the entries that fall into one leaf go in with one walk and one
  // write.
  std::vector<TagEntries> tags(going.size());
  for (std::size_t t = 0; t < going.size(); ++t) {
    Shared::Queued& q = going[t];
    const std::size_t length = q.tag.keyLength;
    tags[t].tag = &q.tag;
    tags[t].type = q.type;
    tags[t].keys = std::move(q.keys);  // let go as soon as the tag is written anew
    const std::string_view keys = tags[t].keys;
    tags[t].entries.resize(q.recnos.size());
    for (std::size_t i = 0; i < q.recnos.size(); ++i)
      tags[t].entries[i] = {keys.substr(i * length, length), q.recnos[i]};
    std::vector<std::uint32_t>().swap(q.recnos);
    tags[t].runFile = runFile.get();
    tags[t].runs = std::move(q.runs);
  }
  mergeTags(writer, tags);
  for (std::size_t t = 0; t < going.size(); ++t) {
    const Shared::Queued& q = going[t];
    const std::vector<TreeUpdate::Entry>& entries = tags[t].entries;
    Status failed = tags[t].status;
    // Spilled entries go in only with the tag written anew.
    if (failed == Status::kOk && !tags[t].merged && !tags[t].runs.empty())
      failed = Status::kIoError;
    for (std::size_t i = 0; !tags[t].merged && i < entries.size() && failed == Status::kOk;) {
      std::size_t next = i;
      Status st = TreeUpdate(writer, q.tag, q.type).insertRun(entries, i, &next);
      if (st == Status::kNotFound) {
        st = cdx_file::enterFirst(writer, q.tag, q.type, entries[i].key, entries[i].recno);
        next = i + 1;
      }
      if (st != Status::kOk && st != Status::kInvalid) failed = st;
      i = next > i ? next : i + 1;  // a run takes its first entry at least
    }
    if (failed != Status::kOk) {
      writer->markDamaged(q.tag);
      if (result == Status::kOk) result = failed;
    }
  }
  sh.inserting = false;
  return result;
}

void CdxFile::applyChange(std::unordered_map<std::uint32_t, std::string> pages, std::uint64_t size,
                          std::span<const std::uint32_t> offsets, MappedBytes* images) {
  Shared& sh = *shared_;
  for (auto& [offset, bytes] : pages) {
    auto data = makePage(bytes.data());
    sh.cache.put(offset, data);
    sh.dirty[offset] = data;
  }
  constexpr std::size_t kGiveBackPages = 2048;  // a megabyte: few calls, little held
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    auto data = makePage(reinterpret_cast<const char*>(images->data()) + i * kPageSize);
    sh.dirty[offsets[i]] = data;
    sh.cache.put(offsets[i], std::move(data));
    if ((i + 1) % kGiveBackPages == 0) images->giveBack((i + 1) * kPageSize);
  }
  if (images) *images = {};
  sh.size = size;
  ++sh.changes;
  if (sh.inMemory || sh.dirty.size() > cdx_file::kDirtyLimit) writeOut();
}

// Writes every changed page, the first header (with the raised update counter) last.
Status CdxFile::writeOut() {
  Shared& sh = *shared_;
  Status queued = insertDeferred();
  if (sh.dirty.empty()) return queued;
  if (!writable_) return Status::kInvalid;
  sh.unsynced = true;
  Status st = Status::kOk;
  auto first = page(0, &st);
  if (!first) return st;
  std::string header(first->data(), kPageSize);
  auto* h = reinterpret_cast<unsigned char*>(header.data());
  std::uint32_t version = get32(h + kVersionOffset) + 1;
  put32(h + kVersionOffset, version);
  auto data = makePage(header.data());
  sh.cache.put(0, data);
  sh.dirty[0] = data;
  // The changed pages in file order, page 0 first: the map is walked once.
  std::vector<std::pair<std::uint32_t, const PageBytes*>> pages;
  pages.reserve(sh.dirty.size());
  for (const auto& [offset, bytes] : sh.dirty) pages.emplace_back(offset, bytes.get());
  std::sort(pages.begin(), pages.end());
  if (updateLocked_) {
    // Before any page goes out: a reader that finds the new counter finds what changed.
    if (KeyJournal* journal = pagesWritten()) {
      std::vector<std::uint32_t> offsets;
      offsets.reserve(pages.size());
      for (const auto& [offset, bytes] : pages) offsets.push_back(offset);
      journal->recordAll(version - 1, version, offsets.data(), offsets.size());
    }
  }
  auto write = [&](std::uint32_t offset, const PageBytes& bytes) {
    // The change marks belong to their writers, never to a cached copy of the first page.
    constexpr std::size_t kMarksEnd = kChangeMarksOffset + kChangeSlots;
    if (!sh.inMemory && offset == 0)
      return cdx_file::writeAll(fd_.get(), bytes.data(), kChangeMarksOffset, 0) &&
             cdx_file::writeAll(fd_.get(), bytes.data() + kMarksEnd, kPageSize - kMarksEnd,
                                kMarksEnd);
    if (!sh.inMemory) return cdx_file::writeAll(fd_.get(), bytes.data(), kPageSize, offset);
    if (sh.memory.size() < offset + kPageSize) sh.memory.resize(offset + kPageSize, '\0');
    sh.memory.replace(offset, kPageSize, bytes.data(), kPageSize);
    return true;
  };
  // Page 0 goes last: once the counter moves, the rest is there.
  if (!sh.inMemory) {
    for (std::size_t from = 1; from < pages.size();) {
      std::size_t to = from + 1;
      while (to < pages.size() &&
             pages[to].first - pages[to - 1].first <= (cdx_file::kFillPages + 1) * kPageSize &&
             pages[to].first - pages[from].first < cdx_file::kMaxRunPages * kPageSize)
        ++to;
      if (!writeSpan(pages.data() + from, to - from)) return Status::kIoError;
      from = to;
    }
    cdx_file::emptyOut(sh.dirty);  // all written but page 0
    sh.dirty[0] = data;
  }
  for (auto it = sh.dirty.begin(); it != sh.dirty.end();) {
    if (it->first != 0 && !write(it->first, *it->second)) return Status::kIoError;
    it = it->first == 0 ? std::next(it) : sh.dirty.erase(it);
  }
  if (!write(0, *data)) return Status::kIoError;
  cdx_file::emptyOut(sh.dirty);
  sh.version = version;
  return queued;
}

// Writes changed pages close together with one call: the unchanged pages between them go out
// again with the bytes the file holds (from the cache, else read back first). In a long run of
// changes spread over large tags a write call costs far more than a few pages copied twice.
// Only under the update lock or an exclusive open, like every write: no other writer can change
// the pages in between, and a cached page that is not dirty holds the file's bytes.
bool CdxFile::writeSpan(const std::pair<std::uint32_t, const PageBytes*>* pages,
                        std::size_t count) {
  Shared& sh = *shared_;
  const std::uint32_t start = pages[0].first;
  const std::size_t span = (pages[count - 1].first - start) / kPageSize + 1;
  std::vector<iovec> run;
  run.reserve(span);
  std::vector<std::size_t> missing;  // pages of the span to take from `back`
  for (std::size_t i = 0, next = 0; i < span; ++i) {
    const std::uint32_t offset = start + static_cast<std::uint32_t>(i * kPageSize);
    const PageBytes* bytes = nullptr;
    if (next < count && pages[next].first == offset) {
      bytes = pages[next++].second;
    } else if (const auto* cached = sh.cache.find(offset)) {
      bytes = cached->get();
    } else {
      missing.push_back(i);
    }
    run.push_back({const_cast<char*>(bytes ? bytes->data() : nullptr), kPageSize});
  }
  std::string back;
  if (!missing.empty()) {
    const std::size_t first = missing.front(), last = missing.back() + 1;
    const std::size_t want = (last - first) * kPageSize;
    back.resize(want);
    std::size_t done = 0;
    while (done < want) {
      ssize_t n = ::pread(fd_.get(), back.data() + done, want - done,
                          static_cast<off_t>(start + first * kPageSize + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (done < want) {
      // The file ends early or cannot be read: the changed pages alone, run by run.
      for (std::size_t i = 0; i < count;) {
        std::size_t j = i + 1;
        while (j < count && pages[j].first == pages[j - 1].first + kPageSize) ++j;
        std::vector<iovec> own;
        for (std::size_t k = i; k < j; ++k)
          own.push_back({const_cast<char*>(pages[k].second->data()), kPageSize});
        if (!cdx_file::writeVector(fd_.get(), std::move(own), pages[i].first)) return false;
        i = j;
      }
      return true;
    }
    for (std::size_t i : missing) run[i].iov_base = back.data() + (i - first) * kPageSize;
  }
  return cdx_file::writeVector(fd_.get(), std::move(run), start);
}

Status CdxFile::revalidate() {
  Shared& sh = *shared_;
  if (sh.inMemory || !sh.dirty.empty()) return Status::kOk;
  // Every writer of ours raises the counter with each change, the file's growth included, and
  // the shared mapping shows the file's own page: an unchanged counter needs no system call.
  if (unchanged()) return Status::kOk;
  unsigned char header[kVersionOffset + 4];
  struct stat st;
  if (::fstat(fd_.get(), &st) != 0) return Status::kIoError;
  std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  std::uint32_t version = 0;
  if (size >= sizeof header) {
    std::size_t done = 0;
    while (done < sizeof header) {
      ssize_t n = ::pread(fd_.get(), header + done, sizeof header - done, static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return Status::kIoError;
      done += static_cast<std::size_t>(n);
    }
    version = get32(header + kVersionOffset);
  }
  if (version == sh.version && size == sh.size) return Status::kOk;
  // Under a lock no writer is half way: when this machine's writers journalled every write since
  // our counter, only the pages they wrote are dropped, and the rest of the cache stays warm.
  std::vector<std::uint32_t> written;
  KeyJournal* journal =
      version != sh.version && (readLocked_ || updateLocked_) ? pagesWritten() : nullptr;
  if (journal && journal->changedSince(sh.version, version, &written)) {
    for (std::uint32_t offset : written) sh.cache.erase(offset);
  } else {
    sh.cache.clear();
    sh.decoded.clear();
  }
  sh.forgetBlocks();
  sh.version = version;
  sh.size = size;
  ++sh.changes;
  ++sh.foreign;
  return Status::kOk;
}

bool CdxFile::tryLock(short type) {
  if (shared_->inMemory) return true;
  struct flock fl = cdx_file::oneByte(type, kUpdateLockOffset);
  return ::fcntl(fd_.get(), F_OFD_SETLK, &fl) == 0;
}

bool CdxFile::setLock(short type) {
  if (shared_->inMemory) return true;
  if (type == F_UNLCK) return tryLock(F_UNLCK);
  if (tryLock(type)) return true;
  // Taken: waiting is announced, so that a batch holding it lets go at its next write.
  const bool announced = announceWaiting(true);
  struct flock fl = cdx_file::oneByte(type, kUpdateLockOffset);
  bool locked = false;
  for (;;) {
    if (::fcntl(fd_.get(), F_OFD_SETLKW, &fl) == 0) {
      locked = true;
      break;
    }
    if (errno != EINTR) break;
  }
  if (announced) announceWaiting(false);
  return locked;
}

bool CdxFile::announceWaiting(bool on) {
  struct flock fl = cdx_file::oneByte(on ? F_RDLCK : F_UNLCK, kWaiterLockOffset);
  return ::fcntl(fd_.get(), F_OFD_SETLK, &fl) == 0;
}

bool CdxFile::othersWaiting() const {
  if (shared_->inMemory) return false;
  struct flock fl = cdx_file::oneByte(F_WRLCK, kWaiterLockOffset);
  return ::fcntl(fd_.get(), F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

Status CdxFile::lockForUpdate() {
  if (!writable_ || updateLocked_ || readLocked_) return Status::kInvalid;
  // Another object of ours holds it for a batch, between two of its writes (one thread): this
  // write goes under that hold, as waiting would wait for ourselves.
  nested_ = shared_->updater != nullptr;
  // A batch that let go for those who wait lets them go first: coming back at once, it would
  // mostly win the lock again before they wake.
  if (!nested_ && std::exchange(yield_, false) && othersWaiting()) ::usleep(2000);
  if (!nested_ && !setLock(F_WRLCK)) return Status::kIoError;
  updateLocked_ = true;
  lockedAt_ = std::chrono::steady_clock::now();
  if (!nested_) shared_->updater = this;
  Status st = revalidate();
  // Readers read pages without the lock only while no writer is marked (quiet()): a holder that
  // did not mark its change is marked for as long as it holds the lock.
  if (st == Status::kOk && !marked_ && !shared_->inMemory) {
    st = markChanging();
    lockMarked_ = st == Status::kOk;
  }
  if (st != Status::kOk) release();
  return st;
}

void CdxFile::release() {
  if (!nested_) {
    setLock(F_UNLCK);
    shared_->updater = nullptr;
  }
  updateLocked_ = nested_ = false;
}

Status CdxFile::unlockUpdate() {
  if (!updateLocked_) return Status::kInvalid;
  Status st = writeOut();
  // The mark goes once the pages and the raised counter are written; a failed write keeps it.
  if (lockMarked_ && st == Status::kOk) st = clearChanging();
  lockMarked_ = false;
  release();
  return st;
}

Status CdxFile::lockForRead() {
  if (updateLocked_ || readLocked_) return Status::kInvalid;
  if (!shared_->updater && !setLock(F_RDLCK)) return Status::kIoError;
  readLocked_ = true;
  return revalidate();
}

void CdxFile::unlockRead() {
  if (!readLocked_) return;
  setLock(F_UNLCK);
  readLocked_ = false;
}

Status CdxFile::refresh() {
  if (updateLocked_ || readLocked_ || unchanged()) return revalidate();
  Status st = lockForRead();
  unlockRead();
  return st;
}

Status CdxFile::preloadTag(const TagInfo& tag, KeyType type) {
  Shared& sh = *shared_;
  if (sh.inMemory) return Status::kOk;
  const bool own = !updateLocked_ && !readLocked_ && !sh.updater;
  Status st = own ? lockForRead() : revalidate();
  std::vector<std::uint32_t> leaves;
  if (st == Status::kOk) st = TreeUpdate(this, tag, type).leafOffsets(&leaves);
  if (st == Status::kOk && leaves.size() <= cdx_file::kCacheLimit / 4) {
    if (sh.cache.size() + leaves.size() >= cdx_file::kCacheLimit) dropCache();
    std::sort(leaves.begin(), leaves.end());
    constexpr std::size_t kMostPages = 256;
    std::vector<char> block;
    for (std::size_t from = 0; from < leaves.size() && st == Status::kOk;) {
      if (sh.cache.find(leaves[from])) {
        ++from;
        continue;
      }
      // A run of neighbours none of which is cached: pages allocated but not yet written are.
      std::size_t to = from + 1;
      while (to < leaves.size() && to - from < kMostPages &&
             leaves[to] == leaves[from] + (to - from) * kPageSize && !sh.cache.find(leaves[to]))
        ++to;
      block.resize((to - from) * kPageSize);
      if (!preadAll(fd_.get(), block.data(), block.size(), leaves[from])) {
        st = Status::kIoError;
        break;
      }
      for (std::size_t k = from; k < to; ++k)
        sh.cache.put(leaves[k], makePage(block.data() + (k - from) * kPageSize));
      from = to;
    }
  }
  if (own) unlockRead();
  return st;
}

KeyJournal* CdxFile::pagesWritten() {
  Shared& sh = *shared_;
  if (!sh.pagesOpened && !sh.inMemory) {
    sh.pagesOpened = true;
    sh.pages = KeyJournal::open(fd_.get(), "pages");
  }
  return sh.pages.get();
}

bool CdxFile::unchanged() const {
  const Shared& sh = *shared_;
  if (sh.inMemory || !sh.dirty.empty()) return true;
  if (!sh.mapped) return false;
  unsigned char counter[4];
  std::memcpy(counter, static_cast<const unsigned char*>(sh.mapped) + kVersionOffset, 4);
  return get32(counter) == sh.version;
}

Status CdxFile::beginStep() {
  if (shared_->inMemory || updateLocked_ || readLocked_) return Status::kOk;
  if (unchanged()) {
    stepping_ = true;
    return Status::kOk;
  }
  Status st = lockForRead();
  if (st != Status::kOk) {
    unlockRead();
    return st;
  }
  stepping_ = stepLocked_ = true;
  return Status::kOk;
}

void CdxFile::endStep() {
  stepping_ = false;
  if (stepLocked_) unlockRead();
  stepLocked_ = false;
}

bool CdxFile::lockSlot(short type, std::size_t slot, bool test) {
  struct flock fl = cdx_file::oneByte(type, kChangeSlotLockBase + static_cast<std::int64_t>(slot));
  if (test) return ::fcntl(fd_.get(), F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
  return ::fcntl(fd_.get(), F_OFD_SETLK, &fl) == 0;
}

Status CdxFile::checkMarks(const unsigned char* header) {
  for (std::size_t i = 0; i < kChangeSlots; ++i)
    if (header[kChangeMarksOffset + i] != 0 && (shared_->inMemory || !lockSlot(F_WRLCK, i, true)))
      return Status::kCorrupt;
  return Status::kOk;
}

// Under the update lock, so that an open judging the marks never sees a slot held only while a
// claimer looks at it. A slot whose byte is set is a dead writer's: it stays for the next open.
Status CdxFile::claimSlot() {
  if (slot_ >= 0) return Status::kOk;
  bool own = !updateLocked_ && !readLocked_ && !shared_->updater;
  if (own && !setLock(F_WRLCK)) return Status::kIoError;
  for (std::size_t i = 0; i < kChangeSlots && slot_ < 0; ++i) {
    if (!lockSlot(F_WRLCK, i)) continue;
    unsigned char mark = 1;
    if (::pread(fd_.get(), &mark, 1, static_cast<off_t>(kChangeMarksOffset + i)) == 1 && mark == 0)
      slot_ = static_cast<int>(i);
    else
      lockSlot(F_UNLCK, i);
  }
  if (own) setLock(F_UNLCK);
  return slot_ >= 0 ? Status::kOk : Status::kIoError;
}

Status CdxFile::writeMark(unsigned char value) {
  auto at = static_cast<std::uint64_t>(kChangeMarksOffset) + static_cast<std::uint64_t>(slot_);
  shared_->unsynced = true;
  if (!cdx_file::writeAll(fd_.get(), reinterpret_cast<const char*>(&value), 1, at))
    return Status::kIoError;
  marked_ = value != 0;
  return Status::kOk;
}

// A power cut may keep any of the writes since the last sync and lose the others, in any order:
// the mark is on the disk before any page or record of the change can be, and it goes only once
// both are there, so a cut leaves either a consistent pair or a mark that the next open finds.
Status CdxFile::markChanging() {
  if (shared_->inMemory || marked_) return Status::kOk;
  if (!writable_) return Status::kInvalid;
  Status st = claimSlot();
  if (st == Status::kOk) st = writeMark(1);
  return st == Status::kOk ? sync() : st;
}

Status CdxFile::clearChanging() {
  if (!marked_ || markKept_) return Status::kOk;
  Status st = writeOut();
  if (st == Status::kOk) st = sync();
  if (st == Status::kOk) st = writeMark(0);
  return st == Status::kOk ? sync() : st;
}

Status CdxFile::sync() {
  // Nothing written since the last sync: the disk already holds it all, so no wait.
  if (shared_->inMemory || !writable_ || !shared_->unsynced) return Status::kOk;
  if (::fdatasync(fd_.get()) != 0) return Status::kIoError;
  shared_->unsynced = false;
  return Status::kOk;
}

Status CdxFile::flush() {
  Status st = writeOut();
  return st == Status::kOk ? sync() : st;
}

}  // namespace table::cdx
