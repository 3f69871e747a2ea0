// Making another configuration the active one, all or nothing: its log is checked first, and only
// a usable log lets the name, the settings, the language, CAT, the band table and the log follow.
#pragma once

#include <string>

#include "shell/winshell.h"

namespace config {

// REQUIRES: `name` names a configuration of VelCfg.
// Checks the log the configuration names (converting an older layout; a missing log falls back
// to the default log, as at start). A log that cannot be used (the check showed why), or a
// velmar.ini that cannot be written (reported here), leaves everything as it was and returns
// false. Otherwise stores the name in velmar.ini, reads the configuration, applies date format,
// language, entry-field colours, CAT (stopped, restarted only when the configuration has it on),
// the band table, search bands and award mode groups, re-indexes the log, which sets the QSO
// count and dates, and refreshes the shell's contest menu and status bar; returns true.
bool switchConfiguration(shell::WINSHELL& shell, const std::string& name);

// The folder text trimmed and ending with a separator ("/" added when it ends with neither "/"
// nor "\"); "" stays "".
std::string folderWithSeparator(std::string_view folder);

}  // namespace config
