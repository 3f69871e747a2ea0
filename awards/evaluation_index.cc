#include "awards/evaluation_index.h"

#include <filesystem>
#include <memory>

#include "awards/evaluation_qso.h"
#include "awards/evaluation_scan.h"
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
  explicit LogFields(std::string_view keyField) {
    for (int f = 0; f < kQsoFields; ++f)
      names_.push_back(qsoFieldName(static_cast<QsoField>(f), keyField));
  }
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

// A QSO as the decoded record of a work area gives it.
class DecodedQso {
 public:
  DecodedQso(const xbase::RecordBinding& record, const std::vector<int>& fields)
      : record_(record), fields_(fields) {}
  std::string_view text(QsoField f) const {
    const xbase::Value* v = value(f);
    return v && v->isString() ? std::string_view(v->asString()) : std::string_view();
  }
  double number(QsoField f) const {
    const xbase::Value* v = value(f);
    return v && v->isNumber() ? v->asNumber() : 0;
  }
  xbase::Date date(QsoField f) const {
    const xbase::Value* v = value(f);
    return v && v->isDate() ? v->asDate() : xbase::Date();
  }

 private:
  const xbase::Value* value(QsoField f) const {
    const int index = fields_[f];
    return index < 0 ? nullptr : &record_.field(index);
  }
  const xbase::RecordBinding& record_;
  const std::vector<int>& fields_;
};

// The mode group as one membership test of a "|"-framed list, with a submode counting where its
// ADIF mode is a member, as inModeGroup has it: one comparison per name would not fit a full
// group beside the other parts and the key into the index's expression space. A log mode holding
// "|" could match across two names, so it is left to a name of its own that holds "|".
std::string modeTest(const std::vector<std::string>& modes) {
  std::string list, odd;
  for (const std::string& mode : modes) {
    if (mode.find('|') == std::string::npos)
      list += "|" + mode;
    else
      odd += " .or. Trim(Mode)==" + xbase::quote(mode);
  }
  if (list.empty()) return odd.empty() ? "(.F.)" : "(" + odd.substr(6) + ")";
  const std::string framed = xbase::quote(list + "|");
  return "((('|'+Trim(Mode)+'|')$" + framed +
         " .and. !('|'$Mode)) .or. ('|'+ADIF_MODE(Trim(Mode))+'|')$" + framed + odd + ")";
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
  if (s.modes) parts.push_back(modeTest(*s.modes));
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
  auto fields = std::make_shared<LogFields>("");
  return [s, fields](const xbase::RecordBinding& record) {
    return admits(s, DecodedQso(record, fields->of(record)));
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
  auto fields = std::make_shared<LogFields>(key.field);
  const bool upper = key.upper;
  return [fields, lotw, upper](const xbase::RecordBinding& record) {
    const DecodedQso qso(record, fields->of(record));
    std::string text;
    appendKeyField(qso, upper, text);
    appendBand(qso, text);
    text += classLetter(qso, lotw);
    text += xbase::DTOS(qso.date(kDatum));
    return xbase::Value(std::move(text));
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
  // Under the table's lock, as the table layer's build holds it, one pass of our own over the
  // stored records gathers the keys where the log's layout allows; the table layer builds
  // otherwise (and reports a lock held elsewhere).
  table::CreateResult created = table::CreateResult::kCreateFailed;
  if (log.flock()) {
    std::optional<table::GatheredKeys> keys = gatherEvaluationKeys(log, key, lotw, selection, spec);
    created = keys ? table::createOrderFromKeys(log, bag, spec, std::move(*keys), &e)
                   : table::createOrder(log, bag, spec, {}, &e);
    log.unlock();
  } else {
    created = table::createOrder(log, bag, spec, {}, &e);
  }
  if (created != table::CreateResult::kOk) {
    if (error) *error = bag + ": " + e.description;
    log.close();
    return false;
  }
  return true;
}

}  // namespace awards
