/*
 * Answers which folder a drive letter names, which letter a path belongs to, whether a drive can
 * be written and how much room is left. The drive map and the free-space override are process-wide
 * and unlocked; their guards put back the value they found, so nested guards must end in reverse
 * order. probeDrive, and freeSpace when it asks the filesystem, also leave their outcome as the
 * thread's last error.
 */
#include "platform/os/drives.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/os/errors.h"
#include "platform/os/open_fault.h"
#include "platform/os/paths.h"

namespace os {
namespace {

DriveMap& currentMap() {
  static DriveMap map;
  return map;
}

FreeSpaceGuard::Source gFreeSpace;

// Array position of a letter, or -1 for any other character; callers must test for that before
// indexing drives_.
int index(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}

std::string trimFolder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.empty() ? "/" : folder;
}

}  // namespace

DriveMap::DriveMap() {
  for (int i = 0; i < 26; ++i) set(static_cast<char>('A' + i), "/");
  set('A', "/media/a", true);
  set('B', "/media/b", true);
}

void DriveMap::set(char letter, std::string folder, bool removable) {
  int i = index(letter);
  if (i >= 0) drives_[i] = {trimFolder(std::move(folder)), removable};
}

std::string DriveMap::folder(char letter) const {
  int i = index(letter);
  return i < 0 ? std::string() : drives_[i].folder;
}

bool DriveMap::removable(char letter) const {
  int i = index(letter);
  return i >= 0 && drives_[i].removable;
}

char DriveMap::letterOf(std::string_view path) const {
  char best = 'C';
  // Starting at 1, the length of "/", keeps root mappings from ever beating the default C. Between
  // folders of equal length the earlier letter stays.
  std::size_t bestLength = 1;
  for (int i = 0; i < 26; ++i) {
    const std::string& f = drives_[i].folder;
    // The character after the prefix must be a separator or the end: "/media/a" holds "/media/a/x"
    // but not "/media/ab".
    bool holds = f == "/" || (path.substr(0, f.size()) == f &&
                              (path.size() == f.size() || path[f.size()] == '/'));
    if (holds && f.size() > bestLength) {
      best = static_cast<char>('A' + i);
      bestLength = f.size();
    }
  }
  return best;
}

const DriveMap& driveMap() {
  return currentMap();
}

void setDriveMap(DriveMap map) {
  currentMap() = std::move(map);
}

DriveMapGuard::DriveMapGuard(DriveMap map) : previous_(currentMap()) {
  currentMap() = std::move(map);
}
DriveMapGuard::~DriveMapGuard() {
  currentMap() = std::move(previous_);
}

int probeDrive(std::string_view drive) {
  bool removable = isRemovableDrive(drive);
  // A bare "X:" is looked up in the map directly and so means the drive's own folder; a non-letter
  // gives an empty folder, which fails below.
  std::string folder =
      drive.size() == 2 && drive[1] == ':' ? driveMap().folder(drive[0]) : resolvePath(drive);
  struct stat st;
  if (folder.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    // A removable drive without its folder has no medium.
    return recordErrno(removable ? ENOMEDIUM : ENOENT, joinNative(folder, "x"),
                       ErrorSubject::kFolder);
  }
  std::string probe = joinNative(folder, ".probe-XXXXXX");
  // mkostemp writes the chosen name into `probe`, so the unlink below removes exactly the file
  // made here.
  int fd = openFault() ? -1 : ::mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return recordErrno(errno, probe);
  ::close(fd);
  ::unlink(probe.c_str());
  return recordSuccess();
}

std::optional<std::uint64_t> freeSpace(std::string_view path) {
  std::string native = resolvePath(path);
  // The override's answer is returned as it is, with neither success nor failure recorded here.
  if (gFreeSpace) return gFreeSpace(native);
  struct statvfs vfs;
  if (::statvfs(native.empty() ? "." : native.c_str(), &vfs) != 0) {
    recordErrno(errno, native);
    return std::nullopt;
  }
  recordSuccess();
  // f_bavail counts units of f_frsize bytes: 1000 units of 4096 give 4096000. The cast makes the
  // product 64 bits wide.
  return static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

FreeSpaceGuard::FreeSpaceGuard(Source source) : previous_(std::move(gFreeSpace)) {
  gFreeSpace = std::move(source);
}
FreeSpaceGuard::~FreeSpaceGuard() {
  gFreeSpace = std::move(previous_);
}

}  // namespace os
