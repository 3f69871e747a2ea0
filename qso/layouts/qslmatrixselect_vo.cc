/*
 * Describes a window holding one resizable grid and connects that grid's window to a database
 * server. The constructor takes the server it is given or creates a log server that the window
 * owns, then passes either one to use() as its last step.
 */
#include "qso/layouts/qslmatrixselect_vo.h"

#include "data/log_file.h"
#include "framework/icons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/layout.h"
#include "platform/gui/owner_alignment.h"
#include "qso/layouts/form_factory.h"

namespace qso {
namespace {
namespace qslmatrixselect_vo {

using namespace gui::control_rows;

constexpr gui::ControlSpec kControls[] = {
    edit("BRWBBROWSER", "QSLMATRIXSELECTBROWSER", 100, {2, 2, 300, 123},
         {.style = gui::WS_TABSTOP | gui::WS_BORDER, .ownerAlignment = gui::kFollowOwnerSize}),
};
// The grid spans 2 to 302 across and 2 to 125 down, which leaves 3 units free at the right and at
// the bottom.
constexpr gui::LayoutSpec kLayout{.name = "QslMatrixSelect_vo",
                                  .dlu = {305, 128},
                                  .caption = "QSL-Matrix:Selected QSOs",
                                  .font = kDialogFont,
                                  .controls = kControls};

}  // namespace qslmatrixselect_vo
}  // namespace

const gui::LayoutSpec& qslMatrixSelectLayout() {
  return qslmatrixselect_vo::kLayout;
}

QSLMATRIXSELECT_VO::QSLMATRIXSELECT_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                                       xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, &qslmatrixselect_vo::kLayout) {
  QSLMATRIXSELECTBROWSER = dynamic_cast<framework::BRWBBROWSER*>(layout().control(100));
  // The cast gives null if control 100 is not a BRWBBROWSER, hence the test before the flag is
  // set.
  if (QSLMATRIXSELECTBROWSER) QSLMATRIXSELECTBROWSER->editable = true;
  const std::string title = layout().caption();
  setCaption(title);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("QSLMATRIXSELECT_VO"), title));
  setIcon(framework::VELAICON());
  // ownServer_ keeps ownership of the fallback log; the local pointer merely lets both cases share
  // the use() call below, where it can no longer be null.
  if (!server) {
    ownServer_ = std::make_unique<data::LOG_FILE>();
    server = ownServer_.get();
  }
  use(*server);
}

// Defined here and not in the header because destroying the unique_ptr member needs the complete
// server type.
QSLMATRIXSELECT_VO::~QSLMATRIXSELECT_VO() = default;

xbase::Symbol QSLMATRIXSELECT_VO::className() const {
  static const xbase::Symbol name("QSLMATRIXSELECT_VO");
  return name;
}

void defineQslMatrixSelectLayout() {
  defineFormLayout<QSLMATRIXSELECT_VO>("QSLMATRIXSELECT_VO", "DTAWINDOW",
                                       qslmatrixselect_vo::kLayout);
}

}  // namespace qso
