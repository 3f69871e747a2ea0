// The entry window's QSL managers, callbook and QSL image, copying and refreshing.
#include <vector>

#include "data/korrin_mgr.h"
#include "data/ref_tessel.h"
#include "data/small_tables.h"
#include "framework/tokens.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/pages/callbook_link.h"
#include "radio/qsl_image.h"
#include "settings/settings.h"
#include "shell/winshell.h"

namespace qso {

namespace {

using xbase::Value;

constexpr const char* kManagerPage = "TABQSOQSLMGR";

// The working table holds the managers of one callsign only: it is emptied, filled with `rows`
// and the page told once. With `putFirst` the first row's manager (even an empty one) goes into
// the form.
void fillManagerTable(CALLINPUT& w, const std::vector<data::TesselManager>& rows, bool putFirst) {
  data::VELQSLMGRFILE* table = w.tables.oQslMgrServer.get();
  if (!table || !table->used()) return;
  table->suspendNotification();
  table->zap();
  w.SETTABICON(kManagerPage, rows.empty() ? 0 : 1);
  for (const data::TesselManager& row : rows) {
    if (!table->append()) break;
    table->fieldPut(Value("MANAGER"), Value(row.manager));
    table->fieldPut(Value("HINWEIS"), Value(row.note));
    table->fieldPut(Value("DATUM"), Value(row.date));
    for (int i = 0; i < 5; ++i)
      if (row.addressFound)
        table->fieldPut(Value("ADR" + std::to_string(i + 1)), Value(row.address[i]));
    if (putFirst && &row == &rows.front()) w.PUTQSLMGR(row.manager);
  }
  table->commit();
  table->goTop();
  table->resetNotification();
  table->notify(table::kNotifyFileChange);
}

}  // namespace

void CALLINPUT::SRCH_TESSEL(const std::string& call) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  if (d.DEF_CDCALL) return;
  // A list that is not there leaves the table with what it showed.
  if (d.DEF_TESSEL_INST) {
    if (data::tesselListInstalled())
      fillManagerTable(*this, data::tesselManagers(call, true), d.DEF_CD_MGR_AUTO);
  } else if (d.DEF_KORRIN_INST) {
    if (data::korrinListInstalled())
      fillManagerTable(*this, data::korrinManagers(call), d.DEF_CD_MGR_AUTO);
  }
}

void CALLINPUT::PUT_MGRCD_INFO(const std::string& manager, const std::string& note,
                               const std::string& date, const std::string& address) {
  std::vector<data::TesselManager> rows;
  if (!xbase::TRIM(manager).empty()) {
    data::TesselManager& row = rows.emplace_back();
    row.manager = manager;
    row.note = note;
    // DDMMYYYY as the callbook gives it; anything else leaves the date empty.
    if (date.size() == 8)
      row.date = xbase::STOD(date.substr(4, 4) + date.substr(2, 2) + date.substr(0, 2));
    row.addressFound = true;
    for (int i = 0; i < 5; ++i) row.address[i] = framework::TOKEN(address, i + 1);
  }
  fillManagerTable(*this, rows, false);
}

namespace {

void callbookCopy(CALLINPUT& w, void (CallbookCopy::*operation)(bool)) {
  const gui::TabControl* tabs = w.TABCONTROL;
  if (!tabs || tabs->selectedTab() != xbase::Symbol("TABQSOCALLBOOK")) return;
  if (auto* page = dynamic_cast<CallbookCopy*>(w.tabPage(4))) (page->*operation)(true);
}

}  // namespace

void CALLINPUT::CALLBOOKDATACOMPLETE() {
  callbookCopy(*this, &CallbookCopy::CD_FELDER_SEL);
}

void CALLINPUT::CALLBOOKDATAREPLACE() {
  callbookCopy(*this, &CallbookCopy::CD_FELDER_ALL);
}

void CALLINPUT::CALLBOOKDIGREPLACE() {
  callbookCopy(*this, &CallbookCopy::DIG_FELDER_SEL);
}

void CALLINPUT::QSL_IMAGE_PB_CLICK() {
  gui::Window* field = GETCUREDITFIELD();
  shell::WINSHELL* shell = shellOwner();
  if (shell && !shell->GETCHILD(xbase::Symbol("QSLIMAGE")))
    shell->QSLIMAGE();
  else
    radio::DISPLAYQSLIMAGE(xbase::TRIM(CALL_VAR()));
  if (!alive()) return;
  setFocus();
  if (field && field->alive()) field->setFocus();
}

void CALLINPUT::ENA_QSL_IMAGEPB() {
  if (QSL_IMAGE_PB) QSL_IMAGE_PB->enable(true);
}

void CALLINPUT::DISA_QSL_IMAGEPB() {
  if (QSL_IMAGE_PB) QSL_IMAGE_PB->enable(false);
}

void defineCopyMembers(xbase::ClassDef<CALLINPUT>& def);

void defineQslMgrMembers(xbase::ClassDef<CALLINPUT>& def) {
  using C = CALLINPUT;
  def.method("SRCH_TESSEL", &C::SRCH_TESSEL)
      .method("PUT_MGRCD_INFO", &C::PUT_MGRCD_INFO)
      .method("PUTQSLMGR", &C::PUTQSLMGR)
      .method("CALLBOOKDATACOMPLETE", &C::CALLBOOKDATACOMPLETE)
      .method("CALLBOOKDATAREPLACE", &C::CALLBOOKDATAREPLACE)
      .method("CALLBOOKDIGREPLACE", &C::CALLBOOKDIGREPLACE)
      .method("QSL_IMAGE_PB", &C::QSL_IMAGE_PB_CLICK)
      .method("ENA_QSL_IMAGEPB", &C::ENA_QSL_IMAGEPB)
      .method("DISA_QSL_IMAGEPB", &C::DISA_QSL_IMAGEPB);
  defineCopyMembers(def);
}

}  // namespace qso
