#include "import/layouts/qsoimpadddxcc_vo.h"

#include "data/ref_servers.h"
#include "framework/icons.h"
#include "import/layouts/layout_rows.h"
#include "platform/gui/hyperlabel.h"

namespace qsoimport {
namespace {

constexpr std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

// A value label: sunken, black on white.
constexpr gui::ControlSpec value(std::string_view name, int id, gui::Rect dlu,
                                 gui::FontSpec font = {}) {
  return gui::control_rows::control("VXFIXEDTEXT", name, id, dlu, 0, "",
                                    {.style = gui::SS_LEFT | gui::SS_SUNKEN,
                                     .font = font,
                                     .textColor = kBlack,
                                     .background = kWhite});
}

constexpr gui::ControlSpec kControls[] = {
    {.className = "BRWBBROWSER",
     .name = "QSOIMPADDDXCCBRW",
     .id = 100,
     .dlu = {0, 49, 385, 103},
     .style = gui::WS_TABSTOP},
    label("CALLSIGNFT", 101, {6, 6, 40, 12}, 0, "Callsign"),
    value("CALLSIGNVAR", 102, {46, 6, 107, 11}, gui::control_rows::kMsSansSerifBold),
    label("QTHFT", 103, {6, 18, 40, 12}, 0, "QTH"),
    value("QTHVAR", 104, {46, 18, 227, 12}),
    label("REMARKSFT", 105, {6, 30, 40, 13}, 0, "Remarks"),
    value("REMARKSVAR", 106, {46, 30, 227, 12}),
    label("DATEFT", 107, {166, 6, 40, 11}, 0, "QSO Date"),
    value("DATEVAR", 108, {206, 6, 67, 11}),
};

constexpr gui::LayoutSpec kLayout{.name = "QsoImpAddDxcc_vo",
                                  .dlu = {385, 152},
                                  .caption = "QSO Import additional DXCCs",
                                  .font = kDialogFont,
                                  .controls = kControls};

}  // namespace

const gui::LayoutSpec& addDxccChooserLayout() {
  return kLayout;
}

QSOIMPADDDXCC_VO::QSOIMPADDDXCC_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                                   xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, &kLayout) {
  if (framework::BRWBBROWSER* g = grid()) g->editable = false;
  const std::string title = layout().caption();
  setCaption(title);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("QSOIMPADDDXCC_VO"), title));
  setIcon(framework::VELAICON());
  if (!server) {
    ownList_ = std::make_shared<data::LA1_ADDDXCC>();
    server = ownList_.get();
  }
  use(*server);
}

QSOIMPADDDXCC_VO::~QSOIMPADDDXCC_VO() = default;

xbase::Symbol QSOIMPADDDXCC_VO::className() const {
  static const xbase::Symbol name("QSOIMPADDDXCC_VO");
  return name;
}

framework::BRWBBROWSER* QSOIMPADDDXCC_VO::grid() const {
  return dynamic_cast<framework::BRWBBROWSER*>(layout().control(100));
}

void defineAddDxccChooserLayout() {
  defineImportLayout<QSOIMPADDDXCC_VO>("QSOIMPADDDXCC_VO", "DTAWINDOW", kLayout);
}

}  // namespace qsoimport
