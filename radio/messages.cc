#include "radio/messages.h"

#include "framework/award_titles.h"
#include "framework/inifile.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/os/sound.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"
#include "settings/config_selection.h"
#include "settings/settings.h"

namespace radio {
namespace {

std::string& chosenLibrary() {
  static std::string path;
  return path;
}

void replaceAll(std::string& text, std::string_view mark, std::string_view by) {
  for (std::size_t at = text.find(mark); at != std::string::npos;
       at = text.find(mark, at + by.size()))
    text.replace(at, mark.size(), by);
}

}  // namespace

std::string ERR_MSG(int number, std::optional<std::string_view> first,
                    std::optional<std::string_view> second, std::optional<std::string_view> third) {
  std::string text = lang::text(number);
  if (first) replaceAll(text, "$1$", *first);
  if (second) replaceAll(text, "$2$", *second);
  if (third) replaceAll(text, "$3$", *third);
  if (settings::definitions().DEF_ERRORTON) os::messageBeep(os::kBeepExclamation);
  return text;
}

std::string SETGENERALVALUES() {
  const settings::VEL_DEFINITIONS& settings = settings::definitions();
  xbase::settings().dateFormat = settings.DEF_DATE == "EUROPEAN" ? "DD.MM.YYYY" : "MM/DD/YYYY";
  bool german = settings.DEF_LANGUAGE == 1;
  xbase::settings().language = german ? xbase::Language::kGerman : xbase::Language::kEnglish;
  std::string folder = os::programFolder();
  chosenLibrary() = xbase::RTRIM(folder) + (german ? "VELMARGE.DLL" : "VELMARUK.DLL");
  framework::SETRPLANGDLL(folder + (german ? "rp2ger32.dll" : "rp2eng32.dll"));
  lang::load(chosenLibrary());
  return german ? "VELMARGE.CHM" : "VELMARUK.CHM";
}

std::string languageLibraryPath() {
  return chosenLibrary();
}

void setLanguageLibraryPath(std::string path) {
  chosenLibrary() = std::move(path);
}

void INSTLANG2VELMAR() {
  framework::INIFILE ini(settings::velmarIniPath());
  std::string chosen = ini.getStringUpper("velmar_config_general", "InstLang");
  ini.deleteEntry("velmar_config_general", "InstLang");
  std::string language = xbase::ALLTRIM(chosen) == "DEUTSCH" ? "GERMAN" : "ENGLISH";
  for (std::string_view file : settings::kShippedConfigurations)
    framework::INIFILE(settings::shippedConfigurationPath(file))
        .writeStringUpper("velmar_config_general", "Language", language);
}

}  // namespace radio
