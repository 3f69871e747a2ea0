/*
 * Creates the file that a new CDX is written into and clears away ones left behind. Creator and
 * sweeper both lock an open descriptor first and then check that the name still leads to it, so
 * only one of them goes on with a given file.
 */
#include "internal/cdx_temp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>

#include "internal/cdx_format.h"
#include "platform/os/paths.h"

namespace table::cdx {
namespace {

constexpr int kTempSuffixLength = 6;  // mkstemp's letters
constexpr int kAttempts = 8;

bool lockTemporary(int fd) {
  // Zeroed because open-file-description locks require l_pid to be 0.
  struct flock fl = {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kTempLockOffset;
  fl.l_len = 1;
  // Does not wait: a lock held through another open fails at once, even within this process.
  while (::fcntl(fd, F_OFD_SETLK, &fl) != 0)
    if (errno != EINTR) return false;
  return true;
}

// Whether `name` is still the file open as `fd`.
bool stillNamed(int fd, const std::string& name) {
  struct stat open {
  }, named{};
  // The open descriptor keeps the inode from being reused, so equal device and inode numbers mean
  // the same file.
  return ::fstat(fd, &open) == 0 && ::lstat(name.c_str(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool isTemporaryOf(std::string_view name, std::string_view bag) {
  // The length test comes first and keeps name[bag.size()] in range: for "a.cdx" (5) the name must
  // have 12 characters, with the dot at index 5.
  if (name.size() != bag.size() + 1 + kTempSuffixLength || name[bag.size()] != '.' ||
      !os::sameName(name.substr(0, bag.size()), bag))
    return false;
  for (char c : name.substr(bag.size() + 1))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

}  // namespace

os::UniqueFd createHeldTemporary(const std::string& path, std::string* temp) {
  // mkostemp overwrites the X's, so each attempt builds the template again.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    *temp = path + ".XXXXXX";
    os::UniqueFd fd(::mkostemp(temp->data(), O_CLOEXEC));
    if (!fd.valid()) return fd;
    // Between creation and lock a sweeper may have taken the file; it then removes it.
    if (lockTemporary(fd.get()) && stillNamed(fd.get(), *temp)) return fd;
  }
  errno = EAGAIN;
  return os::UniqueFd();
}

int removeDeadTemporaries(const std::string& path) {
  std::filesystem::path bag(path);
  // A bare file name has an empty parent, which cannot be iterated.
  std::filesystem::path folder = bag.has_parent_path() ? bag.parent_path() : ".";
  const std::string bagName = bag.filename().string();
  std::error_code ec;
  int removed = 0;
  // A folder that cannot be opened gives an empty loop and a result of 0.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!isTemporaryOf(name, bagName)) continue;
    const std::string full = entry.path().string();
    // A write lock needs a descriptor open for writing.
    os::UniqueFd fd(::open(full.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (!lockTemporary(fd.get()) || !stillNamed(fd.get(), full)) continue;  // a live writer's
    // The lock is still held here; fd closes only at the end of the iteration.
    if (::unlink(full.c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace table::cdx
