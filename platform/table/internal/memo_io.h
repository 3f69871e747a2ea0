// File access shared by the memo stores: an owned descriptor, exact positioned reads and writes,
// and the error records the stores hand to their callers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xbase/error.h"

namespace table::memo_io {

// Owns an open file descriptor; closes it on destruction.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int fd() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }

 private:
  int fd_ = -1;  // -1 when nothing is open
};

// An error record of the table driver for the memo file `path`.
xbase::Error memoError(xbase::ErrorKind kind, std::string_view operation, const std::string& path,
                       std::string description, int osCode = 0);

// Opens an existing file for reading, and for writing unless readOnly. On failure the handle is
// closed and *error (when given) says why.
FileHandle openFile(const std::string& path, bool readOnly, xbase::Error* error);

// The current size of the open file, or nullopt when it cannot be asked.
std::optional<std::uint64_t> fileSize(int fd);

// Reads exactly n bytes at offset; false on failure or when the file ends first (errno is 0
// then).
bool readExact(int fd, std::uint64_t offset, void* buffer, std::size_t n);

// Writes all n bytes at offset; false on failure (errno says why; ENOSPC for a full disk).
bool writeExact(int fd, std::uint64_t offset, const void* data, std::size_t n);

}  // namespace table::memo_io
