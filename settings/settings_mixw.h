// The link to the outside digital-mode program MixW (section psk_interface).
#pragma once

#include <system_error>

#include "settings/config_file.h"
#include "settings/settings.h"

namespace settings {

// Reads the switches; an empty MixWCopyDate turns all fourteen copy switches on and leaves the
// other copy keys unread.
void readMixW(const ConfigReader& reader, VEL_DEFINITIONS& record);

// The seventeen keys (the program path as it is spelled); returns the first failed write (empty on
// success).
std::error_code PUTINIMIXW(const VEL_DEFINITIONS& record = definitions());

}  // namespace settings
