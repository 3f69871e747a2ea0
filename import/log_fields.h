// The fields of the import's output table that the runs name in their code, by a number each:
// a run resolves their positions once instead of looking each name up for every record.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qsoimport {

enum class LogField : std::uint8_t {
  kCallsign,
  kPrefix,
  kSuffix,
  kDatum,
  kAzeit,
  kEzeit,
  kMode,
  kFreq,
  kBand,
  kErpt,
  kGrpt,
  kDok,
  kDistrict,
  kOpName,
  kOrt,
  kLocator,
  kDig,
  kBem,
  kGqsl,
  kEqsl,
  kDxcc,
  kCn,
  kZone,
  kItu,
  kWae,
  kWpx,
  kIota,
  kUsCounty,
  kUsState,
  kPwr,
  kRig,
  kTx,
  kAnt,
  kQslMgr,
  kPoints,
  kSatMode,
  kSatName,
  kQthRef,
  kSpez,
  kQslType,
  kLotwState,
  kQslRDate,
  kQsoNbr,
  kAward1,  // AWARD1 to AWARD15 follow in order
  kAward15 = kAward1 + 14,
  kCount
};

// By LogField.
inline constexpr std::array<std::string_view, std::size_t(LogField::kCount)> kLogFieldNames = {
    "CALLSIGN",   "PREFIX",   "SUFFIX", "DATUM",    "AZEIT",    "EZEIT",   "MODE",    "FREQ",
    "BAND",       "ERPT",     "GRPT",   "DOK",      "DISTRICT", "OP_NAME", "ORT",     "LOCATOR",
    "DIG",        "BEM",      "GQSL",   "EQSL",     "DXCC",     "CN",      "ZONE",    "ITU",
    "WAE",        "WPX",      "IOTA",   "USCOUNTY", "USSTATE",  "PWR",     "RIG",     "TX",
    "ANT",        "QSLMGR",   "POINTS", "SATMODE",  "SATNAME",  "QTHREF",  "SPEZ",    "QSLTYPE",
    "LOTW_STATE", "QSLRDATE", "QSONBR", "AWARD1",   "AWARD2",   "AWARD3",  "AWARD4",  "AWARD5",
    "AWARD6",     "AWARD7",   "AWARD8", "AWARD9",   "AWARD10",  "AWARD11", "AWARD12", "AWARD13",
    "AWARD14",    "AWARD15"};
static_assert(kLogFieldNames.back() == "AWARD15", "one name for every field, in order");

// The field's name in the table.
inline std::string_view logFieldName(LogField field) {
  return kLogFieldNames[std::size_t(field)];
}

// AWARD`n`, n from 1 to 15.
constexpr LogField awardField(int n) {
  return LogField(int(LogField::kAward1) + n - 1);
}

}  // namespace qsoimport
