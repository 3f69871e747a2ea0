// The captions the user gave the fifteen free award fields, the name of the active configuration
// they are read from, and the report kit's language choice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace framework {

inline constexpr int kAwardFieldCount = 15;

// The program-wide name of the active configuration ("Standard" until start-up sets it from
// velmar.ini); its settings live in "VelCfg\<name>.cfg".
std::string activeConfiguration();
void setActiveConfiguration(std::string name);
// "VelCfg\" + activeConfiguration() + extension (".cfg", ".bro").
std::string activeConfigurationFile(std::string_view extension);

// The captions of AWARD1 ... AWARD15 (element i-1 for field i) from the keys "QsoAwardField1" ...
// "QsoAwardField15" of section "QsoAwardFields" of the active configuration's file, read afresh
// each call; an empty or blank caption (and a missing file or section) gives "Award_<i>".
std::vector<std::string> GETINIQSOAWARDFIELDS();
// Writes titles[i-1] to key "QsoAwardField<i>" of that section for every field, case kept, from
// the program folder, which it makes the working folder first; a missing element writes "". The
// other keys of the file stay. False when the file refused a write (the rest are still tried).
bool PUTINIQSOAWARDFIELDS(const std::vector<std::string>& titles);

// Chooses the language library of the report kit for reports opened afterwards; an empty name
// changes nothing. The choice is kept here for the report kit to read.
void SETRPLANGDLL(std::string_view libraryName);
// The library last chosen; "" when none.
std::string reportLanguageLibrary();

}  // namespace framework
