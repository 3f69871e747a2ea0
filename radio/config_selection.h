// Which configuration is active, where velmar.ini and the shipped configurations lie, the first
// start's seeding of the log location, and the migration of saved search definitions.
// velmar.ini and the VelCfg files are always taken in the program folder, whatever the working
// folder is.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace radio {

// The configurations an installation brings, in the order they are seeded.
inline constexpr std::array<std::string_view, 3> kShippedConfigurations = {
    "Standard", "IARU-Fieldday", "UKW-Contest"};

// Native path of velmar.ini in the program folder.
std::string velmarIniPath();
// Native path of "VelCfg\<name>.cfg" in the program folder.
std::string shippedConfigurationPath(std::string_view name);

}  // namespace radio
