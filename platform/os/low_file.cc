#include "platform/os/low_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

#include "platform/os/errors.h"
#include "platform/os/open_fault.h"
#include "platform/os/paths.h"

namespace os {
namespace {

int openFlags(Access access) {
  switch (access) {
    case Access::kRead:
      return O_RDONLY;
    case Access::kWrite:
      return O_WRONLY;
    case Access::kReadWrite:
      return O_RDWR;
    case Access::kDelete:
      break;
  }
  throw std::invalid_argument("LowFile::open: kDelete is not an open mode");
}

}  // namespace

LowFile::~LowFile() {
  // Quietly: a destructor must not overwrite the error a caller is about to read.
  if (shareToken_) releaseShare(shareToken_);
  if (fd_ >= 0) ::close(fd_);
}

LowFile::LowFile(LowFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      shareToken_(std::exchange(other.shareToken_, 0)),
      path_(std::move(other.path_)),
      error_(other.error_),
      errnum_(other.errnum_) {}

LowFile& LowFile::operator=(LowFile&& other) noexcept {
  if (this != &other) {
    LowFile discard(std::move(*this));
    fd_ = std::exchange(other.fd_, -1);
    shareToken_ = std::exchange(other.shareToken_, 0);
    path_ = std::move(other.path_);
    error_ = other.error_;
    errnum_ = other.errnum_;
  }
  return *this;
}

int LowFile::fail(int errnum) {
  errnum_ = errnum;
  error_ = recordErrno(errnum, path_);
  return error_;
}

int LowFile::succeed() {
  errnum_ = 0;
  error_ = recordSuccess();
  return 0;
}

LowFile LowFile::open(std::string_view path, Access access, Share share) {
  int flags = openFlags(access);
  LowFile f;
  f.path_ = resolvePath(path);
  // Opened without waiting, so a FIFO or device by that name is refused instead of hanging.
  f.fd_ = openFault() ? -1 : ::open(f.path_.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (f.fd_ < 0) {
    f.fail(errno == ENXIO ? EINVAL : errno);
    return f;
  }
  f.attach(access, share);
  if (f.fd_ >= 0) ::fcntl(f.fd_, F_SETFL, ::fcntl(f.fd_, F_GETFL) & ~O_NONBLOCK);
  return f;
}

LowFile LowFile::create(std::string_view path, Share share) {
  LowFile f;
  f.path_ = resolvePath(path);
  // Holders are asked before the content is thrown away.
  if (inUse(f.path_, Access::kReadWrite, share)) {
    f.fail(EBUSY);
    return f;
  }
  f.fd_ = openFault() ? -1 : ::open(f.path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (f.fd_ < 0)
    f.fail(errno);
  else
    f.attach(Access::kReadWrite, share);
  return f;
}

void LowFile::attach(Access access, Share share) {
  struct stat st;
  int e = 0;
  if (::fstat(fd_, &st) != 0)
    e = errno;
  else if (S_ISDIR(st.st_mode))
    e = EISDIR;
  else if (!S_ISREG(st.st_mode))
    e = EINVAL;  // a FIFO, device or socket holds no file's data
  else if ((shareToken_ = acquireShare(path_, st.st_dev, st.st_ino, access, share)) == 0)
    e = EBUSY;
  if (e == 0) {
    succeed();
    return;
  }
  ::close(std::exchange(fd_, -1));
  fail(e);
}

std::int64_t LowFile::read(void* buffer, std::size_t n) {
  auto* out = static_cast<char*>(buffer);
  std::size_t done = 0;
  while (done < n) {
    ssize_t got = ::read(fd_, out + done, n - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      fail(errno);
      return -1;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  succeed();
  return static_cast<std::int64_t>(done);
}

std::string LowFile::read(std::size_t n) {
  std::string out(n, '\0');
  std::int64_t got = read(out.data(), n);
  out.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
  return out;
}

std::int64_t LowFile::write(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      int e = errno;
      if (e == EINTR) continue;
      fail(e);
      // A disk that fills up still reports what was written.
      return done > 0 || e == ENOSPC ? static_cast<std::int64_t>(done) : -1;
    }
    done += static_cast<std::size_t>(put);
  }
  succeed();
  return static_cast<std::int64_t>(done);
}

std::int64_t LowFile::seek(std::int64_t offset, Origin origin) {
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  off_t pos = ::lseek(fd_, offset, kWhence[static_cast<int>(origin)]);
  if (pos < 0) {
    fail(errno);
    return -1;
  }
  succeed();
  return pos;
}

std::int64_t LowFile::size() {
  struct stat st;
  if (::fstat(fd_, &st) != 0) {
    fail(errno);
    return -1;
  }
  succeed();
  return st.st_size;
}

bool LowFile::close() {
  if (shareToken_) releaseShare(std::exchange(shareToken_, 0));
  if (fd_ < 0) return true;
  if (::close(std::exchange(fd_, -1)) != 0) {
    fail(errno);
    return false;
  }
  succeed();
  return true;
}

}  // namespace os
