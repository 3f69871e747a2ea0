// The status of an award entry as its result table stores it, and the counts a run hands back.
#pragma once

#include <string>
#include <string_view>

namespace awards {

enum class EntryStatus { kConfirmed, kWorked, kMissing };

// The status text of the interface language: German "bestätigt", "gearbeitet", "kein QSO";
// English " confirmed", " worked", U+00A0 "no QSO". Stored in Windows-1252, each language's
// texts sort confirmed, worked, missing by their bytes.
std::string statusText(EntryStatus status);

// A stored status text of either language: "b" or " c" confirmed, "g" or " w" worked, anything
// else (blank included) missing.
EntryStatus classifyStatus(std::string_view text);

// The status of an entity over `bands` bands of which `confirmed` are confirmed and `worked` only
// worked: confirmed when every band is, worked when every band has a QSO, else missing; with
// `anyBand` confirmed when one band is, worked when one band has a QSO.
EntryStatus combineBands(int bands, int confirmed, int worked, bool anyBand);

// STATUSMB of a multi-band record: "C", "W", or U+00A0 for missing (sorting after both).
std::string statusMbText(EntryStatus status);

// A count as the start window keeps it: decimal, no blanks, every digit of a count above 999.
std::string countText(long count);

}  // namespace awards
