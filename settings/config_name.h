// The name of the active configuration: where start-up takes it from (velmar.ini and the command
// line) and where it is kept.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace settings {

// The configuration named on the command line by "CONFIGNAME=" (searched anywhere in the line,
// without regard to case): the rest of the line, upper-cased, with every ".CFG" removed. nullopt
// when the line names none, and when the name would leave the configuration folder or is no
// plain file name (a path separator, "..", a drive, characters Windows refuses): such a name is
// refused.
std::optional<std::string> CONFIGNAMEFROMCOMMANDLINE(std::string_view commandLine);

// Writes the name upper-cased as Actual_Config of section Velmar_Config in velmar.ini in the
// program folder. Returns the failure of the write (empty on success).
std::error_code PUTCONFIGNAME(std::string_view name);

}  // namespace settings
