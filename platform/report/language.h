// The language of the report kit's own windows (designer, set-up, preview), chosen by the
// language library name the program hands over at start and at each language switch.
#pragma once

#include <string>
#include <string_view>

namespace report {

// German when the file name of `path` contains "ger" (any case), else English. An empty name
// changes nothing.
void SetRpRunLangDLL(std::string_view path);
bool reportTextsGerman();
// `english` or `german` as the language stands.
std::string reportText(std::string_view english, std::string_view german);

}  // namespace report
