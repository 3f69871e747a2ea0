// Formatting the medium in a removable drive of the drive map. The host's disk service is reached
// through an installed formatter (the desktop back end installs one); without one nothing can be
// formatted. Tests install their own formatter and mount table.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace os {

enum class FormatResult {
  kDone,
  kNoService,  // no formatter installed, or the disk service does not answer
  kNoDevice,   // nothing is mounted at the drive's folder, or the service does not know it
  kFixedDisk,  // a system disk or one that is not removable: refused, nothing touched
  kFailed,     // the service refused or failed the format
};

// The block device mounted exactly at `folder` in mount-table text of the /proc/self/mountinfo
// form (octal escapes such as "\040" decoded); "" when nothing is mounted there, when the folder
// is "/" or when the source is not a device under /dev.
std::string deviceMountedAt(std::string_view mountInfo, std::string_view folder);
// The same, read from this process's mount table (or the one a MountTableGuard installed), for
// the real path of `folder` (links followed).
std::string deviceMountedAt(std::string_view folder);

class MediumFormatter {
 public:
  virtual ~MediumFormatter() = default;
  // Writes one FAT filesystem on `device` ("/dev/sdb1"). `quick` leaves the old data blocks,
  // otherwise they are overwritten with zeros first. Must return kFixedDisk, touching nothing,
  // for a device the host marks as a system device or whose drive is not removable.
  virtual FormatResult format(const std::string& device, bool quick) = 0;
};

// Installs the formatter for good (start-up); nullptr removes it.
void setMediumFormatter(std::shared_ptr<MediumFormatter> formatter);

// Formats the medium mounted at the folder of drive `letter`. Only the removable drives of the map
// (A:, B:) qualify; any other letter gives kFixedDisk without asking the service.
FormatResult formatDriveMedium(char letter, bool quick);

// Installs a formatter for the lifetime of the guard.
class MediumFormatterGuard {
 public:
  explicit MediumFormatterGuard(std::shared_ptr<MediumFormatter> formatter);
  ~MediumFormatterGuard();
  MediumFormatterGuard(const MediumFormatterGuard&) = delete;
  MediumFormatterGuard& operator=(const MediumFormatterGuard&) = delete;

 private:
  std::shared_ptr<MediumFormatter> previous_;
};

// Replaces the mount table read by deviceMountedAt(folder) for the lifetime of the guard.
class MountTableGuard {
 public:
  explicit MountTableGuard(std::string mountInfo);
  ~MountTableGuard();
  MountTableGuard(const MountTableGuard&) = delete;
  MountTableGuard& operator=(const MountTableGuard&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace os
