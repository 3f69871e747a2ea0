#include "qso/entry/callinput.h"

#include "browse/stored_fonts.h"
#include "data/log_copies.h"
#include "data/log_file.h"
#include "data/qsl_work_tables.h"
#include "data/small_tables.h"
#include "exchange/award_modes.h"
#include "framework/global_store.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/idle_preparation.h"
#include "platform/gui/imagelist.h"
#include "platform/gui/message_box.h"
#include "platform/gui/widget_keeping.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/member_tables.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput_internal.h"
#include "qso/entry/ccutczeit.h"
#include "qso/entry/entry_keys.h"
#include "qso/entry/side_pages.h"
#include "qso/layouts/grid_pages_vo.h"
#include "qso/qso_data_page.h"
#include "qso/qso_page_helpers.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "settings/window_pos.h"
#include "shell/winshell.h"

namespace qso {

namespace {

using xbase::Symbol;
using xbase::Value;

// The tab pages in page order: class (also the tab's name), caption text and built-in caption.
struct PageRow {
  const char* className;
  int textId;
  const char* caption;
};
constexpr PageRow kPages[kTabPageCount] = {
    {"TABQSOIN", 1100, "&1: QSL-Info"},        {"TABQSOMAPS", 1101, "&2: Karten"},
    {"TABQSOADDDXCC", 1102, "&3: Add.DXCCs"},  {"TABQSOCALLBOOK", 1103, "&4: Callbook"},
    {"TABQSOQSLMGR", 1104, "&5: QSL-Mgr"},     {"TABQSOLASTQSO", 1105, "&6: Letzte QSOs"},
    {"TABQSOPREVQSO", 1109, "&7: Vorh. QSOs"}, {"TABQSOQSONOTIZ", 1106, "&8: Notizen"},
    {"TABQSOPOSTPONE", 1372, "&9: QSO-Runde"}, {"TABQSODIPLFIELDS", 1108, "&0: Felder"},
    {"TABQSOLOCATOR", 1107, "Locator"},
};

// The pages made with the window; the others are made when first shown or asked for. Page 1
// holds the form's data, and the locator page takes the focus as it is made, which only the
// window's own making may let it do.
bool madeAtOpen(int page) {
  return page == 1 || page == 11;
}

void setEnabled(gui::Window* w, bool on) {
  if (w) w->enable(on);
}

}  // namespace

CALLINPUT::CALLINPUT(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : CALLINPUT_VO(owner, id, server, std::move(extra)) {
  construct();
}

CALLINPUT::~CALLINPUT() = default;

xbase::Symbol CALLINPUT::className() const {
  static const xbase::Symbol name("CALLINPUT");
  return name;
}

shell::WINSHELL* CALLINPUT::shellOwner() const {
  return dynamic_cast<shell::WINSHELL*>(owner());
}

void CALLINPUT::construct() {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  setMinSize(size());

  const awards::ModeList modes = awards::GETDXCCMODEVALUES();
  for (std::size_t i = 6; i < 18 && i < modes.size(); ++i)
    if (!modes[i].empty()) aCwDigiModes.push_back(xbase::PADR(modes[i], 8));

  aEntryFields = {QSO_DATUM_VAR,   QSO_QRG_VAR,    QSO_MODE_VAR,    QSO_ERPT_VAR,
                  QSO_GRPT_VAR,    QSO_EQSL_VAR,   QSO_GQSL_VAR,    QSO_DIG_VAR,
                  QSO_RIG_VAR,     QSO_TX_VAR,     QSO_ANT_VAR,     QSO_PWR_VAR,
                  QSO_NAME_VAR,    QSO_QTH_VAR,    QSO_LOCATOR_VAR, QSO_DOK_VAR,
                  QSO_SPEZIAL_VAR, QSO_IOTA_VAR,   QSO_USSTATE_VAR, QSO_USCOUNTY_VAR,
                  QSO_AZEIT_VAR,   QSO_BEM_VAR,    QSO_QSLMGR_VAR,  QSO_EZEIT_VAR,
                  QSO_SATMODE_VAR, QSO_SATNAME_VAR};

  applyEntryFonts();
  if (d.DEF_ENDTIME_AUTO && d.DEF_REAL && QSO_EZEIT_VAR) {
    QSO_EZEIT_VAR->setBackground(framework::storeColor("BRUSHCLOCKH"));
    QSO_EZEIT_VAR->setTextColor(framework::storeColor("BRUSHCLOCKV"));
  }

  for (const EntryKey& k : kEntryKeys)
    SETKEY(k.key, Value(xbase::makeBlock([this, operation = k.operation](std::span<const Value>) {
             (this->*operation)();
             return Value();
           })));
  TEXTCTRLSAVE();

  setUpRotor();
  peers.oQsxServer = GETQSXER();
  MODIFYCONTROLS();
  if (d.DEF_FASTIN) {
    if (QSO_FASTIN_TEXT) QSO_FASTIN_TEXT->show(gui::SW_SHOW);
  } else if (QSO_FASTIN_VAR) {
    QSO_FASTIN_VAR->enable(false);
    QSO_FASTIN_VAR->show(gui::SW_HIDE);
  }

  tables.oPostponeServer = std::make_shared<data::QSOPOSTPONEFILE>();
  // A program folder without the managers' table still logs: it starts empty. It is emptied
  // right away, so one made elsewhere without a field of ours is made anew.
  const std::string qslMgrFile = data::programFolder() + "VXQSLMGR.DBF";
  data::ensureWorkTable(qslMgrFile, table::structureOf(data::qslManagerFileDefinition()));
  tables.oQslMgrServer = std::make_shared<data::VELQSLMGRFILE>();
  if (tables.oQslMgrServer->used()) tables.oQslMgrServer->zap();
  contact.lPostponed = false;

  setStartPage(1);
  // The maps page sets the map size when it is made; the window sets it the same without it.
  if (!madeAtOpen(2)) storeStartMapSize();
  xbase::Array table;
  for (const PageRow& p : kPages)
    table.add(xbase::Array{Value(p.className), Value(lang::textOr(p.textId, p.caption))});
  if (TABCONTROL) {
    ADDTABPAGES(*TABCONTROL, table);
    auto images = std::make_shared<gui::ImageList>(gui::Size{16, 16}, 1);
    images->add("VELINFO");
    TABCONTROL->setImageList(std::move(images));
  }

  tables.oLogServer = std::make_shared<data::LOG_FILE>(Value(false));
  PUT_QSO_DB(tables.oLogServer.get());
  PUT_QSO_FIELDS();

  if (QSO_RIG_VAR) QSO_RIG_VAR->setTextValue("A   ");
  INIT_QSO();

  startCatPoll();
  shell::WINSHELL* shell = shellOwner();
  if (shell && shell->GETCHILD(Symbol("PACKET"))) ENABLEDXPB();
  if (QSO_STAT_QRB_TEXT) QSO_STAT_QRB_TEXT->setCaption(d.DEF_DIST_KM ? "QRB[Km]: " : "QRB[Mi]: ");
  if (auto* clock = dynamic_cast<CCUTCZEIT*>(ZEITCC_VO)) clock->PUTOWNEROBJ(this);
  if (d.DEF_MIXW_ON) ENABLEMIXWPB();
  publishQrgAndMode();
  if (QSO_CALL_VAR) QSO_CALL_VAR->setFocus();
}

void CALLINPUT::applyEntryFonts() {
  if (std::optional<settings::FontSpec> f = browse::storeFont("FONTQSOINCALL"))
    callFontHeld_.emplace(browse::guiFont(*f));
  if (std::optional<settings::FontSpec> f = browse::storeFont("FONTQSOINOTHER"))
    fieldFontHeld_.emplace(browse::guiFont(*f));
  const Value markCall = framework::GETGLOBAL(Symbol("QSOINCALLFIELD"));
  const bool selectAll = markCall.isLogic() && markCall.asLogic();
  for (framework::SLEBACKGROUND* field : {QSO_CALL_VAR, QSO_FASTIN_VAR}) {
    if (!field) continue;
    if (callFontHeld_) field->setFont(callFontHeld_->handle());
    field->setFocusSelect(selectAll ? gui::Edit::FocusSelect::kAll : gui::Edit::FocusSelect::kHome);
  }
  if (!fieldFontHeld_) return;
  for (framework::SLEBACKGROUND* field : aEntryFields)
    if (field) field->setFont(fieldFontHeld_->handle());
  for (framework::SLEBACKGROUND* field :
       {QSO_DXCC_VAR, QSO_WPX_VAR, QSO_WAE_VAR, QSO_STAT_ITU_VAR, QSO_STAT_WAZ_VAR,
        QSO_CONTINENT_VAR, QSO_DISTRICT_VAR, QSO_QSLTYPE_VAR, QSO_LOTW_VAR})
    if (field) field->setFont(fieldFontHeld_->handle());
}

void CALLINPUT::setUpRotor() {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  shell::WINSHELL* shell = shellOwner();
  auto disableButtons = [this] {
    setEnabled(QSO_ROTOR_SHORT_PB, false);
    setEnabled(QSO_ROTOR_LONG_PB, false);
  };
  // A serial controller: the shell opens its link and sets `ready`; without a ready link there is
  // nothing to turn.
  using W = shell::WINSHELL;
  auto serialController = [&](void (W::*start)(), const bool& ready, bool (W::*isReady)() const,
                              const Value& (W::*port)() const, Value& held) {
    if (shell) (shell->*start)();
    if (shell && ready && (shell->*isReady)())
      held = (shell->*port)();
    else
      disableButtons();
  };
  switch (d.DEF_ROTOR_IF) {
    case 0:
      disableButtons();
      break;
    case 3:
      peers.lRotorLink = true;
      if (shell) peers.oRotorServer = shell->GETVELROTORSERVER();
      break;
    case 4:
      serialController(&W::STARTBBCOMM, d.DEF_BIGBOY_READY, &W::ISBBREADY, &W::GETBBCOMM,
                       peers.oBigBoyPort);
      break;
    case 5:
      serialController(&W::STARTPSTCOMM, d.DEF_PROSISTEL_READY, &W::ISPSTREADY, &W::GETPSTCOMM,
                       peers.oProSisTelPort);
      break;
    default:
      break;
  }
}

void CALLINPUT::startCatPoll() {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  shell::WINSHELL* shell = shellOwner();
  if (!shell || !shell->ISCATACTIVE()) return;
  setEnabled(QSOREADCAT, true);
  setEnabled(QSOSENDCAT, true);
  int seconds = 0;
  if (d.DEF_TRXMAN)
    seconds = d.DEF_TRXPOLL;
  else if (d.DEF_HRD_DDE || d.DEF_RIGCTLD)
    return;  // asked by its peer, or polling at its own interval from its start
  else if (!d.DEF_CPNY.empty() && d.DEF_CPNY[0] == 'Y')
    seconds = d.DEF_YAESUPOLL;
  if (seconds <= 0) return;
  shell->PUTCATSTARTTIMER();
  shell->PUTCATTIMERVALUE(static_cast<std::uint16_t>(seconds * 1000));
}

void CALLINPUT::publishQrgAndMode() {
  auto* server = peers.oQsxServer.objectAs<xbase::Object>();
  if (!server) return;
  xbase::sendIfPresent(*server, Symbol("SETQRG"),
                       {Value(xbase::ALLTRIM(QSO_QRG_VAR ? QSO_QRG_VAR->textValue() : ""))});
  xbase::sendIfPresent(*server, Symbol("UPDATETOPIC"), {Value("VELMAR_DATA"), Value("FREQUENCY")});
  xbase::sendIfPresent(*server, Symbol("SETMODE"),
                       {Value(xbase::ALLTRIM(QSO_MODE_VAR ? QSO_MODE_VAR->textValue() : ""))});
  xbase::sendIfPresent(*server, Symbol("UPDATETOPIC"), {Value("VELMAR_DATA"), Value("MODE")});
}

void CALLINPUT::withdrawQrgAndMode() {
  auto* server = peers.oQsxServer.objectAs<xbase::Object>();
  if (!server) return;
  // Other programs see the mode go first, then the frequency.
  xbase::sendIfPresent(*server, Symbol("SETMODE"), {Value("")});
  xbase::sendIfPresent(*server, Symbol("UPDATETOPIC"), {Value("VELMAR_DATA"), Value("MODE")});
  xbase::sendIfPresent(*server, Symbol("SETQRG"), {Value("")});
  xbase::sendIfPresent(*server, Symbol("UPDATETOPIC"), {Value("VELMAR_DATA"), Value("FREQUENCY")});
  peers.oQsxServer = Value();
}

void CALLINPUT::ADDTABPAGES(gui::TabControl& tabs, const xbase::Array& table) {
  aTabPages = xbase::Array();
  pageAsked_.assign(table.size(), false);
  auto* standard = dynamic_cast<framework::TABSTANDARD*>(&tabs);
  pageTabs_ = standard ? standard->handle() : gui::kNoHandle;
  // The pages lie where the tab control lies: on the window's form surface.
  gui::Window* pageOwner = tabs.owner() ? tabs.owner() : this;
  if (standard)
    standard->onPageMade([this](Symbol name, gui::Window& page) { pageMade(name, page); });
  for (const Value& row : table.items()) {
    const xbase::Array& r = row.asArray();
    const Symbol name(r.at(1).asString());
    const std::string caption = r.at(2).asString();
    const int n = int(aTabPages.size()) + 1;
    aTabPages.add(Value());  // pageMade() fills it in
    if (standard) {
      // The tab control makes, places and keeps the page of its tab, now or when it is first
      // wanted.
      standard->appendTab(name, caption, nullptr, 0);
      if (madeAtOpen(n)) {
        pageAsked_[n - 1] = true;
        standard->CREATEPAGE(name, pageOwner);
      }
    } else {
      pageAsked_[n - 1] = true;
      gui::Window* page = xbase::createInstance(name, {Value::checked(*pageOwner), Value(0)})
                              .objectAs<gui::Window>();
      tabs.appendTab(name, caption, page, 0);
      if (page) aTabPages.items().back() = Value::checked(*page);
    }
    if (r.size() >= 3 && !r.at(3).isNil()) tabs.setTabImage(name, int(r.at(3).asNumber()));
    if (r.size() >= 4 && !r.at(4).isNil()) tabs.addTipText(name, r.at(4).asString());
  }
  const int start = startPage();
  if (start < 1 || start > int(table.size())) return;
  const Symbol first(table.at(start).asArray().at(1).asString());
  if (!standard) {
    tabs.selectTab(first);
    return;
  }
  // The first tab appended is selected before it has its page, so that page is shown here.
  const bool alreadySelected = standard->selectedTab() == first;
  standard->SELECTTAB(first);
  if (gui::Window* page = standard->GETPAGESYM(first); page && alreadySelected)
    page->show(gui::SW_SHOW);
}

gui::Window* CALLINPUT::tabPage(int n) const {
  if (gui::Window* page = madePage(n)) return page;
  auto* tabs = dynamic_cast<framework::TABSTANDARD*>(gui::findWindow(pageTabs_));
  if (!tabs || lClosing || n < 1 || n > int(pageAsked_.size()) || pageAsked_[n - 1]) return nullptr;
  // Asked for once: a page that could not be made, or was destroyed, is not made again.
  pageAsked_[n - 1] = true;
  tabs->CHECKPAGE(tabs->tabName(n - 1));
  return madePage(n);
}

gui::Window* CALLINPUT::madePage(int n) const {
  if (n < 1 || n > int(aTabPages.size())) return nullptr;
  return aTabPages.at(n).objectAs<gui::Window>();
}

xbase::Array CALLINPUT::GETTABPAGES() const {
  for (int n = 1; n <= int(aTabPages.size()); ++n) tabPage(n);
  return aTabPages;
}

void CALLINPUT::pageMade(Symbol name, gui::Window& page) {
  auto* tabs = dynamic_cast<framework::TABSTANDARD*>(gui::findWindow(pageTabs_));
  const int n = tabs ? tabs->tabIndex(name) + 1 : 0;
  if (n < 1 || n > int(aTabPages.size())) return;
  aTabPages.items()[std::size_t(n - 1)] = Value::checked(page);
  if (n <= int(pageAsked_.size())) pageAsked_[n - 1] = true;
  // The data page scopes these two by the contact it analyses.
  if (n == 3) PUT_ADDDXCC(Value::checked(page));
  if (n == 7) PUT_PREVQSO(Value::checked(page));
  // A page made after the window's start shows what the last cleared contact left on the pages
  // that were there: every operation that puts a contact's data on a page makes the page first.
  if (!madeAtOpen(n)) clearContactOnPage(*this, n);
}

QsoDataPage* CALLINPUT::dataPage() const {
  return aTabPages.empty() ? nullptr : dataPageOf(aTabPages.at(1));
}

QslMatrixLink* CALLINPUT::qslMatrix() const {
  return lists.oQslMatrix.objectAs<QslMatrixLink>();
}

framework::SLEBACKGROUND* CALLINPUT::entryField(int n) const {
  if (n < 1 || n > int(aEntryFields.size())) return nullptr;
  return aEntryFields[n - 1];
}

void CALLINPUT::TEXTCTRLSAVE() {
  for (gui::Window* label : std::initializer_list<gui::Window*>{
           QSO_DATUM_TEXT,  QSO_QRG_TEXT,     QSO_MODE_TEXT,   QSO_ERPT_TEXT,    QSO_GRPT_TEXT,
           QSO_EQSL_TEXT,   QSO_GQSL_TEXT,    QSO_DIG_TEXT,    QSO_RIG_TEXT,     QSO_TX_TEXT,
           QSO_ANT_TEXT,    QSO_PWR_TEXT,     QSO_NAME_TEXT,   QSO_QTH_TEXT,     QSO_LOCATOR_TEXT,
           QSO_DOK_TEXT,    QSO_SPEZIAL_TEXT, QSO_IOTA_TEXT,   QSO_USSTATE_TEXT, QSO_USCOUNTY_TEXT,
           QSO_AZEIT_TEXT,  QSO_BEM_TEXT,     QSO_QSLMGR_TEXT, QSO_EZEIT_TEXT,   QSO_SATMODE_TEXT,
           QSO_SATNAME_TEXT})
    REGISTERTEXTCTRL(label);
}

table::DbServer* CALLINPUT::GETVELQSLMGRDB() const {
  return tables.oQslMgrServer.get();
}

table::DbServer* CALLINPUT::GETPOSTPONEDB() const {
  return tables.oPostponeServer.get();
}

// ---- Closing
// -------------------------------------------------------------------------------------

bool CALLINPUT::QUERYCLOSE() {
  if (QSO_CALL_VAR && !xbase::TRIM(QSO_CALL_VAR->textValue()).empty()) {
    const int answer = gui::messageBox(this, lang::text(1891), "Velmar",
                                       gui::MB_YESNO | gui::MB_ICONQUESTION | gui::MB_DEFBUTTON2);
    if (answer != gui::IDYES) return false;
  }
  // A cell still being edited on a grid page reaches the log while everything it notifies is there.
  for (int n : {5, 6, 7, 9, 10})
    if (auto* page = dynamic_cast<LogGridPageVo*>(madePage(n)))
      if (framework::BRWBBROWSER* g = page->grid()) g->storeOpenEdit();
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  lClosing = true;
  oCallFont = Value();
  oFieldFont = Value();
  if (auto* client = peers.oRotorClient.objectAs<gui::Window>()) client->destroy();
  peers.oRotorClient = Value();
  if (auto* client = peers.oMixwClient.objectAs<xbase::Object>())
    xbase::sendIfPresent(*client, Symbol("DESTROY"));
  peers.oMixwClient = Value();
  withdrawQrgAndMode();
  if (d.DEF_ROTOR_IF == 3) peers.lRotorLink = false;
  shell::WINSHELL* shell = shellOwner();
  if (shell && !peers.oBigBoyPort.isNil()) shell->STOPBBCOMM();
  if (shell && !peers.oProSisTelPort.isNil()) shell->STOPPSTCOMM();
  for (Value* list : {&lists.oQslMatrix, &lists.oCountyList, &lists.oIotaList})
    if (auto* w = list->objectAs<gui::Window>()) w->destroy();

  // The postponed contacts are those of the window's table, which page 9 shows when it is made.
  std::uint32_t postponed = 0;
  if (auto* page = dynamic_cast<TABQSOPOSTPONE*>(madePage(9))) {
    postponed = page->recordCount();
    page->destroy();
  } else if (tables.oPostponeServer && tables.oPostponeServer->used()) {
    postponed = tables.oPostponeServer->lastRec();
  }
  tables.oPostponeServer.reset();
  offerPostponedQsos(postponed);

  if (QsoDataPage* page = dataPage()) page->ENDE_QSOIN();
  if (tables.oQslMgrServer) tables.oQslMgrServer->close();
  if (tables.oLogServer) tables.oLogServer->close();
  for (int n : {6, 10, 7, 5})
    if (gui::Window* page = madePage(n)) page->destroy();
  CLOSE_ADDDXCC();

  if (shell) {
    shell->UNREGISTERCHILD(*this);
    shell->REMOVECALLINFROMCAT();
    shell->setCallInActive(false);
    if (shell->ISCATACTIVE()) {
      if (d.DEF_TRXMAN)
        shell->PUTCATSTOPTIMER(false);
      else if (!d.DEF_HRD_DDE && !d.DEF_CPNY.empty() && d.DEF_CPNY[0] == 'Y')
        shell->PUTCATSTOPTIMER(false);
    }
    shell->enableEvent(Symbol("_CALLIN"), true);
    shell->enableEvent(Symbol("_REFRESHPACKETDXCC"), true);
    for (int tab = 1; tab <= kTabPageCount; ++tab)
      shell->enableEvent(Symbol("TAB" + std::to_string(tab)), false);
    shell->enableEvent(Symbol("_SWITCHFASTINPUT"), false);
  }
  settings::SAVEWINCOORD(*this, "CallInput");
  storeCurrentTab();
  return true;
}

void CALLINPUT::offerPostponedQsos(std::uint32_t count) {
  if (count > 0) {
    const int answer = gui::messageBox(nullptr, lang::text(1892), lang::text(1881),
                                       gui::MB_YESNO | gui::MB_ICONQUESTION | gui::MB_DEFBUTTON2);
    if (answer == gui::IDYES && tables.oLogServer) {
      const PostponedMove move = movePostponedQsos(*tables.oLogServer);
      if (shell::WINSHELL* shell = shellOwner()) shell->SHOW_SB();
      // What the log refused stays in the table for the next opening to offer again.
      if (!move.complete)
        gui::messageBox(
            nullptr,
            lang::pick("Die Logdatei hat nicht alle aufgeschobenen QSOs angenommen. Die "
                       "übrigen bleiben in ROUNDQSO.DBF erhalten.",
                       "The log file did not take every postponed QSO. The others are kept "
                       "in ROUNDQSO.DBF."),
            lang::text(1881), gui::MB_OK | gui::MB_ICONEXCLAMATION);
      return;
    }
  }
  data::ROUNDQSOZAP();
}

void CALLINPUT::storeCurrentTab() const {
  if (!TABCONTROL) return;
  const int position = TABCONTROL->tabIndex(TABCONTROL->currentTab()) + 1;
  const std::string text = std::to_string(position);
  settings::configFile()->writeString("WindowPos", "CallInputTab", text);
}

namespace {

// Appends one postponed record to the log; false when the log refuses the new record.
bool appendToLog(table::DbServer& postponed, data::LOG_FILE& log) {
  try {
    if (!log.append()) return false;
    for (int i = 1; i <= postponed.fcount(); ++i) {
      const std::string field = postponed.fieldName(i);
      if (log.fieldPos(field) > 0) log.fieldPut(Value(field), postponed.fieldGet(Value(i)));
    }
    // Its number in the postponed table means nothing in the log.
    if (log.fieldPos("QSONBR") > 0) log.fieldPut(Value("QSONBR"), Value(double(log.recNo())));
    return true;
  } catch (const xbase::RuntimeError&) {
    return false;  // a refused lock or a write the table does not allow
  }
}

}  // namespace

PostponedMove movePostponedQsos(data::LOG_FILE& log, table::DbServer* open) {
  PostponedMove result;
  std::optional<data::QSOPOSTPONEFILE> own;
  table::DbServer* postponed = open;
  if (!postponed) postponed = &own.emplace();
  if (!postponed->used() || !log.used()) return result;
  std::vector<std::uint32_t> appended;
  bool refused = false;
  postponed->setOrder(Value(0));
  for (postponed->goTop(); !postponed->eof(); postponed->skip()) {
    if (postponed->deleted()) continue;
    if (!appendToLog(*postponed, log)) {
      refused = true;
      break;
    }
    appended.push_back(postponed->recNo());
  }
  if (!log.commit()) return result;
  framework::SETGLOBAL(Symbol("GIQSOS"), Value(double(log.lastRec())));
  result.moved = static_cast<std::uint32_t>(appended.size());
  // Only now that the log holds them may they leave the table.
  if (refused) {
    for (std::uint32_t recno : appended)
      if (postponed->goTo(recno)) postponed->deleteRecord();
  } else {
    postponed->zap();
    result.complete = true;
  }
  postponed->pack();
  postponed->goTop();
  return result;
}

// ---- Registration
// --------------------------------------------------------------------------------

void registerCallInputClass() {
  registerSidePageClasses();
  // The window's few hundred widgets are made once and shown again at each opening.
  gui::keepWidgetsOfClass(Symbol("CALLINPUT"));
  // Its fonts are made ready while the program waits after the start (the configured ones are
  // known by then).
  gui::prepareWhenIdle("CALLINPUT fonts", [] { gui::prepareFontsWhenIdle(entryWindowFonts()); });
  // So are the member tables of its classes, which its first opening would build as it calls
  // them.
  gui::prepareWhenIdle("CALLINPUT members", [] {
    xbase::resolveMembers(Symbol("CALLINPUT"));
    for (const PageRow& p : kPages) xbase::resolveMembers(Symbol(p.className));
    for (const gui::ControlSpec& c : callInputLayout().controls)
      xbase::resolveMembers(Symbol(c.className));
  });
  xbase::ClassDef<CALLINPUT> def("CALLINPUT");
  def.inherits("CALLINPUT_VO").factory([](gui::Window* owner, Value id, Value server, Value extra) {
    auto* db = server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
    return gui::create<CALLINPUT>(owner, id.isNumber() ? int(id.asNumber()) : 0, db,
                                  std::move(extra))
        .get();
  });
  using C = CALLINPUT;
  def.method("ADDTABPAGES",
             [](C& w, gui::Window* tabs, xbase::Array table) {
               if (auto* t = dynamic_cast<gui::TabControl*>(tabs)) w.ADDTABPAGES(*t, table);
             })
      .access("GETTABPAGES", [](C& w) { return w.GETTABPAGES(); })
      .access("TABCONTROL", [](C& w) -> gui::Window* { return w.TABCONTROL; })
      .method("TEXTCTRLSAVE", &C::TEXTCTRLSAVE)
      .method("REGISTERTEXTCTRL", &C::REGISTERTEXTCTRL)
      .method("GETCUREDITFIELD", [](C& w) { return w.GETCUREDITFIELD(); })
      .access("GETCUREDITFIELD", [](C& w) { return w.GETCUREDITFIELD(); })
      .method(
          "GETPOSTPONEDB",
          [](C& w) { return w.tables.oPostponeServer ? Value(w.tables.oPostponeServer) : Value(); })
      .method("QUERYCLOSE", &C::QUERYCLOSE);
  defineMessageMembers(def);
  defineAccessorMembers(def);
  defineTrafficMembers(def);
  defineFieldMembers(def);
  defineSaveMembers(def);
  defineCatMembers(def);
  defineMixwMembers(def);
  defineQslMgrMembers(def);
  defineMenuMembers(def);
}

}  // namespace qso
