/*
 * Holds a byte buffer in a private anonymous mapping that grows by remapping. resize() goes
 * through reserve() once the capacity is exceeded, moves hand the mapping on and leave the source
 * empty, and the destructor unmaps it. Bytes between size and capacity are kept zero, which
 * resize() relies on when it grows.
 */
#include "internal/mapped_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace table {
namespace {

std::size_t systemPage() {
  static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return page;
}

std::size_t wholePages(std::size_t bytes) {
  // With 4096-byte pages, 5000 gives (5000 + 4095) / 4096 = 2 pages, so 8192 bytes.
  return (bytes + systemPage() - 1) / systemPage() * systemPage();
}

}  // namespace

MappedBytes::MappedBytes(MappedBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

MappedBytes& MappedBytes::operator=(MappedBytes&& other) noexcept {
  if (this != &other) {
    // Takes over the old mapping and unmaps it at the end of this block.
    MappedBytes gone(std::move(*this));
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

MappedBytes::~MappedBytes() {
  if (data_) ::munmap(data_, capacity_);
}

void MappedBytes::reserve(std::size_t bytes) {
  if (bytes <= capacity_) return;
  const std::size_t capacity = wholePages(bytes);
  // The mapping may move, so pointers taken from data() earlier do not survive growth.
  void* p =
      data_ ? ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE)
            : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // The members change only after this check, so a refusal leaves the old mapping in use.
  if (p == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<unsigned char*>(p);
  capacity_ = capacity;
}

void MappedBytes::resize(std::size_t bytes) {
  // Growing by half again keeps a long run of small steps to a few remappings.
  if (bytes > capacity_) reserve(std::max(bytes, capacity_ + capacity_ / 2));
  // Fresh mapped memory is zeros; bytes given up before are cleared for the next growth.
  if (bytes < size_) std::memset(data_ + bytes, 0, size_ - bytes);
  size_ = bytes;
}

void MappedBytes::giveBack(std::size_t bytes) {
  // Rounds down so that bytes past the request are kept: with 4096-byte pages, 10000 gives back
  // 8192.
  const std::size_t whole = std::min(bytes, size_) / systemPage() * systemPage();
  if (whole > 0) ::madvise(data_, whole, MADV_DONTNEED);
}

}  // namespace table
