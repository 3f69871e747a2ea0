// Whole-file reads and atomic whole-file replacement, so that a reader in another object or
// process sees either the old or the new content of a profile file, never a part of it.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <system_error>

namespace ini {

// Reads the whole file into out. Returns the errno-style reason on failure (ENOENT for a missing
// file, EISDIR for a folder, EINVAL for a FIFO, device or socket, which are never read or waited
// on; a link to a file is followed); out is then empty. `read`, when given, receives the status
// of the open file after the read, so that its times go with the bytes read.
std::error_code readWholeFile(const std::string& path, std::string& out,
                              struct stat* read = nullptr);

// Replaces the file's content by bytes: written to a temporary file in the same folder, flushed
// to disk, then renamed over the file. An existing file keeps its mode (and its owner, when the
// process may set it) and must be writable by the process (else EACCES or EROFS); a missing file
// is created with mode 0666 less the umask; its folder is not created. A symbolic link is
// followed, so the file it points to is replaced. On failure the file is unchanged and no
// temporary file is left behind. Without `durable` the flush is left out: for files made again
// from elsewhere when lost (a copy of a template), where the rename alone keeps them whole.
std::error_code replaceWholeFile(const std::string& path, std::string_view bytes,
                                 bool durable = true);

}  // namespace ini
