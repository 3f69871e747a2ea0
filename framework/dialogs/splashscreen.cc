/*
 * Builds the start-up window from a constant table of four text rows and gives it a limited life.
 * The constructor applies the layout, takes the frame away, fills the one empty row and centres
 * the window. Show raises it above the others and starts the timer, and timer destroys the window
 * when that timer fires. A window that was created but never shown through Show has no timer and
 * does not end itself.
 */
#include "framework/dialogs/splashscreen.h"

#include "framework/window_helpers.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout_registry.h"

namespace framework {

namespace {
namespace splashscreen {

namespace rows = gui::control_rows;

constexpr gui::FontSpec kNotice{.face = "MS Sans Serif", .points = 10, .weight = gui::FW_BOLD};
constexpr gui::FontSpec kName{.face = "Times New Roman", .points = 72};
constexpr std::uint32_t kYellow = gui::RGB(255, 255, 0).value;
constexpr std::uint32_t kWhite = gui::RGB(255, 255, 255).value;
constexpr std::uint32_t kBlue = gui::RGB(0, 0, 255).value;
constexpr std::uint32_t kLightBlue = gui::RGB(0, 128, 255).value;

// The rows touch each other: 6 + 67 = 73, 73 + 68 = 141, 141 + 12 = 153. A change of one height
// means moving the rows below it.
constexpr gui::ControlSpec kControls[] = {
    rows::control(
        "VXFIXEDTEXT", "FIXEDTEXT1", 101, {6, 6, 184, 67}, 0, "Vel",
        {.style = gui::SS_CENTER, .font = kName, .textColor = kYellow, .background = kLightBlue}),
    rows::control(
        "VXFIXEDTEXT", "FIXEDTEXT2", 102, {6, 73, 184, 68}, 0, "mar",
        {.style = gui::SS_CENTER, .font = kName, .textColor = kYellow, .background = kLightBlue}),
    rows::control("VXFIXEDTEXT", "COPYRIGHTTEXT", 103, {6, 141, 184, 12}, 0, {},
                  {.style = gui::SS_CENTER, .textColor = kWhite, .background = kLightBlue}),
    rows::control(
        "VXFIXEDTEXT", "SPLASHTEXT", 100, {6, 153, 184, 12}, 0, "loading...",
        {.style = gui::SS_CENTER, .font = kNotice, .textColor = kWhite, .background = kBlue}),
};
constexpr gui::LayoutSpec kLayout{.name = "SplashScreen",
                                  .dlu = {196, 168},
                                  .caption = "Loading Velmar",
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

const gui::ListedLayouts kListedSplashscreen{&kLayout};

}  // namespace splashscreen
}  // namespace

SPLASHSCREEN::SPLASHSCREEN(gui::Window* owner)
    : gui::DialogWindow(owner, false), layout_(*this, splashscreen::kLayout) {
  setCaption(layout_.caption());
  setSize(layout_.designSize());
  setBackground(gui::Brush(gui::RGB(0, 0, 255)));
  setPopup(true);
  setFrameStyle(false, false);
  // Row 103 has no text in the table and gets it here.
  if (gui::Window* notice = layout_.control(103)) notice->setCaption("(c) The Velmar developers");
  // Comes after setSize and setFrameStyle, so the window is centred at its final size.
  CENTERWINDOW(this);
}

xbase::Symbol SPLASHSCREEN::className() const {
  static const xbase::Symbol name("SPLASHSCREEN");
  return name;
}

void SPLASHSCREEN::Show(int command) {
  show(command);
  setTopmost(true);
  toTop();
  setTimer(kTimerId, kLifeMs);
  gui::processPending();
}

void SPLASHSCREEN::timer(std::uint32_t id) {
  if (id != kTimerId) return;
  // A window timer repeats until it is killed, so it is stopped before the window goes.
  killTimer(kTimerId);
  destroy();
}

}  // namespace framework
