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

// A count as the start window keeps it: decimal, no blanks, every digit of a count above 999.
std::string countText(long count);

}  // namespace awards
