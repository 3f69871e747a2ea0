// Process-wide settings of the table engine (GUI thread only).
#pragma once

#include <string>
#include <string_view>

namespace table {

struct TableSettings {
  // Whether deleted records are visible while no HideDeletedGuard lives (the start default).
  bool deletedVisible = true;
  bool softSeek = false;
  // Tables open exclusively unless the caller says otherwise (off: shared).
  bool exclusive = false;
  // Folder for bare table, memo and bag names; empty: the current folder.
  std::string defaultFolder;
};

TableSettings& tableSettings();

// Whether navigation shows deleted records now, in every work area of the process: hidden while
// at least one HideDeletedGuard lives, else the start default.
bool deletedVisible();

// A request to hide deleted records for the guard's lifetime. Guards may end in any order; the
// setting follows the count, never a saved value.
class HideDeletedGuard {
 public:
  HideDeletedGuard();
  ~HideDeletedGuard();
  HideDeletedGuard(const HideDeletedGuard&) = delete;
  HideDeletedGuard& operator=(const HideDeletedGuard&) = delete;
};

// The native path of a table name: a name without folder goes to the default folder, a name
// without extension gets `extension`; letter case is matched against existing files.
std::string tablePath(std::string_view name, std::string_view extension = ".dbf");

}  // namespace table
