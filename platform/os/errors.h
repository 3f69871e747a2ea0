// The error numbers callers of the file services test. They are the Windows numbers, because the
// system's code branches on them; the errno that caused each one is kept for the error log.
#pragma once

#include <string_view>

namespace os {

namespace win {
inline constexpr int kSuccess = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kWriteProtect = 19;
inline constexpr int kNotReady = 21;
inline constexpr int kGenFailure = 31;
inline constexpr int kSharingViolation = 32;
inline constexpr int kFileExists = 80;
inline constexpr int kDiskFull = 112;
inline constexpr int kAlreadyExists = 183;
}  // namespace win

struct SystemError {
  int code = 0;    // Windows number, 0 = success
  int errnum = 0;  // errno behind it, 0 when none
};

// What a failed call was working on; decides between 2 and 3, and between 80 and 183.
enum class ErrorSubject { kFile, kFolder };

// The Windows number of an errno. ENOENT gives 3 when a folder above `nativePath` is missing,
// else 2. EEXIST gives 183 for a folder, 80 for a file. Lock conflicts (EBUSY, ETXTBSY, EAGAIN)
// give 32. Unknown errno values give 31.
int windowsError(int errnum, std::string_view nativePath = {},
                 ErrorSubject subject = ErrorSubject::kFile);

// The last error of a file service on this thread (set by every call, success clears it).
SystemError lastError();
void setLastError(SystemError e);
// Records errnum mapped as above and returns the Windows number.
int recordErrno(int errnum, std::string_view nativePath = {},
                ErrorSubject subject = ErrorSubject::kFile);
// Records success and returns 0.
int recordSuccess();

}  // namespace os
