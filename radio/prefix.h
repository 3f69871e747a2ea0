// From a callsign to its place in the reference tables: the special-callsign table that readers
// consult first, the prefix-to-country search over the synonym and prefix-pointer tables, the
// rewrites of historical and US pseudo prefixes that come before it, the country record valid on
// a QSO's date, and the WPX prefix.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xbase/date.h"

namespace table {
class DbServer;
}

namespace radio {

// The two exact look-ups the prefix search makes, so that any table servers can answer them.
class PrefixTables {
 public:
  virtual ~PrefixTables() = default;
  // The replacement (ERSATZ, trailing blanks removed) of the two-character synonym `key`, valid
  // until the next look-up; nullopt when the synonym table does not hold it.
  virtual std::optional<std::string_view> seekSynonym(std::string_view key) = 0;
  // The record number of the prefix pointer whose PREFIX is exactly `prefix` (1 to 6
  // characters), left current; 0 when there is none.
  virtual std::uint32_t seekPrefix(std::string_view prefix) = 0;
};

// The look-ups through a caller's open servers: `synonym` in its current order (on SYNONYME) and
// `laz` in its current order (on PREFIX), each an index seek with soft seek off. A seek moves the
// server and, through the caller's relations, its children. REQUIRES: both servers outlive this.
class ServerPrefixTables : public PrefixTables {
 public:
  ServerPrefixTables(table::DbServer& synonym, table::DbServer& laz)
      : synonym_(synonym), laz_(laz) {}
  std::optional<std::string_view> seekSynonym(std::string_view key) override;
  std::uint32_t seekPrefix(std::string_view prefix) override;

 private:
  table::DbServer& synonym_;
  table::DbServer& laz_;
  std::string replacement_;
};

// The record number of the prefix pointer of the longest prefix (at most six characters) that
// begins `call` once the synonym table has rewritten its head; 0 when none matches or the call is
// blank. Never more than two synonym and six prefix look-ups, so never a scan. On success `laz`
// stands on that record (and the caller's related country server on its entity); on failure its
// position, like that of `synonym`, is undefined. Leaves the table layer's soft-seek switch off.
// The tables are looked up in memory (PrefixMap) where their orders allow, else by seeks.
std::uint32_t SRCH_DXC(std::string_view call, table::DbServer& synonym, table::DbServer& laz);
std::uint32_t SRCH_DXC(std::string_view call, PrefixTables& tables);
// The record SRCH_DXC finds, without the move to it where the tables in memory answer: `moved`
// becomes true when the search had to seek, `laz` then standing where SRCH_DXC leaves it, and
// false when `laz` and its related servers were not moved. For a caller that keeps what it read
// from the record and its related ones, and moves there (goTo) only for what it has not kept.
std::uint32_t findPrefixRecord(std::string_view call, table::DbServer& synonym,
                               table::DbServer& laz, bool& moved);

// An entry of the special-callsign table LAS.DBF.
struct SpecialCallsign {
  std::string dxcc;  // trailing blanks removed; "" when blank
  // The callsign's own CQ zone, ITU zone and continent where they differ from its entity's, as
  // stored (two characters); blank where the entity's hold, or the table has no such field.
  std::string zone = "  ", itu = "  ", continent = "  ";
  bool operator==(const SpecialCallsign&) const = default;
};

// The entry that the special-callsign table LAS.DBF of `folder` (the program folder when empty)
// holds for `call`: the table is opened shared and read-only with its index LAS.CDX for this one
// look-up, `call` padded to the width of CALLSIGN must match all of it, and the first entry in
// index order counts. nullopt when the table is missing, cannot be opened or holds no such
// callsign: the reader then does the prefix search. An index that is missing, or whose first
// order is not keyed by CALLSIGN at the field's width (one built for another table), is damage:
// the table is then read through (its first such record counts), and the index left to the
// start-up pass that rebuilds it. A record found is taken only when it holds `call` itself.
std::optional<SpecialCallsign> findSpecialCall(std::string_view call, std::string_view folder = {});

// While one lives, findSpecialCall checks the table's file once, at its first call, and answers
// every later call for the same folder from what it read then: for a run that handles no events
// between its records (a change another program makes is seen from the next hold). Holds nest.
// GUI thread only.
class SpecialCallsHeld {
 public:
  SpecialCallsHeld();
  ~SpecialCallsHeld();
  SpecialCallsHeld(const SpecialCallsHeld&) = delete;
  SpecialCallsHeld& operator=(const SpecialCallsHeld&) = delete;
};

// The DXCC code of findSpecialCall.
std::optional<std::string> FND_SPECIALCALL(std::string_view call, std::string_view folder = {});

// From the country record `la` stands on (the first of its reference, as the relation from the
// prefix pointer leaves it), the record that counts for a QSO of `date`: one with a blank WPR
// counts as it is; otherwise the records of the reference are walked to the first whose dates
// admit `date` (an empty date leaves that side open; BIS_DATUM before VON_DATUM means the days
// from BIS_DATUM to the day before VON_DATUM). False, `la` then past the reference, when none
// does; true with `la` on it otherwise.
bool COUNTRY_ON_DATE(table::DbServer& la, xbase::Date date);

// `call` rewritten for the search on a QSO of `date` (text in the current date format): before
// 1 January 1994 the former-USSR prefixes become the pseudo prefixes of their entities of the
// time (then `changed` becomes true; it is never set false here); on every date the KA2/KA5/KA8
// and (after 14 May 1972) KA6 calls of five characters become "KA2_US" and so on, and KC6 calls
// longer than five characters become KA6 calls. An unreadable date counts as before both limits.
std::string GUS_KA(std::string_view call, std::string_view date, bool& changed);
// The same with the date already read from its text (CTOD).
std::string GUS_KA(std::string_view call, xbase::Date day, bool& changed);

// The undated US rewrites of GUS_KA (KA2/KA5/KA8 and KC6), for spots that carry no date.
std::string CHECKUSA(std::string_view call);

// The WPX prefix, exactly 5 characters: the call up to its last digit after the first
// character, or its first two characters and "0" when it has none; "" gives five blanks.
std::string FND_WPX(std::string_view call);

}  // namespace radio
