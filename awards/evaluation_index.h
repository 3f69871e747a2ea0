// The evaluation index of an award run: a conditional index over the log in the program folder,
// keyed by award key, band, QSL class letter and date, so that per entity and band the
// confirmed QSOs come first. Its key and FOR texts are stored with it, for the result windows that
// attach it later; this process builds it with native functions that admit and order the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"

namespace awards {

// Which QSOs a run evaluates: each part is tested only when set.
struct LogSelection {
  std::uint32_t maxPower = 0;          // 0: no power filter; else the numeric PWR at most this
  std::optional<std::string> homeQth;  // QTHREF equal to this text
  std::optional<xbase::Date> floor;    // DATUM on or after this date
  // Trimmed MODE equal to one of these texts (upper case as stored); none: every mode.
  std::optional<std::vector<std::string>> modes;
  bool stateRequired = false;      // USSTATE not empty
  std::string excludedModePrefix;  // MODE not beginning with this text ("" no test)
  // The first `entityWidth` characters of DXCC equal `entity` (0: no test).
  std::string entity;
  int entityWidth = 0;
  bool dokRequired = false;              // DOK not empty
  bool prefixless = false;               // PREFIX empty: the call has no prefix part
  std::optional<int> band;               // BAND equal to this number
  std::optional<xbase::Date> ceiling;    // DATUM on or before this date
  std::optional<std::string> exactMode;  // MODE equal to this text as stored (blanks included)
};

// The award key of the evaluation index: a log field, upper-cased when `upper`.
struct EvaluationKey {
  std::string_view field;
  bool upper = false;
};

// The FOR text: "(Val(pwr) <= n)", "datum >= STOD('yyyymmdd')", "_FIELD->qthref == <literal>",
// "(! empty(usstate))", "left(mode,n)<><literal>", the mode group as one test of a "|"-framed list
// "((('|'+Trim(Mode)+'|')$'|CW|A1A|' ...)",
// "Left(_FIELD->dxcc,n)==<literal>", "! Empty(_FIELD->dok)", "Empty(_FIELD->prefix)",
// "_FIELD->band == n", "datum <= STOD('yyyymmdd')" and "_FIELD->Mode==<literal>" joined by
// " .and. "; "" when nothing is tested. Texts
// from the configuration and the start window enter only as literals.
std::string conditionText(const LogSelection& selection);
// The same test made natively on the log's record.
table::RecordPredicate conditionFunction(const LogSelection& selection);

// The QSL class letter of the key: "E" for EQSL "E" or "R" (with `lotw` also for EQSL "N" or "J"
// with LOTW_STATE "C"), "N" and "J" as stored, "J" for any other EQSL.
char qslClass(std::string_view eqsl, std::string_view lotwState, bool lotw);
// The confirmation test of the walks: EQSL "E" or "R", with `lotw` also LOTW_STATE "C".
bool isConfirmed(std::string_view eqsl, std::string_view lotwState, bool lotw);

// The key text: the key field (in upper()) + STR(BAND) + class letter + DTOS(DATUM).
std::string evaluationKeyText(EvaluationKey key, bool lotw);
table::KeyFunction evaluationKeyFunction(EvaluationKey key, bool lotw);

// The search text of a key and band: the key as stored (padded to its width) and the band
// right-aligned in 3.
std::string keyPrefix(std::string_view key, int band);

// Opens the log (data::logTablePath) shared in `log` under "Dipl_log", detaches its own index,
// deletes `bag` and builds the order `tag` there over every record. False with *error (naming
// the file) when the log cannot be opened or the bag cannot be written; the order controls and
// the area stands on its top otherwise.
bool buildEvaluationIndex(table::WorkArea& log, const std::string& bag, std::string_view tag,
                          EvaluationKey key, bool lotw, const LogSelection& selection,
                          std::string* error);

}  // namespace awards
