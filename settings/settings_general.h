// The own station and general behaviour (section velmar_config_general), the screen-size check
// of the section WindowPos, and the QSO-entry field layout (section velmar_config_fields, into the
// named store entries AQSOINFIELDS and QSOINCALLFIELD).
#pragma once

#include <optional>
#include <string_view>
#include <system_error>

#include "framework/inifile.h"
#include "platform/xbase/value.h"
#include "settings/config_file.h"
#include "settings/settings.h"

namespace settings {

inline constexpr std::string_view kGeneralSection = "velmar_config_general";
inline constexpr std::string_view kFieldsSection = "velmar_config_fields";

struct ScreenSize {
  int width = 0;
  int height = 0;
};
// The screen the program runs on; nullopt until start-up sets it (no screen check is made then).
std::optional<ScreenSize> currentScreenSize();
void setCurrentScreenSize(std::optional<ScreenSize> size);

void readGeneral(const ConfigReader& reader, VEL_DEFINITIONS& record);
// Deletes the section WindowPos through `file` when ScreenXpixel and ScreenYpixel are both above
// 0 and either differs from `screen`.
void checkScreenSize(const ConfigReader& reader, framework::INIFILE& file,
                     std::optional<ScreenSize> screen);
void readFieldLayout(const ConfigReader& reader);

// Writers; each returns the first failed write (empty on success).
// Logfile_Path and Logfile_name as given, then every general key except the two background
// keys. The home-QTH table is the caller's to rebuild afterwards.
std::error_code PUTINIGENERAL(std::string_view logFolder, std::string_view logName,
                              const VEL_DEFINITIONS& record = definitions());
// ShellBackgroundBmp (a file: as it is spelled) and ShellBackgroundVal.
std::error_code PUTINISHELL(const VEL_DEFINITIONS& record = definitions());
// Qsoin_Fields (upper-cased) and field_callsign, then AQSOINFIELDS and QSOINCALLFIELD in the
// named store (also when the write failed, so the open entry window takes the layout).
std::error_code PUTQSOFIELDSEQ(std::string_view layout, bool markCallsign);

}  // namespace settings
