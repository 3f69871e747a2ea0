// Who holds a file. Windows refuses to open or delete a file against the share mode of a handle
// that holds it (error 32); Linux does not, so the file services ask here first: the open
// low-level handles of this process, and a check the table engine installs for its work areas
// (its own lock registry, which also sees other instances).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

namespace os {

enum class Access { kRead, kWrite, kReadWrite, kDelete };

// Compatibility mode behaves as deny-none.
enum class Share { kCompatibility, kDenyAll, kDenyWrite, kDenyRead, kDenyNone };

// Answers true when a table work area holds `nativePath` in a way that refuses `access` under
// `share` (the sharing mode asked for by the new user).
using InUseCheck = std::function<bool(const std::string& nativePath, Access access, Share share)>;

// Installs the table engine's check (an empty function removes it).
void setInUseCheck(InUseCheck check);

// Whether a new use of the file (identified by device and inode, named by nativePath) conflicts
// with a holder. A missing file conflicts with nobody.
bool inUse(const std::string& nativePath, Access access, Share share);

// Registration of this process's open handles. acquire returns a nonzero token, or 0 when a
// holder refuses (then nothing is registered). release takes the token back.
std::uint64_t acquireShare(const std::string& nativePath, dev_t dev, ino_t ino, Access access,
                           Share share);
void releaseShare(std::uint64_t token);

}  // namespace os
