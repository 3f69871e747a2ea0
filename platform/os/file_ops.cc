/*
 * Copies, moves, deletes and replaces files, reporting each outcome as a Windows number. The
 * public operations resolve their paths and work with plain errno values, which record turns into
 * the thread's last error and the return value. When inUse objects to an operation it stops with
 * EBUSY, which maps to 32. The two existence tests record nothing.
 */
#include "platform/os/file_ops.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/os/errors.h"
#include "platform/os/paths.h"
#include "platform/os/sharing.h"
#include "platform/os/unique_fd.h"

namespace os {
namespace {

ReplaceFaultGuard::Hook gReplaceFault;

bool statNative(const std::string& native, struct stat& st) {
  return ::stat(native.c_str(), &st) == 0;
}

// Copies all bytes of in to out and gives out the mode and last-write time of the source;
// returns 0 or an errno.
int copyContent(int in, int out, const struct stat& source) {
  char buffer[1 << 16];
  for (;;) {
    ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) break;
    // write may take fewer bytes than offered: if 40000 of 65536 go out, the next call starts at
    // offset 40000 with 25536 left.
    for (ssize_t done = 0; done < got;) {
      ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      done += put;
    }
  }
  // The times are set after the last write, because writing would move the modification time
  // again. fchmod is not subject to the creation mask, and it also replaces the owner-only mode
  // that mkostemp gives.
  timespec times[2] = {{0, UTIME_NOW}, source.st_mtim};
  if (::fchmod(out, source.st_mode & 07777) != 0 || ::futimens(out, times) != 0) return errno;
  // Flushing here brings late write errors to light while the caller can still drop the new file
  // and keep the old one.
  return ::fsync(out) == 0 ? 0 : errno;
}

// Copies native from to native to; returns 0 or an errno.
int copyNative(const std::string& from, const std::string& to, bool overwrite) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  UniqueFd inCloser(in);
  struct stat source;
  if (::fstat(in, &source) != 0) return errno;
  // Opening a folder read-only succeeds, so it has to be refused explicitly.
  if (S_ISDIR(source.st_mode)) return EISDIR;
  if (inUse(from, Access::kRead, Share::kDenyWrite)) return EBUSY;

  if (!overwrite) {
    // O_EXCL makes the existence test and the creation one step. An existing target returns on the
    // next line, before the unlink below could touch it.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) return errno;
    UniqueFd outCloser(out);
    int e = copyContent(in, out, source);
    // close can report a delayed write error, so the copy counts as good only after it succeeds.
    if (e == 0) e = outCloser.close();
    if (e != 0) ::unlink(to.c_str());
    return e;
  }

  struct stat target;
  if (statNative(to, target)) {
    if (S_ISDIR(target.st_mode)) return EISDIR;
    if (inUse(to, Access::kWrite, Share::kDenyNone)) return EBUSY;
  }
  // A hidden sibling first, renamed over the target once complete.
  auto slash = to.rfind('/');
  // The temporary file lies in the target's folder so that the rename stays on one filesystem:
  // "data/x.dbf" uses "data/.copy-XXXXXX", a bare name the working folder.
  std::string temp =
      (slash == std::string::npos ? std::string() : to.substr(0, slash + 1)) + ".copy-XXXXXX";
  int out = ::mkostemp(temp.data(), O_CLOEXEC);
  if (out < 0) return errno;
  UniqueFd outCloser(out);
  int e = copyContent(in, out, source);
  if (e == 0) e = outCloser.close();
  // The rename swaps the complete file in at once; after an earlier failure the old target is
  // still untouched and only the temporary file is removed.
  if (e == 0 && ::rename(temp.c_str(), to.c_str()) != 0) e = errno;
  if (e != 0) ::unlink(temp.c_str());
  return e;
}

// rename that refuses an existing target; returns 0 or an errno.
int renameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only these two values can mean that the flag is unsupported; any other error is final.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // Filesystems without the flag: test first.
  struct stat st;
  // lstat makes a dangling link count as an existing target too.
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int record(int errnum, const std::string& native, ErrorSubject subject = ErrorSubject::kFile) {
  return errnum == 0 ? recordSuccess() : recordErrno(errnum, native, subject);
}

}  // namespace

bool fileExists(std::string_view path) {
  struct stat st;
  return statNative(resolvePath(path), st) && !S_ISDIR(st.st_mode);
}

bool folderExists(std::string_view path) {
  struct stat st;
  return statNative(resolvePath(path), st) && S_ISDIR(st.st_mode);
}

int copyFile(std::string_view from, std::string_view to, bool overwrite) {
  std::string source = resolvePath(from);
  std::string target = resolvePath(to);
  int e = copyNative(source, target, overwrite);
  // A missing source names the source in the error; everything else the target.
  return record(e, e == ENOENT && ::access(source.c_str(), F_OK) != 0 ? source : target);
}

int moveFile(std::string_view from, std::string_view to) {
  std::string source = resolvePath(from);
  std::string target = resolvePath(to);
  struct stat st;
  if (!statNative(source, st)) return record(errno, source);
  ErrorSubject subject = S_ISDIR(st.st_mode) ? ErrorSubject::kFolder : ErrorSubject::kFile;
  // Folders skip the sharing test; it is made for files only.
  if (subject == ErrorSubject::kFile && inUse(source, Access::kDelete, Share::kDenyNone))
    return record(EBUSY, source);
  int e = renameNoReplace(source, target);
  // A rename cannot cross filesystems, so a file is copied, still refusing an existing target, and
  // the source then removed. If that removal fails the copy is deleted, leaving the file in its
  // old place alone. A folder keeps EXDEV, which maps to 31.
  if (e == EXDEV && subject == ErrorSubject::kFile) {
    e = copyNative(source, target, false);
    if (e == 0 && ::unlink(source.c_str()) != 0) {
      e = errno;
      ::unlink(target.c_str());
    }
  }
  return record(e, target, subject);
}

int deleteFile(std::string_view path) {
  return deleteNativeFile(resolvePath(path));
}

int deleteNativeFile(const std::string& nativePath) {
  struct stat st;
  // lstat looks at a link itself, so a link to a folder passes the next test and unlink removes
  // the link, not what it points to.
  if (::lstat(nativePath.c_str(), &st) != 0) return record(errno, nativePath);
  if (S_ISDIR(st.st_mode)) return record(EISDIR, nativePath);
  if (inUse(nativePath, Access::kDelete, Share::kDenyNone)) return record(EBUSY, nativePath);
  return record(::unlink(nativePath.c_str()) == 0 ? 0 : errno, nativePath);
}

int replaceFile(std::string_view newFile, std::string_view target, std::string_view backupName) {
  std::string source = resolvePath(newFile);
  std::string dest = resolvePath(target);
  std::string backup = backupName.empty() ? std::string() : resolvePath(backupName);
  struct stat st;
  if (!statNative(source, st)) return record(errno, source);
  bool hadTarget = statNative(dest, st);
  if (hadTarget && inUse(dest, Access::kDelete, Share::kDenyNone)) return record(EBUSY, dest);

  // With a backup name the old target is moved aside first, and for a moment no file bears the
  // target's name; `backedUp` records that this must be undone on failure. Without one, a single
  // rename replaces the target directly.
  bool backedUp = false;
  if (hadTarget && !backup.empty()) {
    // rename silently replaces an older file of the backup name.
    if (::rename(dest.c_str(), backup.c_str()) != 0) return record(errno, backup);
    backedUp = true;
  }
  // A non-zero result from the hook is treated as the errno of a failed rename, so it also runs
  // the restoring step.
  int e = gReplaceFault ? gReplaceFault() : 0;
  if (e == 0 && ::rename(source.c_str(), dest.c_str()) != 0) e = errno;
  if (e != 0 && backedUp) ::rename(backup.c_str(), dest.c_str());
  return record(e, dest);
}

ReplaceFaultGuard::ReplaceFaultGuard(Hook hook) : previous_(std::move(gReplaceFault)) {
  gReplaceFault = std::move(hook);
}
ReplaceFaultGuard::~ReplaceFaultGuard() {
  gReplaceFault = std::move(previous_);
}

unsigned fileCreationMask() {
  // The kernel tells it; setting the mask to learn it would leave a file another thread makes
  // meanwhile without one.
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    // The value is octal text: "Umask: 0022" gives 022, decimal 18. If the file cannot be opened
    // or has no such line, the code below takes over.
    while (!found && std::fgets(line, sizeof line, status))
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return mask;
  }
  // umask can only be read by setting it, so the old value is put back at once.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace os
