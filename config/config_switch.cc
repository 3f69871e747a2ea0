/*
 * Makes a named configuration the active one in two stages. The first tries out its log and stores
 * its name, and can still be undone by putting back the log location and QSO count. The second,
 * once the name is stored, loads the settings and brings the shell, CAT, bands, modes and log
 * index in line with them; it has no way back, so steps that may refuse the switch belong in the
 * first.
 */
#include "config/config_switch.h"

#include <memory>

#include "config/config_files.h"
#include "config/config_messages.h"
#include "data/log_convert.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "radio/messages.h"
#include "radio/modes.h"
#include "settings/config_file.h"
#include "settings/config_name.h"
#include "settings/config_reading.h"
#include "settings/config_selection.h"
#include "settings/field_colours.h"
#include "settings/settings.h"
#include "settings/settings_paths_fonts.h"

namespace config {

namespace {

using xbase::Symbol;
using xbase::Value;

const Symbol& countKey() {
  static const Symbol key("GIQSOS");
  return key;
}

}  // namespace

std::string folderWithSeparator(std::string_view folder) {
  std::string text = xbase::ALLTRIM(folder);
  if (!text.empty() && text.back() != '/' && text.back() != '\\') text += '/';
  return text;
}

bool switchConfiguration(shell::WINSHELL& shell, const std::string& name) {
  // The log first: a configuration whose log cannot be used changes nothing.
  const settings::ConfigReader candidate(configurationFile(name, ".cfg"));
  const std::string oldFolder = data::GCLOGPATH(), oldName = data::GCLOGNAME();
  const Value oldCount = framework::GETGLOBAL(countKey());
  // Both early returns below need this, because the log check works on the global log location and
  // not on a copy.
  auto restore = [&] {
    data::setLogLocation(oldFolder, oldName);
    framework::SETGLOBAL(countKey(), oldCount);
  };
  // The candidate's folder and name go in before the check, which is given its path through
  // GCLOGPATH() and GCLOGNAME(). Folder and file name are simply joined, hence the separator.
  data::setLogLocation(
      folderWithSeparator(candidate.stored(settings::kPathsSection, "Logfile_Path")),
      xbase::ALLTRIM(candidate.stored(settings::kPathsSection, "Logfile_name")));
  if (!data::CONVERT_LOGFILE_STRUCT(data::GCLOGPATH(), data::GCLOGNAME() + ".DBF")) {
    restore();
    return false;
  }
  // The log in use: the one named, or the default log the check fell back to.
  const std::string logFolder = data::GCLOGPATH(), logName = data::GCLOGNAME();
  if (std::error_code failed = settings::PUTCONFIGNAME(name)) {
    restore();
    reportWriteFailure(&shell, settings::velmarIniPath(), failed);
    return false;
  }

  // The active name is set before the INIFILE is built, since configurationPath() is given no
  // name.
  framework::setActiveConfiguration(name);
  framework::SETGLOBAL(Symbol("VELMARINIFILE"),
                       Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
  settings::GETINIVALUES();
  // Put back after the settings are read, so that the log that passed the check, possibly the
  // default one, is the log indexed below.
  data::setLogLocation(logFolder, logName);
  shell.SHOW_CALL_SB();
  radio::SETGENERALVALUES();
  settings::SETINPUTFIELDCOLORS();
  shell.STOPCAT();
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  if (def.DEF_LANGUAGE == 1)
    shell.SPRACHEDEUTSCH();
  else
    shell.SPRACHEENGLISH();
  if (def.DEF_COMRIG) {
    shell.STARTCAT();
    if (xbase::LEFT(def.DEF_CPNY, 1) == "K") {
      if (def.DEF_RVALUE)
        shell.STARTAUTOINFO();
      else
        shell.STOPAUTOINFO();
    }
  }
  radio::velBands().CREATEBANDSARRAY();
  radio::velModes().CREATEMODESARRAY();
  // Counts the QSOs and takes the first and last date as well.
  data::CREATELOGINDEX(&shell, false);
  shell.UPDATECONTESTMENU();
  shell.SHOW_SB();
  return true;
}

}  // namespace config
