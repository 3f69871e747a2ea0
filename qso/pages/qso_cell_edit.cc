#include "qso/pages/qso_cell_edit.h"

#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/window.h"
#include "platform/xbase/object_model.h"
#include "qso/entry_pages.h"
#include "qso/qso_page_helpers.h"

namespace qso {

gui::Window* entryWindowOf(gui::Window& page) {
  for (gui::Window* w = page.owner(); w; w = w->owner())
    if (entryPagesOf(w)) return w;
  return nullptr;
}

gui::Window* shellOf(gui::Window& page) {
  gui::Window* entry = entryWindowOf(page);
  gui::Window* start = entry ? entry->owner() : page.owner();
  return start ? ownerWith(start, "GETCHILD") : nullptr;
}

xbase::Value QSOCELLEDIT(gui::Window& page, const xbase::Value& event, int otherPage) {
  const int pages[] = {otherPage};
  // The shell is looked up only for the phase that tells the other views.
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  gui::Window* shell = e && e->mode == grid::kEditStored ? shellOf(page) : nullptr;
  return browse::LOGCELLEDIT(page, event, {shell, pages, true});
}

}  // namespace qso
