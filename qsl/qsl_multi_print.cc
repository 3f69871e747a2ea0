// Labels with several QSOs: the count a label takes, the selection as for single labels, the fold
// into qslMulti.dbf, the label report over it and the mark step.
#include "exchange/label_run.h"
#include "platform/gui/desktop.h"
#include "platform/os/folders.h"
#include "platform/table/table_settings.h"
#include "platform/xbase/on_unwind.h"
#include "qsl/qsl_multiline.h"
#include "qsl/qsl_print_selection.h"
#include "qsl/qsl_window.h"

namespace qsl {

void QslWindow::printMultiLabels(QslSelection selection) {
  const xbase::OnUnwind guard([this] { closeSelection(); });
  QSOPERLABEL = 0;
  printAll_ = selection != QslSelection::kMarked;
  gui::create<QSLSELECTMULTILINE>(this)->show(gui::SW_SHOWNORMAL);
  if (QSOPERLABEL > 1 && openSelection("qsl_sort.dbf")) {
    selection_->pack();
    copySelection(selection);
    COPYQSLFORPRINT(typeCode(selection));
  }
  table::tableSettings().defaultFolder = os::programFolder();
}

void QslWindow::COPYQSLFORPRINT(const std::string& type) {
  const xbase::OnUnwind guard([this] { closeSelection(); });
  if (!selection_ || !selection_->used()) return;
  if (!holdsLabels(*selection_)) {
    closeSelection();
    return;
  }
  orderSelection(true);
  if (openSelection("qslMulti.dbf")) {
    foldWithProgress(owner() ? owner() : this, *selection_, *multiLabels_, QSOPERLABEL);
    if (runReport("QSL_FORM", "*.rpt", "VELMAR QSL Printing", "QslMulti", *multiLabels_, false)) {
      // The selection is still open in print order for the marking up to a callsign.
      selection_->goTop();
      if (printAll_)
        MARKPRINTEDALL(type);
      else
        MARKPRINTED();
    }
  }
  closeSelection();
}

}  // namespace qsl
