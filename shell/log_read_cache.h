// What windows read the whole log for as they open (the QSL windows' count of marked QSOs and
// order of the cards to send, the bands the entry window's matrix shows), kept in the program
// folder between openings and runs while the log table stays as it was read: on a log of a
// million QSOs each is a pass over the table or its index, far longer than the opening itself.
//
// The table counts as unchanged while its device, inode, size, modification and change times stay
// the same (every write, ours or another program's, moves the times). What was read while the
// table changed, or within a clock tick of its last change (a second write in that tick could
// leave the times as they were), is not kept. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The text `key` read from the log table `table` (native path): the kept one while the table is
// as it was read, else `read`'s, kept when the table stayed as it was during it; `read` gives
// nothing for a reading that failed, which is not kept.
std::optional<std::string> keptLogRead(const std::string& table, std::string_view key,
                                       const std::function<std::optional<std::string>()>& read);

// The count `kind` of the log table `table`, kept as keptLogRead keeps it; `count` sets its
// argument false when it could not read the whole table (that count is given, not kept).
std::uint32_t keptQslCount(const std::string& table, std::string_view kind,
                           const std::function<std::uint32_t(bool& whole)>& count);

// Makes the index file `bag` of the outgoing cards of `table`: a copy of the one kept while the
// table is as it was when that was built, else by `build`, whose result is kept when the table
// stayed as it was during it. False when `build` failed. REQUIRES: no file at `bag`.
bool keptOutgoingBag(const std::string& table, const std::string& bag,
                     const std::function<bool()>& build);

}  // namespace shell
