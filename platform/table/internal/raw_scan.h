// The engine's side of the raw scan (platform/table/raw_scan.h): the byte conversion of OEM
// tables it shares with the sort.
#pragma once

#include <string>
#include <string_view>

#include "internal/dbf_header.h"
#include "platform/table/raw_scan.h"

namespace table {

// Windows-1252 bytes of text stored in `page` (one byte per byte; '?' where 1252 has no
// character).
std::string ansiBytes(std::string_view stored, CodePage page);

}  // namespace table
