// The engine's side of the raw scan (platform/table/raw_scan.h): the byte conversion of OEM
// tables it shares with the sort.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "internal/dbf_header.h"
#include "platform/table/raw_scan.h"

namespace table {

// Windows-1252 bytes of text stored in `page` (one byte per byte; '?' where 1252 has no
// character).
std::string ansiBytes(std::string_view stored, CodePage page);

// When a scan reads ahead: from its third block in a row on, while at least `fromBytes` are left
// to read, about `blockBytes` at a time. A range scan reads about `rangeBlockBytes` at a time on
// the thread that scans it: a block small enough to stay in the core's cache from its read to
// the pass over it. Process-wide; a test lowers them to take those paths on a small table.
struct ReadAheadSizes {
  std::uint64_t fromBytes = std::uint64_t{8} << 20;
  std::uint32_t blockBytes = 1u << 20;
  std::uint32_t rangeBlockBytes = 128u << 10;
};
ReadAheadSizes& readAheadSizes();

}  // namespace table
