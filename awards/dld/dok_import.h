// The import of a plain DOK list into dok.dbf of the program folder: a DOK a line, optionally
// followed after ";" by name, DXCC entity and district. Blank lines and lines starting with "#"
// are passed over; DOKs are upper-cased; a DOK longer than the field (12) is refused. The text may
// be Windows-1252 or UTF-8. New DOKs are appended, known ones (same DOK and entity) get the name
// of the list; nothing is deleted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace awards {

struct DokLine {
  std::string dok, name, dxcc, district;
  friend bool operator==(const DokLine&, const DokLine&) = default;
};

struct DokParse {
  std::vector<DokLine> lines;  // in list order, each DOK and entity once (the last line wins)
  int refused = 0;             // over-long DOKs
};

// The lines of a list; an entity left out is "DL".
DokParse parseDokList(std::string_view text);

struct DokImport {
  int added = 0, renamed = 0, refused = 0;
};

// Whether dok.dbf of the program folder holds a DOK of `entity` (compared in 5 characters, as
// the evaluation picks its rows); false when the table is missing or cannot be read.
bool dokTableHolds(std::string_view entity);

// Reads the list file into dok.dbf (created empty when missing). Nothing with *error (naming
// the file) when the list or the table cannot be opened.
std::optional<DokImport> importDokList(const std::string& listFile, std::string* error);

}  // namespace awards
