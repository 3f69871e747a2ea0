/*
 * Shows what up to three callbook sources know about a callsign and copies it into the window that
 * asked. A search queries the two local sources at once and starts the online one, whose answer
 * comes back later as a posted message. The display order then decides which source fills the
 * fields, and the same step prepares the copy that is handed to the owner. The owner is kept as a
 * handle and addressed by method name, so it needs no particular C++ type. PUTOWNER has to come
 * before a search for the owner's record to be remembered, and closing the window drops both the
 * pending answer and the owner.
 */
#include "lookups/callbookcd.h"

#include <array>

#include "framework/controls/hoverbutton.h"
#include "framework/windows/form_factory.h"
#include "framework/windows/vxfixedtext.h"
#include "lookups/cbsearch.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"
#include "settings/window_pos.h"

namespace lookups {

using radio::CallbookSource;
using xbase::Symbol;
using xbase::Value;

namespace {

// Red text marks a source that has data, black is the resting state, and a yellow background marks
// the source that comes first in the display order.
constexpr std::uint32_t kSignal = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kPlainText = gui::RGB(0, 0, 0).value;
constexpr std::uint32_t kMarking = gui::RGB(255, 255, 0).value;
// Posted to the window when the engine's online look-up is done (WM_APP + 0x46).
constexpr std::uint32_t kOnlineAnswerMessage = 0x8000 + 0x46;

// A control that is null is skipped, so callers need no check of their own.
void setText(framework::VXFIXEDTEXT* text, const std::string& value) {
  if (text) text->setCaption(value);
}

void enableButton(gui::Window* w, bool on) {
  if (w) w->enable(on);
}

}  // namespace

// One source: its button, its caption suffix and the prefix of its item properties.
struct CALLBOOKCD::Source {
  CallbookSource id;
  std::string_view suffix;
  // Joined with an item name to form the engine's property: "CB_RACB_" and "QTH" give CB_RACB_QTH.
  const char* prefix;
  // A pointer to member, not to a button, so one static table serves every window of this class.
  framework::HOVERBUTTON* CALLBOOKCD_VO::*button;
  bool (CBSEARCH::*hasData)() const;
  bool (CBSEARCH::*isUsa)() const;
};

namespace {

constexpr std::string_view kOnlineSuffix = kOnlineServiceName;

}  // namespace

// The table is indexed by the source's number less one, so its rows must stay in the order of the
// ids. There is no range check: a number outside 1 to 3 would read past the table.
const CALLBOOKCD::Source& CALLBOOKCD::source(CallbookSource s) const {
  static const std::array<Source, 3> kSources{{
      {radio::kRacbSource, "RACB", "CB_RACB_", &CALLBOOKCD_VO::CD_GET_RACB, &CBSEARCH::HASRACBDATA,
       &CBSEARCH::ISUSARACB},
      {radio::kBuckSource, "Buckmaster", "CB_BUCK_", &CALLBOOKCD_VO::CD_GET_BUCK,
       &CBSEARCH::HASBUCKDATA, &CBSEARCH::ISUSABUCK},
      {radio::kOnlineSource, kOnlineSuffix, "CB_QRZ_", &CALLBOOKCD_VO::CD_GET_QRZ,
       &CBSEARCH::HASQRZDATA, &CBSEARCH::ISUSAQRZ},
  }};
  return kSources[s - 1];
}

CALLBOOKCD::CALLBOOKCD(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : CALLBOOKCD_VO(owner, id, server, std::move(extra)), engine_(std::make_shared<CBSEARCH>()) {
  CLR_CD_FIELDS();
}

CALLBOOKCD::~CALLBOOKCD() = default;

xbase::Symbol CALLBOOKCD::className() const {
  static const xbase::Symbol name("CALLBOOKCD");
  return name;
}

// The owner is looked up by handle on each use, so no pointer to it is kept here. Callers must be
// ready for null.
gui::Window* CALLBOOKCD::ownerWindow() const {
  return owner_ == gui::kNoHandle ? nullptr : gui::findWindow(owner_);
}

void CALLBOOKCD::PUTOWNER(gui::Window* owner) {
  owner_ = owner ? owner->handle() : gui::kNoHandle;
}

// A source that is neither RACB nor Buckmaster is taken as the online one.
bool CALLBOOKCD::installed(CallbookSource s) const {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  return s == radio::kRacbSource   ? d.DEF_CD_RACB_INST
         : s == radio::kBuckSource ? d.DEF_CD_HAMCALL_INST
                                   : d.DEF_CD_QRZ_INST;
}

bool CALLBOOKCD::hasData(CallbookSource s) const {
  // shared_ptr has no operator for member pointers, hence the raw pointer from get().
  return (engine_.get()->*source(s).hasData)();
}

void CALLBOOKCD::emptyValueFields() {
  for (framework::VXFIXEDTEXT* t :
       {CD_QTH_TXT, CD_ZIP_TXT, CD_STATE_TXT, CD_LIZENZ_TXT, CD_LDATUM_TXT, CD_LG_TXT, CD_BR_TXT,
        CD_COUNTY_TXT, CD_TZ_TXT, CD_EMAIL_TXT, CD_DXCC_TXT, CD_POST_TXT, CD_LOCATOR_TXT,
        CD_QSLMGR_TXT})
    setText(t, "");
}

// Returns the window to its idle look: empty texts, plain buttons and nothing to copy. shown_ and
// late_ are left alone; CD_SRCH resets them.
void CALLBOOKCD::CLR_CD_FIELDS() {
  onlineCall_.clear();  // an emptied window takes no late answer
  emptyValueFields();
  copy_.qth.clear();
  copy_.locator.clear();
  copy_.name.clear();
  copy_.state.clear();
  copy_.manager.clear();
  setCaption("Callbook CD Information");
  const std::uint32_t face = gui::sysColor(gui::COLOR_BTNFACE).value;
  for (framework::HOVERBUTTON* b : {CD_GET_RACB, CD_GET_BUCK, CD_GET_QRZ}) {
    if (!b) continue;
    b->setTextColor(kPlainText);
    b->TEXTCOLORHOVER = gui::Color{kPlainText};
    // Painting the button face colour removes the yellow marking of an earlier search.
    b->BACKGROUND(std::make_shared<gui::Brush>(gui::Color{face}));
    b->enable(false);
  }
  enableButton(CD_FELDER_ALL_BUTTON, false);
  enableButton(CD_FELDER_SEL_BUTTON, false);
}

// The order matters: clear first, note the owner's record, query the sources, and only then light
// the buttons and choose a display.
void CALLBOOKCD::CD_SRCH(const std::string& callsign) {
  CLR_CD_FIELDS();
  // Also resets county and usa, which CLR_CD_FIELDS does not touch.
  copy_ = {};
  shown_ = late_ = false;
  call_ = xbase::ALLTRIM(callsign);
  setCaption("Callbook Information: " + call_);
  // Kept so that an answer arriving later can be checked against the record the owner stands on by
  // then.
  searchedRecord_ = ownerRecord();
  const std::vector<CallbookSource> order =
      radio::callbookDisplayOrder(settings::definitions().DEF_CD_SORDER);
  // The first source in the order is marked whether or not it is installed or has data.
  if (!order.empty())
    if (framework::HOVERBUTTON* b = this->*source(order.front()).button)
      b->BACKGROUND(std::make_shared<gui::Brush>(gui::Color{kMarking}));
  if (installed(radio::kRacbSource)) engine_->SEARCHRACB(call_);
  if (installed(radio::kBuckSource)) engine_->SEARCHBUCK(call_);
  if (installed(radio::kOnlineSource) && engine_->STARTQRZ(call_, handle(), kOnlineAnswerMessage))
    onlineCall_ = call_;
  markSources();
  showBest();
  setText(CD_QSLMGR_TXT, copy_.manager);
  reportOutage();
}

// Only switches buttons on or off and colours those with data. The colours of the others rely on
// CLR_CD_FIELDS having reset them.
void CALLBOOKCD::markSources() {
  for (CallbookSource s : {radio::kRacbSource, radio::kBuckSource, radio::kOnlineSource}) {
    framework::HOVERBUTTON* b = this->*source(s).button;
    if (!b) continue;
    const bool on = installed(s) && hasData(s);
    b->enable(on);
    if (!on) continue;
    b->setTextColor(kSignal);
    b->TEXTCOLORHOVER = gui::Color{kSignal};
  }
}

void CALLBOOKCD::showBest() {
  for (CallbookSource s : radio::callbookDisplayOrder(settings::definitions().DEF_CD_SORDER)) {
    // A pending online source stops the search for a display, so a source ranked below it is not
    // shown too early. With the order RACB, online, Buckmaster and data only in Buckmaster,
    // nothing is shown until the online answer is in; then Buckmaster is.
    if (s == radio::kOnlineSource && onlinePending()) return;
    if (installed(s) && hasData(s)) {
      showSource(s);
      return;
    }
  }
}

std::int64_t CALLBOOKCD::dispatch(const gui::Message& m) {
  if (m.msg == kOnlineAnswerMessage) {
    onlineArrived();
    return 0;
  }
  return CALLBOOKCD_VO::dispatch(m);
}

void CALLBOOKCD::onlineArrived() {
  // If the engine has no answer for this call, onlineCall_ stays set and the window goes on
  // waiting.
  if (!onlinePending() || !engine_->TAKEQRZ(onlineCall_)) return;
  // Cleared before showBest, which would otherwise stop at the online source again.
  onlineCall_.clear();
  markSources();
  // If a source is already on display it stays, and the online button merely becomes available.
  if (!shown_) {
    late_ = true;
    showBest();
    late_ = false;
    setText(CD_QSLMGR_TXT, copy_.manager);
  }
  reportOutage();
}

// Appends to the current caption, so it has to run after showSource, which writes the caption
// anew.
void CALLBOOKCD::reportOutage() {
  const std::string why = engine_->QRZOUTAGE();
  if (!why.empty())
    setCaption(caption() + " - " + std::string(kOnlineServiceName) + " did not answer: " + why);
}

void CALLBOOKCD::showSource(CallbookSource s) {
  const Source& src = source(s);
  if (!hasData(s)) return;
  // Also a source the operator chose: an online answer that comes later does not replace it.
  shown_ = true;
  CBSEARCH& e = *engine_;
  // Reads one item of this source by its property name. A value that is not a string counts as
  // empty.
  auto item = [&](const char* name) {
    const Value v = xbase::get(e, Symbol(std::string(src.prefix) + name));
    return v.isString() ? v.asString() : std::string();
  };
  // A display starts from empty fields, so no value of another source is shown or copied with
  // this one's.
  emptyValueFields();
  copy_ = {};
  setCaption("Callbook CD Information " + call_ + " (" + std::string(src.suffix) + ")");
  const bool racb = s == radio::kRacbSource;
  std::string qth;
  if (s == radio::kBuckSource) {
    // Joins the parts that are not blank with single spaces: "JOHN ", "" and "DOE" give "JOHN
    // DOE".
    for (const char* part : {"OPNAME", "MIDDLENAME", "LASTNAME", "ADDR", "CITY"}) {
      const std::string word = xbase::RTRIM(item(part));
      if (!word.empty()) qth += (qth.empty() ? "" : " ") + word;
    }
  } else {
    qth = item("QTH");
  }
  setText(CD_QTH_TXT, qth);
  if (s != radio::kOnlineSource) setText(CD_LIZENZ_TXT, item("LIZENZ"));
  if (s == radio::kOnlineSource || (racb && !item("MGRNR").empty()))
    setText(CD_DXCC_TXT, item("DXCC"));
  if (racb && !item("MGRNR").empty()) setText(CD_POST_TXT, item("POST"));
  // Filled before the fields below, because copy_.usa decides whether a RACB entry shows them and
  // copy_.locator is one of them.
  copy_ = callbookCopyOf(e, s, settings::definitions().DEF_CDCALL);
  if (!racb || copy_.usa) {
    setText(CD_ZIP_TXT, item("ZIP"));
    setText(CD_STATE_TXT, item("STATE"));
    setText(CD_LDATUM_TXT, item("LDATE"));
    setText(CD_LG_TXT, item("LG"));
    setText(CD_BR_TXT, item("BR"));
    setText(CD_COUNTY_TXT, item("COUNTY"));
    setText(CD_TZ_TXT, item("TZ"));
    setText(CD_LOCATOR_TXT, copy_.locator);
  }
  setText(CD_QSLMGR_TXT, copy_.manager);
  // The buttons must be enabled before the automatic copy further down, since handOver does
  // nothing while the copy button is disabled.
  enableButton(CD_FELDER_ALL_BUTTON, true);
  enableButton(CD_FELDER_SEL_BUTTON, true);
  if (gui::Window* owner = ownerWindow()) xbase::sendIfPresent(*owner, Symbol("ENACBPB"));
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  // A late answer is copied only while the owner still stands on the record it asked for.
  if (d.DEF_CD_FLD_AUTO && (!late_ || ownerRecord() == searchedRecord_)) {
    if (d.DEF_CD_FLD_SEL)
      CD_FELDER_SEL();
    else
      CD_FELDER_ALL();
  }
}

void CALLBOOKCD::CD_RACB_SRCH() {
  showSource(radio::kRacbSource);
}

void CALLBOOKCD::CD_BUCK_SRCH() {
  showSource(radio::kBuckSource);
}

void CALLBOOKCD::CD_QRZ_SRCH() {
  showSource(radio::kOnlineSource);
}

// A click also returns the focus to the owner's grid, which CD_RACB_SRCH by itself does not do.
void CALLBOOKCD::CD_GET_RACB_CLICK() {
  CD_RACB_SRCH();
  focusOwnerGrid();
}

void CALLBOOKCD::CD_GET_BUCK_CLICK() {
  CD_BUCK_SRCH();
  focusOwnerGrid();
}

void CALLBOOKCD::CD_GET_QRZ_CLICK() {
  CD_QRZ_SRCH();
  focusOwnerGrid();
}

void CALLBOOKCD::handOver(bool overwrite) {
  // Disabled copy buttons: nothing is shown, and an overwrite would empty the owner's fields.
  if (!CD_FELDER_ALL_BUTTON || !CD_FELDER_ALL_BUTTON->isEnabled()) return;
  gui::Window* owner = ownerWindow();
  if (!owner) return;
  // The values are passed by position, so their order must match the owner's method. An owner
  // without that method is left unchanged.
  xbase::sendIfPresent(
      *owner, Symbol("PUT_CD_FELDER_ALL"),
      {Value(copy_.qth), Value(copy_.name), Value(copy_.locator), Value(copy_.state),
       Value(copy_.county), Value(copy_.manager), Value(overwrite), Value(copy_.usa)});
  owner->setFocus();
  focusOwnerGrid();
}

void CALLBOOKCD::CD_FELDER_ALL() {
  handOver(true);
}

void CALLBOOKCD::CD_FELDER_SEL() {
  handOver(false);
}

// Goes from the owner to its first tab page and that page's BROWSER, and gives up quietly at the
// first step that is missing.
void CALLBOOKCD::focusOwnerGrid() const {
  gui::Window* owner = ownerWindow();
  if (!owner || !xbase::hasAccess(*owner, Symbol("GETTABPAGES"))) return;
  const Value pages = xbase::get(*owner, Symbol("GETTABPAGES"));
  if (!pages.isArray() || pages.asArray().empty()) return;
  // Xbase arrays count from 1, so at(1) is the first page; the check for an empty array above
  // protects this access.
  xbase::Object* page =
      pages.asArray().at(1).isObject() ? pages.asArray().at(1).asObject() : nullptr;
  if (!page || !xbase::hasAccess(*page, Symbol("BROWSER"))) return;
  if (auto* grid = xbase::get(*page, Symbol("BROWSER")).objectAs<gui::Window>()) grid->setFocus();
}

// An owner that is no data window or has no server gives nullopt. Two empty results compare equal,
// so a late answer is still copied for such an owner.
std::optional<std::uint32_t> CALLBOOKCD::ownerRecord() const {
  auto* owner = dynamic_cast<gui::DataWindow*>(ownerWindow());
  table::DbServer* server = owner ? owner->server() : nullptr;
  if (!server) return std::nullopt;
  return server->recNo();
}

// The pending call is dropped first, so an answer still in the message queue is ignored. The owner
// is told before its handle is cleared; a second call therefore does not notify it again.
bool CALLBOOKCD::QUERYCLOSE() {
  onlineCall_.clear();
  engine_->ENDCB();
  if (gui::Window* owner = ownerWindow()) xbase::sendIfPresent(*owner, Symbol("DELCALLBOOK"));
  owner_ = gui::kNoHandle;
  settings::SAVEWINCOORD(*this, "CallbookCD");
  return true;
}

bool CALLBOOKCD::queryClose() {
  QUERYCLOSE();
  return CALLBOOKCD_VO::queryClose();
}

void registerCallbookWindow() {
  if (!xbase::isClassName(Symbol("CBSEARCH"))) registerCallbookEngine();
  gui::registerLayout(callbookWindowLayout());
  using W = CALLBOOKCD;
  // The base class is registered before CALLBOOKCD, which names it as its parent.
  xbase::defineClass<CALLBOOKCD_VO>("CALLBOOKCD_VO")
      .inherits("DTAWINDOW")
      .factory(framework::formFactory<CALLBOOKCD_VO>());
  // The click handlers are registered under the names of their buttons, so CD_GET_RACB runs
  // CD_GET_RACB_CLICK. CD_SRCH turns an argument that is not a string into an empty callsign.
  xbase::defineClass<W>("CALLBOOKCD")
      .inherits("CALLBOOKCD_VO")
      .factory(framework::formFactory<W>())
      .method("CD_FELDER_ALL", &W::CD_FELDER_ALL)
      .method("CD_FELDER_SEL", &W::CD_FELDER_SEL)
      .method("CD_SRCH",
              [](W& w, Value call) { w.CD_SRCH(call.isString() ? call.asString() : ""); })
      .method("CLR_CD_FIELDS", &W::CLR_CD_FIELDS)
      .method("PUTOWNER", [](W& w, Value owner) { w.PUTOWNER(owner.objectAs<gui::Window>()); })
      .method("CD_RACB_SRCH", &W::CD_RACB_SRCH)
      .method("CD_BUCK_SRCH", &W::CD_BUCK_SRCH)
      .method("CD_QRZ_SRCH", &W::CD_QRZ_SRCH)
      .method("CD_GET_RACB", &W::CD_GET_RACB_CLICK)
      .method("CD_GET_BUCK", &W::CD_GET_BUCK_CLICK)
      .method("CD_GET_QRZ", &W::CD_GET_QRZ_CLICK)
      .method("QUERYCLOSE", &W::QUERYCLOSE);
}

}  // namespace lookups
