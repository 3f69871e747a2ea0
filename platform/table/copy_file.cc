/*
 * Copies a table and its memo as raw bytes while locks keep writers out. copyTableFile takes the
 * open hold, then the record lock, and only then measures the file and parses its header, so that
 * neither can change under it. Both files are written under temporary names by copyBytes and put
 * in place together by transfer::installTableFiles; a failure from then on removes the
 * temporaries.
 */
#include "platform/table/copy_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "internal/dbf_format.h"
#include "internal/dbf_header.h"
#include "internal/fd_io.h"
#include "internal/file_registry.h"
#include "internal/locks.h"
#include "internal/structural_flag.h"
#include "internal/table_file.h"
#include "internal/transfer.h"
#include "platform/os/errors.h"
#include "platform/os/unique_fd.h"
#include "platform/table/table_error.h"
#include "platform/table/table_settings.h"

namespace table {
namespace {

// The Windows code for a lock violation, given as osCode when a record or file lock is in the way.
constexpr int kLockViolation = 33;

// A shared lock on every record lock byte: record and file locks of other descriptors (every
// writer needs one) are refused while it is held, and it is refused while one of them is held.
bool lockRecordsShared(int fd) {
  // Zeroed because the open-file-description locks used below require l_pid to be 0.
  struct flock fl = {};
  fl.l_type = F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = dbf::kRecordLockBase;
  fl.l_len = dbf::kRecordLockSpan;
  // This kind of lock belongs to the open file and not to the process, so it also conflicts with
  // other work areas of this process. F_OFD_SETLK fails at once on a conflict; only an
  // interrupting signal leads to another try.
  while (::fcntl(fd, F_OFD_SETLK, &fl) != 0)
    if (errno != EINTR) return false;
  return true;
}

// Writes the first `size` bytes of `in` to the new file `path`, durably; 0 or an errno.
int copyBytes(int in, std::uint64_t size, const std::string& path) {
  // O_EXCL makes an existing file of that name an error instead of overwriting it.
  os::UniqueFd out(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (!out.valid()) return errno;
  std::vector<char> buffer(1 << 20);
  for (std::uint64_t done = 0; done < size;) {
    // Pieces of at most 1 MiB: a file of 2.5 MiB goes in three, the last of 0.5 MiB. The bound is
    // `size`, so bytes added beyond it later are not copied.
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - done));
    // 0 would mean success to the caller, so a failed read that left errno at 0 becomes EIO.
    if (!preadAll(in, buffer.data(), n, static_cast<off_t>(done))) return errno ? errno : EIO;
    // write may take fewer bytes than asked; the loop sends the rest.
    for (std::size_t put = 0; put < n;) {
      ssize_t w = ::write(out.get(), buffer.data() + put, n - put);
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return errno;
      put += static_cast<std::size_t>(w);
    }
    done += n;
  }
  // Synced before the caller gives the file its final name, so a finished target does not depend
  // on data still in memory.
  if (::fsync(out.get()) != 0) return errno;
  return out.close();
}

std::uint64_t sizeOf(int fd) {
  struct stat st;
  return ::fstat(fd, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

}  // namespace

bool copyTableFile(std::string_view table, std::string_view target, xbase::Error* error) {
  const std::string from = tablePath(table);
  const std::string to = tablePath(target);
  installInUseCheck();  // our hold refuses deletion of the source meanwhile
  os::UniqueFd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
  if (!in.valid())
    return failTableError(error, {.kind = xbase::ErrorKind::kOpenFailed,
                                  .operation = "copy",
                                  .text = std::strerror(errno),
                                  .file = from,
                                  .osCode = os::windowsError(errno, from)});
  // Both locks hang on this descriptor, so `in` must stay open until the bytes are copied; each
  // return closes it and so ends them.
  Locks locks(in.get());
  if (!locks.lockOpen(false))
    return failTableError(error, {.kind = xbase::ErrorKind::kOpenFailed,
                                  .operation = "copy",
                                  .text = "table in use",
                                  .file = from,
                                  .osCode = os::win::kSharingViolation});
  if (!lockRecordsShared(in.get()))
    return failTableError(error, {.kind = xbase::ErrorKind::kLockFailed,
                                  .operation = "copy",
                                  .text = "table locked by another user",
                                  .file = from,
                                  .osCode = kLockViolation});

  // Measured under the locks; taken earlier, an append could still make the size disagree with the
  // header's record count.
  const std::uint64_t size = sizeOf(in.get());
  std::optional<std::string> head = readHeaderBytes(in.get(), size);
  std::string why = "header unreadable";
  auto header = head ? parseDbfHeader(*head, size, &why) : std::nullopt;
  if (!header)
    return failTableError(error, {.kind = xbase::ErrorKind::kCorrupt,
                                  .operation = "copy",
                                  .text = "damaged table: " + why,
                                  .file = from});

  const MemoKind kind = memoKindOf(header->version);
  const bool memo = header->hasMemoFields();
  os::UniqueFd memoIn;
  if (memo) {
    // Opened before anything is written, so a missing memo file fails with no temporary to remove.
    std::string memoPath = memoPathFor(from, kind);
    memoIn = os::UniqueFd(::open(memoPath.c_str(), O_RDONLY | O_CLOEXEC));
    if (!memoIn.valid())
      return failTableError(error, {.kind = xbase::ErrorKind::kOpenFailed,
                                    .operation = "copy",
                                    .text = "memo file missing",
                                    .file = memoPath,
                                    .osCode = os::windowsError(errno, memoPath)});
  }

  const std::string temp = transfer::temporaryBeside(to);
  // Derived from the temporary table name because installTableFiles is told only the two table
  // names and the memo kind.
  const std::string tempMemo = memoPathFor(temp, kind);
  int e = copyBytes(in.get(), size, temp);
  if (e == 0 && memo) e = copyBytes(memoIn.get(), sizeOf(memoIn.get()), tempMemo);
  // A copy error is an errno and needs translating; installTableFiles runs only when both copies
  // succeeded, and its result is used as a Windows code directly.
  int code =
      e ? os::windowsError(e, to) : transfer::installTableFiles(temp, to, memo ? &kind : nullptr);
  if (code != 0) {
    ::unlink(temp.c_str());
    if (memo) ::unlink(tempMemo.c_str());
    return failTableError(
        error,
        {.kind = xbase::ErrorKind::kCreateFailed,
         .operation = "copy",
         .text = code == os::win::kSharingViolation ? "target in use" : "copy cannot be written",
         .file = to,
         .osCode = code});
  }
  syncStructuralFlag(to);  // no index was copied
  return true;
}

}  // namespace table
