#include "platform/os/sharing.h"

#include <sys/stat.h>

#include <map>
#include <mutex>

namespace os {
namespace {

struct Holder {
  dev_t dev;
  ino_t ino;
  Access access;
  Share share;
};

struct Registry {
  std::mutex mutex;
  std::map<std::uint64_t, Holder> holders;  // by token
  std::uint64_t nextToken = 1;
  InUseCheck check;
};

Registry& registry() {
  static Registry& r = *new Registry;  // never destroyed: files held by statics outlive it
  return r;
}

bool reads(Access a) {
  return a == Access::kRead || a == Access::kReadWrite;
}
bool writes(Access a) {
  return a == Access::kWrite || a == Access::kReadWrite;
}
bool sharesRead(Share s) {
  return s != Share::kDenyAll && s != Share::kDenyRead;
}
bool sharesWrite(Share s) {
  return s != Share::kDenyAll && s != Share::kDenyWrite;
}

// Windows rule: each side's access must be allowed by the other side's share mode; nobody here
// shares deletion.
bool conflicts(const Holder& h, Access access, Share share) {
  if (access == Access::kDelete) return true;
  return (reads(access) && !sharesRead(h.share)) || (writes(access) && !sharesWrite(h.share)) ||
         (reads(h.access) && !sharesRead(share)) || (writes(h.access) && !sharesWrite(share));
}

bool heldLocked(Registry& r, dev_t dev, ino_t ino, Access access, Share share) {
  for (const auto& [token, h] : r.holders)
    if (h.dev == dev && h.ino == ino && conflicts(h, access, share)) return true;
  return false;
}

bool holdsLocked(dev_t dev, ino_t ino, Access access, Share share) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return heldLocked(r, dev, ino, access, share);
}

// The table engine's check runs outside the lock: it may call back into the file services.
bool tableHolds(const std::string& nativePath, Access access, Share share) {
  InUseCheck check;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    check = r.check;
  }
  return check && check(nativePath, access, share);
}

}  // namespace

void setInUseCheck(InUseCheck check) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.check = std::move(check);
}

bool inUse(const std::string& nativePath, Access access, Share share) {
  struct stat st;
  if (::stat(nativePath.c_str(), &st) != 0) return false;
  return tableHolds(nativePath, access, share) || holdsLocked(st.st_dev, st.st_ino, access, share);
}

std::uint64_t acquireShare(const std::string& nativePath, dev_t dev, ino_t ino, Access access,
                           Share share) {
  if (tableHolds(nativePath, access, share)) return 0;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (heldLocked(r, dev, ino, access, share)) return 0;
  std::uint64_t token = r.nextToken++;
  r.holders[token] = {dev, ino, access, share};
  return token;
}

void releaseShare(std::uint64_t token) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.holders.erase(token);
}

}  // namespace os
