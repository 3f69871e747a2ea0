// The log behind the general settings: the checks made when the operator leaves the log folder
// or the log name, the file chooser, the switch at the save and the clean-up after it. Folders
// and names are found without regard to case, as typed names are shown upper-cased.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/window.h"

namespace config {

// Where the focus goes after a check: back to the field, on to the next one, to the folder, or
// where the operator put it.
enum class LogFocus { kBack, kOn, kFolder, kAsIs };

// The names of the program's own tables, which the log may not have (compared without case).
bool isReservedLogName(std::string_view name);

// The log name a typed text gives: without surrounding blanks and without a ".DBF" the operator
// typed after it (in any case), since the file's extension is added to the name.
std::string typedLogName(std::string_view typed);

// Leaving the name edit. `name` is the typed name, `folder` the folder edit's text; a name typed
// with its extension is put back without it. A reserved
// name (1932/1726) or a table that is no log (1931/1728) sends the focus back; an empty name is
// replaced by `nameAtOpening` (focus back, no message). A missing log is offered for creation
// (1932/1727): Yes creates it empty in the current layout (kOn), No gives kFolder. A log that
// passes gives kOn. GIQSOS is not changed by the check.
LogFocus checkLogName(gui::Window* owner, std::string& name, std::string_view folder,
                      std::string_view nameAtOpening);

// Leaving the folder edit. An existing folder passes (kAsIs, nothing shown). A missing one is
// offered for creation (1934/1729, No the default) while folderQuestionShowing() is true: Yes
// creates every level (kOn; a failure shows 1932/1730 and gives kBack), No gives kBack. After
// kBack the question's guard stays on until endFolderQuestion(). An empty folder is replaced by
// `folderAtOpening` (kBack, no message).
LogFocus checkLogFolder(gui::Window* owner, std::string& folder, std::string_view folderAtOpening);
// True only while the folder question is on the screen: the name check must not run then.
bool folderQuestionShowing();
// Ends the question's guard; the dialog calls it once the focus is back on the folder edit.
void endFolderQuestion();

// The file chooser (caption 1941, *.DBF and *.dbf), starting in `folder`. A file that is no log
// is refused (1933/1728) and the chooser opens again. The accepted file's folder (ending with a
// separator) and name without extension; nullopt when cancelled.
struct LogFile {
  std::string folder;
  std::string name;
};
std::optional<LogFile> chooseLogFile(gui::Window* owner, std::string_view folder);

// The save's log choice. `keep` (the entry window is open): the current log stays. Otherwise the
// typed log is taken when it exists and can be used (an older layout is converted): it becomes
// the current log. A typed log that does not exist keeps the current log and says so (3881); a
// log that cannot be used keeps it after the conversion's own message. Returns the log folder
// and name to be written.
LogFile applyLogChoice(gui::Window* owner, bool keep, std::string_view folder,
                       std::string_view name);

// The folder and name as one resolved path for comparing logs.
std::string resolvedLogPath(std::string_view folder, std::string_view name);

// After the save: when the log changed (its resolved path differs from `before`), the owner's
// index of the new log is checked and rebuilt and the files derived from the old log are
// deleted in the program folder (DXCC*.DBF, PACKDXCC.DBF/.CDX, $QSOSTAT.CDX).
void logChangeFollowUp(gui::Window* owner, const std::string& before);

}  // namespace config
