// A CDX file is written whole under a temporary name beside it ("<bag>.XXXXXX", mkstemp letters)
// and renamed over the bag. A process killed in between leaves the temporary file behind; the
// next build of the bag, or the start-up's check of the log index, removes it.
//
// The rule that keeps two processes apart: a writer holds an open-file-description lock on its
// temporary file (cdx::kTempLockOffset) from before it writes a byte until after the rename, and
// a sweeper removes only a file whose lock it gets itself, and only while that same file still
// has the name. A writer that finds its fresh file taken by a sweeper starts a new one.
#pragma once

#include <string>

#include "platform/os/unique_fd.h"

namespace table::cdx {

// Creates and locks a new temporary file beside `path`; *temp receives its name. Invalid (with
// errno set) when no file can be made.
os::UniqueFd createHeldTemporary(const std::string& path, std::string* temp);

// Removes the temporary files of the bag `path` (its file name in any letter case, a dot and six
// letters or digits) that no live writer holds. Returns how many were removed.
int removeDeadTemporaries(const std::string& path);

}  // namespace table::cdx
