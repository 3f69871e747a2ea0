/*
 * Looks a callsign up in up to three callbook sources through the CBSEARCH engine, shows the best
 * answer and copies it into the QSO form. CD_SRCH clears the page, asks the installed sources and
 * shows the first in display order that has data; the online source answers later by a window
 * message, which onlineArrived() takes up. Showing a source fills the cb members, and copy()
 * writes the form from those, not from the captions. GET_DIG and DIG_FELDER_SEL do the same for a
 * DIG member, read from a table of its own. The tab mark is shared by both kinds of finding.
 */
#include "qso/pages/callbook_page.h"

#include "data/ref_lists.h"
#include "data/ref_servers.h"
#include "data/table_server.h"
#include "exchange/callbook_copy.h"
#include "framework/controls/hoverbutton.h"
#include "framework/windows/vxfixedtext.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/data_page_link.h"
#include "qso/entry/entry_rules.h"
#include "qso/entry_form.h"
#include "qso/layouts/form_factory.h"
#include "qso/matrix_kind.h"
#include "qso/page_host.h"
#include "qso/qso_distance.h"
#include "qso/qso_page_helpers.h"
#include "radio/callbook.h"
#include "radio/callbook_order.h"
#include "radio/distance.h"
#include "radio/locator.h"
#include "settings/settings.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

constexpr std::string_view kCaption = "CallBook Information";

constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kBlackText = gui::RGB(0, 0, 0).value;
constexpr std::uint32_t kYellow = gui::RGB(255, 255, 0).value;
// Posted to the page when the engine's online look-up is done (WM_APP + 0x45).
constexpr std::uint32_t kOnlineAnswerMessage = 0x8000 + 0x45;

// A null engine gives an empty Value, which the helpers below turn into "" or false, so callers
// need no test of their own before reading an item.
Value getOf(xbase::Object* engine, const char* name) {
  return engine ? xbase::get(*engine, Symbol(name)) : Value();
}

std::string textOf(xbase::Object* engine, const char* name) {
  const Value v = getOf(engine, name);
  return v.isString() ? v.asString() : std::string();
}

// A logical TRUE is required: an empty answer or one of another type counts as false.
bool isTrue(const Value& v) {
  return v.isLogic() && v.asLogic();
}

bool flagOf(xbase::Object* engine, const char* name) {
  return isTrue(getOf(engine, name));
}

void setTextOf(framework::VXFIXEDTEXT* text, const std::string& value) {
  if (text) text->setCaption(value);
}

// The focus flag of a by-name call: only an explicit FALSE keeps the focus where it is.
bool refocusFlag(const Value& flag) {
  return !(flag.isLogic() && !flag.asLogic());
}

bool blankText(const std::string& text) {
  return xbase::TRIM(text).empty();
}

}  // namespace

TABQSOCALLBOOK::TABQSOCALLBOOK(gui::Window* owner, int id, table::DbServer* server,
                               xbase::Value extra)
    : QSOCALLBOOK_VO(owner, id, server, std::move(extra)) {
  // Where no CBSEARCH class is registered the page has no engine, and its sources then count as
  // having no data.
  if (xbase::isClassName(Symbol("CBSEARCH"))) engine_ = xbase::createInstance(Symbol("CBSEARCH"));
}

xbase::Symbol TABQSOCALLBOOK::className() const {
  static const xbase::Symbol name("TABQSOCALLBOOK");
  return name;
}

xbase::Object* TABQSOCALLBOOK::engine() const {
  return engine_.isObject() ? engine_.asObject() : nullptr;
}

// Climbs the owner chain to the first window that is a page host. It is null when there is none,
// so code using it or host() has to test the result.
gui::Window* TABQSOCALLBOOK::entry() const {
  for (gui::Window* w = owner(); w; w = w->owner())
    if (pageHostOf(w)) return w;
  return nullptr;
}

PageHost* TABQSOCALLBOOK::host() const {
  return pageHostOf(entry());
}

gui::Window* TABQSOCALLBOOK::lastEditField() const {
  PageHost* h = host();
  return h ? h->GETCUREDITFIELD() : nullptr;
}

gui::Edit* TABQSOCALLBOOK::entryField(int position) const {
  EntryForm* form = entryFormOf(entry());
  return form ? form->entryEdit(position) : nullptr;
}

void TABQSOCALLBOOK::markTab(bool on) const {
  if (EntryForm* form = entryFormOf(entry())) form->SETTABICON("TABQSOCALLBOOK", on ? 1 : 0);
}

void TABQSOCALLBOOK::refocusEntry(bool refocus, gui::Window* field) const {
  if (refocus && field) field->setFocus();
}

void TABQSOCALLBOOK::CLR_CD_FIELDS() {
  onlineCall_.clear();  // an emptied page (a new QSO) takes no late answer
  for (framework::VXFIXEDTEXT* t :
       {CD_QTH_TXT, CD_ZIP_TXT, CD_STATE_TXT, CD_LIZENZ_TXT, CD_LDATUM_TXT, CD_LG_TXT, CD_BR_TXT,
        CD_COUNTY_TXT, CD_TZ_TXT, CD_DXCC_TXT, CD_POST_TXT, CD_LOCATOR_TXT})
    setTextOf(t, "");
  // copy() reads these members; a value left from the callsign before would end up in the next
  // QSO.
  cbQth_.clear();
  cbLocator_.clear();
  cbOpName_.clear();
  cbState_.clear();
  cbCounty_.clear();
  cbQslMgr_.clear();
  if (CD_FELDER_ALL_BUTTON) CD_FELDER_ALL_BUTTON->enable(false);
  if (CD_FELDER_SEL_BUTTON) CD_FELDER_SEL_BUTTON->enable(false);
  if (CB_GB) CB_GB->setCaption(std::string(kCaption));
  const std::uint32_t face = gui::sysColor(gui::COLOR_BTNFACE).value;
  for (framework::HOVERBUTTON* b : {CD_GET_RACB, CD_GET_BUCK, CD_GET_QRZ}) {
    if (!b) continue;
    b->setTextColor(kBlackText);
    b->TEXTCOLORHOVER = gui::Color{kBlackText};
    b->BACKGROUND(std::make_shared<gui::Brush>(gui::Color{face}));
    b->enable(false);
  }
  for (framework::VXFIXEDTEXT* t : {DIG_DIG_TXT, DIG_NAME_TXT, DIG_DOK_TXT, CD_QSLMGR_TXT})
    setTextOf(t, "");
  // digNr_, digVorname_ and digDok_ keep their values here, but DIG_FELDER_SEL refuses to work
  // while this button is disabled.
  if (DIG_FELDER_SEL_BUTTON) DIG_FELDER_SEL_BUTTON->enable(false);
  if (PageHost* h = host()) {
    h->HASCDDATA(false);
    h->HASDIGDATA(false);
  }
}

struct TABQSOCALLBOOK::SourceRow {
  bool installed;
  const char* search;  // the engine's search; the online one is started instead
  const char* hasData;
  framework::HOVERBUTTON* button;
  void (TABQSOCALLBOOK::*show)();
};

// The position in the array matters: a source's number is its index plus one, so RACB is 1,
// Buckmaster 2 and the online source 3, and showBest() reads rows[source - 1]. The rows are built
// anew for each search or late answer and so carry the present settings.
std::array<TABQSOCALLBOOK::SourceRow, 3> TABQSOCALLBOOK::sourceRows() const {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  return {{
      {d.DEF_CD_RACB_INST, "SEARCHRACB", "HASRACBDATA", CD_GET_RACB, &TABQSOCALLBOOK::CD_RACB_SRCH},
      {d.DEF_CD_HAMCALL_INST, "SEARCHBUCK", "HASBUCKDATA", CD_GET_BUCK,
       &TABQSOCALLBOOK::CD_BUCK_SRCH},
      {d.DEF_CD_QRZ_INST, nullptr, "HASQRZDATA", CD_GET_QRZ, &TABQSOCALLBOOK::CD_QRZ_SRCH},
  }};
}

void TABQSOCALLBOOK::CD_SRCH(const std::string& callsign) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  CLR_CD_FIELDS();
  // Reset before any source is shown: shown_ would otherwise keep a late online answer to this
  // search off the page.
  shown_ = late_ = false;
  const std::string call = xbase::ALLTRIM(callsign);
  const std::vector<radio::CallbookSource> order = radio::callbookDisplayOrder(d.DEF_CD_SORDER);
  // Indexed by the source number itself; entry 0 is a filler because the numbers start at 1.
  framework::HOVERBUTTON* buttons[] = {nullptr, CD_GET_RACB, CD_GET_BUCK, CD_GET_QRZ};
  // Yellow marks the source that comes first in the display order, whether or not it finds
  // anything. CLR_CD_FIELDS has just given the buttons their plain background back.
  if (!order.empty() && buttons[order.front()])
    buttons[order.front()]->BACKGROUND(std::make_shared<gui::Brush>(gui::Color{kYellow}));
  const std::array<SourceRow, 3> rows = sourceRows();
  if (xbase::Object* e = engine()) {
    for (const SourceRow& s : rows) {
      if (!s.installed) continue;
      if (s.search) {
        // The engine keeps what it finds; markSources() and showBest() ask for it afterwards
        // through the hasData names.
        xbase::send(*e, Symbol(s.search), {Value(call)});
      } else if (isTrue(xbase::send(*e, Symbol("STARTQRZ"),
                                    {Value(call), Value(double(handle())),
                                     Value(double(kOnlineAnswerMessage))}))) {
        // Remembered just for a look-up that was really started; onlineArrived() later hands this
        // call to TAKEQRZ to claim the answer.
        onlineCall_ = call;
      }
    }
  }
  markSources(rows);
  showBest(rows);
  setTextOf(CD_QSLMGR_TXT, cbQslMgr_);
  reportOutage();
}

// A button can be pressed only while its source has data. Text is turned red here and black again
// in CLR_CD_FIELDS, so a search has to clear the page first.
void TABQSOCALLBOOK::markSources(const std::array<SourceRow, 3>& rows) const {
  for (const SourceRow& s : rows) {
    if (!s.button) continue;
    const bool hasData = s.installed && flagOf(engine(), s.hasData);
    s.button->enable(hasData);
    if (!hasData) continue;
    s.button->setTextColor(kRed);
    s.button->TEXTCOLORHOVER = gui::Color{kRed};
  }
}

void TABQSOCALLBOOK::showBest(const std::array<SourceRow, 3>& rows) {
  for (radio::CallbookSource source :
       radio::callbookDisplayOrder(settings::definitions().DEF_CD_SORDER)) {
    const SourceRow& s = rows[source - 1];
    // A pending online source holds back those ranked below it. With the order online, RACB,
    // nothing is shown until the answer comes, even if RACB has data; with RACB first and found,
    // RACB is shown at once and the online answer later just enables its button.
    if (source == radio::kOnlineSource && onlinePending()) return;
    if (s.installed && flagOf(engine(), s.hasData)) {
      (this->*s.show)();
      return;
    }
  }
}

std::int64_t TABQSOCALLBOOK::dispatch(const gui::Message& m) {
  if (m.msg == kOnlineAnswerMessage) {
    onlineArrived();
    return 0;
  }
  return QSOCALLBOOK_VO::dispatch(m);
}

void TABQSOCALLBOOK::onlineArrived() {
  if (!onlinePending()) return;
  xbase::Object* e = engine();
  // An answer the engine does not accept for this call leaves onlineCall_ set, so the page goes on
  // waiting.
  if (e && !isTrue(xbase::send(*e, Symbol("TAKEQRZ"), {Value(onlineCall_)}))) return;
  // Must be cleared before showBest(), which would otherwise stop at the online source as still
  // pending.
  onlineCall_.clear();
  const std::array<SourceRow, 3> rows = sourceRows();
  markSources(rows);
  if (!shown_) {
    // Set for this one call only: a source the operator picks afterwards is copied by the normal
    // settings again.
    late_ = true;
    showBest(rows);
    late_ = false;
    setTextOf(CD_QSLMGR_TXT, cbQslMgr_);
  }
  reportOutage();
}

// Adds the reason to the caption that is there. It has to run after a source is shown, because
// startShow() writes the caption anew.
void TABQSOCALLBOOK::reportOutage() {
  xbase::Object* e = engine();
  if (!e || !CB_GB) return;
  const Value why = xbase::sendIfPresent(*e, Symbol("QRZOUTAGE"));
  if (why.isString() && !why.asString().empty())
    CB_GB->setCaption(CB_GB->caption() + " - QRZ did not answer: " + why.asString());
}

// Tells showSource() whether there is anything to read. Without data the callbook flag is dropped,
// but the tab mark goes only if no DIG member is found either.
bool TABQSOCALLBOOK::startShow(bool hasData, std::string_view sourceName) {
  PageHost* h = host();
  if (!hasData) {
    if (!(h && h->HASDIGDATA())) markTab(false);
    if (h) h->HASCDDATA(false);
    return false;
  }
  markTab(true);
  if (h) h->HASCDDATA(true);
  // Also a source the operator picked: an online answer that comes later does not replace it.
  shown_ = true;
  if (CB_GB) CB_GB->setCaption(std::string(kCaption) + " (" + std::string(sourceName) + ")");
  return true;
}

// The buttons are enabled before the automatic copy because copy() returns at once while
// CD_FELDER_ALL_BUTTON is disabled. With DEF_CD_FLD_SEL off, a source shown in time replaces the
// fields, while a late one only completes them. The second argument leaves the focus alone, as no
// one asked for this copy.
void TABQSOCALLBOOK::finishShow() {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  if (CD_FELDER_ALL_BUTTON) CD_FELDER_ALL_BUTTON->enable(true);
  if (CD_FELDER_SEL_BUTTON) CD_FELDER_SEL_BUTTON->enable(true);
  // Late, the operator may have typed on: only empty fields are filled then.
  if (d.DEF_CD_FLD_AUTO) copy(!d.DEF_CD_FLD_SEL && !late_, false);
}

// The engine's items one source shows. A RACB entry shows its address items only for a US
// station and its countries only with a manager number; its manager comes from the manager file.
struct CallbookSourceItems {
  const char* name;
  const char* hasData;
  const char* isUsa;
  const char* prefix;  // of the item properties: "CB_RACB_", "CB_BUCK_", "CB_QRZ_"
  bool racb;
};

namespace {

constexpr CallbookSourceItems kRacbItems{"RACB", "HASRACBDATA", "ISUSARACB", "CB_RACB_", true};
constexpr CallbookSourceItems kBuckItems{"Buckmaster", "HASBUCKDATA", "ISUSABUCK", "CB_BUCK_",
                                         false};
constexpr CallbookSourceItems kOnlineItems{"QRZ", "HASQRZDATA", "ISUSAQRZ", "CB_QRZ_", false};

}  // namespace

// Reads one source's items by joining its prefix and the item name, so "CB_QRZ_" and "ZIP" give
// CB_QRZ_ZIP. The sources are told apart by the address of their item record, which is why the
// three constants must be passed themselves and not copies.
void TABQSOCALLBOOK::showSource(const CallbookSourceItems& s) {
  xbase::Object* e = engine();
  auto item = [&](const char* name) { return textOf(e, (std::string(s.prefix) + name).c_str()); };
  if (startShow(flagOf(e, s.hasData), s.name)) {
    isUsa_ = flagOf(e, s.isUsa);
    std::string line;
    if (&s == &kBuckItems) {
      // Buckmaster's line is put together from single items whose trailing blanks are cut: "JOHN
      // ", "Q" and "DOE" become "JOHN Q DOE".
      for (const char* part : {"OPNAME", "MIDDLENAME", "LASTNAME", "ADDR", "CITY"})
        line += (line.empty() ? "" : " ") + xbase::RTRIM(item(part));
    } else {
      line = item("QTH");
    }
    setTextOf(CD_QTH_TXT, line);
    setTextOf(CD_LIZENZ_TXT, item("LIZENZ"));
    if (&s != &kBuckItems && (!s.racb || !item("MGRNR").empty())) {
      setTextOf(CD_DXCC_TXT, item("DXCC"));
      setTextOf(CD_POST_TXT, item("POST"));
    }
    // From here on the cb members take what copy() needs later; the captions are for reading only.
    cbOpName_ = item("OPNAME");
    cbQth_ = item("CITY");
    cbLocator_ = item("LOC");
    setTextOf(CD_LOCATOR_TXT, cbLocator_);
    if (!s.racb || isUsa_) {
      setTextOf(CD_ZIP_TXT, item("ZIP"));
      cbState_ = item("STATE");
      setTextOf(CD_STATE_TXT, cbState_);
      cbCounty_ = item("COUNTY");
      setTextOf(CD_COUNTY_TXT, cbCounty_);
      setTextOf(CD_LDATUM_TXT, item("LDATE"));
      setTextOf(CD_LG_TXT, item("LG"));
      setTextOf(CD_BR_TXT, item("BR"));
      setTextOf(CD_TZ_TXT, item("TZ"));
    }
    if (!s.racb) {
      cbQslMgr_ = item("QSLMGR");
      setTextOf(CD_QSLMGR_TXT, cbQslMgr_);
    }
    // Comes after the members are filled, since it may copy them into the form straight away.
    finishShow();
  }
  // Stands outside the block above, so it runs even when RACB has no entry. The automatic copy is
  // over by then; the manager found here reaches the form through PUTQSLMGR if DEF_CD_MGR_AUTO is
  // on.
  if (s.racb && settings::definitions().DEF_CDCALL) managerStep();
}

void TABQSOCALLBOOK::CD_RACB_SRCH() {
  showSource(kRacbItems);
}

void TABQSOCALLBOOK::CD_BUCK_SRCH() {
  showSource(kBuckItems);
}

void TABQSOCALLBOOK::CD_QRZ_SRCH() {
  showSource(kOnlineItems);
}

void TABQSOCALLBOOK::managerStep() {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  RacbManager m;
  std::string address;
  // The manager number arrives as text and is turned into a number for the manager file. Without a
  // hit, m keeps its initial state and is still passed to the host below.
  if (std::optional<RacbManager> found =
          radio::racbManagerOnCd(xbase::VAL(textOf(engine(), "CB_RACB_MGRNR")))) {
    m = *found;
    cbQslMgr_ = m.manager;
    // The address is the second field of the manager's own RACB entry, or "" if the entry has
    // fewer than two.
    if (std::optional<radio::CallbookFields> entry = radio::SEPARATERACB(m.manager))
      address = entry->size() >= 2 ? (*entry)[1] : std::string();
  }
  if (PageHost* h = host()) {
    h->PUT_MGRCD_INFO(m.manager, m.info, m.date, address);
    if (d.DEF_CD_MGR_AUTO) h->PUTQSLMGR(m.manager);
  }
  setTextOf(CD_QSLMGR_TXT, m.manager);
}

void TABQSOCALLBOOK::switchTo(void (TABQSOCALLBOOK::*show)()) {
  // The field is noted before the source is shown, so the focus can return to where the operator
  // was typing before pressing the button.
  gui::Window* field = lastEditField();
  (this->*show)();
  refocusEntry(true, field);
}

// Works from cbLocator_, not from the form's field. It stores the partner's position and then
// sends distance and beam to the host; copy() calls it once the locator has been written.
void TABQSOCALLBOOK::showQrb() {
  double longitude = 0, latitude = 0, distance = 0, beam = 0;
  radio::CALC_LOC(cbLocator_, longitude, latitude);
  setPartnerPosition(longitude, latitude);
  radio::CALC_QTH(cbLocator_, longitude, latitude, distance, beam, false, "");
  const QrbTexts t = qrbTexts(distance, beam, settings::definitions().DEF_DIST_KM);
  if (PageHost* h = host()) h->SETQRB_BEAM(t.distance, t.beam);
}

void TABQSOCALLBOOK::copy(bool replace, bool refocus) {
  // The enabled button stands for "a source is shown". Calls from keys or by name pass here too,
  // so they cannot copy from an emptied page.
  if (!CD_FELDER_ALL_BUTTON || !CD_FELDER_ALL_BUTTON->isEnabled()) return;
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  gui::Window* current = lastEditField();
  // Ties the field names copyCallbookFields() uses to positions in the entry form. A name not
  // listed has no field: it reads as "-" and a write to it does nothing.
  static constexpr std::pair<std::string_view, int> kFields[] = {
      {"ORT", kFieldQth},         {"OP_NAME", kFieldName},      {"LOCATOR", kFieldLocator},
      {"USSTATE", kFieldUsState}, {"USCOUNTY", kFieldUsCounty}, {"QSLMGR", kFieldQslMgr}};
  const auto fieldOf = [this](std::string_view name) -> gui::Edit* {
    for (const auto& [field, position] : kFields)
      if (field == name) return entryField(position);
    return nullptr;
  };
  // With RACB or the online source installed, DEF_CDCALL decides whether the manager may be
  // copied; with neither, it is enough that DEF_CD_HAMCALL_INST is set.
  const bool managerRule =
      d.DEF_CD_RACB_INST || d.DEF_CD_QRZ_INST ? d.DEF_CDCALL : d.DEF_CD_HAMCALL_INST;
  lookups::copyCallbookFields(
      {cbQth_, cbOpName_, cbLocator_, cbState_, cbCounty_, cbQslMgr_, isUsa_},
      {.name = d.DEF_CDNAME,
       .qth = d.DEF_CDQTH,
       // A locator that names no square would put the partner somewhere else entirely.
       .locator = d.DEF_CDLOC && !radio::readableLocator(cbLocator_).empty(),
       .usState = d.DEF_CDWAS && isUsa_,
       .manager = managerRule && !cbQslMgr_.empty()},
      replace ? lookups::CallbookCopyMode::kOverwrite : lookups::CallbookCopyMode::kComplete, false,
      {// A form without the field counts as filled: nothing is written there.
       [&](const char* name) {
         gui::Edit* field = fieldOf(name);
         return field ? textOf(field) : std::string("-");
       },
       [&](const char* name, const std::string& value) {
         gui::Edit* field = fieldOf(name);
         if (!field) return;
         setText(field, value);
         // Two fields have followers: a new locator changes distance and beam, and a US state that
         // is not blank is looked up by the data page as kind kWas when DEF_SWAS is on.
         const std::string_view written(name);
         if (written == "LOCATOR") {
           showQrb();
         } else if (written == "USSTATE" && d.DEF_SWAS && !blankText(value)) {
           if (QsoDataPage* page = dataPageOf(tabPage(entry(), 1)))
             page->FIND_DDLZ(value, matrix::kWas, true);
         }
       }});
  refocusEntry(refocus, current);
}

void TABQSOCALLBOOK::CD_FELDER_ALL(bool refocus) {
  copy(true, refocus);
}

void TABQSOCALLBOOK::CD_FELDER_SEL(bool refocus) {
  copy(false, refocus);
}

void TABQSOCALLBOOK::GET_DIG(const std::string& callsign) {
  digNr_.clear();
  digVorname_.clear();
  digDok_.clear();
  if (DIG_FELDER_SEL_BUTTON) DIG_FELDER_SEL_BUTTON->enable(false);
  // The key is exactly seven characters, as the comparison in the loop needs: "AB1C" gets three
  // blanks, and a longer callsign is cut after the seventh.
  const std::string key = xbase::PADR(xbase::LEFT(callsign, 7), 7);
  data::DIG_LIST list;
  if (!list.used()) return;
  const std::string folder = data::programFolder();
  list.setIndex(folder + "dig_list.cdx");
  bool matched = false, taken = false;
  if (list.setOrder(Value(std::string("digcall")), folder + "DIG_LIST.CDX") &&
      list.seek(Value(key))) {
    // The seek lands on the first record of the key and the loop walks its neighbours until the
    // key changes. Records with text in SK are skipped; the first one without supplies the values.
    for (; !list.eof() && xbase::LEFT(list.get("CALL_AKT").asString(), 7) == key; list.skip()) {
      matched = true;
      if (!blankText(list.get("SK").asString())) continue;
      digNr_ = xbase::ALLTRIM(list.get("DIGNR").asString());
      digVorname_ = xbase::ALLTRIM(list.get("VORNAME").asString());
      digDok_ = xbase::ALLTRIM(list.get("DOK").asString());
      taken = true;
      break;
    }
  }
  list.close();
  PageHost* h = host();
  if (taken) {
    markTab(true);
    if (h) h->HASDIGDATA(true);
    if (DIG_FELDER_SEL_BUTTON) DIG_FELDER_SEL_BUTTON->enable(true);
    setTextOf(DIG_DIG_TXT, digNr_);
    setTextOf(DIG_NAME_TXT, digVorname_);
    setTextOf(DIG_DOK_TXT, digDok_);
  } else if (matched) {
    // Records were found but none was taken. The tab keeps its mark if callbook data is shown, the
    // counterpart of the test in startShow().
    if (!(h && h->HASCDDATA())) markTab(false);
    if (h) h->HASDIGDATA(false);
  }
}

void TABQSOCALLBOOK::DIG_FELDER_SEL(bool refocus) {
  if (!DIG_FELDER_SEL_BUTTON || !DIG_FELDER_SEL_BUTTON->isEnabled()) return;
  gui::Window* current = lastEditField();
  // Writes only into a blank field, so nothing typed is overwritten, and reports whether it wrote.
  auto fill = [](gui::Edit* field, const std::string& value) {
    if (!field || !blankText(textOf(field))) return false;
    setText(field, value);
    return true;
  };
  fill(entryField(kFieldDig), digNr_);
  fill(entryField(kFieldName), digVorname_);
  // The DOK search follows only when the field was filled here; a DOK already entered is left as
  // it is.
  if (fill(entryField(kFieldDok), digDok_))
    if (QsoDataPage* page = dataPageOf(tabPage(entry(), 1))) page->DOK_SRCH();
  refocusEntry(refocus, current);
}

bool TABQSOCALLBOOK::QUERYCLOSE() {
  // With no call remembered, an online answer still on its way is ignored by onlineArrived().
  onlineCall_.clear();
  if (xbase::Object* e = engine()) xbase::sendIfPresent(*e, Symbol("ENDCB"));
  return true;
}

void TABQSOCALLBOOK::destroy() {
  // Ends the engine's work while the window still exists, since the online look-up was given its
  // handle. QUERYCLOSE may have run before, in which case ENDCB is sent again.
  QUERYCLOSE();
  QSOCALLBOOK_VO::destroy();
}

void registerCallbookPageClass() {
  using P = TABQSOCALLBOOK;
  // Wraps the copying methods for callers by name, who may leave the flag out; refocusFlag() turns
  // a missing one into true.
  auto focusCall = [](void (P::*op)(bool)) {
    return [op](P& p, Value flag) { (p.*op)(refocusFlag(flag)); };
  };
  auto def = xbase::defineClass<P>("TABQSOCALLBOOK");
  def.inherits("QSOCALLBOOK_VO")
      .factory(formFactory<P>())
      .method("CD_FELDER_ALL", focusCall(&P::CD_FELDER_ALL))
      .method("CD_FELDER_SEL", focusCall(&P::CD_FELDER_SEL))
      .method("CD_SRCH", &P::CD_SRCH)
      .method("CLR_CD_FIELDS", &P::CLR_CD_FIELDS)
      .method("GET_DIG", &P::GET_DIG)
      .method("DIG_FELDER_SEL", focusCall(&P::DIG_FELDER_SEL))
      .method("CD_RACB_SRCH", &P::CD_RACB_SRCH)
      .method("CD_BUCK_SRCH", &P::CD_BUCK_SRCH)
      .method("CD_QRZ_SRCH", &P::CD_QRZ_SRCH)
      .method("CD_GET_RACB", &P::CD_GET_RACB_CLICK)
      .method("CD_GET_BUCK", &P::CD_GET_BUCK_CLICK)
      .method("CD_GET_QRZ", &P::CD_GET_QRZ_CLICK)
      .method("QUERYCLOSE", &P::QUERYCLOSE);
}

}  // namespace qso
