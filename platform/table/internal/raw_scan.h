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
// to read, about `blockBytes` at a time. Process-wide; a test lowers them to take that path on a
// small table.
struct ReadAheadSizes {
  std::uint64_t fromBytes = std::uint64_t{8} << 20;
  std::uint32_t blockBytes = 1u << 20;
};
ReadAheadSizes& readAheadSizes();

}  // namespace table
