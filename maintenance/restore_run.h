// One restore run, without its dialog: reads a backup of one kind from a folder or a set of
// removable media and writes its files into the destination folder. Every file is joined beside
// its destination and replaces it only when whole and, for a table, when its header agrees with
// its length, and never while a work area (of this program or another) holds the table or its
// memo; names read from the medium must be bare file names, and links and special files on the
// medium are refused, never followed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "maintenance/backup_run.h"

namespace maintenance {

struct RestorePrompts {
  std::function<bool(int volume)> insertVolume;  // OK/Cancel; removable media only
  std::function<bool()> readyDrive;              // READYDRIVE of the source drive
  // A table of that name (without extension) exists: the name to restore under, or nothing
  // when the operator closed the conflict dialog.
  std::function<std::optional<std::string>(const std::string& name)> resolveConflict;
  // A configuration file exists at that path: TRUE overwrites it.
  std::function<bool(const std::filesystem::path& path)> overwrite;
};

struct RestoreJob {
  BackupKind kind = BackupKind::kLog;
  std::filesystem::path source;  // folder of the medium
  bool removable = false;
  std::filesystem::path destination;  // folder the files go to
};

enum class RestoreOutcome {
  kNothingDone,  // cancelled at the first volume or drive not ready: no message
  kNotABackup,   // no readable marker of the kind
  kNotesBackup,  // the log kind met an old notes backup
  kBadName,      // the marker names a file outside the destination folder
  kBadNewName,   // the name given in the conflict dialog is no bare file name
  kInUse,        // a window or program holds the table (or its memo) to be replaced: nothing was
                 // replaced
  kCancelled,    // conflict dialog closed, or a later volume cancelled: "Restore aborted."
  kDamaged,      // the marker or a piece does not describe a whole file (size 0, sizes that do
                 // not add up, a table whose header disagrees, a link or special file, a folder
                 // medium that does not yield every byte, a piece cut short or unreadable):
                 // nothing was replaced
  kIncomplete,   // the destination could not take the restored file whole (no free space)
  kFailed,       // "Restore not successful!"
  kSucceeded,    // "Restore ended successfully."
};

struct RestoreResult {
  RestoreOutcome outcome = RestoreOutcome::kNothingDone;
  std::string tableName;  // kinds 1 and 2: the name restored under, without extension
  bool oldForm = false;   // the marker was a memory-variable file
};

RestoreResult runRestore(const RestoreJob& job, const RestorePrompts& prompts);

}  // namespace maintenance
