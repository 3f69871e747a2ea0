// One field of a table as its header describes it.
#pragma once

#include <cstdint>
#include <string>

namespace table {

struct FieldDescriptor {
  std::string name;           // upper case as stored, at most 10 characters
  char type = 'C';            // C N D L M F I B T Y G P V W 0
  std::uint32_t width = 0;    // bytes in the record (C: low byte + 256 * the decimals byte)
  std::uint8_t decimals = 0;  // N and F only; 0 for every other type
  std::uint32_t offset = 0;   // position in the record; the deletion byte is 0, the first field 1
};

}  // namespace table
