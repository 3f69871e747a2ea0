/*
 * Keeps one language flag for the whole program, set from a library's file name and read by the
 * two text functions.
 */
#include "platform/report/language.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace report {
namespace {
bool german = false;
}

void SetRpRunLangDLL(std::string_view path) {
  if (path.empty()) return;
  std::string name = std::filesystem::path(std::string(path)).filename().string();
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Folders do not count: "/ger/eng.dll" gives English.
  german = name.find("ger") != std::string::npos;
}

bool reportTextsGerman() {
  return german;
}

std::string reportText(std::string_view english, std::string_view german_) {
  return std::string(german ? german_ : english);
}

}  // namespace report
