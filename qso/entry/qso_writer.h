// Writing one contact into a table with the log record layout (the log or ROUNDQSO.DBF): the
// QSO input record of the entry form, or a postponed record moved into the log, both in the log's
// field order. Plain functions on the table servers, GUI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/table_server.h"
#include "platform/xbase/date.h"
#include "platform/xbase/value.h"
#include "qso/qso_record.h"

namespace qso {

// What the settings add to every written record.
struct QsoWriteOptions {
  std::string configNbr;   // QTHREF (DEF_CFGNBR)
  int saveQrb = 0;         // POINTS: 1 only with a locator, 2 always, else never (DEF_S_QRB)
  bool upperCase = false;  // character fields in capitals (only for the log, DEF_QSO_SAVE_UPPER)
};

// DIG as the log stores it: trailing blanks removed, right-aligned in 6 characters (a longer
// text is left whole for the table to cut).
std::string rightAlignedDig(std::string_view dig);
// Whether POINTS is written for a contact with `locator`.
bool writesPoints(int saveQrb, std::string_view locator);

// A text of the input record that its field of the log record cannot hold.
struct TooLongText {
  QSOEINGABE::Text text;
  std::string_view field;  // the log field's name
  int width = 0;           // what the log field holds
};
// The first text of `qso`, in the order the fields are written, longer than its log field
// (trailing blanks aside); none when every text fits. Checked before a write, since the table
// would cut the text without a word.
std::optional<TooLongText> firstTooLongText(const QSOEINGABE& qso);

// A text of the input record with a character the log's code page (Windows-1252) lacks.
struct UnstorableText {
  QSOEINGABE::Text text;
  std::string_view field;  // the log field's name
  std::string character;   // the first such character, as UTF-8
};
// The first text of `qso`, in the order the fields are written, that the log cannot hold; none
// when it holds them all. Checked before a write, since the table would store "?" in its place.
std::optional<UnstorableText> firstUnstorableText(const QSOEINGABE& qso);

// Appends a record to `table` and writes `qso` into it, then commits and unlocks it; the
// table's notifications are suspended meanwhile. QSONBR is the new record number. Returns that
// number, or 0 when the table refused the append (nothing written).
std::uint32_t appendQsoRecord(data::TableServer& table, const QSOEINGABE& qso,
                              const QsoWriteOptions& options);

// Appends a record to `log` and copies the current record of `postponed` into it, with `endTime`
// as EZEIT, DIG right-aligned and QTHREF, QSONBR and POINTS as for a new contact; no upper
// case. Commits and unlocks. Returns the new record number, or 0 when the log refused the append.
std::uint32_t appendPostponedRecord(data::TableServer& log, const data::TableServer& postponed,
                                    std::string_view endTime, const QsoWriteOptions& options);

// The callsign of a stored record as the form shows it: PREFIX + "/", CALLSIGN, "/" + SUFFIX
// (each without trailing blanks, the parts only when not empty), padded to 26 characters.
std::string wholeCallsign(std::string_view prefix, std::string_view call, std::string_view suffix);

// The values of the current record of `postponed` that the entry form takes back
// (PUTPOSTPONEDQSODATA): the whole callsign, FREQ .. DOK, IOTA, SPEZ, QSLMGR, AZEIT, BEM,
// SATMODE, SATNAME, QSLTYPE, USSTATE, USCOUNTY, AWARD1 .. AWARD15 (41 in all), then DATUM.
xbase::Array postponedQsoList(const data::TableServer& postponed);

// Moves the program-wide date of the log's last QSO to `datum` when that is later.
void advanceLastQsoDate(const xbase::Date& datum);

}  // namespace qso
