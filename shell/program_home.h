// The writable program folder of a user and its first filling. The shipped data (texts,
// pictures, templates, reference tables) lie read-only where the installation put them; the
// program folder the program reads and writes is per user and is filled from them on first
// start (where it lies: os::programHome). Nothing the user already has is overwritten.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The folders whose contents make the shipped data, in copy order: $VELMAR_SHARE when set; else
// share/velmar beside the program's bin folder, or the share folder of the configured prefix;
// else, for a program run from its build tree, the source's
// resources folder and the generated reference tables.
std::vector<std::string> shippedDataFolders();

// Creates `folder` when needed and copies every file of each shipped folder into it (keeping
// subfolders) that it does not hold yet; then creates the empty default log VELMARW.DBF when no
// such table is there. Returns "" on success, else why the folder cannot be used.
std::string fillProgramFolder(const std::string& folder, const std::vector<std::string>& shipped);

}  // namespace shell
