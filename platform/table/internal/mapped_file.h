// A read-only view of a file's bytes in memory: a walk in an order reads each record from all
// over the file, and a copy out of the view costs no system call, where a read costs one per
// record (or per batch, with the kernel's work per record still in it).
//
// Another program may shrink the file while it is mapped: the system then signals a touch of a
// page past its end. A copy through copy() is guarded: that signal ends the copy, which reports
// failure, and never reaches the program; so is a gather through gather(). Any other such signal
// goes on to whoever handled it before.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace table {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile() { unmap(); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps `fd`'s bytes 0 .. bytes - 1 (bytes past the file's end may be mapped; only a copy
  // touches them). False when the system refuses: the view then covers nothing.
  bool map(int fd, std::uint64_t bytes);
  // Maps `fd`'s bytes from .. from + bytes - 1 for a pass through them in order: the system maps
  // the pages around each one touched as well. False when the system refuses.
  bool mapRange(int fd, std::uint64_t from, std::uint64_t bytes);
  void unmap();
  bool covers(off_t offset, std::size_t n) const {
    return offset >= 0 && static_cast<std::uint64_t>(offset) >= origin_ &&
           static_cast<std::uint64_t>(offset) + n <= origin_ + size_;
  }
  // Copies bytes offset .. offset + n - 1 into `out`. False when they are not in the file any
  // more (it shrank). REQUIRES: covers(offset, n).
  bool copy(char* out, off_t offset, std::size_t n) const;
  // Copies the byte at offset + i * stride into out[i] for each i < count: one byte of each of a
  // run of records, without the rest of their bytes. False when they are not all in the file any
  // more. REQUIRES: count > 0, covers(offset, (count - 1) * stride + 1).
  bool gather(char* out, off_t offset, std::size_t stride, std::size_t count) const;
  // Asks the processor to bring those bytes near, for a copy soon: never waits, never faults.
  void prefetch(off_t offset, std::size_t n) const {
    if (!covers(offset, n)) return;
    const char* at = this->at(offset);
    for (std::size_t line = 0; line < n; line += 64) __builtin_prefetch(at + line);
    __builtin_prefetch(at + n - 1);
  }

 private:
  bool mapAt(int fd, std::uint64_t from, std::uint64_t bytes, int advice);
  const char* at(off_t offset) const {
    return base_ + (static_cast<std::uint64_t>(offset) - origin_);
  }

  char* base_ = nullptr;
  std::uint64_t origin_ = 0;  // the file offset of base_[0], a multiple of the system's page
  std::uint64_t size_ = 0;
};

}  // namespace table
