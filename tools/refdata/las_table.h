// Bringing the shipped special callsigns into a program folder without undoing the user's own
// edits of LAS.DBF. Beside the table, las_shipped.txt keeps what the last update shipped (one
// "CALLSIGN,DXCC,ZN,ITU,CN" a line; earlier updates wrote the first two only), so that an entry
// the user changed, added or deleted is told apart from one the list changed since.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/refdata/mapping.h"

namespace refdata {

// The user's entries (file order) merged with the shipped ones: an entry still as `previous`
// shipped it (all its fields) takes the new shipping's value, or goes when the list dropped it;
// every other entry of the user stays as it is. A shipped callsign the user lacks is appended
// unless `previous` held it (the user deleted it). Without `previous` (nothing known of the last
// shipping) the user's entries all stay and only callsigns they lack are appended.
std::vector<SpecialCall> mergeSpecialCalls(const std::vector<SpecialCall>& user,
                                           const std::optional<std::vector<SpecialCall>>& previous,
                                           const std::vector<SpecialCall>& shipped);

// Writes LAS.DBF with LAS.CDX into `folder`: the shipped calls when the folder holds no table and
// no record of an earlier shipping, else the merge above (the table is rewritten only when the
// merge changes it, an empty result removing it), then las_shipped.txt. False with *error when
// a file cannot be read or written.
bool updateSpecialCalls(const std::vector<SpecialCall>& shipped, const std::string& folder,
                        std::string* error);

}  // namespace refdata
