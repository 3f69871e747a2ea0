/*
 * Supplies the control table, title and size of a chooser for DXCC entities and hands them to
 * browse::EntityChooser; the class itself adds only its name.
 */
#include "import/layouts/qsoimpadddxcc_vo.h"

#include "import/layouts/layout_rows.h"

namespace qsoimport {
namespace {

constexpr auto kControls = browse::entityChooserControls(
    "QSOIMPADDDXCCBRW", gui::control_rows::kMsSansSerifBold, gui::FontSpec{});

constexpr gui::LayoutSpec kLayout{.name = "QsoImpAddDxcc_vo",
                                  .dlu = {385, 152},
                                  .caption = "QSO Import additional DXCCs",
                                  .font = kDialogFont,
                                  .controls = kControls};

}  // namespace

const gui::LayoutSpec& addDxccChooserLayout() {
  return kLayout;
}

// kLayout has static storage, so the reference given to the base stays valid however long the
// window lives. `id` and `extra` go unused.
QSOIMPADDDXCC_VO::QSOIMPADDDXCC_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                                   xbase::Value /*extra*/)
    : browse::EntityChooser(owner, kLayout, server, "QSOIMPADDDXCC_VO",
                            xbase::Symbol("QSOIMPSETADDDXCC")) {}

xbase::Symbol QSOIMPADDDXCC_VO::className() const {
  static const xbase::Symbol name("QSOIMPADDDXCC_VO");
  return name;
}

// The name is the one className() returns. The window class named beside it is DTAWINDOW, although
// the C++ base is EntityChooser.
void defineAddDxccChooserLayout() {
  defineImportLayout<QSOIMPADDDXCC_VO>("QSOIMPADDDXCC_VO", "DTAWINDOW", kLayout);
}

}  // namespace qsoimport
