/*
 * Takes, drops and probes byte-range locks on a table file. The Locks methods differ in lock type,
 * byte range and waiting, and all go through set(). Record locks and the file lock count from the
 * same base offset, so lockFile() conflicts with the record locks inside its span. probeHolders()
 * takes no lock and asks through a descriptor of its own.
 */
#include "internal/locks.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "internal/dbf_format.h"

namespace table {
namespace {

// Asks whether a write lock could be placed: that conflicts with shared and exclusive locks alike,
// so either kind shows, and the kernel overwrites l_type with the holder's type. A failed query
// counts as unlocked.
bool lockedBy(int fd, std::int64_t offset, short& type) {
  struct flock fl = {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = offset;
  fl.l_len = 1;
  if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  type = fl.l_type;
  return fl.l_type != F_UNLCK;
}

}  // namespace

bool Locks::set(short type, std::int64_t start, std::int64_t length, bool wait) {
  struct flock fl = {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = start;
  fl.l_len = length;
  for (;;) {
    if (::fcntl(fd_, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
    // A signal can interrupt the wait, so that case tries again; a conflict returns false.
    if (errno != EINTR) return false;
  }
}

bool Locks::lockOpen(bool exclusive) {
  return set(exclusive ? F_WRLCK : F_RDLCK, dbf::kOpenMarkerOffset, 1);
}

bool Locks::markWriter() {
  // Shared, so several writers can hold the mark at once.
  return set(F_RDLCK, dbf::kWriterMarkerOffset, 1);
}

bool Locks::lockRecord(std::uint32_t recno) {
  return set(F_WRLCK, dbf::kRecordLockBase + recno, 1);
}

void Locks::unlockRecord(std::uint32_t recno) {
  set(F_UNLCK, dbf::kRecordLockBase + recno, 1);
}

bool Locks::lockFile() {
  return set(F_WRLCK, dbf::kRecordLockBase, dbf::kRecordLockSpan);
}

bool Locks::lockFileShared() {
  return set(F_RDLCK, dbf::kRecordLockBase, dbf::kRecordLockSpan);
}

void Locks::unlockFile() {
  set(F_UNLCK, dbf::kRecordLockBase, dbf::kRecordLockSpan);
}

bool Locks::lockAppend() {
  return set(F_WRLCK, dbf::kAppendLockOffset, 1, true);
}

void Locks::unlockAppend() {
  set(F_UNLCK, dbf::kAppendLockOffset, 1);
}

Holders probeHolders(const std::string& nativePath) {
  Holders h;
  int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return h;
  short type = F_UNLCK;
  if (lockedBy(fd, dbf::kOpenMarkerOffset, type)) {
    h.any = true;
    h.exclusive = type == F_WRLCK;
    h.writer = h.exclusive || lockedBy(fd, dbf::kWriterMarkerOffset, type);
  }
  ::close(fd);
  return h;
}

}  // namespace table
