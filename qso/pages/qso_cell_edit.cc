#include "qso/pages/qso_cell_edit.h"

#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/window.h"
#include "platform/xbase/object_model.h"
#include "qso/pages/page_owners.h"

namespace qso {

xbase::Value QSOCELLEDIT(gui::Window& page, const xbase::Value& event, int otherPage) {
  const int pages[] = {otherPage};
  // The shell is looked up only for the phase that tells the other views.
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  gui::Window* shell = e && e->mode == grid::kEditStored ? shellOf(page) : nullptr;
  return browse::LOGCELLEDIT(page, event, {shell, pages, true});
}

}  // namespace qso
