// The import definition file: the settings of the import window's pages in an INI file
// (sections FORMAT, QSL, FIELDDEFAULT, and FIELDS in ASCII or DBFFIELDS in dBase mode). Values
// of the first four sections are upper-cased both ways; DBFFIELDS keeps its case. Lines the
// program does not write stay as they were.
#pragma once

#include <string>
#include <system_error>

namespace framework {
class INIFILE;
}

namespace qsoimport {

class QSOIMPORT;

// The folder the definition dialogs open on: "Import" under the program folder, created when
// missing.
std::string definitionFolder();

// The caption of both definition file dialogs.
inline constexpr const char* kDefinitionCaption = "Field Definition Name";

// True when the file can be read and holds at least one of FORMAT, QSL and FIELDDEFAULT.
bool isDefinitionFile(const std::string& path);

// Hands every key of the mode's sections to its page, key by key (a missing key as "").
void loadDefinitions(QSOIMPORT& window, framework::INIFILE& file);

// Writes the mode's sections from the pages; stops at the first write the file system refuses
// and returns its reason (empty on success).
std::error_code saveDefinitions(QSOIMPORT& window, framework::INIFILE& file);

}  // namespace qsoimport
