/*
 * Gives the work areas on one file a common record cache and answers the os layer when it asks
 * whether a path is in use. sharedFile() looks the cache up by file identity and layout; the
 * registry holds weak pointers only, so its users keep it alive. Within a SharedFile, records are
 * grouped into pages, and a page may sit only in the slot its number modulo the slot count picks.
 * A miss in find() is filled by storePage(), or by looseSlot(), a read into that memory and
 * keepLoose(). The registry's mutex guards the map alone; SharedFile's methods take no lock.
 */
#include "internal/file_registry.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "internal/locks.h"
#include "platform/os/paths.h"
#include "platform/os/sharing.h"

namespace table {
namespace {

// Small pages, so that a record read out of order (a seek, a grid row in index order) costs a
// read of a few kilobytes; scans read runs of pages at once (TableFile::readRecord).
constexpr std::size_t kPageBytes = 4 * 1024;
constexpr std::size_t kMaxPages = 4096;  // 16 MB per file at most

using Key = std::tuple<dev_t, ino_t, std::uint32_t, std::uint32_t>;

struct Registry {
  std::mutex mutex;
  std::map<Key, std::weak_ptr<SharedFile>> files;
};

Registry& registry() {
  static Registry& r = *new Registry;  // never destroyed: tables kept in statics outlive it
  return r;
}

// The sharing rule of the os layer, with the holder's access and share mode taken from its locks.
bool refuses(const Holders& h, os::Access access, os::Share share) {
  if (!h.any) return false;
  if (h.exclusive || access == os::Access::kDelete) return true;
  bool deniesRead = share == os::Share::kDenyAll || share == os::Share::kDenyRead;
  bool deniesWrite = share == os::Share::kDenyAll || share == os::Share::kDenyWrite;
  // A holder is taken to read, so denying reads conflicts with any holder; denying only writes
  // conflicts just with one that writes.
  return deniesRead || (deniesWrite && h.writer);
}

// Looking for '/' too keeps a dot in a directory name from passing as an extension: "a.b/notes"
// gives an empty string, "x/notes.fpt" the resolved "x/notes.dbf".
std::string tableOfMemo(const std::string& path) {
  auto dot = path.find_last_of("./");
  if (dot == std::string::npos || path[dot] != '.') return {};
  std::string ext = path.substr(dot);
  if (!os::sameName(ext, ".fpt") && !os::sameName(ext, ".dbt")) return {};
  return os::resolvePath(path.substr(0, dot) + ".dbf");
}

}  // namespace

// Records of 100 bytes go 40 to a page; one longer than kPageBytes gets a page to itself.
// recordLength must not be 0.
SharedFile::SharedFile(std::uint32_t, std::uint32_t recordLength)
    : recordLength_(recordLength),
      perPage_(static_cast<std::uint32_t>(std::max<std::size_t>(1, kPageBytes / recordLength))) {}

void SharedFile::validate(std::uint64_t size, std::int64_t mtimeNs) {
  if (size == size_ && mtimeNs == mtime_) return;
  // A noted write of our own lets one change of stamp pass without a drop, and is then used up.
  if (!ownWrites_) invalidate();
  ownWrites_ = false;
  size_ = size;
  mtime_ = mtimeNs;
}

// Drops every page without touching the slots: none of them carries the new generation, and their
// memory is reused. Fresh slots have generation 0, which never matches as the count starts at 1.
void SharedFile::invalidate() {
  ++generation_;
}

SharedFile::Slot* SharedFile::slotOf(std::uint32_t page) {
  return slots_.empty() ? nullptr : &slots_[page % slots_.size()];
}

// With 40 records to a page, record 85 is index 4 of page 2. recno must be at least 1.
const char* SharedFile::find(std::uint32_t recno) {
  std::uint32_t page = (recno - 1) / perPage_;
  std::uint32_t index = (recno - 1) % perPage_;
  const Slot* slot = slotOf(page);
  if (!slot || slot->generation != generation_ || slot->page != page) return nullptr;
  // A record is held either in the unbroken run at the page's start or by its loose bit; the test
  // against kMaxLoose keeps the shift below 64.
  if ((index + 1) * std::size_t{recordLength_} > slot->bytes &&
      (index >= kMaxLoose || !(slot->loose >> index & 1)))
    return nullptr;
  return slot->data.get() + std::size_t{index} * recordLength_;
}

SharedFile::Slot& SharedFile::slotFor(std::uint32_t page) {
  const std::size_t pageBytes = std::size_t{perPage_} * recordLength_;
  // About as many slots as the file has pages, at most kMaxPages: a small table keeps a small
  // table of slots, and one that has grown much since gets a larger one (the cache starts over).
  const std::size_t want = std::clamp<std::size_t>(size_ / pageBytes + 1, 16, kMaxPages);
  // Regrown only at less than half the wanted count, so steady appends do not keep emptying the
  // cache: 16 slots stay until 34 are wanted.
  if (slots_.size() < want / 2) {
    slots_.clear();
    slots_.resize(want);
  }
  Slot& slot = *slotOf(page);
  if (!slot.data) slot.data = std::make_unique<char[]>(pageBytes);
  return slot;
}

void SharedFile::storePage(std::uint32_t firstRecno, const char* data, std::uint32_t count) {
  std::uint32_t page = (firstRecno - 1) / perPage_;
  Slot& slot = slotFor(page);
  const std::size_t bytes = std::min<std::size_t>(std::size_t{count} * recordLength_,
                                                  std::size_t{perPage_} * recordLength_);
  std::memcpy(slot.data.get(), data, bytes);
  slot.page = page;
  slot.bytes = static_cast<std::uint32_t>(bytes);
  slot.loose = 0;
  slot.generation = generation_;
}

char* SharedFile::looseSlot(std::uint32_t recno) {
  std::uint32_t page = (recno - 1) / perPage_;
  std::uint32_t index = (recno - 1) % perPage_;
  Slot& slot = slotFor(page);
  // Emptied when it held something else, so that old bytes are not found under the new page
  // number. The bit is left to keepLoose(), so a record not yet held stays unseen if its read
  // fails.
  if (slot.page != page || slot.generation != generation_) {
    slot.page = page;
    slot.bytes = 0;
    slot.loose = 0;
    slot.generation = generation_;
  }
  return slot.data.get() + std::size_t{index} * recordLength_;
}

void SharedFile::keepLoose(std::uint32_t recno) {
  std::uint32_t page = (recno - 1) / perPage_;
  Slot* slot = slotOf(page);
  // Checked again because the slot may have been given to another page, or the cache dropped,
  // since looseSlot().
  if (slot && slot->page == page && slot->generation == generation_)
    slot->loose |= std::uint64_t{1} << ((recno - 1) % perPage_);
}

void SharedFile::update(std::uint32_t recno, const char* data) {
  // Counted even when the record is not cached, as copies kept elsewhere compare contentStamp().
  ++refreshes_;
  std::uint32_t page = (recno - 1) / perPage_;
  Slot* slot = slotOf(page);
  if (!slot || slot->generation != generation_ || slot->page != page) return;
  std::uint32_t index = (recno - 1) % perPage_;
  std::size_t at = std::size_t{index} * recordLength_;
  if (at + recordLength_ <= slot->bytes || (index < kMaxLoose && slot->loose >> index & 1)) {
    std::memcpy(slot->data.get() + at, data, recordLength_);
  } else if (at == slot->bytes) {  // the record just past a page's end: extends it
    // Only the very next record may extend the run; one further on would leave a gap that bytes
    // would claim as held.
    std::memcpy(slot->data.get() + at, data, recordLength_);
    slot->bytes += recordLength_;
  }
}

void SharedFile::updateRun(std::uint32_t first, std::uint32_t count, const char* data) {
  ++refreshes_;
  const std::uint32_t last = first + count - 1;
  for (std::uint32_t recno = first; count > 0 && recno <= last;) {
    const std::uint32_t page = (recno - 1) / perPage_;
    // The last record of this page or of the run: at 40 to a page, records 30 to 100 go as 30-40,
    // 41-80 and 81-100.
    const std::uint32_t upTo = std::min(last, (page + 1) * perPage_);
    const Slot* slot = slotOf(page);
    if (slot && slot->generation == generation_ && slot->page == page)
      for (std::uint32_t r = recno; r <= upTo; ++r)
        update(r, data + std::size_t{r - first} * recordLength_);
    recno = upTo + 1;
  }
}

std::shared_ptr<SharedFile> sharedFile(dev_t dev, ino_t ino, std::uint32_t headerLength,
                                       std::uint32_t recordLength) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  Key key{dev, ino, headerLength, recordLength};
  // The look-up leaves an empty entry for a new key; the sweep below removes it with the other
  // expired ones before the real one is stored.
  if (auto existing = r.files[key].lock()) return existing;
  for (auto it = r.files.begin(); it != r.files.end();)  // forget files nobody holds
    it = it->second.expired() ? r.files.erase(it) : std::next(it);
  auto file = std::make_shared<SharedFile>(headerLength, recordLength);
  r.files[key] = file;
  return file;
}

void installInUseCheck() {
  static std::once_flag once;
  std::call_once(once, [] {
    os::setInUseCheck([](const std::string& path, os::Access access, os::Share share) {
      if (refuses(probeHolders(path), access, share)) return true;
      // A memo not refused on its own account is judged by its table's holders.
      std::string table = tableOfMemo(path);
      return !table.empty() && refuses(probeHolders(table), access, share);
    });
  });
}

}  // namespace table
