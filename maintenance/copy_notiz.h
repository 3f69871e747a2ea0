// COPY_NOTIZ: QSO notes restored from an old backup carry their memos in a DBT file; the notes
// window reads FPT. The old table and memo file are kept as "__note__.dbf" and "__note__.dbt"
// and a new "qsonotiz.dbf" with an FPT memo file is filled from them.
#pragma once

#include <string>

namespace maintenance {

// Converts the notes in `folder` (native) when it holds both "qsonotiz.dbf" and "qsonotiz.dbt"
// (names without regard to case). TRUE when notes were converted.
bool copyNotiz(const std::string& folder);

}  // namespace maintenance
