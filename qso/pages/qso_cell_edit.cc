#include "qso/pages/qso_cell_edit.h"

#include <algorithm>
#include <string>

#include "platform/grid/column.h"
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
  if (e && e->mode == grid::kEditTakeOver) {
    // A frequency typed with the decimal comma, as the entry form takes it, is stored with the
    // point every reader of the log expects, and its band is looked up from that.
    auto* column = e->column.objectAs<grid::Column>();
    auto* editor = e->editControl.objectAs<grid::EditControl>();
    if (column && editor && column->fieldSym() == xbase::Symbol("FREQ")) {
      std::string text = editor->text();
      if (text.find(',') != std::string::npos) {
        std::replace(text.begin(), text.end(), ',', '.');
        editor->setText(text);
      }
    }
  }
  gui::Window* shell = e && e->mode == grid::kEditStored ? shellOf(page) : nullptr;
  return browse::LOGCELLEDIT(page, event, {shell, pages, true});
}

}  // namespace qso
