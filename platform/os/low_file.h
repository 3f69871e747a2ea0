// The low-level file API: one open file, read and written by byte counts, with the Windows error
// numbers callers branch on (errors.h). Share modes are enforced between the handles of this
// process and against the table engine's work areas (sharing.h); other processes are not asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/sharing.h"

namespace os {

enum class Origin { kBegin = 0, kCurrent = 1, kEnd = 2 };

// Owns an open file descriptor; closing happens at the latest on destruction. Every call also
// sets the thread's lastError() (errors.h).
class LowFile {
 public:
  LowFile() = default;
  ~LowFile();
  LowFile(LowFile&& other) noexcept;
  LowFile& operator=(LowFile&& other) noexcept;
  LowFile(const LowFile&) = delete;
  LowFile& operator=(const LowFile&) = delete;

  // Opens an existing file (Windows form or native path). REQUIRES: access is not kDelete.
  // On failure isOpen() is false and error() says why: 2 missing file, 3 missing folder,
  // 5 access denied or a folder, 19 read-only filesystem, 32 held by another user, 31 a FIFO,
  // device or socket (never waited on).
  static LowFile open(std::string_view path, Access access = Access::kRead,
                      Share share = Share::kCompatibility);
  // Creates the file, or empties an existing one, and opens it for reading and writing.
  static LowFile create(std::string_view path, Share share = Share::kCompatibility);

  bool isOpen() const { return fd_ >= 0; }
  // Windows number of the last call on this handle, 0 after success.
  int error() const { return error_; }
  // errno behind error().
  int errnum() const { return errnum_; }
  const std::string& path() const { return path_; }

  // Reads up to n bytes; returns the count (0 at the end of the file) or -1 on failure.
  std::int64_t read(void* buffer, std::size_t n);
  std::string read(std::size_t n);
  // Writes the bytes; returns the count written, which is short when the disk is full (error 112),
  // or -1 on failure.
  std::int64_t write(std::string_view bytes);
  // Moves the position; returns the new position or -1 (a position before the start fails).
  std::int64_t seek(std::int64_t offset, Origin origin = Origin::kBegin);
  // Size in bytes, or -1.
  std::int64_t size();
  // Closes; false when the system reported an error (data may not have reached the disk).
  bool close();

 private:
  // Registers the open descriptor as a holder; closes it when a holder refuses or it is a folder.
  void attach(Access access, Share share);
  int fail(int errnum);
  int succeed();

  int fd_ = -1;
  std::uint64_t shareToken_ = 0;  // registration in the sharing registry, 0 = none
  std::string path_;              // native path as opened
  int error_ = 0;
  int errnum_ = 0;
};

}  // namespace os
