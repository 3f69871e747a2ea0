/*
 * Takes a configuration name from the command line and stores the active name in velmar.ini.
 */
#include "settings/config_name.h"

#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/xbase/strings.h"
#include "settings/config_file.h"

namespace settings {

std::optional<std::string> CONFIGNAMEFROMCOMMANDLINE(std::string_view commandLine) {
  constexpr std::string_view kOption = "CONFIGNAME=";
  std::string line = xbase::UPPER(commandLine);
  std::size_t at = line.find(kOption);
  if (at == std::string::npos) return std::nullopt;
  std::string name = line.substr(at + kOption.size());
  // Each pass searches from the start, since a removal can join a new ".CFG". It can also form
  // "..", as "..CFG." does, so the name is checked only after this loop.
  for (std::size_t cfg; (cfg = name.find(".CFG")) != std::string::npos;) name.erase(cfg, 4);
  if (name.find("..") != std::string::npos || !os::isSafeFileName(name)) return std::nullopt;
  return name;
}

std::error_code PUTCONFIGNAME(std::string_view name) {
  ConfigWriter writer(os::joinNative(os::programFolder(), "velmar.ini"));
  writer.putUpper("Velmar_Config", "Actual_Config", name);
  return writer.status();
}

}  // namespace settings
