/*
 * Gives the memo stores an owning file descriptor, whole reads and writes at a given offset, and
 * error records that carry the memo subsystem's name. openFile() hands out a FileHandle, whose
 * fd() is then passed to fileSize(), readExact() and writeExact(). These use positioned calls, so
 * no file position is shared between callers.
 */
#include "internal/memo_io.h"
#include "platform/table/table_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

namespace table::memo_io {

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

FileHandle::FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  // Without this check, a self-move would close the descriptor and then store its number again, to
  // be closed a second time later.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

xbase::Error memoError(xbase::ErrorKind kind, std::string_view operation, const std::string& path,
                       std::string description, int osCode) {
  return tableError({.kind = kind,
                     .operation = std::string(operation),
                     .text = std::move(description),
                     .file = path,
                     .osCode = osCode,
                     .subsystem = kMemoSubsystem});
}

FileHandle openFile(const std::string& path, bool readOnly, xbase::Error* error) {
  int fd = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) {
    // Saved at once, since building the message may change errno.
    int err = errno;
    if (error) {
      *error = memoError(xbase::ErrorKind::kOpenFailed, "open", path,
                         "cannot open the memo file: " + std::string(std::strerror(err)), err);
    }
    return FileHandle();
  }
  struct stat st {};
  // A directory can be opened for reading, so a successful open does not yet prove a regular file.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) {
      *error = memoError(xbase::ErrorKind::kOpenFailed, "open", path,
                         "the memo file is not a regular file");
    }
    return FileHandle();
  }
  return FileHandle(fd);
}

std::optional<std::uint64_t> fileSize(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size < 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

// Loops over short reads: if 100 bytes are wanted at 500 and 60 arrive, the next call asks for 40
// at 560. With n = 0 it succeeds without a system call.
bool readExact(int fd, std::uint64_t offset, void* buffer, std::size_t n) {
  auto* out = static_cast<char*>(buffer);
  while (n > 0) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
    ssize_t got = ::pread(fd, out, n, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) {
      // Zero bytes means the end of the file, where pread sets no errno; clearing it keeps an old
      // value from passing for the cause.
      errno = 0;
      return false;
    }
    out += got;
    offset += static_cast<std::uint64_t>(got);
    n -= static_cast<std::size_t>(got);
  }
  return true;
}

bool writeExact(int fd, std::uint64_t offset, const void* data, std::size_t n) {
  const auto* in = static_cast<const char*>(data);
  while (n > 0) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
      errno = EFBIG;
      return false;
    }
    ssize_t put = ::pwrite(fd, in, n, static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    // No progress is treated as a full disk, so the loop cannot spin for ever.
    if (put == 0) {
      errno = ENOSPC;
      return false;
    }
    in += put;
    offset += static_cast<std::uint64_t>(put);
    n -= static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace table::memo_io
