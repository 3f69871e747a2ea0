// The program folder, the working folder, the temporary folder and folder creation.
#pragma once

#include <string>
#include <string_view>

namespace os {

// The program folder (shipped data, settings), native, with a trailing separator. Until
// initProgramFolder or setProgramFolder ran it is the default of initProgramFolder.
std::string programFolder();
// Takes the program folder from "--program-folder <folder>" or "--program-folder=<folder>"
// when given, else the "resources" folder beside the executable; returns it.
std::string initProgramFolder(int argc, const char* const* argv);
// Sets it (absolute or relative to the working folder; Windows form accepted).
void setProgramFolder(std::string_view folder);

// The user's program folder of velmar (and of the programs beside it): `folderOption` (--folder)
// when given, else `velmarHome` ($VELMAR_HOME) when set, else `xdgDataHome`/velmar
// ($XDG_DATA_HOME, when absolute), else `home`/.local/share/velmar. Empty when none of them gives
// a folder.
std::string programHomeFor(std::string_view folderOption, std::string_view velmarHome,
                           std::string_view xdgDataHome, std::string_view home);
// The same from this process's environment.
std::string programHome(std::string_view folderOption);

// The folder of the running executable, native, without trailing separator.
std::string executableFolder();

// The working folder, native and absolute, without trailing separator except for "/".
std::string workingFolder();
// Makes `folder` (Windows form accepted) the working folder; 0 or the Windows error number.
int setWorkingFolder(std::string_view folder);

// The folder for temporary files, native, with a trailing separator: $TMPDIR when it names a
// folder, else /tmp/. It also answers for the Windows system and Windows folders, which have no
// meaning here.
std::string tempFolder();
// Creates a new, empty, uniquely named file "iw*.tmp" in tempFolder() and returns its full native
// name; "" when it cannot (lastError() tells why).
std::string tempFileName();

// Creates one folder; 0 when created, 183 when it already exists, else the Windows error number.
int createFolder(std::string_view path);
// Creates every level of `path` in turn (absolute or relative, a trailing separator ignored);
// returns the result of the last level as createFolder does. Errors of earlier levels are
// ignored: the last level then fails with its own code.
int createFolderPath(std::string_view path);

}  // namespace os
