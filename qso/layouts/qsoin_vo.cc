#include "qso/layouts/qsoin_vo.h"

#include "platform/grid/grid.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/owner_alignment.h"
#include "platform/xbase/class_registry.h"
#include "qso/layouts/form_factory.h"

namespace qso {
namespace {
namespace qsoin_vo {

// The tab control places the page; the grid takes every change of the page's size.
using namespace gui::control_rows;

constexpr gui::ControlSpec kControls[] = {
    edit("BBROWSER", "BBRWQSOIN", 100, {0, 0, 486, 91},
         {.style = gui::WS_TABSTOP, .ownerAlignment = gui::kFollowOwnerSize}),
};
constexpr gui::LayoutSpec kLayout{
    .name = "QsoIn_vo", .dlu = {487, 91}, .font = kDialogFont, .controls = kControls};

}  // namespace qsoin_vo
}  // namespace

const gui::LayoutSpec& qsoInLayout() {
  return qsoin_vo::kLayout;
}

QSOIN_VO::QSOIN_VO(gui::Window* owner, int /*id*/, table::DbServer* server, xbase::Value /*extra*/)
    : framework::TABWINDOW(owner, &qsoin_vo::kLayout, server) {
  BBRWQSOIN = dynamic_cast<grid::Grid*>(layout().control(100));
  if (BBRWQSOIN) BBRWQSOIN->editable = false;
  // The tab's text is the entry window's; the page itself has none.
  setCaption("");
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("QSOIN_VO"), std::string()));
}

xbase::Symbol QSOIN_VO::className() const {
  static const xbase::Symbol name("QSOIN_VO");
  return name;
}

void defineQsoInLayout() {
  defineFormLayout<QSOIN_VO>("QSOIN_VO", "TABWINDOW", qsoin_vo::kLayout);
}

}  // namespace qso
