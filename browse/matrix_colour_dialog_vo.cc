#include "browse/matrix_colour_dialog_vo.h"

#include "framework/icons.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/messages.h"

namespace browse {

namespace {

constexpr gui::FontSpec kButtonFont{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kSampleFont{.face = "MS Sans Serif", .points = 12, .weight = gui::FW_BOLD};

constexpr gui::ControlSpec sample(const char* name, int id, gui::Rect dlu, const char* caption) {
  return {.className = "FIXEDTEXT",
          .name = name,
          .id = id,
          .dlu = dlu,
          .caption = caption,
          .font = kSampleFont};
}
constexpr gui::ControlSpec button(const char* name, int id, gui::Rect dlu, int text,
                                  const char* caption) {
  return {.className = "PUSHBUTTON",
          .name = name,
          .id = id,
          .dlu = dlu,
          .textId = text,
          .caption = caption,
          .style = gui::WS_TABSTOP,
          .font = kButtonFont};
}

constexpr gui::ControlSpec kControls[] = {
    button("KFCSAVEPB", 100, {146, 73, 54, 13}, 0, "&OK"),
    {.className = "GROUPBOX", .name = "GROUPBOX1", .id = 101, .dlu = {6, 0, 194, 67}},
    sample("KCONFIRMEDTXT", 102, {13, 12, 120, 12}, "Confirmed QSOs"),
    sample("KWORKEDTXT", 103, {13, 30, 120, 13}, "Worked QSOs"),
    sample("KNEWTXT", 104, {13, 49, 120, 12}, "New / Neue QSOs"),
    button("KCONFIRMEDPB", 105, {140, 12, 53, 12}, 1806, "&Farbe"),
    button("KWORKEDPB", 106, {140, 30, 53, 13}, 1807, "F&arbe"),
    button("KNEWPB", 107, {140, 49, 53, 12}, 1808, "Fa&rbe"),
};

constexpr gui::LayoutSpec kLayout{.name = "K_BRWMATRIXCOLOR_VO",
                                  .dlu = {205, 91},
                                  .textId = 2385,
                                  .caption = "Qsl Matrix Farben",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace

K_BRWMATRIXCOLOR_VO::K_BRWMATRIXCOLOR_VO(gui::Window* owner) : gui::DataDialog(owner, &kLayout) {
  setIcon(framework::VELAICON());
}

xbase::Symbol K_BRWMATRIXCOLOR_VO::className() const {
  static const xbase::Symbol name("K_BRWMATRIXCOLOR_VO");
  return name;
}

gui::Window* K_BRWMATRIXCOLOR_VO::control(const char* name) const {
  return layout().control(xbase::Symbol(name));
}

}  // namespace browse
