// Positioned reads from a table file's descriptor, shared by the engine's readers.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "internal/dbf_format.h"

namespace table {

// Reads exactly `size` bytes at `at`; false on an error or when the file ends first.
inline bool preadAll(int fd, char* out, std::size_t size, off_t at) {
  while (size > 0) {
    ssize_t n = ::pread(fd, out, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out += n;
    size -= static_cast<std::size_t>(n);
    at += n;
  }
  return true;
}

// The bytes parseDbfHeader takes from a table file of `size` bytes: the fixed part, then as much
// of the header as it claims and the file holds. nullopt when they cannot be read.
inline std::optional<std::string> readHeaderBytes(int fd, std::uint64_t size) {
  std::string bytes(std::min<std::uint64_t>(size, dbf::kHeaderSize), '\0');
  if (!preadAll(fd, bytes.data(), bytes.size(), 0)) return std::nullopt;
  if (bytes.size() < dbf::kHeaderSize) return bytes;
  auto length =
      dbf::get16(reinterpret_cast<const unsigned char*>(bytes.data()) + dbf::kHeaderLengthOffset);
  bytes.resize(std::min<std::uint64_t>(size, length));
  if (bytes.size() > dbf::kHeaderSize &&
      !preadAll(fd, bytes.data() + dbf::kHeaderSize, bytes.size() - dbf::kHeaderSize,
                dbf::kHeaderSize))
    return std::nullopt;
  return bytes;
}

}  // namespace table
