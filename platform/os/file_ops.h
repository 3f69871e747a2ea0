// Whole-file operations. Paths are in Windows form or native (paths.h); each call returns 0 or the
// Windows error number (errors.h) and sets lastError().
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace os {

// Whether a file (not a folder) / a folder exists.
bool fileExists(std::string_view path);
bool folderExists(std::string_view path);

// Copies the bytes, permissions and last-write time of a file. Without overwrite an existing
// target gives 80; with it the target is replaced in one step (never left half-written).
int copyFile(std::string_view from, std::string_view to, bool overwrite);

// Renames or moves a file or folder; an existing target gives 80 (183 for a folder). A file moves
// across filesystems by copy and delete.
int moveFile(std::string_view from, std::string_view to);

// Deletes a file; 32 when a holder refuses (sharing.h), 5 for a folder.
int deleteFile(std::string_view path);
// The same for a path that is already native and resolved (a name found by a listing).
int deleteNativeFile(const std::string& nativePath);

// Puts newFile in the place of target, keeping the old target as backupName: target is renamed to
// the backup, then newFile to target; both are renames, so each step is atomic (the three names
// must lie on one filesystem, best in one folder). When the second step fails the backup is
// renamed back, so the target is as it was. An empty backupName replaces the target without a
// backup; a missing target is simply created from newFile. 32 when a holder refuses the target.
int replaceFile(std::string_view newFile, std::string_view target, std::string_view backupName);

// Test hook: runs inside replaceFile after the target became the backup, before newFile takes its
// place. Returning an errno makes that step fail with it; throwing stops replaceFile there, as a
// crash would.
class ReplaceFaultGuard {
 public:
  using Hook = std::function<int()>;
  explicit ReplaceFaultGuard(Hook hook);
  ~ReplaceFaultGuard();
  ReplaceFaultGuard(const ReplaceFaultGuard&) = delete;
  ReplaceFaultGuard& operator=(const ReplaceFaultGuard&) = delete;

 private:
  Hook previous_;
};

// The process's file creation mask (umask), read without changing it: a file made under
// another name and given its rights afterwards (a temporary renamed into place) gets
// 0666 & ~fileCreationMask(), as one opened with 0666 does.
unsigned fileCreationMask();

}  // namespace os
