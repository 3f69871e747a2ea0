/*
 * Keeps the buttons and separators of a bar in one vector, whose order gives both index and screen
 * place. Calls and TB_ messages change a button's flags by command id; a mouse release goes
 * through buttonAt and click, which turns a hit into WM_COMMAND for the owner. Positions are
 * computed afresh from the vector, so hiding a button moves those after it.
 */
#include "platform/gui/toolbar.h"

#include "platform/gui/event_loop.h"
#include "platform/gui/menus.h"

namespace gui {

ToolBar::ToolBar(Window* owner, int id) : Window(owner), strip_(standardStrip()) {
  setControlId(id);
}

std::shared_ptr<ImageList> ToolBar::standardStrip() {
  return ImageList::strip("VELMARRIBBON", 132, {16, 16});
}

xbase::Symbol ToolBar::className() const {
  static const xbase::Symbol name("TOOLBAR");
  return name;
}

int ToolBar::appendButton(int image, int commandId, std::string tooltip, ImageSource source,
                          int style) {
  Button b;
  b.image = image;
  b.commandId = commandId;
  b.tooltip = std::move(tooltip);
  b.source = source;
  b.style = style;
  buttons_.push_back(std::move(b));
  return buttonCount() - 1;
}

int ToolBar::appendSeparator() {
  Button b;
  b.separator = true;
  b.style = 0;
  buttons_.push_back(b);
  return buttonCount() - 1;
}

// Separators are passed over because they keep the default command id 0, which a lookup of 0 would
// otherwise hit. Of several buttons with one id only the first is found, so enabling, checking and
// hiding reach that one alone.
int ToolBar::commandToIndex(int commandId) const {
  for (int i = 0; i < buttonCount(); ++i)
    if (!buttons_[i].separator && buttons_[i].commandId == commandId) return i;
  return -1;
}

// The pointer leads into the vector, so it must not be held across an append, which may move the
// buttons.
ToolBar::Button* ToolBar::byCommand(int commandId) {
  int i = commandToIndex(commandId);
  return i < 0 ? nullptr : &buttons_[i];
}

bool ToolBar::enableButton(int commandId, bool on) {
  Button* b = byCommand(commandId);
  if (!b) return false;
  b->enabled = on;
  return true;
}

bool ToolBar::buttonEnabled(int index) const {
  if (index < 0 || index >= buttonCount()) return false;
  const Button& b = buttons_[index];
  if (!b.enabled) return false;
  if (!followsOwnerMenu || !owner() || !owner()->menu()) return true;
  const MenuItem* item = owner()->menu()->findId(b.commandId);
  return !item || item->available();
}

bool ToolBar::checkButton(int commandId, bool on) {
  Button* b = byCommand(commandId);
  if (!b) return false;
  b->checked = on;
  return true;
}

bool ToolBar::hideButton(int commandId, bool hide) {
  Button* b = byCommand(commandId);
  if (!b) return false;
  b->hidden = hide;
  return true;
}

std::string ToolBar::tipText(int commandId) const {
  int i = commandToIndex(commandId);
  return i < 0 ? std::string() : buttons_[i].tooltip;
}

Rect ToolBar::buttonRect(int index) const {
  if (index < 0 || index >= buttonCount() || buttons_[index].hidden) return {};
  // Hidden buttons take no room. With a button, a separator and a button all shown, the third
  // starts at 23 + 8 = 31; with the first hidden, at 8. The top of 2 centres 22 pixels in the
  // bar's 26.
  int left = 0;
  for (int i = 0; i < index; ++i)
    if (!buttons_[i].hidden) left += buttons_[i].separator ? kSeparatorWidth : kButtonWidth;
  return {left, 2, buttons_[index].separator ? kSeparatorWidth : kButtonWidth, kButtonHeight};
}

int ToolBar::buttonAt(Point p) const {
  for (int i = 0; i < buttonCount(); ++i)
    if (buttonRect(i).contains(p)) return i;
  return -1;
}

bool ToolBar::click(int index) {
  if (index < 0 || index >= buttonCount()) return false;
  const Button& b = buttons_[index];
  if (b.separator || b.hidden || !buttonEnabled(index) || !acceptsInput()) return false;
  Window* o = owner();
  if (!o || !o->alive()) return false;
  sendMessage(*o, WM_COMMAND, MAKEWPARAM(std::uint32_t(b.commandId), 0), 0);
  return true;
}

std::int64_t ToolBar::dispatch(const Message& m) {
  auto byId = [&] { return static_cast<int>(LOWORD(m.wParam)); };
  switch (m.msg) {
    case WM_LBUTTONUP: {
      // The base runs the window's own mouse handlers first, and these may end the bar, hence the
      // test before the click. The point is used as it comes, from the top left, as buttonRect
      // measures.
      Window::dispatch(m);
      if (alive()) click(buttonAt({GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)}));
      return 0;
    }
    case TB_ENABLEBUTTON:
      return enableButton(byId(), LOWORD(std::uint64_t(m.lParam)) != 0) ? 1 : 0;
    case TB_CHECKBUTTON:
      return checkButton(byId(), LOWORD(std::uint64_t(m.lParam)) != 0) ? 1 : 0;
    case TB_HIDEBUTTON:
      return hideButton(byId(), LOWORD(std::uint64_t(m.lParam)) != 0) ? 1 : 0;
    case TB_ISBUTTONENABLED: {
      int i = commandToIndex(byId());
      // An unknown id gives index -1, which buttonEnabled answers with false.
      return buttonEnabled(i) ? 1 : 0;
    }
    case TB_ISBUTTONCHECKED: {
      int i = commandToIndex(byId());
      return i >= 0 && buttons_[i].checked ? 1 : 0;
    }
    case TB_BUTTONCOUNT:
      return buttonCount();
    case TB_COMMANDTOINDEX:
      return commandToIndex(byId());
    default:
      return Window::dispatch(m);
  }
}

}  // namespace gui
