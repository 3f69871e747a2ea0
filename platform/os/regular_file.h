// Opening a named file that must hold data: a regular file, never a folder, FIFO, device or
// socket, and never a link when the caller says links must not be followed. Every reader of a
// named file (tables of settings, lists, imports, backup markers) opens through here, so that a
// hostile name can neither hang the reader (a FIFO without a writer, /dev/zero) nor abort it
// (a folder).
#pragma once

#include <fcntl.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/unique_fd.h"

namespace os {

enum class Links {
  kFollow,  // a link to a regular file is read like the file itself
  kRefuse,  // the last component must not be a link (a medium, a folder others can write)
};

// The errno a refusal leaves: EISDIR for a folder, ELOOP for a refused link, and this one for a
// FIFO, device or socket; any other value comes from the system's open or fstat.
inline constexpr int kNotRegularFile = EINVAL;

// Opens `nativePath` (no Windows-form mapping) with `flags` (O_RDONLY, O_WRONLY or O_RDWR, maybe
// O_APPEND; O_CREAT and O_TRUNC are refused by the REQUIRES), and makes sure it is a regular
// file. The open itself never blocks: it is made with O_NONBLOCK and O_NOCTTY, the kind is checked
// with fstat, and only then is the descriptor made blocking again. O_CLOEXEC is always added.
// REQUIRES: flags hold neither O_CREAT nor O_TRUNC (a refused file must stay as it was).
// Returns an invalid UniqueFd on failure, with errno set as above.
UniqueFd openRegularFile(const std::string& nativePath, int flags = O_RDONLY,
                         Links links = Links::kFollow);

// Reads a whole regular file opened as openRegularFile does. nullopt on failure, with errno set
// as there, or EFBIG when the file holds more than maxBytes (nothing is returned then).
std::optional<std::string> readRegularFile(const std::string& nativePath, std::size_t maxBytes,
                                           Links links = Links::kFollow);

// A sentence naming the file and why it was refused, for the errno left by the two calls above:
// "<name> is a folder, not a file.", "<name> is not a plain file (FIFO, device or socket).",
// "<name> is a link, which is not followed here.", "<name> is larger than it may be.", else
// "<name> cannot be opened: <system text>.".
std::string regularFileMessage(std::string_view name, int errnum);

}  // namespace os
