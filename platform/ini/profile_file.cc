#include "platform/ini/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/os/open_fault.h"
#include "platform/os/regular_file.h"
#include "platform/os/unique_fd.h"

namespace ini {
namespace {

std::error_code lastError() {
  return {errno, std::generic_category()};
}

std::error_code writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
}

// The path a replacement has to write: the target of a symbolic link, else path itself.
std::error_code resolveTarget(const std::string& path, std::string& target) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
    target = path;
    return {};
  }
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  if (!real) return lastError();
  target = real.get();
  return {};
}

// A fresh name beside the file; the pid and a counter keep concurrent writers apart.
std::string temporaryName(const std::string& target, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  return folder + "." + base + ".tmp" + std::to_string(::getpid()) + "-" +
         std::to_string(counter.fetch_add(1)) + "-" + std::to_string(attempt);
}

}  // namespace

std::error_code readWholeFile(const std::string& path, std::string& out, struct stat* read) {
  out.clear();
  // A folder, FIFO or device in the place of a settings file is refused, never waited on.
  os::UniqueFd fd = os::openRegularFile(path);
  if (fd.get() < 0) return lastError();
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return lastError();
  if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      std::error_code ec = lastError();
      out.clear();
      return ec;
    }
    out.append(buffer, static_cast<std::size_t>(n));
  }
  if (read && ::fstat(fd.get(), read) != 0) {
    std::error_code ec = lastError();
    out.clear();
    return ec;
  }
  return {};
}

std::error_code replaceWholeFile(const std::string& path, std::string_view bytes, bool durable) {
  std::string target;
  if (std::error_code ec = resolveTarget(path, target)) return ec;

  struct stat st;
  bool exists = ::stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return lastError();
  if (exists) {
    if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    // The rename would succeed on a read-only file in a writable folder; the file's own
    // permission decides, as it would for writing the file in place.
    if (os::openFault() || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      return lastError();
  }

  std::string temp;
  int raw = -1;
  for (unsigned attempt = 0; raw < 0 && attempt < 100; ++attempt) {
    temp = temporaryName(target, attempt);
    raw =
        os::openFault() ? -1 : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw < 0 && errno != EEXIST) return lastError();
  }
  if (raw < 0) return std::make_error_code(std::errc::file_exists);
  os::UniqueFd fd(raw);

  std::error_code ec;
  if (exists) {
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
      (void)::fchown(fd.get(), st.st_uid, st.st_gid);  // only a privileged process may
    if (::fchmod(fd.get(), st.st_mode & 07777) != 0) ec = lastError();
  }
  if (!ec) ec = writeAll(fd.get(), bytes);
  if (!ec && durable && ::fsync(fd.get()) != 0) ec = lastError();
  if (!ec) {
    if (int e = fd.close()) ec = {e, std::generic_category()};
  }
  if (!ec && ::rename(temp.c_str(), target.c_str()) != 0) ec = lastError();
  if (ec) ::unlink(temp.c_str());
  return ec;
}

}  // namespace ini
