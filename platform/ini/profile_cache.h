// The parsed profile files of this process, kept while each file stays as it was read, so that a
// window that reads many keys of one file reads the file once rather than once per key.
//
// A file counts as unchanged while its device, inode, size, modification and change times stay
// the same: the atomic writes of this layer give every new content a new inode, and a writer in
// place moves the times. A file read within a clock tick of its last change is not kept (a second
// write in that tick could leave the times as they were), so it is read again next time.
#pragma once

#include <string>

#include "platform/ini/profile_snapshot.h"

namespace ini {

// The snapshot of the file at `path` (already resolved), from the cache when the file is as it
// was read, else read now.
Snapshot cachedSnapshot(const std::string& path);

// Drops what is kept for `path`; every write of this layer calls it.
void forgetCachedFile(const std::string& path);

}  // namespace ini
