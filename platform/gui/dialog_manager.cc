/*
 * Steers the keyboard among a dialog's controls by walking the tree of owned child windows.
 * isDialogMessage finds the dialog root above the target; a mnemonic goes straight to the marked
 * control, while for other keys the target is first asked with WM_GETDLGCODE whether it keeps the
 * key, and then the focus moves or WM_COMMAND goes to the root. Nothing is stored between calls,
 * so the tab order is collected anew from the live tree. Sending a message or setting the focus
 * may run handlers that destroy windows, which is why pressDefault and moveFocus look windows up
 * again by handle.
 */
#include "platform/gui/dialog_manager.h"

#include <algorithm>

#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/keyboard.h"
#include "platform/gui/message_box.h"
#include "platform/gui/window.h"

namespace gui {
namespace {

// A hidden or disabled child drops out with everything inside it, while a visible child that is no
// tab stop itself is still searched. Owned top-level windows are passed over, as they have a tab
// order of their own.
void collectTabStops(Window& w, std::vector<Window*>& out) {
  for (Window* c : w.ownedWindows()) {
    if (!c->isChild() || !c->alive() || !c->isVisible() || !c->isEnabled()) continue;
    if (c->isTabStop()) out.push_back(c);
    collectTabStops(*c, out);
  }
}

// Depth first, a child before its own children, so the first match in tree order wins when ids
// repeat. Hidden and disabled controls are found too, and the caller has to check for them.
Window* findIn(Window& w, int id) {
  for (Window* c : w.ownedWindows()) {
    if (!c->isChild()) continue;
    if (c->controlId() == id) return c;
    if (Window* found = findIn(*c, id)) return found;
  }
  return nullptr;
}

// lParam carries the address of the caller's message, which is good just for the duration of the
// send.
std::int64_t dialogCode(Window& control, int key, const Message& m) {
  return sendMessage(control, WM_GETDLGCODE, std::uint64_t(key),
                     reinterpret_cast<std::int64_t>(&m));
}

// Whether the focus control keeps `key` for itself.
bool controlWants(Window& control, int key, const Message& m) {
  std::int64_t code = dialogCode(control, key, m);
  if (code & DLGC_WANTALLKEYS) return true;
  switch (key) {
    case VK_TAB:
      return code & DLGC_WANTTAB;
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
      return code & DLGC_WANTARROWS;
    default:
      return false;
  }
}

// The focus button answers first, then the dialog's default id, then IDOK. The command goes out by
// handle because the queries before it may have closed the dialog.
void pressDefault(Window& root, Window& focus, const Message& m) {
  Handle rootHandle = root.handle();
  int id = IDOK;
  Window* button = nullptr;
  if (&focus != &root &&
      (dialogCode(focus, VK_RETURN, m) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
    button = &focus;
    id = focus.controlId();
  } else if (Window* r = findWindow(rootHandle)) {
    std::int64_t def = sendMessage(*r, DM_GETDEFID);
    if (HIWORD(std::uint64_t(def)) == DC_HASDEFID) id = int(LOWORD(std::uint64_t(def)));
    // May find no control with this id; the command is then still sent, with kNoHandle in place of
    // the button.
    button = findControl(*r, id);
  }
  if (button && !button->acceptsInput()) {
    messageBeep(0);
    return;
  }
  sendMessage(rootHandle, WM_COMMAND, MAKEWPARAM(std::uint32_t(id), BN_CLICKED),
              std::int64_t(button ? button->handle() : kNoHandle));
}

// Visible, enabled controls within `w`, in tab order.
void collectControls(Window& w, std::vector<Window*>& out) {
  for (Window* c : w.ownedWindows()) {
    if (!c->isChild() || !c->alive() || !c->isVisible() || !c->isEnabled()) continue;
    out.push_back(c);
    collectControls(*c, out);
  }
}

// Letters of ASCII and Latin-1 compare without regard to case.
char32_t foldCase(char32_t c) {
  // The lower-case letters lie 0x20 above their capitals: 0xE4 becomes 0xC4. 0xF7 is the division
  // sign, and 0xFF has no capital within Latin-1, so both stay as they are.
  if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  return c;
}

// The character a button's or label's caption marks with "&"; 0 for other controls.
char32_t mnemonicOfControl(Window& c) {
  if (auto* label = dynamic_cast<FixedText*>(&c)) return label->mnemonic();
  if (dynamic_cast<Button*>(&c) || dynamic_cast<GroupBox*>(&c)) return mnemonicOf(c.caption());
  return 0;
}

// The first control within `root`, in tab order, whose caption marks `character`; the controls
// walked in `controls`.
Window* markedControl(Window& root, char32_t character, std::vector<Window*>& controls,
                      std::size_t* at) {
  collectControls(root, controls);
  const char32_t wanted = foldCase(character);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const char32_t mark = mnemonicOfControl(*controls[i]);
    // A mark of 0 means the control has none and must not match.
    if (mark && foldCase(mark) == wanted) {
      *at = i;
      return controls[i];
    }
  }
  return nullptr;
}

// Alt+character: the first control whose caption marks it. A button is clicked, a radio button
// or check box taking the focus first; a label or group box hands the focus to the next tab stop
// after it.
bool pressMnemonic(Window& root, char32_t character) {
  std::vector<Window*> controls;
  std::size_t i = 0;
  Window* c = markedControl(root, character, controls, &i);
  if (!c) return false;
  if (auto* button = dynamic_cast<Button*>(c)) {
    if (!dynamic_cast<PushButton*>(button)) button->setFocus();
    button->click();
    return true;
  }
  // Controls inside a marked group box count as stops, but those within the marked control itself
  // are skipped by isWithin, so the focus goes to a stop past it. The search does not wrap;
  // without a later stop the key is not taken.
  for (std::size_t j = i + 1; j < controls.size(); ++j)
    if (controls[j]->isTabStop() && !controls[j]->isWithin(*c)) {
      controls[j]->setFocus();
      return true;
    }
  return false;
}

}  // namespace

bool hasMnemonic(Window& target, char32_t character) {
  Window* root = dialogRoot(target);
  std::vector<Window*> controls;
  std::size_t at = 0;
  return root && markedControl(*root, character, controls, &at);
}

// The nearest window with dialog keys wins. The climb ends at the first window that is not a
// child, so a dialog does not fall back on the window that owns it.
Window* dialogRoot(Window& w) {
  for (Window* c = &w; c; c = c->isChild() ? c->owner() : nullptr)
    if (c->dialogKeys()) return c;
  return nullptr;
}

std::vector<Window*> tabStops(Window& root) {
  std::vector<Window*> out;
  collectTabStops(root, out);
  return out;
}

Window* findControl(Window& root, int id) {
  return findIn(root, id);
}

bool moveFocus(Window& root, Window* from, bool previous) {
  auto stops = tabStops(root);
  if (stops.empty()) return false;
  // The stop the focus lies in (a control may hold the focus in a window of its own).
  auto at = stops.end();
  if (from)
    at = std::find_if(stops.begin(), stops.end(), [&](Window* s) { return from->isWithin(*s); });
  std::size_t n = stops.size();
  std::size_t next;
  // Without a stop to start from, Tab enters at the first stop and Shift+Tab at the last.
  if (at == stops.end())
    next = previous ? n - 1 : 0;
  else {
    std::size_t i = std::size_t(at - stops.begin());
    // Adding n first keeps the unsigned index from dropping below zero: with 3 stops, going back
    // from 0 gives (0 + 3 - 1) % 3 = 2.
    next = previous ? (i + n - 1) % n : (i + 1) % n;
  }
  Window* target = stops[next];
  Handle h = target->handle();
  target->setFocus();
  // Focus handlers may have destroyed the target or passed the focus on, so the selection is set
  // just when it still holds the focus.
  if (Window* w = findWindow(h); w && w->hasFocus()) {
    Message m{WM_GETDLGCODE, 0, 0};
    if (dialogCode(*w, 0, m) & DLGC_HASSETSEL) sendMessage(*w, EM_SETSEL, 0, -1);
  }
  return true;
}

bool isDialogMessage(Window& target, const Message& m) {
  if (m.msg != WM_KEYDOWN && m.msg != WM_CHAR && m.msg != WM_SYSCHAR) return false;
  Window* root = dialogRoot(target);
  if (!root) return false;
  if (m.msg == WM_SYSCHAR) return pressMnemonic(*root, char32_t(m.wParam));
  int key = static_cast<int>(m.wParam);
  if (m.msg == WM_CHAR) {
    // The characters 9, 13 and 27 equal the key codes, so controlWants gives the same answer as
    // for the key press, and a control that kept the key gets its character too.
    if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE) return false;
    return !controlWants(target, key, m);
  }
  bool arrows = root->formKeys() == Window::FormKeys::kEnterAndArrows;
  switch (key) {
    case VK_TAB:
      if (isKeyDown(VK_CONTROL) || controlWants(target, key, m)) return false;
      moveFocus(*root, &target, isKeyDown(VK_SHIFT));
      return true;
    case VK_RETURN:
      if (controlWants(target, key, m)) return false;
      if (root->formKeys() != Window::FormKeys::kOff)
        moveFocus(*root, &target, false);
      else
        pressDefault(*root, target, m);
      return true;
    case VK_ESCAPE: {
      if (controlWants(target, key, m)) return false;
      Window* cancel = findControl(*root, IDCANCEL);
      // A high word of 0 makes wParam exactly IDCANCEL, the form DialogWindow::dispatch takes as
      // its cancel command.
      sendMessage(*root, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0),
                  std::int64_t(cancel ? cancel->handle() : kNoHandle));
      return true;
    }
    case VK_UP:
    case VK_DOWN:
      if (!arrows || controlWants(target, key, m)) return false;
      moveFocus(*root, &target, key == VK_UP);
      return true;
    default:
      return false;
  }
}

void nextDialogControl(Window& w, const Message& m) {
  if (LOWORD(std::uint64_t(m.lParam)) != 0) {
    if (Window* target = findWindow(Handle(m.wParam))) target->setFocus();
    return;
  }
  Window* root = dialogRoot(w);
  // A window outside any dialog still gets its focus moved, within its top-level window.
  if (!root) root = w.topLevel();
  Window* focus = focusWindow();
  // A focus in some other window counts as none, so the move starts at the first or last stop.
  if (focus && !focus->isWithin(*root)) focus = nullptr;
  moveFocus(*root, focus, m.wParam != 0);
}

}  // namespace gui
