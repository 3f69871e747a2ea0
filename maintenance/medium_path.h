// The folder and the drive of a path as the operator typed it for a backup or restore.
#pragma once

#include <string>
#include <string_view>

namespace maintenance {

struct MediumPath {
  std::string typed;       // CHECKPATH of the field, in the system's path form ("A:\", "C:\SAVE\")
  std::string native;      // the native folder it names
  std::string drive;       // "A:" ...; the path itself when it has no drive
  bool removable = false;  // drive A: or B: of the drive map: a set of media
};

// Paths keep the case they were typed in: upper-casing would make new folders in capitals.
MediumPath mediumPath(std::string_view field);

}  // namespace maintenance
