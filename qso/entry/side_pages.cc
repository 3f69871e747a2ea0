#include "qso/entry/side_pages.h"

#include <optional>

#include "browse/stored_fonts.h"
#include "data/ref_notes.h"
#include "framework/controls/slebackground.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/font_handle.h"
#include "platform/gui/layout.h"
#include "platform/gui/multiline_edit.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/pages/callbook_page.h"
#include "qso/pages/locator_page.h"
#include "qso/pages/maps_page.h"
#include "qso/pages/notes_page.h"
#include "qso/qso_page_helpers.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace qso {

namespace {

using xbase::Symbol;
using xbase::Value;

constexpr gui::Size kPageSize{487, 91};
constexpr gui::FontSpec kPageFont{.face = "MS Shell Dlg", .points = 8};

// The grid fills the page and follows its size, as on the QSO data page.
constexpr gui::ControlSpec kGridControls[] = {
    {.className = "BBROWSER",
     .name = "BROWSER",
     .id = 100,
     .dlu = {0, 0, 486, 91},
     .style = gui::WS_TABSTOP,
     .ownerAlignment = 0x0580},
};
constexpr gui::LayoutSpec kAddDxccLayout{
    .name = "TabQsoAddDxcc", .dlu = kPageSize, .font = kPageFont, .controls = kGridControls};
constexpr gui::LayoutSpec kQslMgrLayout{
    .name = "TabQsoQslMgr", .dlu = kPageSize, .font = kPageFont, .controls = kGridControls};

// Award fields 1 to 15 (ids 100-114) with their captions (ids 120-134), five rows of three.
constexpr std::string_view kAwardNames[kAwardFieldCount] = {
    "AWARD1_VAR",  "AWARD2_VAR",  "AWARD3_VAR",  "AWARD4_VAR",  "AWARD5_VAR",
    "AWARD6_VAR",  "AWARD7_VAR",  "AWARD8_VAR",  "AWARD9_VAR",  "AWARD10_VAR",
    "AWARD11_VAR", "AWARD12_VAR", "AWARD13_VAR", "AWARD14_VAR", "AWARD15_VAR"};
constexpr std::string_view kAwardCaptions[kAwardFieldCount] = {
    "Award1:", "Award2:",  "Award3:",  "Award4:",  "Award5:",  "Award6:",  "Award7:", "Award8:",
    "Award9:", "Award10:", "Award11:", "Award12:", "Award13:", "Award14:", "Award15:"};
constexpr int kAwardFieldId = 100;

constexpr std::array<gui::ControlSpec, 2 * kAwardFieldCount> awardControls() {
  std::array<gui::ControlSpec, 2 * kAwardFieldCount> c{};
  for (int i = 0; i < kAwardFieldCount; ++i) {
    const int x = 6 + (i % 3) * 160, y = 4 + (i / 3) * 16;
    c[2 * i] = {.className = "FIXEDTEXT",
                .name = {},
                .id = 120 + i,
                .dlu = {x, y + 1, 40, 12},
                .caption = kAwardCaptions[i]};
    c[2 * i + 1] = {.className = "SLEBACKGROUND",
                    .name = kAwardNames[i],
                    .id = kAwardFieldId + i,
                    .dlu = {x + 42, y, 90, 12},
                    .style = gui::WS_TABSTOP,
                    .field = {'C', 10, 0},
                    .textLimit = 10};
  }
  return c;
}
constexpr auto kAwardControls = awardControls();
constexpr gui::LayoutSpec kAwardLayout{
    .name = "TabQsoDiplFields", .dlu = kPageSize, .font = kPageFont, .controls = kAwardControls};

// The QSL criterion switch of award field n (1-based).
bool awardQslCriterion(int n) {
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  const bool on[kAwardFieldCount] = {d.DEF_QSL_AWARD1,  d.DEF_QSL_AWARD2,  d.DEF_QSL_AWARD3,
                                     d.DEF_QSL_AWARD4,  d.DEF_QSL_AWARD5,  d.DEF_QSL_AWARD6,
                                     d.DEF_QSL_AWARD7,  d.DEF_QSL_AWARD8,  d.DEF_QSL_AWARD9,
                                     d.DEF_QSL_AWARD10, d.DEF_QSL_AWARD11, d.DEF_QSL_AWARD12,
                                     d.DEF_QSL_AWARD13, d.DEF_QSL_AWARD14, d.DEF_QSL_AWARD15};
  return n >= 1 && n <= kAwardFieldCount && on[n - 1];
}

}  // namespace

// ---- SidePage, GridPage -----------------------------------------------------------------------

SidePage::SidePage(gui::Window* owner, const gui::LayoutSpec& layout)
    : framework::TABWINDOW(owner, &layout) {
  // The tab shows the entry window's caption for the page; the page itself has none.
  setCaption("");
}

gui::Window* SidePage::entryWindow() const {
  if (gui::Window* w = form()) return w;
  return owner();
}

GridPage::GridPage(gui::Window* owner, const gui::LayoutSpec& layout) : SidePage(owner, layout) {
  if (grid::Grid* g = BROWSER()) g->editable = false;
}

grid::Grid* GridPage::BROWSER() const {
  return dynamic_cast<grid::Grid*>(const_cast<GridPage*>(this)->layout().control(100));
}

int GridPage::GETFREEZE() const {
  const grid::Grid* g = BROWSER();
  return g ? g->freeze() : 0;
}

// ---- Page 3 ------------------------------------------------------------------------------------

TABQSOADDDXCC::TABQSOADDDXCC(gui::Window* owner) : GridPage(owner, kAddDxccLayout) {}

Symbol TABQSOADDDXCC::className() const {
  static const Symbol name("TABQSOADDDXCC");
  return name;
}

// ---- Page 5 ------------------------------------------------------------------------------------

TABQSOQSLMGR::TABQSOQSLMGR(gui::Window* owner) : GridPage(owner, kQslMgrLayout) {
  server_ = callIfPresent(entryWindow(), "GETVELQSLMGRDB");
}

Symbol TABQSOQSLMGR::className() const {
  static const Symbol name("TABQSOQSLMGR");
  return name;
}

// ---- Page 10 -----------------------------------------------------------------------------------

TABQSODIPLFIELDS::TABQSODIPLFIELDS(gui::Window* owner) : SidePage(owner, kAwardLayout) {
  // F12 in an award field sets the begin time, as it does in the entry fields.
  SETKEY(gui::VK_F12, Value(xbase::makeBlock([this](std::span<const Value>) {
           callIfPresent(entryWindow(), "UPDATEBEGINTIME");
           return Value();
         })));
}

Symbol TABQSODIPLFIELDS::className() const {
  static const Symbol name("TABQSODIPLFIELDS");
  return name;
}

framework::SLEBACKGROUND* TABQSODIPLFIELDS::awardField(int n) const {
  if (n < 1 || n > kAwardFieldCount) return nullptr;
  return dynamic_cast<framework::SLEBACKGROUND*>(
      const_cast<TABQSODIPLFIELDS*>(this)->layout().control(kAwardFieldId + n - 1));
}

std::string TABQSODIPLFIELDS::award(int n) const {
  framework::SLEBACKGROUND* field = awardField(n);
  return field ? field->textValue() : std::string();
}

void TABQSODIPLFIELDS::setAward(int n, const std::string& text) {
  if (framework::SLEBACKGROUND* field = awardField(n)) field->setTextValue(text);
}

void TABQSODIPLFIELDS::CLEARFIELDS() {
  for (int n = 1; n <= kAwardFieldCount; ++n) setAward(n, "");
}

void TABQSODIPLFIELDS::SETAWARDFONT() {
  const std::optional<settings::FontSpec> stored = browse::storeFont("FONTQSOINOTHER");
  if (!stored) return;
  font_.emplace(browse::guiFont(*stored));
  for (int n = 1; n <= kAwardFieldCount; ++n)
    if (framework::SLEBACKGROUND* field = awardField(n)) field->setFont(font_->handle());
}

void TABQSODIPLFIELDS::editFocusChange(gui::Window& edit, bool gained) {
  SidePage::editFocusChange(edit, gained);
  if (gained) return;
  const int n = edit.controlId() - kAwardFieldId + 1;
  if (awardField(n) != &edit || !awardQslCriterion(n)) return;
  const int slot = 6 + n;
  if (!xbase::TRIM(award(n)).empty())
    callIfPresent(tabPage(entryWindow(), 1), "UPDATEQRGARR", {Value(slot)});
  else
    radio::velBands().DEACTIVATEARRAY(slot);
  callIfPresent(entryWindow(), "UPDATE_QSL_FIELDS");
}

// ---- Registration ------------------------------------------------------------------------------

namespace {

template <class T>
void definePage(xbase::ClassDef<T>& def) {
  def.inherits("TABWINDOW").factory([](gui::Window* owner, Value /*id*/) {
    return gui::create<T>(owner).get();
  });
}

template <class T>
void defineGridMembers(xbase::ClassDef<T>& def) {
  def.access("BROWSER", [](T& p) -> gui::Window* { return p.BROWSER(); })
      .access("GETFREEZE", [](T& p) { return p.GETFREEZE(); });
}

}  // namespace

void registerSidePageClasses() {
  registerLogGridPageClasses();
  for (const gui::LayoutSpec* l : {&kAddDxccLayout, &kQslMgrLayout, &kAwardLayout})
    gui::registerLayout(*l);

  registerMapsPageClass();

  xbase::ClassDef<TABQSOADDDXCC> addDxcc("TABQSOADDDXCC");
  definePage(addDxcc);
  defineGridMembers(addDxcc);
  addDxcc.method("SET_SCOPE", &TABQSOADDDXCC::SET_SCOPE)
      .method("ONPF12ORENTER", &TABQSOADDDXCC::ONPF12ORENTER);

  registerCallbookPageClass();

  xbase::ClassDef<TABQSOQSLMGR> qslMgr("TABQSOQSLMGR");
  definePage(qslMgr);
  defineGridMembers(qslMgr);
  qslMgr.access("SERVER", &TABQSOQSLMGR::SERVER);

  registerNotesPageClass();

  xbase::ClassDef<TABQSODIPLFIELDS> awards("TABQSODIPLFIELDS");
  definePage(awards);
  for (int n = 1; n <= kAwardFieldCount; ++n) {
    awards.access("GETAWARD" + std::to_string(n) + "VAR",
                  [n](TABQSODIPLFIELDS& p) { return p.award(n); });
    awards.assign("PUTAWARD" + std::to_string(n) + "VAR",
                  [n](TABQSODIPLFIELDS& p, std::string v) { p.setAward(n, v); });
  }
  awards.method("CLEARFIELDS", &TABQSODIPLFIELDS::CLEARFIELDS)
      .method("SETAWARDFONT", &TABQSODIPLFIELDS::SETAWARDFONT);

  registerLocatorPageClass();
}

}  // namespace qso
