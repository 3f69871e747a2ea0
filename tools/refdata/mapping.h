// The shipped reference data, generated from cty.csv (see cty.h). How an entity becomes rows:
//
// Country table lan.dbf, one record per entity:
//   REF_LA and DXCC   the primary prefix in upper case without its "*" ("3D2/c" -> "3D2/C");
//                     an entity whose code does not fit the 5 characters of DXCC is skipped.
//   LAND              the name, cut to 38 characters (a file in Windows-1252 is read as such).
//   BREITE, LAENGE    decimal degrees with two decimals, north and EAST positive: cty.csv counts
//                     longitudes west positive, so its sign is turned (Berlin: "13.40").
//   ZEIT              local time minus UTC in hours ("1.0", "-5.0", "5.75"): cty.csv gives UTC
//                     minus local time, so its sign is turned as well.
//   CN, ZN, ITU       continent; CQ and ITU zone as two digits ("05").
//   ADIF_NBR          the entity number.
//   FIRST_LAND        1, except for WAE-only entities, which are no DXCC entity of their own:
//                     their DXCC is the code of the entity with the same number ("*IT9" Sicily
//                     counts as "I") and FIRST_LAND is 0.
//   WAE, FIRST_WAE    the WAE list is every European entity plus the WAE-only ones: WAE is the
//                     entity's own code and FIRST_WAE 1 for those, blank and 0 otherwise.
//   WPR, dates, OBLAST, DEL_CTRY, DEL_WAE   blank or 0: the list knows no alternatives, periods,
//                     oblasts or deleted entities (history.h adds those).
//
// Prefix-pointer table laz.dbf, one pointer per prefix, PREFIX the alias and REF_LA the entity's
// code. The table is searched by leading characters, at most six, so a prefix longer than 6
// characters cannot be held and is skipped. Overrides of zones, continent, position or offset are
// held by an extra country record of the entity with the values overridden (FIRST_LAND and
// FIRST_WAE 0), whose REF_LA is the code followed by "#" and a base-36 number ("UA9#3"), or "#"
// and a number of its own when the code leaves no room; aliases with the same overrides share
// it. When two prefixes are the same text, a WAE-only entity beats its DXCC entity (its record
// carries both codes), and otherwise the first one stays; the others are skipped.
//
// Special-callsign table LAS.DBF, one record per exact callsign (up to the 20 characters of
// CALLSIGN; longer ones are skipped): CALLSIGN, the DXCC code of its entity, and ZN, ITU and CN
// where the callsign's own values differ from those of the DXCC entity (blank otherwise); so a
// callsign of a WAE-only entity carries that entity's zones where they are not its DXCC entity's.
// An exact callsign is never a prefix pointer, which would capture every longer call beginning with
// it; a text that is both keeps its prefix as a pointer. An exact callsign's own position or offset
// is not kept (each such callsign is listed as skipped). When two entities list the same callsign,
// the first one stays.
//
// Synonym table synonym.dbf: the former-USSR "R" blocks are named by cty.csv itself ("R", "RA9",
// "R2F", ...), so the prefix search needs no R-to-U replacement; one would even hide the exact
// "R" callsigns and their zone overrides. The table is shipped empty.
#pragma once

#include <string>
#include <vector>

#include "tools/refdata/cty.h"

namespace refdata {

// Texts are as stored, without padding.
// Dates are DTOS text ("19901002"), "" for none.
struct CountryRecord {
  std::string refLa, land, breite, laenge, zeit, cn, zn, dxcc, itu, wae;
  std::string wpr;  // group key of dated records and their alternatives; "" for none
  int delCtry = 0;
  std::string bisDatum, vonDatum;
  int firstLand = 0;
  int adifNumber = 0;
  int firstWae = 0;
  int delWae = 0;
  std::string waeBis;
};

struct SpecialCall {
  std::string callsign, dxcc;
  // The list's own CQ zone ("05"), ITU zone and continent of the callsign; "" where it has its
  // DXCC entity's.
  std::string zone = {}, itu = {}, continent = {};
  bool operator==(const SpecialCall&) const = default;
};

// A record of la2.dbf: a QSO with `dxcc` between the dates also counts for `addDxcc`.
struct CreditRecord {
  std::string dxcc, addDxcc, fromDate, toDate;
};

struct PrefixPointer {
  std::string prefix, refLa;
};

struct SynonymRecord {
  std::string synonyme, ersatz;
};

// Something the tables cannot hold.
struct Skipped {
  std::string entity;  // primary prefix as in the file, or the REF_LA that lost a pointer
  std::string item;    // the alias ("=R0FK/POLE", "=" for exact callsigns), or the entity itself
  std::string reason;  // one of a few fixed texts, to count by
  std::string detail;  // what the alias collided with; may be empty
};

struct ReferenceData {
  std::vector<CountryRecord> countries;     // sorted by REF_LA, a reference's records in order
  std::vector<PrefixPointer> pointers;      // sorted by PREFIX
  std::vector<SpecialCall> specialCalls;    // sorted by CALLSIGN
  std::vector<CountryRecord> alternatives;  // la1n.dbf, in WPR groups; REF_LA and dates unused
  std::vector<CreditRecord> credits;        // la2.dbf
  std::vector<SynonymRecord> synonyms;
  std::vector<Skipped> skipped;  // in file order
};

ReferenceData mapCty(const std::vector<CtyEntity>& entities);

// Sorts countries by REF_LA (stable) and pointers by PREFIX, as the tables are written.
void sortTables(ReferenceData& data);

// Decimal text of the program's conventions: two digits for zones; two decimals for degrees; one
// decimal, or two when needed, for hours. Negative zero is written without its sign.
std::string zoneText(int zone);
std::string degreesText(double degrees);
std::string hoursText(double hours);

}  // namespace refdata
