// The rules of the previous-QSO search that the entity look-ups and the entry window share: the
// search key of a callsign and the rule by which an earlier contact with the call counts for a
// band-worked flag array.
#pragma once

#include <string>
#include <string_view>

#include "platform/table/dbserver.h"

namespace qso {

// Whether a form text holds nothing but blanks (or nothing at all).
bool isBlank(std::string_view text);

// The search key of a base callsign: padded or cut to the width of CALLSIGN.
std::string callSearchKey(std::string_view baseCall);

// The log field array `slot` compares (1 MODE, 2 DOK, 3 IOTA, 4 LOCATOR, 5 USSTATE, 6 USCOUNTY,
// 7..21 AWARD1..AWARD15); "" for slot 0 and numbers outside.
std::string_view flagField(int slot);

// Whether the contact `log` stands on counts for band-worked array `slot`: its DXCC equals
// `dxcc` unless that is blank, and for slots 1..21 its flagField equals `formValue` padded to the
// field's width.
bool contactCounts(table::DbServer& log, int slot, std::string_view dxcc,
                   std::string_view formValue);

}  // namespace qso
