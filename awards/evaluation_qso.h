// The rules of the evaluation index on one QSO, written once for both ways of reading it: the
// decoded record the table layer hands to native functions, and the stored bytes of a pass of
// its own over the log. A QSO type gives text(), number() and date() of the fields below as the
// decoded record has them: the text of a character field (any other field ""), the value of a
// numeric one (any other 0), the date of a date field (any other the empty date).
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "awards/evaluation_index.h"
#include "exchange/award_modes.h"
#include "platform/xbase/compare.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace awards {

// The log fields the rules read; kKey is the award's key field.
enum QsoField {
  kPwr,
  kDatum,
  kQthref,
  kMode,
  kUsstate,
  kDxcc,
  kDok,
  kPrefix,
  kBand,
  kKey,
  kEqsl,
  kLotwState,
  kQsoFields
};

// Their names, kKey being `keyField`.
inline std::string qsoFieldName(QsoField field, std::string_view keyField) {
  static constexpr std::string_view kNames[kQsoFields] = {
      "PWR", "DATUM",  "QTHREF", "MODE", "USSTATE", "DXCC",
      "DOK", "PREFIX", "BAND",   "",     "EQSL",    "LOTW_STATE"};
  return std::string(field == kKey ? keyField : kNames[field]);
}

inline std::string_view trimmedRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The selection's tests of the date.
inline bool admitsDate(const LogSelection& s, xbase::Date date) {
  return (!s.floor || date >= *s.floor) && (!s.ceiling || date <= *s.ceiling);
}

// Its tests of one other field `f`, which read only that field; true where it tests none.
template <typename Qso>
bool admitsField(const LogSelection& s, QsoField f, const Qso& q) {
  switch (f) {
    case kPwr:
      return s.maxPower == 0 || xbase::VAL(q.text(kPwr)) <= double(s.maxPower);
    case kQthref:
      return !s.homeQth || xbase::textExactEquals(q.text(kQthref), *s.homeQth);
    case kUsstate:
      return !s.stateRequired || !xbase::TRIM(q.text(kUsstate)).empty();
    case kMode:
      return (s.excludedModePrefix.empty() || !q.text(kMode).starts_with(s.excludedModePrefix)) &&
             (!s.modes || inModeGroup(trimmedRight(q.text(kMode)), *s.modes)) &&
             (!s.exactMode || xbase::textExactEquals(q.text(kMode), *s.exactMode));
    case kDxcc:
      return s.entityWidth <= 0 ||
             q.text(kDxcc).substr(0, static_cast<std::size_t>(s.entityWidth)) == s.entity;
    case kDok:
      return !s.dokRequired || !xbase::TRIM(q.text(kDok)).empty();
    case kPrefix:
      return !s.prefixless || xbase::TRIM(q.text(kPrefix)).empty();
    case kBand:
      return !s.band || q.number(kBand) == *s.band;
    default:
      return true;
  }
}

// Whether admitsField tests `f` under the selection.
inline bool testsField(const LogSelection& s, QsoField f) {
  switch (f) {
    case kPwr:
      return s.maxPower != 0;
    case kQthref:
      return s.homeQth.has_value();
    case kUsstate:
      return s.stateRequired;
    case kMode:
      return !s.excludedModePrefix.empty() || s.modes || s.exactMode;
    case kDxcc:
      return s.entityWidth > 0;
    case kDok:
      return s.dokRequired;
    case kPrefix:
      return s.prefixless;
    case kBand:
      return s.band.has_value();
    default:
      return false;
  }
}

inline constexpr QsoField kTestableFields[] = {kPwr,  kQthref, kUsstate, kMode,
                                               kDxcc, kDok,    kPrefix,  kBand};

// Whether the selection admits the QSO (the FOR condition).
template <typename Qso>
bool admits(const LogSelection& s, const Qso& q) {
  if (!admitsDate(s, q.date(kDatum))) return false;
  for (QsoField f : kTestableFields)
    if (!admitsField(s, f, q)) return false;
  return true;
}

// The parts of the key before its date, DTOS(DATUM), each of a fixed width and each read from
// its own fields: the key field (in upper case when `upper`), STR(BAND) in 3, the QSL class
// letter (EQSL and LOTW_STATE).
template <typename Qso>
void appendKeyField(const Qso& q, bool upper, std::string& out) {
  if (upper)
    out += xbase::UPPER(q.text(kKey));
  else
    out += q.text(kKey);
}

template <typename Qso>
void appendBand(const Qso& q, std::string& out) {
  // PADL(whole number, 3), without a string of its own.
  char digits[24];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, static_cast<long>(q.number(kBand))).ptr;
  const std::size_t length = static_cast<std::size_t>(end - digits);
  if (length < 3) out.append(3 - length, ' ');
  out.append(digits, std::min<std::size_t>(length, 3));
}

template <typename Qso>
char classLetter(const Qso& q, bool lotw) {
  return qslClass(q.text(kEqsl), q.text(kLotwState), lotw);
}

}  // namespace awards
