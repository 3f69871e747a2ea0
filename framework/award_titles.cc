/*
 * Holds two program-wide settings, the active configuration's name and the report language
 * library, and reads and writes the award captions in that configuration's file. The file name is
 * built from the current name at each call, so a change of configuration takes effect with the
 * next read or write.
 */
#include "framework/award_titles.h"

#include <utility>

#include "framework/inifile.h"
#include "platform/os/folders.h"
#include "platform/xbase/strings.h"

namespace framework {

namespace {

// A function-local static is built on first use, so it is ready even for callers that run during
// static initialisation.
std::string& configurationName() {
  static std::string name = "Standard";
  return name;
}

std::string& reportLanguage() {
  static std::string library;
  return library;
}

}  // namespace

std::string activeConfiguration() {
  return configurationName();
}

void setActiveConfiguration(std::string name) {
  configurationName() = std::move(name);
}

std::string activeConfigurationFile(std::string_view extension) {
  return "VelCfg\\" + configurationName() + std::string(extension);
}

std::vector<std::string> GETINIQSOAWARDFIELDS() {
  // A fresh object, not the one in the global store: a renaming written through either shows.
  INIFILE config(activeConfigurationFile(".cfg"));
  std::vector<std::string> titles;
  titles.reserve(kAwardFieldCount);
  for (int i = 1; i <= kAwardFieldCount; ++i) {
    std::string number = std::to_string(i);
    std::string title = config.getString("QsoAwardFields", "QsoAwardField" + number);
    // Trimming serves only the blank test; a caption with text is returned as read, outer blanks
    // included.
    titles.push_back(xbase::ALLTRIM(title).empty() ? "Award_" + number : std::move(title));
  }
  return titles;
}

bool PUTINIQSOAWARDFIELDS(const std::vector<std::string>& titles) {
  // Must come before the INIFILE is built, because the configuration's file name is relative.
  os::setWorkingFolder(os::programFolder());
  INIFILE config(activeConfigurationFile(".cfg"));
  bool written = true;
  for (int i = 1; i <= kAwardFieldCount; ++i) {
    // Titles beyond the fifteenth are ignored.
    const std::string_view title =
        i <= static_cast<int>(titles.size()) ? std::string_view(titles[i - 1]) : std::string_view();
    config.writeString("QsoAwardFields", "QsoAwardField" + std::to_string(i), title);
    // One refused write keeps the result false, even when later ones succeed.
    if (config.lastError()) written = false;
  }
  return written;
}

void SETRPLANGDLL(std::string_view libraryName) {
  // Once a library is chosen, it can be replaced but not cleared.
  if (!libraryName.empty()) reportLanguage() = std::string(libraryName);
}

std::string reportLanguageLibrary() {
  return reportLanguage();
}

}  // namespace framework
