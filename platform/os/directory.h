// Directory listings by Windows mask, with the Windows attribute bits, and deletion by mask.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/clock.h"

namespace os {

// Windows attribute bits as Linux files show them: hidden = the name begins with "."; read-only =
// the owner may not write; reparse point = a symbolic link; archive = not a folder; system,
// temporary and compressed never occur.
namespace attr {
inline constexpr unsigned kReadOnly = 0x1;
inline constexpr unsigned kHidden = 0x2;
inline constexpr unsigned kSystem = 0x4;
inline constexpr unsigned kDirectory = 0x10;
inline constexpr unsigned kArchive = 0x20;
inline constexpr unsigned kTemporary = 0x100;
inline constexpr unsigned kReparsePoint = 0x400;
inline constexpr unsigned kCompressed = 0x800;
// The bits an entry must be allowed by the filter to be listed.
inline constexpr unsigned kSpecial =
    kDirectory | kSystem | kHidden | kCompressed | kReparsePoint | kTemporary;
}  // namespace attr

struct DirEntry {
  std::string name;       // as on disk
  std::string shortName;  // there are no 8.3 names: the name again
  std::uint64_t size = 0;
  xbase::LocalDateTime writeTime;  // local time, offset valid at that date
  xbase::LocalDateTime accessTime;
  xbase::LocalDateTime
      creationTime;  // the birth time where the filesystem keeps one, else the write time
  unsigned attributes = 0;
};

// Windows mask match without regard to case: "*" any run, "?" one character; "*.*" matches every
// name, and a mask ending in ".*" also matches the name without extension ("x.*" matches "x").
bool maskMatches(std::string_view mask, std::string_view name);

// Letters of the bits, in the order C O T A D S H R; "" when none is set.
std::string attributeLetters(unsigned bits);
// Filter bits of letters (any case): D S H C O T; other letters are ignored.
unsigned attributeFilter(std::string_view letters);
// An entry passes when each of its special bits is in the filter.
bool attributesPass(unsigned filter, unsigned bits);

// The entries that match a mask with optional folder ("VelCfg\*.cfg"; a bare mask means the
// working folder) and pass the filter, sorted by name without regard to case (the order Linux
// gives is arbitrary). "." and ".." are listed when the mask and filter admit them. Empty when
// nothing matches or the folder does not exist.
std::vector<DirEntry> listDirectory(std::string_view mask, unsigned filter = 0);

// The native folder a mask lists ("" when it is the working folder).
std::string maskFolder(std::string_view mask);

// Deletes every plain file (no folder, no hidden, system or linked entry) that matches the mask;
// files that cannot be deleted are skipped. Returns how many were deleted.
int deleteFiles(std::string_view mask);

}  // namespace os
