// Folder names, temporary files, deletion by mask, folder creation and the drive-ready check of
// the backup windows. Paths are written the Windows way ("C:\LOGS\", "VelCfg\x.cfg"); results
// are in that form too, with drive. GUI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/clock.h"

namespace framework {

// The name without the blanks around it, ending with "\" ("" gives "\").
std::string CHECKPATH(std::string_view folder);

// Creates every level of the path in turn (a trailing "\" ignored; a path without drive is taken
// from the working folder). Returns the result of the last level: 0 created, 183 it already
// existed, else the Windows error number. Errors of earlier levels are ignored.
int CREATEDIRECTORY(std::string_view path);

// The Windows system and Windows folders have no meaning here: both are the program folder,
// ending with "\".
std::string SYSTEMDIRECTORY();
std::string WINDOWSDIRECTORY();

// The folder for temporary files, ending with "\".
std::string TEMPDIRECTORY();
// The full name of a new, empty, uniquely named file "iw*" in TEMPDIRECTORY(); "" when it cannot
// be created.
std::string TEMPFILENAME();

// The working folder with drive, without trailing "\" except for a drive's root ("C:\").
std::string DIRNAME();

// Deletes every plain file (no folder, hidden or linked entry) matching the mask ("__TEMP__.*",
// "C:\LOGS\*.cdx"); files that cannot be deleted are skipped.
void FILEDELETE(std::string_view mask);

// One file of VELMAREXTENDEDDIRECTORY.
struct ExtendedEntry {
  std::string fullName;  // the folder given, then the name as on disk
  std::uint64_t size = 0;
  xbase::LocalDateTime writeTime;  // local time, to the second
  std::string attributes;          // letters, as os::attributeLetters
  xbase::LocalDateTime accessTime;
  xbase::LocalDateTime creationTime;  // the write time where the filesystem keeps no birth time
  std::string shortName;  // the folder given, then the name again: Linux has no 8.3 names
  unsigned attributeBits = 0;
};
// VELMAREXTENDEDDIRECTORY: the entries matching `mask` (with folder, "C:\V\VelCfg\*.cfg"), each
// named `folder` + its name; `filter` letters (D S H C O T, any case; others ignored) admit those
// kinds, and without them folders ("." and ".." too), hidden entries and links are left out.
// Sorted by name (Linux lists in no useful order); empty when nothing matches.
std::vector<ExtendedEntry> VELMAREXTENDEDDIRECTORY(std::string_view folder, std::string_view mask,
                                                   std::string_view filter = {});
// The same with the filter as attribute bits (0x10 folders, 0x2 hidden, ...).
std::vector<ExtendedEntry> VELMAREXTENDEDDIRECTORY(std::string_view folder, std::string_view mask,
                                                   unsigned filterBits);

// The text up to and including the last "\"; "" when there is none.
std::string FILEPATH(std::string_view fileName);
// The text after the last "\"; without one, the text after the first ":"; else the whole name.
std::string FILEBASE(std::string_view fileName);

// Whether a file can be written on `drive` ("A:", or a folder) and, in mode 1, the drive has free
// space. When not, asks the user with a Retry/Cancel box (showMessageBox) saying why, and tries
// again on Retry; FALSE on Cancel.
bool READYDRIVE(std::string_view drive, int mode);

}  // namespace framework
