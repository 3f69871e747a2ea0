// The rules of a log refresh that need no window: the log file a typed name stands for, which
// callsign part names the country, the validity of a country record on a QSO date, the station
// description covering a frequency, and the run's own corrections of one record (end time,
// reports, DIG number, letter case).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/date.h"
#include "platform/xbase/value.h"

namespace table {
class DbServer;
}

namespace radio {
class VEL_BANDS;
}

namespace maintenance {

// The file a run works on: the typed text trimmed, its extension replaced by "dbf" unless it is
// "DBF" in any letter case (no extension: ".dbf" appended).
std::string refreshFileOf(std::string_view typed);
// Whether the base name of `file` is one of the program's own tables a refresh must not touch:
// RUNDQSO, VELMAR, VEL_SRCH, ROUNDQSO (whole name, any letter case).
bool isReservedLogName(std::string_view file);
// `file` without its extension: what the name field shows after a choice in the file dialog.
std::string withoutExtension(std::string_view file);

// How the country of a stored callsign is looked up.
struct CountryLookUp {
  std::string text;    // the look-up text; empty when the callsign names no country
  bool ask = false;    // the operator must say which part is the prefix
  bool athos = false;  // SV.../A: looked up as "SVA", no WPX prefix
};
// `prefix`, `call` and `suffix` are the stored PREFIX, CALLSIGN and SUFFIX; `chosen` the suffixes
// the operator took as the prefix earlier in the run. An empty callsign gives an empty text.
CountryLookUp countryLookUp(std::string_view prefix, std::string_view call, std::string_view suffix,
                            const std::vector<std::string>& chosen);

// The stored text of `field` (a name) in the current record of `log`, padded to its width as a
// read gives it; "" when the field holds no text. Plain ASCII is taken from the stored bytes,
// which is what decoding them gives.
std::string storedText(table::DbServer& log, const char* field);

// A log field a run's steps use at every record: its name, and its position once looked up (0:
// looked up by the name at each use).
struct LogField {
  const char* name;
  int pos = 0;
};
// The log fields a run reads and writes at every record, looked up once for the open log: a
// look-up by name costs more than most steps. Default-made, each is looked up at its use.
struct LogFields {
  LogField prefix{"PREFIX"}, call{"CALLSIGN"}, suffix{"SUFFIX"}, date{"DATUM"}, wpx{"WPX"};
  LogField zone{"ZONE"}, continent{"CN"}, itu{"ITU"}, dxcc{"DXCC"}, wae{"WAE"}, dok{"DOK"};
  LogField freq{"FREQ"}, band{"BAND"}, mode{"MODE"}, rig{"RIG"}, antenna{"ANT"}, tx{"TX"};
  LogField begin{"AZEIT"}, end{"EZEIT"}, sent{"ERPT"}, received{"GRPT"}, dig{"DIG"};
  static LogFields of(table::DbServer& log);
};
std::string storedText(table::DbServer& log, const LogField& field);
// The value of `field` in the current record of `log`, as a read gives it.
xbase::Value storedValue(table::DbServer& log, const LogField& field);

// Whether a country record valid from `from` until `to` (either empty: open) holds the QSO date
// `qso`. A QSO without a date is earlier than every date.
bool validOn(xbase::Date from, xbase::Date to, xbase::Date qso);

// The code written when no description covers a frequency.
inline constexpr std::string_view kNoDescription = "A   ";
// One station, antenna or transmitter description: its ID and the numeric values of LOW_QRG and
// HIGH_QRG (empty reads 0).
struct Description {
  std::string id;
  double low = 0;
  double high = 0;
};
// The records of `descriptions` from the top in its current order, read once for a whole run.
// Leaves the server at the end; none when it is not open.
std::vector<Description> readDescriptions(table::DbServer& descriptions);
// The ID of the first description whose limits hold the numeric value of `frequency` (both
// limits included); kNoDescription when none does.
std::string descriptionFor(const std::vector<Description>& descriptions,
                           std::string_view frequency);

// Writes `value` into `field` (a name, or a position as a number) of the current record only
// when it differs from what is stored: a refresh leaves alone what is already right, and spares
// the indexes the write.
void putChanged(table::DbServer& log, const xbase::Value& field, const xbase::Value& value);
void putChanged(table::DbServer& log, const LogField& field, const xbase::Value& value);

// The band step on the current record of `log`: a frequency within a band sets BAND; an empty
// FREQ takes the lower edge of a known BAND; any other FREQ is put to `ask` (the stored FREQ and
// MODE), whose answer is written when it lies within a band. Returns false when the record's
// frequency stays wrong (counted by the run). Writes through the server's own update lock.
bool refreshBand(
    table::DbServer& log, const radio::VEL_BANDS& bands,
    const std::function<std::string(const std::string& freq, const std::string& mode)>& ask,
    const LogFields& fields = {});

// The record lock of the current record of `log` for one step of a run: taken unless the run
// already holds it for the whole record, and released only by the step that took it, so that
// the record is written once, when the run lets go of it.
class StepLock {
 public:
  explicit StepLock(table::DbServer& log);
  ~StepLock();
  StepLock(const StepLock&) = delete;
  StepLock& operator=(const StepLock&) = delete;
  // False when the record is locked elsewhere: the step writes nothing.
  bool held() const { return held_; }

 private:
  table::DbServer& log_;
  std::uint32_t record_;
  bool held_ = false;
  bool taken_ = false;  // this step took the lock and releases it
};

enum class LetterCase { kNone, kLower, kUpper };

// The fields of a log a letter-case change touches, found once for a run: lower case for the
// fields named in `selected`, upper case for every character field not named in `unselected`.
struct CaseChange {
  LetterCase letterCase = LetterCase::kNone;
  std::vector<int> positions;  // field positions, ascending
};
CaseChange caseChangeOf(table::DbServer& log, LetterCase letterCase,
                        const std::vector<std::string>& selected,
                        const std::vector<std::string>& unselected);

// The run's own corrections of the current record of `log`, under its record lock: a blank end
// time takes the begin time, the reports lose their leading blanks, a DIG number is right-aligned
// to 6, and the letter case changes: lower case for the fields named in `selected` (OP_NAME, ORT
// and USCOUNTY then begin with a capital), upper case for every character field not named in
// `unselected`. False, nothing written, when the record is locked elsewhere.
bool correctRecord(table::DbServer& log, LetterCase letterCase,
                   const std::vector<std::string>& selected,
                   const std::vector<std::string>& unselected);
// The same with the fields found beforehand (caseChangeOf on the same log).
bool correctRecord(table::DbServer& log, const CaseChange& change, const LogFields& fields = {});

// The completion text: text 2335, then for wrong frequencies two line ends, their count and text
// 2336, then for skipped records two line ends, their count and text 3975.
std::string refreshSummary(int wrongFrequencies, int skipped);

}  // namespace maintenance
