/*
 * Describes the main QSO import window as a constant table and builds the window from it. The
 * helper and the colours feed kControls, kControls feeds kLayout, and the constructor,
 * qsoImportLayout() and defineQsoImportLayout() all use that one kLayout. The constructor then
 * sets the title, hyperlabel and icon before it binds a server.
 */
#include "import/layouts/qsoimport_vo.h"

#include <memory>

#include "framework/icons.h"
#include "import/layouts/layout_rows.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/hyperlabel.h"

namespace qsoimport {
namespace {
namespace qsoimport_vo {

namespace rows = gui::control_rows;

constexpr std::uint32_t kRed = gui::RGB(255, 0, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;

// Gives the window's push buttons one style and the bold font, so a row states only what differs.
constexpr gui::ControlSpec button(std::string_view name, int id, gui::Rect dlu, int textId,
                                  std::string_view caption, std::string_view tooltip) {
  return gui::control_rows::pushButton(
      name, id, dlu, textId, caption,
      {.style = gui::BS_PUSHBUTTON, .font = kBoldFont, .tooltip = tooltip});
}

// The rows are in ascending id. The tab control ends at y 6 + 295 = 301, where the three frames
// begin; a taller tab control would run into them. The frames end at 332, inside the window's 337.
// The record counter starts with no text and is the only control with its own colours.
constexpr gui::ControlSpec kControls[] = {
    rows::control("TABSTANDARD", "TABCONTROL", 100, {6, 6, 394, 295}, 0, {}),
    button("QSOIMPSAVEPB", 101, {20, 313, 93, 13}, 2013, "Definition Speichern",
           "Save Definition File"),
    button("QSOIMPSTARTPB", 102, {333, 313, 53, 13}, 2143, "&Start", "Start Conversion"),
    rows::fixedText("QSOIMPQSONR", 103, {180, 313, 46, 11}, 0, {},
                    {.style = gui::SS_RIGHT | gui::SS_SUNKEN,
                     .font = kBoldFont,
                     .textColor = kRed,
                     .background = kWhite}),
    frame("GROUPBOX1", 104, {133, 301, 180, 31}, 0, "", false),
    label("FIXEDTEXT1", 105, {146, 313, 27, 13}, 0, "QSO #", gui::SS_LEFT, kBoldFont),
    button("CANCELPB", 106, {246, 313, 54, 13}, 0, "&Cancel", "Cancel Conversion"),
    frame("GROUPBOX2", 107, {6, 301, 120, 31}, 0, "", false),
    frame("GROUPBOX3", 108, {320, 301, 80, 31}, 0, "", false),
};

constexpr gui::LayoutSpec kLayout{.name = "QsoImport_vo",
                                  .dlu = {405, 337},
                                  .caption = "Velmar QSO Import",
                                  .font = kDialogFont,
                                  .controls = kControls};

}  // namespace qsoimport_vo
}  // namespace

const gui::LayoutSpec& qsoImportLayout() {
  return qsoimport_vo::kLayout;
}

QSOIMPORT_VO::QSOIMPORT_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                           xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, &qsoimport_vo::kLayout) {
  // Read back from the layout that the base has just built, so window title and hyperlabel text
  // both follow the caption in kLayout.
  const std::string title = layout().caption();
  setCaption(title);
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("QSOIMPORT_VO"), title));
  setIcon(framework::VELAICON());
  // Without a server the window simply stays unbound.
  if (server) use(*server);
}

xbase::Symbol QSOIMPORT_VO::className() const {
  static const xbase::Symbol name("QSOIMPORT_VO");
  return name;
}

void defineQsoImportLayout() {
  defineImportLayout<QSOIMPORT_VO>("QSOIMPORT_VO", "DTAWINDOW", qsoimport_vo::kLayout);
}

}  // namespace qsoimport
