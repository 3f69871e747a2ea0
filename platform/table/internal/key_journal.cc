#include "internal/key_journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/os/unique_fd.h"

namespace table::cdx {

namespace {

constexpr std::uint32_t kMagic = 0x4b4a524e;  // "KJRN"
constexpr std::uint32_t kCapacity = 8192;     // entries; a reader further behind does a full pass

// The file's birth time where the file system keeps it: an inode number can be given again to a
// later file, a birth time rarely the same.
std::uint64_t bornOf(int fd) {
  struct statx sx;
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) != 0 || !(sx.stx_mask & STATX_BTIME))
    return 0;
  return static_cast<std::uint64_t>(sx.stx_btime.tv_sec) * 1000000000u + sx.stx_btime.tv_nsec;
}

}  // namespace

struct KeyJournal::Layout {
  std::uint32_t magic;
  std::uint32_t capacity;
  std::uint64_t dev, ino, born;  // the bag file the entries belong to
  std::uint32_t base;            // the journal covers counters after base ...
  std::uint32_t counter;         // ... up to this one
  std::uint64_t first;           // the oldest entry kept, as a running index
  std::uint64_t next;            // the running index of the next entry
  struct Entry {
    std::uint32_t counter;  // the file's counter after the write
    std::uint32_t recno;
  } entries[kCapacity];
};

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The journal's shared memory, held with a shared lock as long as this holder maps it: the last
// holder to let go removes it, so memory is not kept for every index file ever opened. The name is
// checked to name the locked object still, as the last holder may have removed it just before.
os::UniqueFd openShared(const char* name) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    os::UniqueFd fd(::shm_open(name, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.valid()) return {};
    int locked;
    while ((locked = ::flock(fd.get(), LOCK_SH)) != 0 && errno == EINTR) {
    }
    if (locked != 0) return {};
    os::UniqueFd named(::shm_open(name, O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600));
    struct stat held, now;
    if (named.valid() && ::fstat(fd.get(), &held) == 0 && ::fstat(named.get(), &now) == 0 &&
        sameFile(held, now))
      return fd;
  }
  return {};
}

}  // namespace

std::size_t KeyJournal::removeUnheld() {
  // shm_open's names are the files of this folder on Linux.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir("/dev/shm"), ::closedir);
  if (!dir) return 0;
  const std::string owner = "-" + std::to_string(::getuid()) + "-";
  const std::string kinds[] = {"velmar-keys" + owner, "velmar-pages" + owner};
  std::size_t removed = 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string_view file = entry->d_name;
    if (std::ranges::none_of(kinds, [&](const std::string& k) { return file.starts_with(k); }))
      continue;
    const std::string name = "/" + std::string(file);
    os::UniqueFd fd(::shm_open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600));
    struct stat held, now;
    if (!fd.valid() || ::fstat(fd.get(), &held) != 0 || held.st_uid != ::getuid()) continue;
    // As the last holder does: with nobody else's lock on it, only a holder of this very lock
    // could remove the name, so the name still names it while the lock is held.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
    os::UniqueFd named(::shm_open(name.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (named.valid() && ::fstat(named.get(), &now) == 0 && sameFile(held, now) &&
        ::shm_unlink(name.c_str()) == 0)
      ++removed;
  }
  return removed;
}

std::unique_ptr<KeyJournal> KeyJournal::open(int bagFd, const char* kind) {
  struct stat st;
  if (bagFd < 0 || ::fstat(bagFd, &st) != 0) return nullptr;
  static std::once_flag swept;
  std::call_once(swept, [] { removeUnheld(); });
  char name[96];
  std::snprintf(name, sizeof name, "/velmar-%s-%u-%llx-%llx", kind,
                static_cast<unsigned>(::getuid()), static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  os::UniqueFd fd = openShared(name);
  struct stat own;
  if (!fd.valid() || ::fstat(fd.get(), &own) != 0 || own.st_uid != ::getuid()) return nullptr;
  if (static_cast<std::size_t>(own.st_size) < sizeof(Layout) &&
      ::ftruncate(fd.get(), sizeof(Layout)) != 0)
    return nullptr;
  void* m = ::mmap(nullptr, sizeof(Layout), PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0);
  if (m == MAP_FAILED) return nullptr;
  auto* layout = static_cast<Layout*>(m);
  return std::unique_ptr<KeyJournal>(
      new KeyJournal(layout, std::move(fd), name, st.st_dev, st.st_ino, bornOf(bagFd)));
}

KeyJournal::KeyJournal(Layout* layout, os::UniqueFd fd, std::string name, std::uint64_t dev,
                       std::uint64_t ino, std::uint64_t born)
    : layout_(layout),
      fd_(std::move(fd)),
      name_(std::move(name)),
      opener_(::getpid()),
      dev_(dev),
      ino_(ino),
      born_(born) {}

bool KeyJournal::mine() const {
  const Layout& j = *layout_;
  return j.magic == kMagic && j.capacity == kCapacity && j.dev == dev_ && j.ino == ino_ &&
         j.born == born_ && j.first <= j.next && j.next - j.first <= kCapacity;
}

KeyJournal::~KeyJournal() {
  ::munmap(layout_, sizeof(Layout));
  // No other holder: nobody can have it open between the lock and the removal. A forked child
  // shares the opener's lock and leaves the removal to it.
  if (::getpid() == opener_ && ::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0)
    ::shm_unlink(name_.c_str());
}

void KeyJournal::recordAll(std::uint32_t before, std::uint32_t after, const std::uint32_t* values,
                           std::size_t count) {
  Layout& j = *layout_;
  // A fresh journal, another file's, or one that missed a write starts over from here. A batch's
  // hold makes one write of many records: each adds to the entries of the counter it will give.
  if (!mine() || (j.counter != before && j.counter != after)) {
    j.magic = 0;  // not valid until complete
    j.capacity = kCapacity;
    j.dev = dev_;
    j.ino = ino_;
    j.born = born_;
    j.first = j.next = 0;
    j.base = before;
    j.magic = kMagic;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (j.next - j.first == kCapacity) {
      j.base = j.entries[j.first % kCapacity].counter;
      ++j.first;
    }
    j.entries[j.next % kCapacity] = {after, values[i]};
    __atomic_store_n(&j.next, j.next + 1, __ATOMIC_RELEASE);  // the entry first (peekSince)
  }
  j.counter = after;
}

bool KeyJournal::changedSince(std::uint32_t since, std::uint32_t now,
                              std::vector<std::uint32_t>* records) const {
  std::vector<Change> changes;
  if (!changesSince(since, now, &changes)) return false;
  for (const Change& c : changes) records->push_back(c.recno);
  return true;
}

bool KeyJournal::changesSince(std::uint32_t since, std::uint32_t now,
                              std::vector<Change>* changes) const {
  const Layout& j = *layout_;
  if (!mine() || j.counter != now) return false;
  // Counters only grow between resets; `since` must lie within the range covered.
  if (static_cast<std::uint32_t>(since - j.base) > static_cast<std::uint32_t>(now - j.base))
    return false;
  for (std::uint64_t i = j.next; i-- > j.first;) {
    const auto& e = j.entries[i % kCapacity];
    if (static_cast<std::uint32_t>(e.counter - j.base) <=
        static_cast<std::uint32_t>(since - j.base))
      break;
    changes->push_back({e.counter, e.recno});
  }
  return true;
}

void KeyJournal::peekSince(std::uint32_t since, std::vector<Change>* changes) const {
  const Layout& j = *layout_;
  // Each field is read once, whole: a writer may be changing any of them.
  if (__atomic_load_n(&j.magic, __ATOMIC_ACQUIRE) != kMagic ||
      __atomic_load_n(&j.ino, __ATOMIC_RELAXED) != ino_ ||
      __atomic_load_n(&j.dev, __ATOMIC_RELAXED) != dev_ ||
      __atomic_load_n(&j.born, __ATOMIC_RELAXED) != born_)
    return;
  const std::uint64_t next = __atomic_load_n(&j.next, __ATOMIC_ACQUIRE);
  for (std::uint64_t n = 0; n < kCapacity && n < next; ++n) {
    const auto& e = j.entries[(next - 1 - n) % kCapacity];
    const std::uint32_t counter = __atomic_load_n(&e.counter, __ATOMIC_RELAXED);
    if (static_cast<std::int32_t>(counter - since) <= 0) break;
    changes->push_back({counter, __atomic_load_n(&e.recno, __ATOMIC_RELAXED)});
  }
}

}  // namespace table::cdx
