// The project's own table of historical facts that the prefix list leaves out (history.csv, its
// sources named in README.md), and how they join the reference data. One row a line, fields by
// commas, "#" starts a comment line:
//
//   entity,<code>,<entity number>,<name>,<continent>,<CQ zone>,<ITU zone>,<latitude>,<longitude>,
//          <local time minus UTC>,<last day>
//       A deleted entity: its country record (DEL_CTRY 1, FIRST_LAND 1, BIS_DATUM the last day;
//       in Europe also its WAE country, deleted on the same day). North and east are positive.
//   prefix,<prefix>,<code>,<last day>[,<later code>]
//       Up to and including the last day the prefix belongs to the entity <code>; from the next
//       day to <later code>, or when it is blank to the record the list's own pointers give the
//       prefix. The pointer then names a reference of its own ("@" + prefix) with the two records
//       as dated alternatives (WPR the prefix), which la1n.dbf offers under the same WPR.
//   pseudo,<prefix>,<code>
//       An undated pointer: the pseudo prefixes GUS_KA makes of former-USSR callsigns before 1994.
//   credit,<code>,<additional code>,<first day>,<last day>
//       A record of la2.dbf.
//
// Days are written YYYY-MM-DD; codes name country records of the list or of entity rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/refdata/mapping.h"

namespace refdata {

struct HistoryError {
  int line = 0;
  std::string message;
};

// Adds the rows of `text` to `data` (then sorted again). Every row that cannot be read or names
// an unknown code is reported and left out; the others still apply.
std::vector<HistoryError> applyHistory(std::string_view text, ReferenceData& data);

}  // namespace refdata
