// The compact compound index (CDX) format in one place: page and header layouts, option bits,
// node attributes and the byte orders the format mixes (headers little-endian, interior entries
// big-endian).
//
// A CDX file is a set of tags. Offset 0 holds the header of the tag directory, itself a compact
// index whose keys are the tag names (upper case, blank-padded to 10) and whose "record numbers"
// are the file offsets of the tags' headers. Every header is 1024 bytes (512 of fields, 512 of
// expression pool); every node is one 512-byte page. Keys are stored ascending; a descending tag
// is read backwards.
#pragma once

#include <cstddef>
#include <cstdint>

#include "internal/dbf_format.h"

namespace table::cdx {

inline constexpr std::size_t kPageSize = 512;
inline constexpr std::size_t kHeaderSize = 1024;  // a tag header with its expression pool
// Pages a miss reads at once, an aligned block (see CdxFile::readBlock); builds lay out for it.
inline constexpr std::size_t kBlockPages = 8;

// Tag header offsets.
inline constexpr std::size_t kRootOffset = 0;        // uint32 LE: root node
inline constexpr std::size_t kFreeListOffset = 4;    // uint32 LE: first free page, 0 for none
inline constexpr std::size_t kVersionOffset = 8;     // uint32 LE: update counter
inline constexpr std::size_t kKeyLengthOffset = 12;  // uint16 LE
inline constexpr std::size_t kOptionsOffset = 14;    // option bits below
inline constexpr std::size_t kSignatureOffset = 15;
inline constexpr std::size_t kHeaderLenOffset = 16;    // uint16 LE, informative: kHeaderSize
inline constexpr std::size_t kPageLenOffset = 18;      // uint16 LE, informative: kPageSize
inline constexpr std::size_t kDescendingOffset = 502;  // uint16 LE: 0 ascending, 1 descending
inline constexpr std::size_t kForPosOffset = 504;      // uint16 LE: FOR text's place in the pool
inline constexpr std::size_t kForLenOffset = 506;      // uint16 LE: FOR text length + NUL
inline constexpr std::size_t kKeyPosOffset = 508;      // uint16 LE: key text's place in the pool
inline constexpr std::size_t kKeyLenOffset = 510;      // uint16 LE: key text length + NUL
inline constexpr std::size_t kPoolOffset = 512;
inline constexpr std::size_t kPoolSize = 512;

// Option bits.
inline constexpr std::uint8_t kOptUnique = 0x01;
inline constexpr std::uint8_t kOptHasFor = 0x08;
inline constexpr std::uint8_t kOptCompact = 0x20;
inline constexpr std::uint8_t kOptCompound = 0x40;
inline constexpr std::uint8_t kOptDirectory = 0x80;  // the tag directory's own header
inline constexpr std::uint8_t kSignature = 0x01;

// Node header: attributes, key count and the siblings on the same level.
inline constexpr std::size_t kNodeAttrOffset = 0;   // uint16 LE: kNode* bits
inline constexpr std::size_t kNodeCountOffset = 2;  // uint16 LE
inline constexpr std::size_t kNodeLeftOffset = 4;   // uint32 LE, kNoPage at the edge
inline constexpr std::size_t kNodeRightOffset = 8;  // uint32 LE, kNoPage at the edge
inline constexpr std::uint16_t kNodeRoot = 0x01;
inline constexpr std::uint16_t kNodeLeaf = 0x02;
inline constexpr std::uint32_t kNoPage = 0xFFFFFFFF;

// Interior node: from kInteriorData, entries of key (key length bytes), record number and child
// page (both uint32 BE); each key is the greatest key of its child.
inline constexpr std::size_t kInteriorData = 12;
inline constexpr std::size_t kInteriorSpace = kPageSize - kInteriorData;

// Compact leaf node: bit-packed entries of record number, duplicate count (leading bytes shared
// with the previous key) and trail count (trailing blanks, or NULs for numeric and date keys)
// grow from kLeafData; the remaining key bytes grow down from the end of the page.
inline constexpr std::size_t kLeafFreeOffset = 12;     // uint16 LE: unused bytes
inline constexpr std::size_t kLeafRecMaskOffset = 14;  // uint32 LE
inline constexpr std::size_t kLeafDupMaskOffset = 18;
inline constexpr std::size_t kLeafTrailMaskOffset = 19;
inline constexpr std::size_t kLeafRecBitsOffset = 20;
inline constexpr std::size_t kLeafDupBitsOffset = 21;
inline constexpr std::size_t kLeafTrailBitsOffset = 22;
inline constexpr std::size_t kLeafEntryBytesOffset = 23;
inline constexpr std::size_t kLeafData = 24;
inline constexpr std::size_t kLeafSpace = kPageSize - kLeafData;
inline constexpr std::size_t kMinEntryBytes = 3;
inline constexpr std::size_t kMaxEntryBytes = 8;

// Pages freed by in-place updates are chained from the free-list field of the file's first
// header (the tag directory's): a free page holds the next free page (uint32 LE, 0 at the end)
// in its first four bytes and zeros after them. The same header's update counter grows with
// every change written, so other holders know to drop their cached pages.
inline constexpr std::size_t kFreeNextOffset = 0;

// The byte of a CDX file whose lock (an open-file-description lock, far beyond any real data)
// serialises changes of its pages: exclusive while a writer changes keys, shared while a reader
// wants a consistent tree.
inline constexpr std::int64_t kUpdateLockOffset = dbf::kLockBase + 16;
// Held exclusively by the writer of a CDX file under its temporary name (see cdx_temp.h).
inline constexpr std::int64_t kTempLockOffset = dbf::kLockBase + 17;
// Held shared by whoever waits for the update lock, so that a batch keeping it (see
// CdxFile::othersWaiting) knows to let go.
inline constexpr std::int64_t kWaiterLockOffset = dbf::kLockBase + 18;

// Change marks, so that a writer that dies half way through a change is noticed at the next open.
// Each writer of a file claims a slot for as long as it holds the file open: it holds the slot's
// lock (kChangeSlotLockBase + slot, exclusive) and alone writes the slot's byte in the file's
// first header (kChangeMarksOffset + slot, in bytes other writers leave zero). The byte is
// nonzero from before the writer changes the table the file indexes until the file holds every
// key of those changes. A nonzero byte whose slot nobody holds is left by a writer that died:
// the file is damaged. Slots are claimed under the update lock and judged under the read lock,
// so a claim in progress never looks like a live writer.
inline constexpr std::size_t kChangeMarksOffset = 32;
inline constexpr std::size_t kChangeSlots = 64;
inline constexpr std::int64_t kChangeSlotLockBase = dbf::kLockBase + 32;

// Limits: an interior node must hold at least two entries.
inline constexpr std::size_t kMaxKeyLength = 240;
inline constexpr std::size_t kMaxTagName = 10;
inline constexpr std::size_t kDirectoryKeyLength = kMaxTagName;

// Little-endian fields as in DBF headers; big-endian ones for interior entries.
using dbf::get16;
using dbf::get32;
using dbf::put16;
using dbf::put32;
inline std::uint32_t get32be(const unsigned char* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}
inline void put32be(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

}  // namespace table::cdx
