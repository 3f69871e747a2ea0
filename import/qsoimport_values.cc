// The import window's value conversions by its pages, and the completion of an output record.
#include "import/dok_districts.h"
#include "import/qsoimport.h"
#include "import/tabqsoimportfields.h"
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
  if (v.isString()) return xbase::trimRight(v.asString()).empty();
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

const QSOIMPORT::PageSettings& QSOIMPORT::pageSettings() const {
  if (pageSettingsRead_ && keepPageSettings_) return pageSettings_;
  PageSettings& p = pageSettings_;
  const TABQSOIMPORTFORMATING* format = formatPage();
  p.format = format != nullptr;
  p.callSeparator = format ? format->GETCALLSEP() : std::string("/");
  p.timeForm = format ? format->GETTIMEFORM() : std::string("HH:MM");
  p.kilohertz = format && format->GETQRGVAL() == "KHZ";
  const TABQSOIMPORTFIELDS* fields = fieldsPage();
  p.fields = fields != nullptr;
  p.dxccOverride = fields && fields->GETDXCCOVERRIDE();
  const TABQSOIMPORTQSLCONV* qsl = qslPage();
  p.qsl = qsl != nullptr;
  if (qsl) {
    p.received = {qsl->qslCharacter("EQSLE"), qsl->qslCharacter("EQSLJ"),
                  qsl->qslCharacter("EQSLN")};
    p.sent = {qsl->qslCharacter("GQSLA"), qsl->qslCharacter("GQSLJ"), qsl->qslCharacter("GQSLN")};
    p.power = qsl->GETPOWER();
    p.rig = qsl->GETRIG();
    p.homeQth = qsl->GETHOMEQTH();
    p.mode = qsl->GETMODE();
    p.eqsl = qsl->GETEQSL();
    p.gqsl = qsl->GETGQSL();
  }
  pageSettingsRead_ = true;
  return p;
}

std::string QSOIMPORT::GETQSOTIME(const std::string& text) const {
  return importTime(text, pageSettings().timeForm);
}

std::string QSOIMPORT::GETQSOQRG(const std::string& text) const {
  return importFrequency(text, pageSettings().kilohertz);
}

std::string QSOIMPORT::GETQSOEQSL(const std::string& text) const {
  const PageSettings& p = pageSettings();
  if (!p.qsl) return {};
  return importQsl(text, p.received, valuesInGerman() ? "E" : "R", valuesInGerman());
}

std::string QSOIMPORT::GETQSOGQSL(const std::string& text) const {
  const PageSettings& p = pageSettings();
  if (!p.qsl) return {};
  return importQsl(text, p.sent, valuesInGerman() ? "A" : "S", valuesInGerman());
}

bool QSOIMPORT::outBlank(std::string_view name) {
  table::WorkArea* out = output();
  return !out || outFields_.blank(*out, name);
}

xbase::Value QSOIMPORT::outGet(std::string_view name) {
  table::WorkArea* out = output();
  return out ? outFields_.get(*out, name) : Value();
}

std::string QSOIMPORT::outText(std::string_view name) {
  std::string text;
  if (table::WorkArea* out = output(); out && outFields_.plainText(*out, name, text)) return text;
  const Value v = outGet(name);
  return v.isString() ? xbase::TRIM(v.asString()) : std::string();
}

void QSOIMPORT::outPut(std::string_view name, const Value& value) {
  if (table::WorkArea* out = output()) outFields_.put(*out, name, value);
}

void QSOIMPORT::putValue(std::string_view field, const Value& value, std::string_view source) {
  table::WorkArea* out = output();
  if (!out) return;
  const int pos = outFields_(*out, field);
  if (value.isString() && tooLong(out->fieldInfo(pos), value.asString()))
    losses_.add(ImportLosses::kCut, source, value.asString());
  if (pos)
    FieldPositions::putAt(*out, pos, value);
  else
    out->fieldPut(field, value);
}

void QSOIMPORT::putText(std::string_view field, const std::string& text, std::string_view source) {
  table::WorkArea* out = output();
  if (!out) return;
  const int pos = outFields_(*out, field);
  // Plain text that fits goes in as its bytes, as putValue writes it, without a value made.
  if (pos && !tooLong(out->fieldInfo(pos), text) && FieldPositions::putPlainText(*out, pos, text))
    return;
  putValue(field, Value(text), source);
}

void QSOIMPORT::CHECKEMPTYFIELDS() {
  table::WorkArea* out = output();
  if (!out) return;
  const auto get = [&](std::string_view f) { return outFields_.get(*out, f); };
  const auto text = [&](std::string_view f) {
    std::string t;
    return outFields_.plainText(*out, f, t) ? t : xbase::TRIM(get(f).asString());
  };
  const auto put = [&](std::string_view f, const Value& v) { outFields_.put(*out, f, v); };
  const auto empty = [&](std::string_view f) { return outFields_.blank(*out, f); };
  // A value the input did not hold, written anyway: the end of the run says so.
  const auto fill = [&](std::string_view f, const Value& v) {
    put(f, v);
    if (!blankValue(v))
      losses_.addMade(ImportLosses::kFilled, f, [&] { return xbase::TRIM(get(f).asString()); });
  };
  if (empty("EZEIT")) fill("EZEIT", get("AZEIT"));
  if (empty("BAND")) {
    if (!empty("FREQ")) put("BAND", Value(double(radio::velBands().GETBAND(text("FREQ")))));
  } else if (empty("FREQ")) {
    fill("FREQ", Value(radio::velBands().GETFREQ(int(get("BAND").asNumber()))));
  }
  const PageSettings& qsl = pageSettings();
  if (qsl.qsl) {
    if (empty("PWR")) fill("PWR", Value(qsl.power));
    if (empty("RIG")) fill("RIG", Value(qsl.rig));
    if (empty("QTHREF")) fill("QTHREF", Value(qsl.homeQth));
    if (empty("MODE")) fill("MODE", Value(qsl.mode));
  }
  if (!empty("DOK") && empty("DISTRICT"))
    put("DISTRICT", Value(districts_ ? districts_->find(text("DOK"), text("DXCC"))
                                     : radio::FINDDISTRICT(text("DOK"), text("DXCC"))));
  if (qsl.qsl) {
    if (empty("EQSL")) fill("EQSL", Value(qsl.eqsl));
    if (empty("GQSL")) fill("GQSL", Value(qsl.gqsl));
  }
  if (empty("WPX")) put("WPX", Value(radio::FND_WPX(text("CALLSIGN"))));
  put("QSONBR", Value(double(out->recNo())));
}

}  // namespace qsoimport
