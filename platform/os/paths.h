// Path text as the system writes it ("VelCfg\Standard.cfg", "C:\LOGS\", "A:", "\\server\share\x")
// and the native paths it names. Every file service resolves its path arguments here, so one rule
// holds for every layer.
#pragma once

#include <string>
#include <string_view>

namespace os {

// Windows file-name comparison: letters of Windows-1252 compare without regard to case.
char32_t foldNameChar(char32_t c);
bool sameName(std::string_view a, std::string_view b);

// The native path for a path written the Windows way (a native path passes through):
// - "\" and "/" both separate; a leading "/" is a native absolute path, a leading "\" is the root
//   of the current drive; "X:" goes through the drive map; anything else is relative to the
//   working folder and stays relative.
// - "." and ".." are applied to the text (never above a drive's root); trailing blanks and dots
//   of a name are dropped, as Windows does.
// - Every component that exists is matched without regard to case, the exact spelling preferred
//   (among several case variants the first in byte order); components that do not exist keep the
//   caller's spelling.
// - A trailing separator is kept. Network names ("\\server\...") have no meaning here and give "".
std::string resolvePath(std::string_view path);

// The Windows form of a native path, with drive: "/tmp/x" gives "C:\tmp\x", a drive's folder
// itself gives "X:\". Relative paths are taken from the working folder.
std::string windowsPath(std::string_view nativePath);

// The drive letter (upper case) of the working folder.
char currentDrive();

// A file name split the Windows way. Parsing keeps the caller's text; fullPath() adds what is
// missing from the working folder.
struct FileSpec {
  std::string drive;      // "C:", "\\server\share" or ""
  std::string folder;     // "\LOGS\" or "VelCfg\" (ends with a separator) or ""
  std::string name;       // "VELMARW"
  std::string extension;  // ".DBF" (with the dot) or ""

  static FileSpec parse(std::string_view path);
  std::string fileName() const { return name + extension; }
  std::string fullName() const { return drive + folder + name + extension; }
  // Drive, absolute folder and file name with "\" separators.
  std::string fullPath() const;
};

// A plain file name that stays in the folder it is joined to: not empty, no separator, no drive,
// not "." or "..", none of the characters Windows refuses in names (< > : " | ? * and controls).
bool isSafeFileName(std::string_view name);

// folder + separator + name when isSafeFileName(name), else "" (the caller refuses the name).
std::string safeJoin(std::string_view folder, std::string_view name);

// Whether the drive of `path` (its letter, else the drive holding the resolved path) is
// removable media in the drive map.
bool isRemovableDrive(std::string_view path);

// Joins native path parts with one "/" between them; an empty first part gives the second.
std::string joinNative(std::string_view folder, std::string_view name);

}  // namespace os
