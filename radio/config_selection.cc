/*
 * Builds the paths of the ini file and a configuration by joining names; nothing here opens the
 * files.
 */
#include "radio/config_selection.h"

#include "platform/os/folders.h"
#include "platform/os/paths.h"

namespace radio {

std::string velmarIniPath() {
  return os::joinNative(os::programFolder(), "velmar.ini");
}

std::string shippedConfigurationPath(std::string_view name) {
  return os::joinNative(os::programFolder(), "VelCfg/" + std::string(name) + ".cfg");
}

}  // namespace radio
