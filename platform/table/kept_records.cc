/*
 * Stores records of one length back to back in large aligned chunks and returns views of them by
 * index. keep() starts a new chunk whenever size_ reaches a multiple of perChunk_, and operator[]
 * finds the slot again by the same division. Chunks stay where they are as the list grows, so
 * earlier views remain valid.
 */
#include "platform/table/kept_records.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace table {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kChunkBytes = 4 * kHugePage;

}  // namespace

void KeptRecords::Free::operator()(char* chunk) const {
  std::free(chunk);
}

KeptRecords::KeptRecords(std::uint32_t recordLength)
    : length_(recordLength),
      perChunk_(static_cast<std::uint32_t>(std::max<std::size_t>(1, kChunkBytes / recordLength))) {}

KeptRecords::~KeptRecords() = default;

void KeptRecords::keep(std::string_view record) {
  const std::uint32_t at = size_ % perChunk_;
  if (at == 0) {
    const std::size_t bytes = std::size_t{perChunk_} * length_;
    // aligned_alloc takes a multiple of the alignment: records of 100 bytes fill 8,388,600 bytes,
    // rounded up to 8,388,608, four huge pages.
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    char* chunk = static_cast<char*>(std::aligned_alloc(kHugePage, rounded));
    if (!chunk) throw std::bad_alloc();
    // Fresh small pages fault one by one, which costs more than the copy itself.
    ::madvise(chunk, rounded, MADV_HUGEPAGE);
    chunks_.emplace_back(chunk);
  }
  std::memcpy(chunks_.back().get() + std::size_t{at} * length_, record.data(), length_);
  ++size_;
}

std::string_view KeptRecords::operator[](std::uint32_t index) const {
  return {chunks_[index / perChunk_].get() + std::size_t{index % perChunk_} * length_, length_};
}

}  // namespace table
