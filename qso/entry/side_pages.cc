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

constexpr gui::LayoutSpec kMapsLayout{.name = "TabQsoMaps", .dlu = kPageSize, .font = kPageFont};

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

// ---- Page 2 ------------------------------------------------------------------------------------

TABQSOMAPS::TABQSOMAPS(gui::Window* owner) : SidePage(owner, kMapsLayout) {}

Symbol TABQSOMAPS::className() const {
  static const Symbol name("TABQSOMAPS");
  return name;
}

void TABQSOMAPS::FILL_SELMAPS(int /*list*/) {}

void TABQSOMAPS::CLEAR_SELMAPS() {}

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
  for (const gui::LayoutSpec* l : {&kAddDxccLayout, &kQslMgrLayout, &kMapsLayout})
    gui::registerLayout(*l);

  xbase::ClassDef<TABQSOMAPS> maps("TABQSOMAPS");
  definePage(maps);
  maps.method("FILL_SELMAPS", &TABQSOMAPS::FILL_SELMAPS)
      .method("CLEAR_SELMAPS", &TABQSOMAPS::CLEAR_SELMAPS);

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

  registerAwardsPageClass();
  registerLocatorPageClass();
}

}  // namespace qso
