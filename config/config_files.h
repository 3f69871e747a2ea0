// The configuration files of the program folder as the configuration selection handles them:
// "VelCfg/<name>.cfg" with its grid layouts "<name>.bro" and its secrets "<name>.secrets".
// Names are matched without regard to case, as the files are found.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace config {

// The names of the configurations: each entry "*.cfg" of VelCfg (folders included), its name up
// to the first ".", in listing order.
std::vector<std::string> configurationNames();

// The native path of VelCfg/<name><extension>: an existing file whose name differs only in case
// is that file.
std::string configurationFile(std::string_view name, std::string_view extension);

// The configuration name a typed text gives: the text before its first ".", without surrounding
// blanks (the program ini keeps the active name trimmed, so a blank at either end would name a
// file the next start cannot find); nullopt when that is empty or no plain file name (a separator,
// a drive, "..", characters file names may not hold), so that a copy always lands in VelCfg.
std::optional<std::string> newConfigurationName(std::string_view typed);

// Copies the .cfg, .bro and .secrets of `from` to `to`, replacing files of that name (in any
// case). A missing .bro is passed over; a missing .secrets removes those of `to`, whose password
// is not the copy's. The copied secrets are readable by their owner only. A configuration copied
// onto itself stays as it is. Returns the failure of the .cfg copy (empty on success).
std::error_code copyConfiguration(std::string_view from, std::string_view to);

// Erases the .cfg and the .secrets of `name`; the .bro stays. False when the .cfg is still there.
bool deleteConfiguration(std::string_view name);

// Whether two configuration names name the same configuration.
bool sameConfiguration(std::string_view a, std::string_view b);

}  // namespace config
