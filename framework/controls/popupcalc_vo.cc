#include "framework/controls/popupcalc_vo.h"

#include "platform/gui/control_rows.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace framework {
namespace {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kKeyFont{.face = "Times New Roman", .points = 10, .weight = gui::FW_BOLD};

constexpr gui::ControlSpec key(std::string_view name, int id, std::string_view caption, int x,
                               int y, int w, int h) {
  return gui::control_rows::pushButton(name, id, {x, y, w, h}, 0, caption,
                                       {.style = gui::WS_TABSTOP, .font = kKeyFont});
}

constexpr gui::ControlSpec kControls[] = {
    rows::edit("CALCSINGLELINEEDIT", "DISPLAYZ", 100, {6, 6, 127, 18},
               {.style = gui::WS_TABSTOP | gui::ES_RIGHT | gui::ES_AUTOHSCROLL,
                .font = {.face = "MS Sans Serif", .points = 10}}),
    rows::pushButton("SAVEEXITBUTTON", 101, {80, 177, 53, 18}, 0, "SAVE/EXIT",
                     {.style = gui::WS_TABSTOP}),
    rows::pushButton("QUITBUTTON", 102, {6, 177, 54, 18}, 0, "QUIT", {.style = gui::WS_TABSTOP}),
    key("B7", 103, "7", 6, 80, 20, 18),
    key("B8", 104, "8", 33, 80, 20, 18),
    key("B9", 105, "9", 60, 80, 20, 18),
    key("B4", 106, "4", 6, 104, 20, 19),
    key("B5", 107, "5", 33, 104, 20, 19),
    key("B6", 108, "6", 59, 104, 20, 19),
    key("B1", 109, "1", 6, 129, 20, 18),
    key("B2", 110, "2", 33, 129, 20, 18),
    key("B3", 111, "3", 60, 129, 20, 18),
    key("B0", 112, "0", 6, 153, 47, 19),
    key("BDOT", 113, ".", 60, 153, 20, 19),
    key("BPOWER", 114, "^", 6, 61, 20, 12),
    key("BPERCENT", 115, "%", 33, 61, 20, 12),
    key("BPLUSMINUS", 116, "+/-", 60, 61, 20, 12),
    key("BSQUAREROOT", 117, "Sq", 86, 61, 20, 12),
    key("BINVERT", 118, "1/x", 113, 61, 20, 12),
    key("BTIMES", 119, "x", 86, 80, 20, 18),
    key("BDIVIDE", 120, "/", 86, 104, 20, 19),
    key("BMINUS", 121, "-", 86, 129, 20, 18),
    key("BPLUS", 122, "+", 86, 153, 20, 19),
    key("BMEMRECALL", 123, "MR", 6, 43, 20, 12),
    key("BMEMPLUS", 124, "M+", 33, 43, 20, 12),
    key("BMEMMINUS", 125, "M-", 60, 43, 20, 12),
    key("BMEMTIMES", 126, "Mx", 86, 43, 20, 12),
    key("BMEMCLEAR", 127, "MC", 113, 43, 20, 12),
    key("BCLEARENTRY", 128, "CE", 113, 80, 20, 18),
    key("BCLEAR", 129, "C", 113, 104, 20, 19),
    key("BEQUALS", 130, "=", 113, 129, 20, 43),
    rows::fixedText("MEMTEXT", 131, {40, 28, 94, 11}, 0, "Memory Contents",
                    {.style = gui::SS_RIGHT}),
};
constexpr gui::LayoutSpec kLayout{.name = "_PopUpCalc",
                                  .dlu = {138, 197},
                                  .caption = "Calculator",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedPopupcalcVo{&kLayout};

}  // namespace

POPUPCALC_VO::POPUPCALC_VO(gui::Window* owner)
    : gui::DialogWindow(owner, true), layout_(*this, kLayout) {
  setCaption("Calculator");
  const gui::Size size = layout_.designSize();
  setRect({gui::dluToPixelsX(60), gui::dluToPixelsY(43), size.width, size.height});
  setBackground(gui::Brush(gui::RGB(181, 181, 106)));
}

xbase::Symbol POPUPCALC_VO::className() const {
  static const xbase::Symbol name("_POPUPCALC");
  return name;
}

}  // namespace framework
