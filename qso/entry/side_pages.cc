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
#include "qso/pages/copy_prevqso_dialog.h"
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

constexpr gui::LayoutSpec kMapsLayout{.name = "TabQsoMaps", .dlu = kPageSize, .font = kPageFont};

}  // namespace

// ---- SidePage ---------------------------------------------------------------------------------

SidePage::SidePage(gui::Window* owner, const gui::LayoutSpec& layout)
    : framework::TABWINDOW(owner, &layout) {
  // The tab shows the entry window's caption for the page; the page itself has none.
  setCaption("");
}

gui::Window* SidePage::entryWindow() const {
  if (gui::Window* w = form()) return w;
  return owner();
}

// ---- Page 2 ------------------------------------------------------------------------------------

TABQSOMAPS::TABQSOMAPS(gui::Window* owner) : SidePage(owner, kMapsLayout) {}

Symbol TABQSOMAPS::className() const {
  static const Symbol name("TABQSOMAPS");
  return name;
}

void TABQSOMAPS::FILL_SELMAPS(int /*list*/) {}

void TABQSOMAPS::CLEAR_SELMAPS() {}

// ---- Registration ------------------------------------------------------------------------------

namespace {

template <class T>
void definePage(xbase::ClassDef<T>& def) {
  def.inherits("TABWINDOW").factory([](gui::Window* owner, Value /*id*/) {
    return gui::create<T>(owner).get();
  });
}

}  // namespace

void registerSidePageClasses() {
  registerLogGridPageClasses();
  defineCopyPrevQsoDialog();
  for (const gui::LayoutSpec* l : {&kMapsLayout}) gui::registerLayout(*l);

  xbase::ClassDef<TABQSOMAPS> maps("TABQSOMAPS");
  definePage(maps);
  maps.method("FILL_SELMAPS", &TABQSOMAPS::FILL_SELMAPS)
      .method("CLEAR_SELMAPS", &TABQSOMAPS::CLEAR_SELMAPS);

  defineTabQsoAddDxcc();

  registerCallbookPageClass();

  defineTabQsoQslMgr();

  registerNotesPageClass();

  registerAwardsPageClass();
  registerLocatorPageClass();
}

}  // namespace qso
