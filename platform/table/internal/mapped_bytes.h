// A growing buffer of bytes in memory mapped for it alone, given back to the system whole when it
// goes. For a large buffer made on one thread and let go on another: the heap would keep its
// memory in the making thread's arena, out of the other threads' reach.
#pragma once

#include <cstddef>

namespace table {

class MappedBytes {
 public:
  MappedBytes() = default;
  MappedBytes(MappedBytes&& other) noexcept;
  MappedBytes& operator=(MappedBytes&& other) noexcept;
  MappedBytes(const MappedBytes&) = delete;
  MappedBytes& operator=(const MappedBytes&) = delete;
  ~MappedBytes();

  // Room for `bytes` in all without moving (only what is written takes memory). Throws
  // std::bad_alloc when the system refuses.
  void reserve(std::size_t bytes);
  // The bytes past the old size are zeros. Throws std::bad_alloc when the system refuses.
  void resize(std::size_t bytes);
  // Gives the memory of the first `bytes` back to the system, in whole system pages (what is
  // given back reads as zeros after); the size stays.
  void giveBack(std::size_t bytes);
  unsigned char* data() { return data_; }
  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // mapped, in whole system pages
};

}  // namespace table
