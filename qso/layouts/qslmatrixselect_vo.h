// QSLMATRIXSELECT_VO: the layout of the list of the QSOs behind one cell of the worked/confirmed
// matrix: one editable grid that fills the window and follows its size. Bound to the server it
// is given, or to a log server of its own. QSLMATRIXSELECT gives it its behaviour. GUI thread
// only.
#pragma once

#include <memory>

#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"
#include "platform/xbase/value.h"

namespace qso {

const gui::LayoutSpec& qslMatrixSelectLayout();

class QSLMATRIXSELECT_VO : public framework::DTAWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list and not kept. Without `server`
  // the window opens the active log shared in its own server, which it owns and no other window
  // shares; a given server must outlive the window.
  QSLMATRIXSELECT_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                     xbase::Value extra = {});
  ~QSLMATRIXSELECT_VO() override;
  xbase::Symbol className() const override;

  framework::BRWBBROWSER* QSLMATRIXSELECTBROWSER = nullptr;

 private:
  std::unique_ptr<table::DbServer> ownServer_;  // the log opened here when none was given
};

// Registers QSLMATRIXSELECT_VO and its layout by name.
void defineQslMatrixSelectLayout();

}  // namespace qso
