// The entity resolution of a refresh run: which callsign part names the country, the country
// record valid on the QSO date, and the choice within a group of additional entities.
#include <algorithm>
#include <optional>
#include <vector>

#include "browse/prefix_question.h"
#include "data/ref_servers.h"
#include "maintenance/refresh_choosers.h"
#include "maintenance/refresh_rules.h"
#include "maintenance/refreshlogfile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/message_box.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/country_records.h"
#include "radio/exact_call_entity.h"
#include "radio/prefix.h"

namespace maintenance {

using xbase::Symbol;
using xbase::Value;

namespace {

std::string entityText(const Value& v) {
  return v.isString() ? v.asString() : std::string();
}

xbase::Date dateOf(const Value& v) {
  return v.isDate() ? v.asDate() : xbase::Date();
}

bool entityBlank(const Value& v) {
  return !v.isString() || xbase::trimRight(v.asString()).empty();
}

// The callsign with its prefix and suffix parts, as the special-callsign table lists it.
std::string wholeCall(const std::string& prefix, const std::string& call,
                      const std::string& suffix) {
  std::string whole;
  if (!xbase::TRIM(prefix).empty()) whole = xbase::ALLTRIM(prefix) + "/";
  whole += xbase::ALLTRIM(call);
  if (!xbase::TRIM(suffix).empty()) whole += "/" + xbase::ALLTRIM(suffix);
  return whole;
}

}  // namespace

void REFRESHLOGFILE::CALL_CHECK() {
  table::DbServer* log = log_.get();
  if (!log) return;
  std::string text;
  bool athos = false;
  std::optional<radio::SpecialEntity> special;
  if (resume_) {
    // Left by the pass: its prefix was found, and asked for, then.
    text = resume_->text;
    athos = resume_->athos;
  } else {
    const std::string prefix = storedText(*log, fields_.prefix);
    const std::string call = storedText(*log, fields_.call);
    const std::string suffix = storedText(*log, fields_.suffix);
    if (xbase::TRIM(call).empty()) return;
    const CountryLookUp look = countryLookUp(prefix, call, suffix, suffixes_);
    text = look.text;
    athos = look.athos;
    // A callsign with an entity of its own (4U1ITU, TO5M) is listed whole in the special-callsign
    // table; its prefix would name another country. The entry window and the import look there
    // first too.
    special =
        radio::specialCallEntity(wholeCall(prefix, call, suffix), look.ask ? std::string() : text);
    if (look.ask && !special) {
      text = GETPREFIX();
      if (!text.empty() && text == suffix &&
          std::find(suffixes_.begin(), suffixes_.end(), text) == suffixes_.end())
        suffixes_.push_back(text);
    }
  }
  EntitySpot spot;
  const bool located = !special && leaving_ && !resume_ && !cancel_;
  if (located) {
    spot = locateEntity(text);
    if (spot.asked) {
      // Nothing of the record is written before its question is answered after the pass.
      left_.push_back({log->recNo(), 0, text, athos});
      leftNow_ = true;
      return;
    }
  }
  if (options_.WPXCB) {
    const StepLock lock(*log);
    if (lock.held())
      putChanged(*log, fields_.wpx, Value(radio::FND_WPX(athos ? std::string() : text)));
  }
  if (cancel_) return;
  if (special)
    writeSpecialEntity(*special);
  else if (located)
    writeEntity(spot);
  else
    FND_PREFIX(text);
}

void REFRESHLOGFILE::writeSpecialEntity(const radio::SpecialEntity& entity) {
  table::DbServer* log = log_.get();
  if (!log) return;
  const StepLock lock(*log);
  if (!lock.held()) return;
  struct Copy {
    const LogField& to;
    const std::string& value;
    bool on;
  };
  const Copy copies[] = {{fields_.zone, entity.zone, options_.ZONECB},
                         {fields_.continent, entity.continent, options_.CNCB},
                         {fields_.itu, entity.itu, options_.ITUCB},
                         {fields_.dxcc, entity.dxcc, options_.DXCCCB},
                         {fields_.wae, entity.wae, options_.WAECB}};
  for (const Copy& c : copies)
    if (c.on) putChanged(*log, c.to, Value(c.value));
  if (!xbase::TRIM(entity.oblast).empty()) putChanged(*log, fields_.dok, Value(entity.oblast));
}

std::string REFRESHLOGFILE::GETPREFIX() {
  table::DbServer* log = log_.get();
  if (!log) return {};
  xbase::Array choices;
  if (const Value p = log->fieldGet(Value("PREFIX")); !entityBlank(p)) choices.add(p);
  choices.add(log->fieldGet(Value("CALLSIGN")));
  choices.add(log->fieldGet(Value("SUFFIX")));
  // Its Cancel stops the run through CANCELPB and still ends with 1: the highlighted entry
  // comes back all the same.
  releaseHold();
  return browse::askPrefix(*this, choices).value_or(std::string());
}

bool REFRESHLOGFILE::DBL_DXCC(const std::string& reference) {
  table::DbServer* log = log_.get();
  data::LA& la = *la_;
  const xbase::Date qso = log ? dateOf(log->fieldGet(Value("DATUM"))) : xbase::Date();
  for (; !la.eof() && entityText(la.fieldGet(Value("REF_LA"))) == reference; la.skip())
    if (validOn(dateOf(la.fieldGet(Value("VON_DATUM"))), dateOf(la.fieldGet(Value("BIS_DATUM"))),
                qso))
      return true;
  return false;
}

void REFRESHLOGFILE::FND_PREFIX(const std::string& prefix) {
  writeEntity(locateEntity(prefix));
}

REFRESHLOGFILE::EntitySpot REFRESHLOGFILE::locateEntity(const std::string& prefix) {
  table::DbServer* log = log_.get();
  if (!log || !la_->used()) return {};
  const xbase::Date qso = dateOf(storedValue(*log, fields_.date));
  bool changed = false;
  const std::string text = radio::GUS_KA(prefix, xbase::DTOC(qso), changed);
  bool moved = false;
  const std::uint32_t recno = radio::findPrefixRecord(text, *synonym_, *laz_, moved);
  if (recno == 0) return {};
  // A pointer whose country is missing has no records: nothing to copy.
  const std::vector<radio::CountryRecord>& records = countries_.of(recno, moved, *laz_, *la_);
  if (records.empty()) return {};
  // One validity rule for the group scan and DBL_DXCC; a group without a record valid on the
  // date writes nothing from the country table and asks nothing.
  EntitySpot spot;
  spot.found = true;
  for (const radio::CountryRecord& r : records)
    if (validOn(dateOf(r.from), dateOf(r.to), qso)) {
      spot.record = &r;
      break;
    }
  spot.valid = spot.record != nullptr;
  spot.asked = spot.valid && !entityBlank(spot.record->group);
  return spot;
}

void REFRESHLOGFILE::writeEntity(const EntitySpot& spot) {
  table::DbServer* log = log_.get();
  if (!log || !spot.found) return;
  const radio::CountryRecord* record = spot.record;
  std::optional<radio::CountryRecord> held;  // the valid record, kept over the question
  if (spot.asked) {
    record = &held.emplace(*spot.record);
    gui::messageBeep(gui::MB_ICONASTERISK);
    auto* chooser = dynamic_cast<REFRESHLOGADDDXCC*>(chooser_.get());
    if (!chooser || !chooser->alive()) {
      chooser_ = gui::create<REFRESHLOGADDDXCC>(owner());
      chooser = static_cast<REFRESHLOGADDDXCC*>(chooser_.get());
      chooser->show(gui::SW_SHOW);
    }
    chooser->setAsker(*this);
    chooser->SET_SCOPE(entityText(record->group));
    chooser->show(gui::SW_SHOW);
    chooser->toTop();
    chosen_.clear();
    choiceDone_ = false;
    std::string call;
    if (!entityBlank(log->fieldGet(Value("PREFIX"))))
      call = xbase::TRIM(entityText(log->fieldGet(Value("PREFIX")))) + "/";
    call += xbase::TRIM(entityText(log->fieldGet(Value("CALLSIGN"))));
    if (!entityBlank(log->fieldGet(Value("SUFFIX"))))
      call += "/" + xbase::TRIM(entityText(log->fieldGet(Value("SUFFIX"))));
    chooser->SETINFOTEXT(call, xbase::DTOC(dateOf(log->fieldGet(Value("DATUM")))),
                         entityText(log->fieldGet(Value("ORT"))),
                         entityText(log->fieldGet(Value("BEM"))));
    releaseHold();
    if (waitHook_) waitHook_(*chooser);
    if (!gui::runUntil([this] { return choiceDone_; })) cancel_ = true;
    if (!alive() || !log_) return;
    setFocus();
    toTop();
  }
  const StepLock lock(*log);
  if (!lock.held()) return;
  struct Copy {
    const LogField& to;
    const xbase::Value radio::CountryRecord::*from;
    bool on;
  };
  const Copy copies[] = {{fields_.zone, &radio::CountryRecord::zone, options_.ZONECB},
                         {fields_.continent, &radio::CountryRecord::continent, options_.CNCB},
                         {fields_.itu, &radio::CountryRecord::itu, options_.ITUCB},
                         {fields_.dxcc, &radio::CountryRecord::dxcc, options_.DXCCCB},
                         {fields_.wae, &radio::CountryRecord::wae, options_.WAECB}};
  if (record) {
    for (const Copy& c : copies)
      if (c.on) putChanged(*log, c.to, record->*c.from);
    if (!entityBlank(record->oblast)) putChanged(*log, fields_.dok, record->oblast);
  }
  if (spot.asked && chosen_.size() > 1)
    for (std::size_t i = 0; i < chosen_.size() && i < std::size(copies); ++i)
      if (copies[i].on) putChanged(*log, copies[i].to, Value(chosen_[i]));
}

void REFRESHLOGFILE::REFRESHLOGSETADDDXCC(const std::string& zone, const std::string& continent,
                                          const std::string& itu, const std::string& dxcc,
                                          const std::string& wae) {
  chosen_ = {zone, continent, itu, dxcc, wae};
  choiceDone_ = true;
}

}  // namespace maintenance
