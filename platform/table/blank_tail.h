// Records an append left blank at the end of a table when its writer died before the fields.
#pragma once

#include <cstdint>
#include <string>

namespace table {

// An append writes its record blank at once (every xBase engine's APPEND BLANK) and its fields
// when it is left; a writer killed in between leaves a record of nothing but blanks at the end,
// beyond the count in the header (which a commit writes). Drops such records from the end of the
// table at `nativePath` that lie beyond both `keep` records and the header's count, and syncs.
// Only while no work area of any process holds the table (an exclusive hold is taken for the
// time of the check), so a live writer's append is never cut. A torn record after the last whole
// one (a piece of appends cut short) goes too, without being counted. Returns how many records
// went; 0 when none did or the table is held, -1 when it cannot be read or written.
long dropBlankTail(const std::string& nativePath, std::uint32_t keep = 0);

}  // namespace table
