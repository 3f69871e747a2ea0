// Message texts by number, the interface language and the date format of the active
// configuration, and the language choice the installer leaves behind.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace radio {

// The text of message `number` of the loaded language texts with "$1$", "$2$" and "$3$" replaced
// by the argument texts given, in that order, each step over the text of the one before (so a
// "$2$" brought in by the first argument is replaced too). An absent argument leaves its
// placeholder as it is. "" when the number or the language texts are missing. Sounds the
// exclamation beep when the settings ask for error tones, whether or not the caller shows the
// text.
std::string ERR_MSG(int number, std::optional<std::string_view> first = std::nullopt,
                    std::optional<std::string_view> second = std::nullopt,
                    std::optional<std::string_view> third = std::nullopt);

// Applies the language and date-format settings of VEL_DEFINITIONS: day.month.year for
// "EUROPEAN", month/day/year otherwise; German texts, month names and report language for
// language 1, English for any other; loads the language texts (a failed load leaves every text
// empty, silently). Returns the help file name, "VELMARGE.CHM" or "VELMARUK.CHM".
std::string SETGENERALVALUES();

// The full path of the language library chosen last (SETGENERALVALUES, the language switch);
// "" before the first choice.
std::string languageLibraryPath();
void setLanguageLibraryPath(std::string path);

// Moves the installer's language choice (key InstLang of velmar_config_general in velmar.ini of
// the program folder; the key is deleted) into the key Language of the three shipped
// configurations: "GERMAN" for "DEUTSCH" in any case, "ENGLISH" for anything else.
void INSTLANG2VELMAR();

}  // namespace radio
