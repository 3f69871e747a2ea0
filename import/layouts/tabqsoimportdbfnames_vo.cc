/*
 * Describes the page on which input fields are paired with log fields, as a constant table of two
 * lists and two buttons. The base class builds the controls from kLayout; only afterwards can the
 * constructor find the lists by name and finish their look.
 */
#include "import/layouts/tabqsoimportdbfnames_vo.h"

#include "import/layouts/layout_rows.h"
#include "platform/gui/listview.h"

namespace qsoimport {
namespace {
namespace tabqsoimportdbfnames_vo {

constexpr gui::FontSpec kButtonFont{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};

// Both lists show rows in report view with one selected at a time. LVS_SHOWSELALWAYS keeps the
// selection visible when the focus moves to one of the buttons between the lists.
constexpr gui::ControlSpec list(std::string_view name, int id, gui::Rect dlu) {
  return gui::control_rows::listView(
      name, id, dlu,
      {.style = gui::WS_TABSTOP | gui::LVS_REPORT | gui::LVS_SINGLESEL | gui::LVS_SHOWSELALWAYS,
       .font = kBoldFont});
}

constexpr gui::ControlSpec button(std::string_view name, int id, gui::Rect dlu,
                                  std::string_view caption, std::string_view tooltip) {
  return gui::control_rows::pushButton(
      name, id, dlu, 0, caption,
      {.style = gui::WS_TABSTOP | gui::BS_PUSHBUTTON, .font = kButtonFont, .tooltip = tooltip});
}

// From left to right: LVINPUT covers x 13 to 193, the buttons 206 to 246 and LVFIELDS 260 to 366.
// The ampersands give the buttons different access keys, F and I.
constexpr gui::ControlSpec kControls[] = {
    list("LVFIELDS", 100, {260, 6, 106, 264}),
    list("LVINPUT", 101, {13, 6, 180, 264}),
    button("PBINCLUDE", 102, {206, 110, 40, 13}, "< &Field", "Put field into left column"),
    button("PBEXCLUDE", 103, {206, 141, 40, 12}, "F&ield >", "Remove field from left column"),
};

constexpr gui::LayoutSpec kLayout{.name = "tabQsoImportDbfNames_vo",
                                  .dlu = {382, 276},
                                  .font = kDialogFont,
                                  .controls = kControls};

}  // namespace tabqsoimportdbfnames_vo
}  // namespace

const gui::LayoutSpec& dbfNamesLayout() {
  return tabqsoimportdbfnames_vo::kLayout;
}

// Passes false for `enterMoves`, so Enter does not move the focus on this page.
TABQSOIMPORTDBFNAMES_VO::TABQSOIMPORTDBFNAMES_VO(gui::Window* owner, int /*id*/,
                                                 table::DbServer* server, xbase::Value /*extra*/)
    : ImportPageVo(owner, tabqsoimportdbfnames_vo::kLayout, "TABQSOIMPORTDBFNAMES_VO", false,
                   server) {
  // Grid lines and full-row selection are extended list-view styles, which Windows does not take
  // from the ordinary style bits at creation, so they are set on the finished controls.
  for (const char* name : {"LVFIELDS", "LVINPUT"})
    if (auto* lv = dynamic_cast<gui::ListView*>(control(name)))
      lv->setExtendedStyle(gui::LVS_EX_GRIDLINES | gui::LVS_EX_FULLROWSELECT);
}

xbase::Symbol TABQSOIMPORTDBFNAMES_VO::className() const {
  static const xbase::Symbol name("TABQSOIMPORTDBFNAMES_VO");
  return name;
}

void defineDbfNamesLayout() {
  defineImportLayout<TABQSOIMPORTDBFNAMES_VO>("TABQSOIMPORTDBFNAMES_VO", "TABWINDOW",
                                              tabqsoimportdbfnames_vo::kLayout);
}

}  // namespace qsoimport
