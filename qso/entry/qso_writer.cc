#include "qso/entry/qso_writer.h"

#include <algorithm>
#include <array>

#include "data/log_location.h"
#include "data/log_record.h"
#include "platform/xbase/strings.h"
#include "settings/config_file.h"

namespace qso {
namespace {

using xbase::Value;
using Text = QSOEINGABE::Text;

// Where a log field's value comes from: a text of the input record or one of the values the
// writer treats apart.
enum class Source { kText, kDatum, kBand, kQthRef, kQsoNbr, kQslrDate, kPoints };

struct WrittenField {
  std::string_view name;
  Source source;
  Text text = QSOEINGABE::kPrefix;
};

constexpr WrittenField text(std::string_view name, Text t) {
  return {name, Source::kText, t};
}

// The order in which a contact's fields are written.
constexpr std::array<WrittenField, data::kLogFieldCount> kWriteOrder{{
    text("PREFIX", QSOEINGABE::kPrefix),
    text("CALLSIGN", QSOEINGABE::kCall),
    text("SUFFIX", QSOEINGABE::kSuffix),
    {"DATUM", Source::kDatum},
    text("FREQ", QSOEINGABE::kQrg),
    text("MODE", QSOEINGABE::kMode),
    text("ERPT", QSOEINGABE::kErpt),
    text("GRPT", QSOEINGABE::kGrpt),
    text("EQSL", QSOEINGABE::kEqsl),
    text("GQSL", QSOEINGABE::kGqsl),
    text("RIG", QSOEINGABE::kRig),
    text("TX", QSOEINGABE::kTx),
    text("ANT", QSOEINGABE::kAnt),
    text("DIG", QSOEINGABE::kDig),
    text("PWR", QSOEINGABE::kPwr),
    text("OP_NAME", QSOEINGABE::kName),
    text("ORT", QSOEINGABE::kQth),
    text("LOCATOR", QSOEINGABE::kLocator),
    text("DOK", QSOEINGABE::kDok),
    text("IOTA", QSOEINGABE::kIota),
    text("SPEZ", QSOEINGABE::kSpezial),
    text("QSLMGR", QSOEINGABE::kQslMgr),
    text("AZEIT", QSOEINGABE::kAzeit),
    text("BEM", QSOEINGABE::kBem),
    text("EZEIT", QSOEINGABE::kEzeit),
    text("ZONE", QSOEINGABE::kZone),
    {"BAND", Source::kBand},
    text("DXCC", QSOEINGABE::kDxcc),
    text("CN", QSOEINGABE::kCn),
    text("SQSL", QSOEINGABE::kSqsl),
    text("WAE", QSOEINGABE::kWae),
    text("DISTRICT", QSOEINGABE::kDistrict),
    text("WPX", QSOEINGABE::kWpx),
    text("SATMODE", QSOEINGABE::kSatMode),
    text("SATNAME", QSOEINGABE::kSatName),
    text("USSTATE", QSOEINGABE::kUsState),
    text("USCOUNTY", QSOEINGABE::kUsCounty),
    {"QTHREF", Source::kQthRef},
    text("ITU", QSOEINGABE::kItu),
    text("QSLTYPE", QSOEINGABE::kQslType),
    {"QSONBR", Source::kQsoNbr},
    text("LOTW_STATE", QSOEINGABE::kLotw),
    {"QSLRDATE", Source::kQslrDate},
    text("AWARD1", Text(QSOEINGABE::kAward1 + 0)),
    text("AWARD2", Text(QSOEINGABE::kAward1 + 1)),
    text("AWARD3", Text(QSOEINGABE::kAward1 + 2)),
    text("AWARD4", Text(QSOEINGABE::kAward1 + 3)),
    text("AWARD5", Text(QSOEINGABE::kAward1 + 4)),
    text("AWARD6", Text(QSOEINGABE::kAward1 + 5)),
    text("AWARD7", Text(QSOEINGABE::kAward1 + 6)),
    text("AWARD8", Text(QSOEINGABE::kAward1 + 7)),
    text("AWARD9", Text(QSOEINGABE::kAward1 + 8)),
    text("AWARD10", Text(QSOEINGABE::kAward1 + 9)),
    text("AWARD11", Text(QSOEINGABE::kAward1 + 10)),
    text("AWARD12", Text(QSOEINGABE::kAward1 + 11)),
    text("AWARD13", Text(QSOEINGABE::kAward1 + 12)),
    text("AWARD14", Text(QSOEINGABE::kAward1 + 13)),
    text("AWARD15", Text(QSOEINGABE::kAward1 + 14)),
    {"POINTS", Source::kPoints},
}};

// Writes the 59 fields into the record just appended as number `recno`; `valueOf` gives the
// value of a field that is copied as it comes (texts, dates, BAND). POINTS is left as appended
// when `points` says so.
template <typename ValueOf>
void writeFields(data::TableServer& table, std::uint32_t recno, const QsoWriteOptions& options,
                 bool points, ValueOf valueOf) {
  for (const WrittenField& f : kWriteOrder) {
    switch (f.source) {
      case Source::kQthRef:
        table.put(f.name, Value(options.configNbr));
        break;
      case Source::kQsoNbr:
        table.put(f.name, Value(recno));
        break;
      case Source::kPoints:
        if (points) table.put(f.name, valueOf(f));
        break;
      default: {
        Value v = valueOf(f);
        if (f.name == "DIG") v = Value(rightAlignedDig(v.asString()));
        table.put(f.name, v);
      }
    }
  }
}

void upperCaseCharacterFields(data::TableServer& table) {
  for (const table::FieldRow& row : data::logRecordFields()) {
    if (row.type != 'C') continue;
    const Value v = table.get(row.name);
    if (v.isString()) table.put(row.name, Value(xbase::UPPER(v.asString())));
  }
}

std::uint32_t finish(data::TableServer& table) {
  const std::uint32_t recno = table.recNo();
  table.commit();
  table.unlock(recno);
  return recno;
}

}  // namespace

std::optional<TooLongText> firstTooLongText(const QSOEINGABE& qso) {
  const auto fields = data::logRecordFields();
  for (const WrittenField& f : kWriteOrder) {
    if (f.source != Source::kText) continue;
    const auto row = std::ranges::find(fields, f.name, &table::FieldRow::name);
    if (row == fields.end()) continue;
    if (xbase::LEN(xbase::RTRIM(qso.text(f.text))) > row->width)
      return TooLongText{f.text, f.name, row->width};
  }
  return std::nullopt;
}

std::optional<UnstorableText> firstUnstorableText(const QSOEINGABE& qso) {
  for (const WrittenField& f : kWriteOrder) {
    if (f.source != Source::kText) continue;
    if (std::string c = settings::unstorableCharacter(qso.text(f.text)); !c.empty())
      return UnstorableText{f.text, f.name, std::move(c)};
  }
  return std::nullopt;
}

std::string rightAlignedDig(std::string_view dig) {
  std::string trimmed = xbase::RTRIM(dig);
  if (trimmed.size() >= 6) return trimmed;
  return xbase::PADL(trimmed, 6);
}

bool writesPoints(int saveQrb, std::string_view locator) {
  return saveQrb == 2 || (saveQrb == 1 && !xbase::ALLTRIM(locator).empty());
}

std::uint32_t appendQsoRecord(data::TableServer& table, const QSOEINGABE& qso,
                              const QsoWriteOptions& options) {
  table.suspendNotification();
  if (!table.append()) {
    table.resetNotification();
    return 0;
  }
  const std::uint32_t recno = table.recNo();
  writeFields(table, recno, options, writesPoints(options.saveQrb, qso.text(QSOEINGABE::kLocator)),
              [&](const WrittenField& f) -> Value {
                switch (f.source) {
                  case Source::kDatum:
                    return Value(qso.GETDATUM());
                  case Source::kQslrDate:
                    return Value(qso.GETQSLRDATE());
                  case Source::kBand:
                    return Value(qso.GETBAND());
                  case Source::kPoints:
                    return Value(qso.GETPOINTS());
                  default:
                    return Value(qso.text(f.text));
                }
              });
  if (options.upperCase) upperCaseCharacterFields(table);
  finish(table);
  table.resetNotification();
  return recno;
}

std::uint32_t appendPostponedRecord(data::TableServer& log, const data::TableServer& postponed,
                                    std::string_view endTime, const QsoWriteOptions& options) {
  if (!log.append()) return 0;
  const std::uint32_t recno = log.recNo();
  const bool points = writesPoints(options.saveQrb, postponed.get("LOCATOR").asString());
  writeFields(log, recno, options, points, [&](const WrittenField& f) -> Value {
    if (f.name == "EZEIT") return Value(endTime);
    return postponed.get(f.name);
  });
  finish(log);
  return recno;
}

std::string wholeCallsign(std::string_view prefix, std::string_view call, std::string_view suffix) {
  std::string whole;
  const std::string pfx = xbase::RTRIM(prefix), sfx = xbase::RTRIM(suffix);
  if (!pfx.empty()) whole = pfx + "/";
  whole += xbase::RTRIM(call);
  if (!sfx.empty()) whole += "/" + sfx;
  return xbase::PADR(whole, 26);
}

xbase::Array postponedQsoList(const data::TableServer& postponed) {
  static constexpr std::string_view kFields[] = {
      "FREQ",  "MODE", "ERPT",    "GRPT",    "EQSL",    "GQSL",    "DIG",     "RIG",  "TX",
      "ANT",   "PWR",  "OP_NAME", "ORT",     "LOCATOR", "DOK",     "IOTA",    "SPEZ", "QSLMGR",
      "AZEIT", "BEM",  "SATMODE", "SATNAME", "QSLTYPE", "USSTATE", "USCOUNTY"};
  auto text = [&](std::string_view field) {
    const Value v = postponed.get(field);
    return v.isString() ? v.asString() : std::string();
  };
  xbase::Array list;
  list.items().push_back(Value(wholeCallsign(text("PREFIX"), text("CALLSIGN"), text("SUFFIX"))));
  for (std::string_view field : kFields) list.items().push_back(Value(text(field)));
  for (int i = 1; i <= 15; ++i) list.items().push_back(Value(text("AWARD" + std::to_string(i))));
  // The begin time is only true on the day the contact was set aside.
  list.items().push_back(postponed.get("DATUM"));
  return list;
}

void advanceLastQsoDate(const xbase::Date& datum) {
  if (datum > data::LAST_QSO_DATE()) data::setQsoDates(data::FIRST_QSO_DATE(), datum);
}

}  // namespace qso
