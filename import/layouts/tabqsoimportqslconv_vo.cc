#include "import/layouts/tabqsoimportqslconv_vo.h"

#include "import/layouts/layout_rows.h"

namespace qsoimport {
namespace {
namespace tabqsoimportqslconv_vo {

constexpr gui::ControlSpec contestBox(std::string_view name, int id, gui::Rect dlu, int textId,
                                      std::string_view caption) {
  return gui::control_rows::checkBox(
      name, id, dlu, textId, caption,
      {.style = gui::WS_TABSTOP | gui::WS_DISABLED | gui::BS_AUTOCHECKBOX});
}

constexpr gui::ControlSpec kControls[] = {
    frame("GROUPBOXQSL", 100, {6, 6, 194, 190}, 2031, "QSL Felder", true),
    frame("GROUPBOXEQSL", 101, {20, 18, 166, 55}, 2032, "Eingehende QSLs", true),
    edit("SLEQSOIMPEQSLE", 102, {153, 30, 20, 11}, 3, "", "Character for received QSL"),
    edit("SLEQSOIMPEQSLJ", 103, {153, 43, 20, 11}, 3, "", "Character for yet waiting QSL"),
    edit("SLEQSOIMPEQSLN", 104, {153, 55, 20, 11}, 3, "", "Character for no QSL"),
    frame("GROUPBOXGQSL", 105, {20, 80, 166, 55}, 2033, "Abgehende QSLs", true, false),
    edit("SLEQSOIMPGQSLA", 106, {153, 92, 20, 11}, 3, "", "Character for sent QSL"),
    edit("SLEQSOIMPGQSLJ", 107, {153, 104, 20, 11}, 3, "", "Character for not yet sent QSL"),
    edit("SLEQSOIMPGQSLN", 108, {153, 116, 20, 12}, 3, "", "Character for no QSL"),
    label("QSOIMPGQSLATXT", 109, {33, 92, 113, 12}, 2034, "Zeichen für abgehende QSL"),
    label("QSOIMPGQSLJTXT", 110, {33, 104, 113, 12}, 2035, "Zeichen für zu sendende QSL"),
    label("QSOIMPGQSLNTXT", 111, {33, 116, 113, 13}, 2036, "Zeichen für keine QSL"),
    label("QSOIMPEQSLETXT", 112, {33, 30, 113, 13}, 2037, "Zeichen für empf. QSL"),
    label("QSOIMPEQSLJTXT", 113, {33, 43, 113, 12}, 2038, "Zeichen für erwart. QSL"),
    label("QSOIMPEQSLNTXT", 114, {33, 55, 113, 12}, 2039, "Zeichen für keine EQSL"),
    frame("GROUPBOXCONTEST", 115, {20, 141, 166, 43}, 0, "Import Contest number", true, false),
    contestBox("QSLINCONTEST", 116, {26, 153, 154, 13}, 2032, "Incoming QSL"),
    contestBox("QSLOUTCONTEST", 117, {26, 166, 154, 12}, 2033, "Outgoing QSL"),
    frame("GROUPBOXDEFAULTS", 118, {213, 6, 160, 190}, 2040, "Feldvorgaben", true),
    edit("SLEQSOIMPPOWER", 119, {306, 36, 27, 12}, 4, "9999", "Default transmit power"),
    edit("SLEQSOIMPRIG", 120, {306, 55, 27, 11}, 4, "!!!!", "Default RIG value"),
    edit("SLEQSOIMPHOMEQTH", 121, {306, 73, 27, 11}, 2, "!!",
         "Default for HomeQTH/Configuration #"),
    edit("SLEQSOIMPMODE", 122, {306, 92, 27, 11}, 8, "!!!!!!!!", "Default for Mode"),
    combo("EQSLCB", 123, {306, 110, 60, 50}, "Default for incoming QSL"),
    combo("GQSLCB", 124, {306, 129, 60, 48}, "Default for outgoing QSL"),
    label("QSOIMPPOWERTXT", 125, {233, 36, 67, 13}, 0, "Power"),
    label("QSOIMPRIGTXT", 126, {233, 55, 67, 12}, 0, "RIG"),
    label("QSOIMPHOMEQTHTXT", 127, {233, 73, 67, 13}, 0, "Home QTH"),
    label("QSOIMPMODETXT", 128, {233, 92, 67, 12}, 0, "Mode"),
    label("QSOIMPEQSLTXT", 129, {233, 110, 67, 13}, 2360, "EQSL"),
    label("QSOIMPGQSLTXT", 130, {233, 129, 67, 12}, 2361, "GQSL"),
};

constexpr gui::LayoutSpec kLayout{.name = "tabQsoImportQslConv_vo",
                                  .dlu = {382, 202},
                                  .font = kDialogFont,
                                  .controls = kControls};

}  // namespace tabqsoimportqslconv_vo
}  // namespace

const gui::LayoutSpec& qslConversionLayout() {
  return tabqsoimportqslconv_vo::kLayout;
}

TABQSOIMPORTQSLCONV_VO::TABQSOIMPORTQSLCONV_VO(gui::Window* owner, int /*id*/,
                                               table::DbServer* server, xbase::Value /*extra*/)
    : ImportPageVo(owner, tabqsoimportqslconv_vo::kLayout, "TABQSOIMPORTQSLCONV_VO", true, server) {
}

xbase::Symbol TABQSOIMPORTQSLCONV_VO::className() const {
  static const xbase::Symbol name("TABQSOIMPORTQSLCONV_VO");
  return name;
}

void defineQslConversionLayout() {
  defineImportLayout<TABQSOIMPORTQSLCONV_VO>("TABQSOIMPORTQSLCONV_VO", "TABWINDOW",
                                             tabqsoimportqslconv_vo::kLayout);
}

}  // namespace qsoimport
