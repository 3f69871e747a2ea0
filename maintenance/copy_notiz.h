// COPY_NOTIZ: QSO notes restored from an old backup carry their memos in a DBT file; the notes
// window reads FPT. The old table and memo file are kept as "__note__.dbf" and "__note__.dbt"
// and a new "qsonotiz.dbf" with an FPT memo file is filled from them.
#pragma once

#include <string>

namespace maintenance {

enum class NotesConversion {
  kConverted,
  kNothingToConvert,  // the folder does not hold both files
  kFailed,  // the new table could not be made or filled: the old files are back under their names
};

// Converts the notes in `folder` (native) when it holds both "qsonotiz.dbf" and "qsonotiz.dbt"
// (names without regard to case).
NotesConversion copyNotiz(const std::string& folder);

}  // namespace maintenance
