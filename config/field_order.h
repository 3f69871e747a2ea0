// The order of the QSO entry's 26 fields behind the callsign, as the field order dialog edits it:
// the fields' captions, the stored order (AQSOINFIELDS) read back for editing, and the text the
// configuration keeps (Qsoin_Fields).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "settings/qso_entry_layout.h"

namespace config {

inline constexpr int kOrderedFields = 26;

// The caption of field `number` (1 to 26). REQUIRES: number in range.
std::string_view fieldCaption(int number);

// Whether the rows name every field 1 to 26 and every position 1 to 26 exactly once.
bool isCompleteOrder(const std::vector<settings::QsoInField>& rows);

// The stored order (AQSOINFIELDS) by ascending position; the standard order when the store holds
// none or one that is not complete.
std::vector<settings::QsoInField> storedFieldOrder();

// The rows as Qsoin_Fields holds them: for field 1 to 26 in turn its field number, position,
// included and marking flag, comma-separated. REQUIRES: isCompleteOrder(rows).
std::string fieldOrderText(const std::vector<settings::QsoInField>& rows);

}  // namespace config
