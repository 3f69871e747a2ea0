// The refresh's look-up steps on the current record of the run's log: the manager from the
// remarks, the district, the DIG number, the club member lists and the callbook.

#include "data/program_lists.h"
#include "data/ref_lists.h"
#include "exchange/callbook_copy.h"
#include "maintenance/refresh_lookups.h"
#include "maintenance/refresh_rules.h"
#include "maintenance/refreshlogfile.h"
#include "platform/gui/buttons.h"
#include "platform/os/folders.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace maintenance {

using xbase::Symbol;
using xbase::Value;

namespace {

constexpr int kKorrinCallWidth = 13;
constexpr int kTesselCallWidth = 12;

}  // namespace

std::string REFRESHLOGFILE::text(const char* field) const {
  return log_ ? storedText(*log_, field) : std::string();
}

void REFRESHLOGFILE::FINDMGR() {
  if (!log_) return;
  if (std::optional<std::string> manager = managerInRemarks(text("BEM"))) {
    const StepLock lock(*log_);
    if (lock.held()) putChanged(*log_, "QSLMGR", Value(*manager));
  }
}

void REFRESHLOGFILE::FINDDISTRICT() {
  if (!log_ || !dok_ || !dok_->used()) return;
  const std::string dok = text("DOK");
  if (xbase::TRIM(dok).empty()) return;
  if (dok_->seek(Value(xbase::PADR(dok, 12) + xbase::PADR(text("DXCC"), 5))))
    putChanged(*log_, "DISTRICT", Value(dok_->get("DISTRICT").asString()));
}

void REFRESHLOGFILE::FINDDIG() {
  if (!log_ || !dig_ || !dig_->used()) return;
  if (std::optional<data::DigMember> member =
          data::findDigMember(*dig_, xbase::PADR(text("CALLSIGN"), 10)))
    putChanged(*log_, "DIG", Value(member->number));
}

void REFRESHLOGFILE::SRCH_MGD() {
  if (!log_) return;
  for (const std::unique_ptr<MemberList>& list : members_) {
    table::WorkArea& area = list->area;
    const std::string key = xbase::PADR(text("CALLSIGN"), list->file.callWidth);
    const bool found =
        list->indexed ? area.seek(Value(key)) : table::locate(area, [&](table::WorkArea& a) {
          return a.fieldGet("CALL").asString() == key;
        });
    if (!found) continue;
    const auto member = [&](const char* field) {
      const Value v = area.fieldGet(field);
      return xbase::RTRIM(v.isString() ? v.asString() : std::string());
    };
    MemberFields fields;
    fields.remarks = xbase::RTRIM(text("BEM"));
    fields.special = xbase::RTRIM(text("SPEZ"));
    fields = applyMemberList(list->file,
                             {member("NR"), member("NAME"), member("DOK"), member("BEMERKUNG")},
                             std::move(fields), options_.OVERWRITEMGDCB);
    putChanged(*log_, "BEM", Value(fields.remarks));
    putChanged(*log_, "SPEZ", Value(fields.special));
    if (fields.award)
      putChanged(*log_, ("AWARD" + std::to_string(fields.award)).c_str(),
                 Value(fields.awardNumber));
    if (fields.name) putChanged(*log_, "OP_NAME", Value(*fields.name));
    if (fields.dok) putChanged(*log_, "DOK", Value(*fields.dok));
  }
}

void REFRESHLOGFILE::openLookUpServers() {
  if (options_.DISCB) {
    dok_ = std::make_unique<data::DOK>();
    if (!dok_->used()) dok_.reset();
  }
  if (options_.DIGCB) {
    dig_ = std::make_unique<data::DIG_LIST>();
    if (!data::orderByCall(*dig_)) {
      if (dig_->used()) dig_->close();
      dig_.reset();
    }
  }
  if (options_.INCMGDCB) {
    const std::string folder = os::programFolder() + "MemberFiles/";
    for (const data::MemberFile& file : data::GAMEMBERFILES()) {
      auto list = std::make_unique<MemberList>();
      list->file = file;
      xbase::Error error;
      if (!list->area.tryUse(folder + file.name + ".DBF", {}, {.shared = true, .readOnly = true},
                             &error))
        continue;
      // A club's program marks a struck-off member deleted and packs only now and then; the QSO
      // entry passes such members over too.
      list->area.setDeletedShown(false);
      list->indexed = list->area.setIndex(folder + file.name + ".CDX");
      members_.push_back(std::move(list));
    }
  }
  answers_.clear();
  onlineStopped_ = false;
  onlineOutage_.clear();
}

void REFRESHLOGFILE::closeLookUpServers() {
  if (dok_ && dok_->used()) dok_->close();
  if (dig_ && dig_->used()) dig_->close();
  dok_.reset();
  dig_.reset();
  for (const std::unique_ptr<MemberList>& list : members_) list->area.close();
  members_.clear();
  answers_.clear();
}

// --- The callbook step ---

void REFRESHLOGFILE::CD_RACB_SRCH() {
  if (auto* engine = callbook_.objectAs<xbase::Object>())
    slots_ = lookups::callbookCopyOf(*engine, radio::kRacbSource, options_.QSLMGRCDCB);
}

void REFRESHLOGFILE::CD_BUCK_SRCH() {
  if (auto* engine = callbook_.objectAs<xbase::Object>())
    slots_ = lookups::callbookCopyOf(*engine, radio::kBuckSource, false);
}

void REFRESHLOGFILE::CD_QRZ_SRCH() {
  if (auto* engine = callbook_.objectAs<xbase::Object>())
    slots_ = lookups::callbookCopyOf(*engine, radio::kOnlineSource, false);
}

void REFRESHLOGFILE::askCallbook(const std::string& call) {
  auto* engine = callbook_.objectAs<xbase::Object>();
  if (!engine) return;
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  // Each source is asked once per callsign and run; an online source that failed is not asked
  // again in this run.
  if (auto known = answers_.find(call); known != answers_.end()) {
    slots_ = known->second;
    return;
  }
  if (d.DEF_CD_RACB_INST) xbase::send(*engine, Symbol("SEARCHRACB"), {Value(call)});
  if (d.DEF_CD_HAMCALL_INST) xbase::send(*engine, Symbol("SEARCHBUCK"), {Value(call)});
  const bool online = d.DEF_CD_QRZ_INST && !onlineStopped_;
  if (online) {
    xbase::send(*engine, Symbol("SEARCHQRZ"), {Value(call)});
    const Value outage = xbase::send(*engine, Symbol("QRZOUTAGE"));
    if (outage.isString() && !outage.asString().empty()) {
      onlineStopped_ = true;
      onlineOutage_ = outage.asString();
    } else if (xbase::get(*engine, Symbol("QRZREFUSED")) == Value(true)) {
      // The engine showed the refusal once; every further record would show it again.
      onlineStopped_ = true;
      onlineOutage_ = "the login was refused";
    }
  }
  const auto has = [&](radio::CallbookSource s) {
    const bool asked = s == radio::kRacbSource   ? d.DEF_CD_RACB_INST
                       : s == radio::kBuckSource ? d.DEF_CD_HAMCALL_INST
                                                 : online;
    return asked && lookups::callbookHasData(*engine, s);
  };
  switch (lookups::chosenCallbookSource(d.DEF_CD_SORDER, has)) {
    case radio::kRacbSource:
      CD_RACB_SRCH();
      break;
    case radio::kBuckSource:
      CD_BUCK_SRCH();
      break;
    case radio::kOnlineSource:
      CD_QRZ_SRCH();
      break;
    default:
      break;
  }
  answers_.emplace(call, slots_);
}

std::string REFRESHLOGFILE::listManager(const std::string& call) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  if (d.DEF_CDCALL) return {};
  std::string manager;
  if (d.DEF_KORRIN_INST)
    if (auto* list = korrin_.objectAs<table::DbServer>(); list && list->used()) {
      const std::string key = xbase::PADR(call, kKorrinCallWidth);
      if (list->seek(Value(key))) {
        for (; !list->eof() && list->fieldGet(Value("CALLSIGN")).asString() == key; list->skip()) {
          const std::optional<std::string> found =
              managerInListText(list->fieldGet(Value("INFO_TEXT")).asString());
          if (!found) continue;
          if (!found->empty()) manager = *found;
          break;
        }
      }
    }
  if (d.DEF_TESSEL_INST)
    if (auto* list = tessel_.objectAs<table::DbServer>(); list && list->used()) {
      const std::string key = xbase::PADR(call, kTesselCallWidth);
      if (list->seek(Value(key)) && list->fieldGet(Value("RUFZEICHEN")).asString() == key)
        if (std::string found = list->fieldGet(Value("MANAGER")).asString();
            !xbase::TRIM(found).empty())
          manager = found;
    }
  return manager;
}

void REFRESHLOGFILE::CD_SRCH(const std::string& callsign) {
  slots_ = {};
  const std::string call = xbase::ALLTRIM(callsign);
  if (!log_ || call.empty()) return;
  askCallbook(call);
  const auto* group = dynamic_cast<const gui::RadioButtonGroup*>(control("REPLACERBG"));
  const Value replace = group ? group->value() : Value();
  const bool complete = replace.isString() && xbase::TRIM(replace.asString()) == "1";
  const lookups::CallbookFieldAccess fields{
      [&](const char* field) { return text(field); },
      [&](const char* field, const std::string& value) { putChanged(*log_, field, Value(value)); }};
  lookups::copyCallbookFields(
      slots_,
      {.name = options_.NAMECB,
       .qth = options_.QTHCB,
       .locator = options_.LOCATORCB,
       .usState = options_.USSTATECB},
      complete ? lookups::CallbookCopyMode::kComplete : lookups::CallbookCopyMode::kOverwrite, true,
      fields);
  if (!options_.QSLMGRCDCB) return;
  const std::string fromList = listManager(call);
  if (!fromList.empty()) slots_.manager = fromList;
  // A manager of the callbook alone fills an empty field; only a list's entry replaces one.
  if (complete ? xbase::TRIM(text("QSLMGR")).empty() : !xbase::TRIM(fromList).empty())
    putChanged(*log_, "QSLMGR", Value(slots_.manager));
}

}  // namespace maintenance
