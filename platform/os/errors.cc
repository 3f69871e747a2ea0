/*
 * Translates errno values to Windows numbers and keeps the latest outcome per thread, so one
 * thread's failure never shows in another. recordErrno stores both numbers and returns the Windows
 * one, which lets a file service end with that call.
 */
#include "platform/os/errors.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace os {
namespace {

thread_local SystemError tLastError;

// True when the folder that would hold `nativePath` exists.
bool parentExists(std::string_view nativePath) {
  // Trailing separators go first: "/a/b/" must yield the parent "/a", while an untrimmed cut at
  // the last slash would give "/a/b" itself.
  std::string p(nativePath);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  auto slash = p.rfind('/');
  if (slash == std::string::npos) return true;  // relative to the working folder
  std::string parent = slash == 0 ? "/" : p.substr(0, slash);
  struct stat st;
  return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int windowsError(int errnum, std::string_view nativePath, ErrorSubject subject) {
  switch (errnum) {
    case 0:
      return win::kSuccess;
    case ENOENT:
      // For "/d/x" this gives 3 when "/d" is missing and 2 when it exists; without a path there is
      // nothing to test and 2 is returned.
      return nativePath.empty() || parentExists(nativePath) ? win::kFileNotFound
                                                            : win::kPathNotFound;
    case ENOTDIR:
      return win::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:  // Windows refuses file operations on a folder with "access denied"
      return win::kAccessDenied;
    case EROFS:
      return win::kWriteProtect;
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
    case EIO:
      return win::kNotReady;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
      return win::kSharingViolation;
    case EEXIST:
      return subject == ErrorSubject::kFolder ? win::kAlreadyExists : win::kFileExists;
    case ENOSPC:
    case EDQUOT:
      return win::kDiskFull;
    default:
      return win::kGenFailure;
  }
}

SystemError lastError() {
  return tLastError;
}
void setLastError(SystemError e) {
  tLastError = e;
}

int recordErrno(int errnum, std::string_view nativePath, ErrorSubject subject) {
  // The mapping may call stat and so change errno; the value stored is the parameter, which stays
  // as the caller passed it.
  tLastError = {windowsError(errnum, nativePath, subject), errnum};
  return tLastError.code;
}

int recordSuccess() {
  tLastError = {};
  return 0;
}

}  // namespace os
