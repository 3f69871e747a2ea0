/*
 * Opens and reads files only after proving on the open descriptor that they are regular. Checking
 * the descriptor and not the name means the file tested is the file used, even if the name is
 * replaced meanwhile. Failures travel in errno, from openRegularFile through readRegularFile to
 * the caller, who passes the value to regularFileMessage.
 */
#include "platform/os/regular_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace os {

UniqueFd openRegularFile(const std::string& nativePath, int flags, Links links) {
  // This comes before open because O_CREAT or O_TRUNC would take effect before the kind of file is
  // known.
  if (flags & (O_CREAT | O_TRUNC))
    throw std::invalid_argument("openRegularFile: a refused file must not be created or emptied");
  // O_NOFOLLOW concerns the last component only; links in the folders before it are still
  // followed.
  int extra = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::kRefuse ? O_NOFOLLOW : 0);
  UniqueFd fd(::open(nativePath.c_str(), flags | extra));
  if (!fd.valid()) {
    // Opening a folder for writing fails with EISDIR already; a FIFO without a reader, opened
    // for writing, gives ENXIO: both are refusals of the kind, said the same way.
    if (errno == ENXIO) errno = kNotRegularFile;
    return fd;
  }
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) return UniqueFd();
  int refusal = S_ISREG(st.st_mode) ? 0 : S_ISDIR(st.st_mode) ? EISDIR : kNotRegularFile;
  if (refusal == 0) {
    // Only O_NONBLOCK is cleared, so other status flags such as O_APPEND survive.
    int status = ::fcntl(fd.get(), F_GETFL);
    if (status >= 0 && ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) == 0) return fd;
    refusal = errno;
  }
  // Closing may change errno, so the reason is set afterwards.
  fd.close();
  errno = refusal;
  return UniqueFd();
}

std::optional<std::string> readRegularFile(const std::string& nativePath, std::size_t maxBytes,
                                           Links links) {
  UniqueFd fd = openRegularFile(nativePath, O_RDONLY, links);
  if (!fd.valid()) return std::nullopt;
  std::string out;
  char chunk[65536];
  for (;;) {
    ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) return out;
    // Subtracting cannot wrap, as out never exceeds maxBytes. With a limit of 100000 and 65536
    // bytes read, 34464 more are accepted; a file of exactly the limit passes.
    if (static_cast<std::size_t>(got) > maxBytes - out.size()) {
      errno = EFBIG;
      return std::nullopt;
    }
    out.append(chunk, static_cast<std::size_t>(got));
  }
}

std::string regularFileMessage(std::string_view name, int errnum) {
  std::string n(name);
  switch (errnum) {
    case EISDIR:
      return n + " is a folder, not a file.";
    // This equals EINVAL, so an EINVAL from the system gets the same sentence.
    case kNotRegularFile:
      return n + " is not a plain file (FIFO, device or socket).";
    case ELOOP:
      return n + " is a link, which is not followed here.";
    case EFBIG:
      return n + " is larger than it may be.";
    default:
      return n + " cannot be opened: " + std::strerror(errnum) + ".";
  }
}

}  // namespace os
