#include "beaconclock/mainwindow.h"

#include "platform/gui/buttons.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/os/time_zone.h"

namespace beaconclock {
namespace {

constexpr std::array<const char*, 5> kButtons = {"RB14", "RB18", "RB21", "RB24", "RB28"};
constexpr std::uint32_t kTickMs = 500;

}  // namespace

MAINWINDOW::MAINWINDOW(gui::Window* owner, const std::string& programFolder)
    : MAINWINDOW_VO(owner), setup_(readStationSetup(programFolder)) {
  // The focus in the buttons' group, so that their access keys and the arrow keys reach them.
  if (auto* rb14 = dynamic_cast<gui::RadioButton*>(control("RB14"))) {
    rb14->press();
    rb14->setFocus();
  }
  highlight_ = gui::RGB(setup_.highlight.red, setup_.highlight.green, setup_.highlight.blue).value;
  if (gui::FixedText* first = cell(1, 0)) normal_ = first->background();
  std::string told = setup_.missing;
  if (!setup_.unreadable.empty()) told += (told.empty() ? "" : "\n\n") + setup_.unreadable;
  if (!told.empty()) gui::messageBox(this, told, kCaption, gui::MB_OK | gui::MB_ICONINFORMATION);
  for (int row = 1; row <= kBeaconCount; ++row) {
    const Beacon& b = kBeacons[std::size_t(row - 1)];
    const Shown shown = shownNumbers(calcQth(setup_.own, {b.latitude, b.longitude}));
    const std::string texts[5] = {std::string(b.call), std::string(b.location),
                                  rightAligned(shown.shortPath, 3), rightAligned(shown.distance, 5),
                                  rightAligned(shown.longPath, 3)};
    for (int column = 0; column < 5; ++column)
      if (gui::FixedText* c = cell(row, column)) c->setCaption(texts[column]);
  }
  setFrameStyle(false, false);
  timer_ = std::make_unique<framework::VELTIMER>(this, kTickMs);
  timer_->start();
}

xbase::Symbol MAINWINDOW::className() const {
  static const xbase::Symbol name("MAINWINDOW");
  return name;
}

std::int64_t MAINWINDOW::dispatch(const gui::Message& m) {
  const std::int64_t result = MAINWINDOW_VO::dispatch(m);
  // The window's only timer is the beat.
  if (m.msg == gui::WM_TIMER && alive()) SETUTC();
  return result;
}

void MAINWINDOW::buttonClick(gui::Window& /*button*/) {
  // The radio button is already pressed; the beat reads which one is.
  forceRedraw_ = true;
  SETUTC();
}

int MAINWINDOW::chosenFrequency() const {
  for (int f = 1; f < int(kButtons.size()); ++f)
    if (auto* b = dynamic_cast<gui::RadioButton*>(control(kButtons[std::size_t(f)]));
        b && b->checked())
      return f;
  return 0;
}

void MAINWINDOW::SETUTC() {
  // The network keeps UTC; the system clock gives it whatever the time zone.
  const xbase::LocalDateTime now = os::utcNow();
  const int seconds = now.hour * 3600 + now.minute * 60 + now.second;
  if (gui::Window* clock = control("TIMEFT")) clock->setCaption(clockText(seconds));
  // The slot decides, not its first second: a tick held up past that second, or a system clock
  // set anew, must not leave a beacon lit that is off the air until the next slot.
  const int slot = slotAt(seconds);
  if (slot == shownSlot_ && !forceRedraw_) return;
  forceRedraw_ = false;
  shownSlot_ = slot;
  activeRow_ = beaconOnAir(slot, chosenFrequency());
  gui::FixedText* first = cell(activeRow_, 0);
  gui::Window* frame = control("GROUPBOX2");
  if (!first || !frame) return;
  const gui::Rect at = first->rect();
  invalidate({at.left, at.top, frame->rect().width, at.height}, false);
  // The model's cells take their colours at once; the screen repaints the row.
  paintRows();
}

void MAINWINDOW::expose(gui::Canvas& canvas, gui::Rect area) {
  MAINWINDOW_VO::expose(canvas, area);
  paintRows();
}

void MAINWINDOW::paintRows() {
  for (int column = 0; column < 5; ++column)
    for (int row = 1; row <= kBeaconCount; ++row)
      if (gui::FixedText* c = cell(row, column)) {
        const std::optional<std::uint32_t> wanted =
            row == activeRow_ ? std::optional<std::uint32_t>(highlight_) : normal_;
        if (c->background() != wanted) c->setBackground(wanted);
      }
}

void MAINWINDOW::close() {
  if (timer_) timer_->stop();
  MAINWINDOW_VO::close();
}

}  // namespace beaconclock
