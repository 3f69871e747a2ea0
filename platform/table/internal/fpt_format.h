// The FoxPro memo file (FPT) as it lies on disk. Every offset, size and encoding of the format
// is here; the reader and writer call these helpers.
//
// Layout: a 512-byte header (next free block at 0, block size at 6, both big-endian), then
// blocks of `blockSize` bytes. A memo starts on a block boundary with an 8-byte block header
// (type, content length; big-endian) followed by its content, and occupies as many whole blocks
// as header plus content need. The table holds the memo's first block number; block n starts at
// byte n * blockSize.
#pragma once

#include <cstddef>
#include <cstdint>

namespace table::fpt {

inline constexpr std::size_t kHeaderSize = 512;
inline constexpr std::size_t kNextFreeOffset = 0;   // uint32, big-endian: first unused block
inline constexpr std::size_t kBlockSizeOffset = 6;  // uint16, big-endian: bytes per block
inline constexpr std::size_t kBlockHeaderSize = 8;  // type (uint32 BE), length (uint32 BE)
inline constexpr std::uint16_t kDefaultBlockSize = 64;
// The largest block size we accept: twice the largest other writers make (32 x 512). A larger
// one is a damaged header; honouring it would place new memos megabytes past the end.
inline constexpr std::uint16_t kMaxBlockSize = 32768;

// Block types of the block header.
inline constexpr std::uint32_t kTypePicture = 0;  // binary content
inline constexpr std::uint32_t kTypeText = 1;

// The byte taken (as an open-file-description lock) while a writer reads and advances the next
// free block. Far beyond any real data, so it never blocks readers or other tools.
inline constexpr std::int64_t kAllocLockOffset = std::int64_t{1} << 62;

inline std::uint32_t getBE32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
inline std::uint16_t getBE16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}
inline void putBE32(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v >> 24);
  p[1] = static_cast<unsigned char>(v >> 16);
  p[2] = static_cast<unsigned char>(v >> 8);
  p[3] = static_cast<unsigned char>(v);
}
inline void putBE16(unsigned char* p, std::uint16_t v) {
  p[0] = static_cast<unsigned char>(v >> 8);
  p[1] = static_cast<unsigned char>(v);
}

// Blocks needed for a memo of `contentSize` bytes, its block header included.
// REQUIRES: blockSize > 0.
inline std::uint64_t blocksFor(std::uint64_t contentSize, std::uint32_t blockSize) {
  return (kBlockHeaderSize + contentSize + blockSize - 1) / blockSize;
}

// The first block that lies wholly past the header. REQUIRES: blockSize > 0.
inline std::uint64_t firstDataBlock(std::uint32_t blockSize) {
  return (kHeaderSize + blockSize - 1) / blockSize;
}

}  // namespace table::fpt
