// The import window's value conversions by its pages, and the completion of an output record.
#include "import/dok_districts.h"
#include "import/qsoimport.h"
#include "import/tabqsoimportformating.h"
#include "import/tabqsoimportqslconv.h"
#include "import/value_conversion.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "radio/distance.h"
#include "radio/prefix.h"
#include "settings/settings.h"

namespace qsoimport {

using xbase::Value;

namespace {

bool valuesInGerman() {
  return settings::definitions().DEF_LANGUAGE == 1;
}

bool blankValue(const Value& v) {
  if (v.isString()) return xbase::TRIM(v.asString()).empty();
  if (v.isNumber()) return v.asNumber() == 0;
  if (v.isDate()) return v.asDate().empty();
  return v.isNil();
}

}  // namespace

void QSOIMPORT::setDateForm(const std::string& form) {
  dateForm_ = normaliseDateForm(form);
}

xbase::Date QSOIMPORT::GETQSODATE(const std::string& text) const {
  int year = 0, month = 0, day = 0;
  xbase::DATE().ymd(year, month, day);
  return importDate(text, dateForm_, year);
}

std::string QSOIMPORT::GETQSOTIME(const std::string& text) const {
  const TABQSOIMPORTFORMATING* format = formatPage();
  return importTime(text, format ? format->GETTIMEFORM() : std::string("HH:MM"));
}

std::string QSOIMPORT::GETQSOQRG(const std::string& text) const {
  const TABQSOIMPORTFORMATING* format = formatPage();
  return importFrequency(text, format && format->GETQRGVAL() == "KHZ");
}

std::string QSOIMPORT::GETQSOEQSL(const std::string& text) const {
  const TABQSOIMPORTQSLCONV* qsl = qslPage();
  if (!qsl) return {};
  const QslLetters letters{qsl->qslCharacter("EQSLE"), qsl->qslCharacter("EQSLJ"),
                           qsl->qslCharacter("EQSLN")};
  return importQsl(text, letters, valuesInGerman() ? "E" : "R", valuesInGerman());
}

std::string QSOIMPORT::GETQSOGQSL(const std::string& text) const {
  const TABQSOIMPORTQSLCONV* qsl = qslPage();
  if (!qsl) return {};
  const QslLetters letters{qsl->qslCharacter("GQSLA"), qsl->qslCharacter("GQSLJ"),
                           qsl->qslCharacter("GQSLN")};
  return importQsl(text, letters, valuesInGerman() ? "A" : "S", valuesInGerman());
}

void QSOIMPORT::putValue(const char* field, const Value& value, std::string_view source) {
  table::WorkArea* out = output();
  if (!out) return;
  if (value.isString() && tooLong(*out, field, value.asString()))
    losses_.add(ImportLosses::kCut, source, value.asString());
  out->fieldPut(field, value);
}

void QSOIMPORT::CHECKEMPTYFIELDS() {
  table::WorkArea* out = output();
  if (!out) return;
  const auto get = [&](const char* f) { return out->fieldGet(f); };
  const auto text = [&](const char* f) { return xbase::TRIM(get(f).asString()); };
  const auto put = [&](const char* f, const Value& v) { out->fieldPut(f, v); };
  // A value the input did not hold, written anyway: the end of the run says so.
  const auto fill = [&](const char* f, const Value& v) {
    put(f, v);
    if (!blankValue(v)) losses_.add(ImportLosses::kFilled, f, xbase::TRIM(get(f).asString()));
  };
  if (blankValue(get("EZEIT"))) fill("EZEIT", get("AZEIT"));
  if (blankValue(get("BAND"))) {
    if (!blankValue(get("FREQ")))
      put("BAND", Value(double(radio::velBands().GETBAND(text("FREQ")))));
  } else if (blankValue(get("FREQ"))) {
    fill("FREQ", Value(radio::velBands().GETFREQ(int(get("BAND").asNumber()))));
  }
  const TABQSOIMPORTQSLCONV* qsl = qslPage();
  if (qsl) {
    if (blankValue(get("PWR"))) fill("PWR", Value(qsl->GETPOWER()));
    if (blankValue(get("RIG"))) fill("RIG", Value(qsl->GETRIG()));
    if (blankValue(get("QTHREF"))) fill("QTHREF", Value(qsl->GETHOMEQTH()));
    if (blankValue(get("MODE"))) fill("MODE", Value(qsl->GETMODE()));
  }
  if (!blankValue(get("DOK")) && blankValue(get("DISTRICT")))
    put("DISTRICT", Value(districts_ ? districts_->find(text("DOK"), text("DXCC"))
                                     : radio::FINDDISTRICT(text("DOK"), text("DXCC"))));
  if (qsl) {
    if (blankValue(get("EQSL"))) fill("EQSL", Value(qsl->GETEQSL()));
    if (blankValue(get("GQSL"))) fill("GQSL", Value(qsl->GETGQSL()));
  }
  if (blankValue(get("WPX"))) put("WPX", Value(radio::FND_WPX(text("CALLSIGN"))));
  put("QSONBR", Value(double(out->recNo())));
}

}  // namespace qsoimport
