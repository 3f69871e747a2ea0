// Which configuration is active, where velmar.ini and the shipped configurations lie, the first
// start's seeding of the log location, and the migration of saved search definitions.
// velmar.ini and the VelCfg files are always taken in the program folder, whatever the working
// folder is.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace settings {

// The configurations an installation brings, in the order they are seeded.
inline constexpr std::array<std::string_view, 3> kShippedConfigurations = {
    "Standard", "IARU-Fieldday", "UKW-Contest"};

// Native path of velmar.ini in the program folder.
std::string velmarIniPath();
// Native path of "VelCfg\<name>.cfg" in the program folder.
std::string shippedConfigurationPath(std::string_view name);

// The system time zone as timediff and Daylight_time put it: the whole hours to add to local
// standard time for UTC (a zone of half hours rounded away from zero), and whether the zone has
// daylight-saving time this year.
struct SystemTimeDifference {
  int timediff = 0;
  bool daylight = false;
};
SystemTimeDifference systemTimeDifference();

// Makes Actual_Config of section Velmar_Config in velmar.ini the active configuration. When it is
// empty (first start), writes STANDARD there, makes "Standard" active and seeds Logfile_Path and
// Logfile_name of velmar.ini's velmar_paths, and the program folder as VelMar_Path, as they are
// spelled, into velmar_paths of each shipped configuration, whatever those held before; a shipped
// configuration without timediff gets timediff and Daylight_time of the system's zone.
void GETACTUALCONFIG();

// When srchdefo.dbf lies in the program folder: appends its records (fields by name) to the
// table srch_def there, opened exclusively, and deletes srchdefo.dbf. A failed append keeps
// srchdefo.dbf for the next start. srch_def that cannot be opened raises a run-time error.
void PATCHBRO();

}  // namespace settings
