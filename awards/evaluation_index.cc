#include "awards/evaluation_index.h"

#include <filesystem>
#include <memory>

#include "data/log_location.h"
#include "exchange/award_modes.h"
#include "platform/os/paths.h"
#include "platform/table/orders.h"
#include "platform/xbase/compare.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/strings.h"

namespace awards {
namespace {

// Field indexes of the log looked up once per schema: the native functions see every record of
// one build through the same binding.
class LogFields {
 public:
  explicit LogFields(std::vector<std::string> names) : names_(std::move(names)) {}
  const std::vector<int>& of(const xbase::RecordBinding& record) {
    if (&record.schema() != schema_) {
      schema_ = &record.schema();
      indexes_.clear();
      for (const std::string& name : names_) indexes_.push_back(schema_->find(xbase::Symbol(name)));
    }
    return indexes_;
  }

 private:
  std::vector<std::string> names_;
  const xbase::Schema* schema_ = nullptr;
  std::vector<int> indexes_;
};

std::string_view text(const xbase::RecordBinding& record, int index) {
  if (index < 0) return {};
  const xbase::Value& v = record.field(index);
  return v.isString() ? std::string_view(v.asString()) : std::string_view();
}

double number(const xbase::RecordBinding& record, int index) {
  if (index < 0) return 0;
  const xbase::Value& v = record.field(index);
  return v.isNumber() ? v.asNumber() : 0;
}

xbase::Date date(const xbase::RecordBinding& record, int index) {
  if (index < 0) return {};
  const xbase::Value& v = record.field(index);
  return v.isDate() ? v.asDate() : xbase::Date();
}

std::string trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

std::string conditionText(const LogSelection& s) {
  std::vector<std::string> parts;
  if (s.maxPower != 0) parts.push_back("(Val(pwr) <= " + std::to_string(s.maxPower) + ")");
  if (s.floor) parts.push_back("datum >= STOD('" + xbase::DTOS(*s.floor) + "')");
  if (s.homeQth) parts.push_back("_FIELD->qthref == " + xbase::quote(*s.homeQth));
  if (s.stateRequired) parts.push_back("(! empty(usstate))");
  if (!s.excludedModePrefix.empty())
    parts.push_back("left(mode," + std::to_string(s.excludedModePrefix.size()) + ")<>" +
                    xbase::quote(s.excludedModePrefix));
  if (s.modes) {
    std::string test;
    // A submode counts where its ADIF mode is a member, as inModeGroup has it.
    for (const std::string& mode : *s.modes)
      test += (test.empty() ? "" : " .or. ") + ("Trim(Mode)==" + xbase::quote(mode));
    for (const std::string& mode : *s.modes)
      test += " .or. ADIF_MODE(Trim(Mode))==" + xbase::quote(mode);
    parts.push_back("(" + (test.empty() ? ".F." : test) + ")");
  }
  if (s.entityWidth > 0)
    parts.push_back("Left(_FIELD->dxcc," + std::to_string(s.entityWidth) +
                    ")==" + xbase::quote(s.entity));
  if (s.dokRequired) parts.push_back("! Empty(_FIELD->dok)");
  if (s.prefixless) parts.push_back("Empty(_FIELD->prefix)");
  if (s.band) parts.push_back("_FIELD->band == " + std::to_string(*s.band));
  if (s.ceiling) parts.push_back("datum <= STOD('" + xbase::DTOS(*s.ceiling) + "')");
  if (s.exactMode) parts.push_back("_FIELD->Mode==" + xbase::quote(*s.exactMode));
  std::string condition;
  for (const std::string& part : parts) condition += (condition.empty() ? "" : " .and. ") + part;
  return condition;
}

table::RecordPredicate conditionFunction(const LogSelection& s) {
  auto fields = std::make_shared<LogFields>(std::vector<std::string>{
      "PWR", "DATUM", "QTHREF", "MODE", "USSTATE", "DXCC", "DOK", "PREFIX", "BAND"});
  return [s, fields](const xbase::RecordBinding& record) {
    const std::vector<int>& f = fields->of(record);
    if (s.maxPower != 0 && xbase::VAL(text(record, f[0])) > double(s.maxPower)) return false;
    if (s.floor && date(record, f[1]) < *s.floor) return false;
    if (s.homeQth && !xbase::textExactEquals(text(record, f[2]), *s.homeQth)) return false;
    if (s.stateRequired && xbase::TRIM(text(record, f[4])).empty()) return false;
    if (!s.excludedModePrefix.empty() && text(record, f[3]).starts_with(s.excludedModePrefix))
      return false;
    if (s.modes) {
      const std::string mode = trimmed(text(record, f[3]));
      if (!inModeGroup(mode, *s.modes)) return false;
    }
    if (s.entityWidth > 0 &&
        text(record, f[5]).substr(0, static_cast<std::size_t>(s.entityWidth)) != s.entity)
      return false;
    if (s.dokRequired && xbase::TRIM(text(record, f[6])).empty()) return false;
    if (s.prefixless && !xbase::TRIM(text(record, f[7])).empty()) return false;
    if (s.band && number(record, f[8]) != *s.band) return false;
    if (s.ceiling && date(record, f[1]) > *s.ceiling) return false;
    if (s.exactMode && !xbase::textExactEquals(text(record, f[3]), *s.exactMode)) return false;
    return true;
  };
}

char qslClass(std::string_view eqsl, std::string_view lotwState, bool lotw) {
  if (eqsl == "N" || eqsl == "J" || eqsl == "E") return lotw && lotwState == "C" ? 'E' : eqsl[0];
  return eqsl == "R" ? 'E' : 'J';
}

bool isConfirmed(std::string_view eqsl, std::string_view lotwState, bool lotw) {
  return eqsl == "E" || eqsl == "R" || (lotw && lotwState == "C");
}

std::string evaluationKeyText(EvaluationKey key, bool lotw) {
  const std::string lotwClass = lotw ? "if(lotw_state=='C','E',eqsl)" : "eqsl";
  const std::string field(key.field);
  return (key.upper ? "upper(" + field + ")" : field) +
         "+STR(BAND)+if(eqsl=='N' .or. eqsl=='J' .or. eqsl=='E'," + lotwClass +
         ",if(eqsl=='R','E','J'))+dtos(datum)";
}

table::KeyFunction evaluationKeyFunction(EvaluationKey key, bool lotw) {
  auto fields = std::make_shared<LogFields>(
      std::vector<std::string>{std::string(key.field), "BAND", "EQSL", "LOTW_STATE", "DATUM"});
  const bool upper = key.upper;
  return [fields, lotw, upper](const xbase::RecordBinding& record) {
    const std::vector<int>& f = fields->of(record);
    std::string key = upper ? xbase::UPPER(text(record, f[0])) : std::string(text(record, f[0]));
    key += xbase::PADL(std::to_string(static_cast<long>(number(record, f[1]))), 3);
    key += qslClass(text(record, f[2]), text(record, f[3]), lotw);
    key += xbase::DTOS(date(record, f[4]));
    return xbase::Value(std::move(key));
  };
}

std::string keyPrefix(std::string_view key, int band) {
  return std::string(key) + xbase::PADL(std::to_string(band), 3);
}

bool buildEvaluationIndex(table::WorkArea& log, const std::string& bag, std::string_view tag,
                          EvaluationKey key, bool lotw, const LogSelection& selection,
                          std::string* error) {
  xbase::Error e;
  if (!log.tryUse(data::logTablePath(), "Dipl_log", {.shared = true}, &e)) {
    if (error) *error = data::logTablePath() + ": " + e.description;
    return false;
  }
  log.clearIndex();
  log.goTop();
  // A result window listing an entity's QSOs may hold the index of the last run: it stays.
  if (!table::eraseBag(bag, &e) && e.osCode != 2) {
    if (error) *error = bag + ": " + e.description;
    log.close();
    return false;
  }
  table::OrderSpec spec(std::string(tag), evaluationKeyText(key, lotw), conditionText(selection));
  spec.key = evaluationKeyFunction(key, lotw);
  spec.condition = conditionFunction(selection);
  if (table::createOrder(log, bag, spec, {}, &e) != table::CreateResult::kOk) {
    if (error) *error = bag + ": " + e.description;
    log.close();
    return false;
  }
  return true;
}

}  // namespace awards
