// Drive letters. A Windows drive letter names a folder of this machine through the drive map;
// A: and B: stand for removable media. The map is process-wide and set at start-up (tests install
// their own with DriveMapGuard).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace os {

class DriveMap {
 public:
  // A: and B: map to the removable-media folders /media/a and /media/b; every other letter to "/".
  DriveMap();

  // Maps `letter` (either case) to `folder`, a native path.
  void set(char letter, std::string folder, bool removable = false);
  // The folder of a letter (native, no trailing separator except "/"); empty for a non-letter.
  std::string folder(char letter) const;
  bool removable(char letter) const;
  // The drive letter (upper case) whose folder holds `nativeAbsolutePath`, the longest folder
  // winning; C when none but "/" holds it.
  char letterOf(std::string_view nativeAbsolutePath) const;

 private:
  struct Drive {
    std::string folder;  // native folder, no trailing separator except "/"
    bool removable = false;
  };
  std::array<Drive, 26> drives_;
};

// The map in use.
const DriveMap& driveMap();

// Installs `map` for the lifetime of the guard.
class DriveMapGuard {
 public:
  explicit DriveMapGuard(DriveMap map);
  ~DriveMapGuard();
  DriveMapGuard(const DriveMapGuard&) = delete;
  DriveMapGuard& operator=(const DriveMapGuard&) = delete;

 private:
  DriveMap previous_;
};
// Replaces the map for good (start-up).
void setDriveMap(DriveMap map);

// Whether a drive is ready to be written: 0 when its folder exists and a file can be created and
// removed there, else the Windows error number (21 for a removable drive whose folder is missing,
// i.e. no medium; 3 for another missing folder; 5, 19, 112, ... from the failed create). `drive`
// is "X:" or "X:\...", or a folder. Leaves no file behind.
int probeDrive(std::string_view drive);

// Bytes available to this user on the filesystem holding `path` (Windows form or native);
// nullopt when the filesystem cannot be asked.
std::optional<std::uint64_t> freeSpace(std::string_view path);

// Replaces the free-space answer for the lifetime of the guard (tests of full media).
class FreeSpaceGuard {
 public:
  using Source = std::function<std::optional<std::uint64_t>(const std::string& nativePath)>;
  explicit FreeSpaceGuard(Source source);
  ~FreeSpaceGuard();
  FreeSpaceGuard(const FreeSpaceGuard&) = delete;
  FreeSpaceGuard& operator=(const FreeSpaceGuard&) = delete;

 private:
  Source previous_;
};

}  // namespace os
