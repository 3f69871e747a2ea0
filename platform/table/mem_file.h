// Memory-variable files (.MEM) of the old dBase layout, read only.
//
// Layout: per variable a 32-byte header (name in bytes 0-10, NUL-terminated; type letter C, N,
// L or D with its high bit set in byte 11; for C the value length including its closing NUL in
// bytes 16-17, little-endian; for the others length and decimals in bytes 16 and 17), then the
// value: C the characters and a NUL, N an 8-byte IEEE double, L one byte, D an 8-byte IEEE
// double holding the Julian day number. The byte 0x1A ends the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/error.h"
#include "platform/xbase/value.h"

namespace table {

enum class MemStatus {
  kOk,
  kNotThisLayout,  // empty, or the first byte is 64 or less: another layout, not read
  kFailed,         // unreadable or damaged (truncated value, unknown type, no end byte)
};

struct MemVariable {
  std::string name;    // as stored, UTF-8
  xbase::Value value;  // C: text (Windows-1252 converted to UTF-8), N: number, L: logic, D: date
};

struct MemFile {
  MemStatus status = MemStatus::kFailed;
  std::vector<MemVariable> variables;  // in file order; complete only when status is kOk
  xbase::Error error;                  // why, when status is not kOk

  // The value of the variable `name` (compared without regard to ASCII case), or nullptr.
  const xbase::Value* find(std::string_view name) const;
};

// Reads the file at `path` (a native path).
MemFile readMemFile(const std::string& path);

// Parses the bytes of a memory-variable file; `path` only names it in errors.
MemFile parseMemFile(std::string_view bytes, const std::string& path = {});

}  // namespace table
