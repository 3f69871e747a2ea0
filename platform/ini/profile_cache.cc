#include "platform/ini/profile_cache.h"

#include "platform/ini/profile_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "platform/ini/profile_file.h"

namespace ini {
namespace {

// What tells one content of a file from another without reading it.
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const Identity& o) const {
    return device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
           changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
  }
};

Identity identityOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

std::int64_t nanoseconds(const timespec& t) {
  return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Whether a later write could still leave the file's times as they are now. File times come
// from the kernel's coarse clock (one tick: a few ms); a file system that keeps whole seconds
// shows no nanoseconds, and then the margin is two seconds.
bool recentlyChanged(const Identity& id) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  const std::int64_t last = std::max(nanoseconds(id.modified), nanoseconds(id.changed));
  const bool wholeSeconds = id.modified.tv_nsec == 0 && id.changed.tv_nsec == 0;
  const std::int64_t margin = wholeSeconds ? 2'000'000'000 : 50'000'000;
  return nanoseconds(now) - last < margin;
}

struct Entry {
  Identity identity;
  Snapshot snapshot;
};

// Only settings files pass through here: a few dozen at most.
constexpr std::size_t kMostFiles = 64;

std::mutex& cacheMutex() {
  static std::mutex mutex;
  return mutex;
}

std::unordered_map<std::string, Entry>& cache() {
  static std::unordered_map<std::string, Entry> entries;
  return entries;
}

// Reads the file and the identity of what was read (taken from the open file after reading, so
// a replacement during the read cannot pair new times with old bytes).
bool readWithIdentity(const std::string& path, std::string& bytes, Identity& identity) {
  struct stat st;
  if (readWholeFile(path, bytes, &st)) return false;
  identity = identityOf(st);
  return true;
}

}  // namespace

Snapshot cachedSnapshot(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    forgetCachedFile(path);
    return Snapshot(std::string_view());
  }
  {
    std::lock_guard lock(cacheMutex());
    auto at = cache().find(path);
    if (at != cache().end() && at->second.identity == identityOf(st)) return at->second.snapshot;
  }
  std::string bytes;
  Identity identity;
  if (!readWithIdentity(path, bytes, identity)) return Snapshot(std::string_view());
  Snapshot snapshot(fromFileBytes(std::move(bytes)));
  std::lock_guard lock(cacheMutex());
  if (recentlyChanged(identity)) {
    cache().erase(path);
  } else {
    if (cache().size() >= kMostFiles) cache().clear();
    cache().insert_or_assign(path, Entry{identity, snapshot});
  }
  return snapshot;
}

void forgetCachedFile(const std::string& path) {
  std::lock_guard lock(cacheMutex());
  cache().erase(path);
}

}  // namespace ini
