// The callsign analysis of imported QSOs: parts, look-up text, the prefix question, the country
// valid on the QSO date and the DXCC chooser.
#include <algorithm>

#include "browse/prefix_question.h"
#include "import/qsoimpadddxcc.h"
#include "import/qsoimport.h"
#include "import/tabqsoimportfields.h"
#include "import/tabqsoimportformating.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/message_box.h"
#include "platform/os/folders.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/exact_call_entity.h"
#include "radio/prefix.h"

namespace qsoimport {

using xbase::Symbol;
using xbase::Value;

namespace {

bool blank(const Value& v) {
  if (v.isString()) return xbase::trimRight(v.asString()).empty();
  if (v.isNumber()) return v.asNumber() == 0;
  return v.isNil();
}

std::string trimmed(const Value& v) {
  return v.isString() ? xbase::TRIM(v.asString()) : std::string();
}

xbase::Date dateOf(const Value& v) {
  return v.isDate() ? v.asDate() : xbase::Date();
}

// The validity of a country record on `d`; an empty side is open, and a last day before the
// first means the days from the last day up to the first.
bool covers(xbase::Date from, xbase::Date to, xbase::Date d) {
  if (from.empty() && to.empty()) return true;
  if (from.empty()) return d <= to;
  if (to.empty()) return d >= from;
  if (to >= from) return d >= from && d <= to;
  return d >= to && d < from;
}

}  // namespace

void QSOIMPORT::SEPARATE_CALL(const std::string& text) {
  parts_ = separateCall(text, pageSettings().callSeparator);
}

void QSOIMPORT::writeCountryField(LogField field, const Value& value) {
  if (!output()) return;
  // An ADIF file has no page to untick the override on, and what it brings (the zone of a
  // contest exchange, a station that moved from its call area) is the QSO's own.
  const bool override = pageSettings().dxccOverride && mode_ != kAdif;
  if (outBlank(field) || override) outPut(field, value);
}

void QSOIMPORT::CALL_CHECK() {
  if (xbase::TRIM(parts_.call).empty()) return;
  const CallParts before = parts_;
  const LookUp look = lookUpText(parts_, analysis_);
  if (!(parts_ == before))
    if (output()) {
      outPut(LogField::kPrefix, Value(parts_.prefix));
      outPut(LogField::kCallsign, Value(parts_.call));
      outPut(LogField::kSuffix, Value(parts_.suffix));
    }
  std::string t = look.text;
  if (look.ask) {
    t = GETPREFIX();
    const std::string s = xbase::TRIM(parts_.suffix);
    if (!t.empty() && t == s && std::find(analysis_.begin(), analysis_.end(), s) == analysis_.end())
      analysis_.push_back(s);
  }
  const std::string wpx = radio::FND_WPX(look.wpxFromCall ? parts_.call : t);
  if (!xbase::TRIM(wpx).empty()) writeCountryField(LogField::kWpx, Value(wpx));
  if (cancelled_ || t.empty()) return;
  FND_PREFIX(t);
}

std::string QSOIMPORT::GETPREFIX() {
  xbase::Array candidates;
  const std::vector<std::string> parts = prefixCandidates(parts_);
  for (const std::string& c : parts) candidates.add(Value(c));
  // The part that locates the station comes highlighted.
  const int preselected =
      radio::locatingCandidate(entryParts(parts_), synonyms_.get(), prefixes_.get());
  const std::optional<std::string> chosen = browse::askPrefix(*this, candidates, preselected);
  forgetPageSettings();  // the dialog handled events
  if (chosen) return *chosen;
  // Its Cancel (and closing it) cancels the run after this record.
  cancelled_ = true;
  answered_ = true;
  return {};
}

bool QSOIMPORT::DBL_DXCC(const std::string& ref) {
  data::LA& la = *countries_;
  const xbase::Date d = output() ? dateOf(outGet(LogField::kDatum)) : xbase::Date();
  const std::string key = xbase::TRIM(ref);
  for (; !la.eof() && trimmed(countryField("REF_LA")) == key; la.skip())
    if (covers(dateOf(countryField("VON_DATUM")), dateOf(countryField("BIS_DATUM")), d))
      return true;
  return false;
}

Value QSOIMPORT::countryField(std::string_view name) {
  data::LA& la = *countries_;
  return la.used() ? countryFields_.get(la.area(), name) : Value();
}

xbase::Date QSOIMPORT::searchDay(xbase::Date d) const {
  // The search reads the date from its text, as it is shown; most QSOs share their day.
  if (!keepPageSettings_) return xbase::CTOD(xbase::DTOC(d));
  if (!searchDay_ || searchDay_->first != d) searchDay_ = {d, xbase::CTOD(xbase::DTOC(d))};
  return searchDay_->second;
}

void QSOIMPORT::FND_PREFIX(const std::string& text) {
  table::WorkArea* out = output();
  if (!out || !countries_->used()) return;
  const xbase::Date d = dateOf(outGet(LogField::kDatum));
  // A callsign with an entity of its own, as the entry window finds it: the whole call, then the
  // look-up text.
  std::string whole;
  if (!outBlank(LogField::kPrefix)) whole = outText(LogField::kPrefix) + "/";
  whole += outText(LogField::kCallsign);
  if (!outBlank(LogField::kSuffix)) whole += "/" + outText(LogField::kSuffix);
  if (keepPageSettings_ && !specialCalls_) {
    specialCalls_.emplace();
    specialCallsFolder_ = os::programFolder();
  }
  // The program folder named, as read with the hold, is not read again for every record.
  const std::string_view folder = specialCalls_ ? std::string_view(specialCallsFolder_) : "";
  if (const std::optional<radio::SpecialEntity> special =
          radio::specialCallEntity(whole, text, folder)) {
    const std::pair<LogField, const std::string*> fromList[] = {
        {LogField::kZone, &special->zone},
        {LogField::kCn, &special->continent},
        {LogField::kItu, &special->itu},
        {LogField::kDxcc, &special->dxcc},
        {LogField::kWae, &special->wae}};
    for (const auto& [field, value] : fromList) writeCountryField(field, Value(*value));
    if (!xbase::TRIM(special->oblast).empty()) outPut(LogField::kDok, Value(special->oblast));
    return;
  }
  bool changed = false;
  const std::string t = radio::GUS_KA(text, searchDay(d), changed);
  bool moved = false;
  const std::uint32_t recno = radio::findPrefixRecord(t, *synonyms_, *prefixes_, moved);
  if (recno == 0) return;
  // Only the record valid on the date counts; none leaves the fields as they are.
  const radio::CountryRecord* found = nullptr;
  for (const radio::CountryRecord& r : countryRecords_.of(recno, moved, *prefixes_, *countries_))
    if (covers(dateOf(r.from), dateOf(r.to), d)) {
      found = &r;
      break;
    }
  if (!found) return;
  const Value &zone = found->zone, &continent = found->continent, &itu = found->itu,
              &wae = found->wae, &oblast = found->oblast;
  Value dxcc = found->dxcc;
  // Before 1994 the Russian entities were the Soviet ones, as the entry window names them.
  if (!d.empty() && d < xbase::Date::fromYmd(1994, 1, 1) && dxcc.isString()) {
    if (dxcc.asString() == "RAAS ") dxcc = Value("UAAS ");
    if (dxcc.asString() == "RAEU ") dxcc = Value("UAEU ");
  }
  const std::string group = found->group.asString();
  // A group whose record carries dates is decided by the date; only an undated one asks.
  const bool ask =
      !xbase::TRIM(group).empty() && dateOf(found->from).empty() && dateOf(found->to).empty();
  if (ask) {
    gui::messageBeep(gui::MB_ICONASTERISK);
    auto* chooser = dynamic_cast<QSOIMPADDDXCC*>(this->chooser());
    if (!chooser || !chooser->alive()) {
      auto made = gui::create<QSOIMPADDDXCC>(owner());
      setChooser(made);
      chooser = made.get();
    }
    chooser->setAsker(*this);
    chooser->SET_SCOPE(group);
    chooser->show(gui::SW_SHOW);
    chooser->toTop();
    answer_.clear();
    answered_ = false;
    std::string info;
    if (!outBlank(LogField::kPrefix)) info = outText(LogField::kPrefix) + "/";
    info += outText(LogField::kCallsign);
    if (!outBlank(LogField::kSuffix)) info += "/" + outText(LogField::kSuffix);
    chooser->SETINFOTEXT(info, xbase::DTOC(d), outText(LogField::kOrt), outText(LogField::kBem));
    if (waitHook_) waitHook_(*chooser);
    if (!gui::runUntil([this] { return answered_; })) cancelled_ = true;
    forgetPageSettings();
    if (alive()) {
      setFocus();
      toTop();
    }
  }
  // The chooser's answer comes in the same order.
  constexpr LogField kCountryFields[] = {LogField::kZone, LogField::kCn, LogField::kItu,
                                         LogField::kDxcc, LogField::kWae};
  const Value* fromTable[] = {&zone, &continent, &itu, &dxcc, &wae};
  for (std::size_t i = 0; i < std::size(kCountryFields); ++i)
    writeCountryField(kCountryFields[i], *fromTable[i]);
  if (!blank(oblast)) writeCountryField(LogField::kDok, oblast);
  if (ask && answer_.size() > 1) {
    for (std::size_t i = 0; i < answer_.size() && i < std::size(kCountryFields); ++i)
      writeCountryField(kCountryFields[i], Value(answer_[i]));
  }
}

void QSOIMPORT::QSOIMPSETADDDXCC(std::vector<std::string> answer) {
  answer_ = std::move(answer);
  answered_ = true;
}

}  // namespace qsoimport
