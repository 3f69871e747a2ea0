// The text of a list file the operator names for an import, read whole before any table is
// touched. A folder, FIFO, device or a link to one is refused and never waited on.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace lists {

// Larger is no list of this program's kinds.
inline constexpr std::size_t kMaxListFile = std::size_t(256) << 20;

// The file's bytes, without a leading UTF-8 byte-order mark; nullopt when it cannot be read.
// `refusal` then says why, except for an empty name or a file that is not there (nothing to say:
// the import just does not start).
std::optional<std::string> readListFile(const std::string& path, std::string& refusal);

// Whether a table (Windows-1252) holds each of `values` exactly; a character it has not is
// written as "?".
bool storedExactly(std::initializer_list<std::string_view> values);

// The words the imports say about entries written with "?", after `count` of `kind`.
std::string unstorableNote(std::size_t count, std::string_view kind);

}  // namespace lists
