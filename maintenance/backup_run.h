// One backup run, without its dialog: the marker and the pieces of one kind written to a folder
// or to a set of removable media changed one after another in the same drive folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "maintenance/backup_format.h"

namespace maintenance {

enum class BackupKind { kLog = 1, kNotes = 2, kConfig = 3 };

// What the run asks of the operator and the drive. Unset functions answer yes.
struct BackupPrompts {
  std::function<bool(int volume)> insertVolume;  // OK/Cancel; removable media only
  std::function<bool()> readyDrive;              // READYDRIVE of the target drive
  std::function<bool()> replaceExisting;         // the kind's marker already lies there
  std::function<void(int volume)> format;        // "format" ticked, removable media only
  std::function<void(int volume)> writing;       // a volume is being written
};

struct BackupJob {
  BackupKind kind = BackupKind::kLog;
  std::filesystem::path target;          // folder of the medium
  bool removable = false;                // a set of media in a drive of the map
  std::filesystem::path logFile;         // kind 1: the log table
  std::filesystem::path programFolder;   // kind 2: holds qsonotiz.*; kind 3: holds the packed file
  std::filesystem::path configFolder;    // kind 3: the files named in configFiles
  std::vector<MarkerEntry> configFiles;  // kind 3: name and size, in packing order
};

enum class BackupOutcome {
  kNothingDone,       // cancelled at the first volume or drive not ready: no message
  kFolderNotCreated,  // the target folder could not be made
  kMarkerNotCreated,  // the marker file could not be made
  kTooLarge,          // a file does not fit the size field; nothing written
  kMediumFull,        // a folder medium ran full (2224)
  kAborted,           // cancelled at a later volume (2225)
  kSourceUnreadable,  // a source could not be opened or read whole, or not packed whole
  kFinished,          // 2226
};

// The configuration files of `configFolder`: "*.cfg" first, then "*.bro", each group in
// listing order, as (name, size).
std::vector<MarkerEntry> configFilesOf(const std::filesystem::path& configFolder);

// Runs the backup. The packed configuration file never remains in the program folder.
BackupOutcome runBackup(const BackupJob& job, const BackupPrompts& prompts);

}  // namespace maintenance
