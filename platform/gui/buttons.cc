/*
 * Carries out the behaviour of push buttons, check boxes, radio buttons and their groups. Mouse,
 * keyboard and program calls all come down to messages handled in Button::dispatch(), where
 * BM_CLICK runs the virtual clicked() and then notifies the owner. Check and pushed states change
 * through BM_SETCHECK and BM_SETSTATE, which repaint and report to the owner of an owner-drawn
 * button. Radio groups refer to their buttons by handle, and look them up again at each use
 * because a button may have ended.
 */
#include "platform/gui/buttons.h"

#include "platform/gui/desktop.h"
#include "platform/gui/dialog_manager.h"
#include "platform/gui/event_loop.h"
#include "platform/xbase/strings.h"

namespace gui {
// --- Button ---

Button::Button(Window* owner, int id, std::string caption, std::uint32_t style)
    : Control(owner, id, style) {
  if (!caption.empty()) setCaption(caption);
}

xbase::Symbol Button::className() const {
  static const xbase::Symbol name("BUTTON");
  return name;
}

void Button::setCheckState(std::uint32_t state) {
  // Going through the message rather than setting check_ lets an override of dispatch() see the
  // change.
  sendMessage(*this, BM_SETCHECK, state);
}

void Button::setPushed(bool on) {
  sendMessage(*this, BM_SETSTATE, on ? 1 : 0);
}

void Button::click() {
  sendMessage(*this, BM_CLICK);
}

void Button::drawItem(std::uint32_t action, Canvas* canvas) {
  Window* o = owner();
  if (!ownerDrawn() || !o || !alive()) return;
  // The canvas comes with a paint through paintTo; a plain state change reports without one.
  DrawItem r;
  // The record lives on this stack frame and its address travels in lParam, so the owner may use
  // it only until sendMessage() returns.
  r.canvas = canvas;
  r.ctlType = ODT_BUTTON;
  r.ctlId = controlId();
  r.itemAction = action;
  r.itemState = (pushed_ ? ODS_SELECTED : 0) | (isEnabled() ? 0 : ODS_DISABLED) |
                (hasFocus() ? ODS_FOCUS : 0) | (checked() ? ODS_CHECKED : 0);
  r.item = handle();
  r.rect = canvasArea();
  sendMessage(*o, WM_DRAWITEM, std::uint64_t(controlId()), reinterpret_cast<std::int64_t>(&r));
}

void Button::raiseCommandEvent(Window& receiver, int code) {
  // Other notification codes raise no event here.
  if (code == int(BN_CLICKED)) receiver.buttonClick(*this);
}

std::int64_t Button::dispatch(const Message& m) {
  switch (m.msg) {
    case WM_GETDLGCODE:
      return dialogCode();
    case BM_GETCHECK:
      return check_;
    case BM_SETCHECK:
      // Only a real change repaints and reports. No BN_CLICKED is sent, so setting the state from
      // code does not count as a click.
      if (check_ != std::uint32_t(m.wParam)) {
        check_ = std::uint32_t(m.wParam);
        invalidate();
        drawItem(ODA_SELECT);
      }
      return 0;
    case BM_GETSTATE:
      return check_ | (pushed_ ? BST_PUSHED : 0) | (hasFocus() ? BST_FOCUS : 0);
    case BM_SETSTATE:
      if (pushed_ != (m.wParam != 0)) {
        pushed_ = m.wParam != 0;
        invalidate();
        drawItem(ODA_SELECT);
      }
      return 0;
    case BM_SETSTYLE:
      // An owner-drawn button keeps its kind, otherwise marking it as default would end its
      // owner's drawing. For the others only the type bits are replaced.
      if (!ownerDrawn())
        setStyle((style() & ~BS_TYPEMASK) | (std::uint32_t(m.wParam) & BS_TYPEMASK));
      if (m.lParam) invalidate();
      return 0;
    case BM_CLICK:
      if (acceptsInput()) {
        // The button's own part comes first, so the owner already finds the new check state when
        // it is notified.
        clicked();
        notifyOwner(BN_CLICKED);
      }
      return 0;
    case WM_PAINT:
      // The owner gets the paint canvas here, while state changes pass none.
      drawItem(ODA_DRAWENTIRE, paintCanvas());
      return Control::dispatch(m);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Control::dispatch(m);
      drawItem(ODA_FOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      Control::dispatch(m);
      // The base handling can run code that ends the button, hence the test.
      if (alive()) setPushed(true);
      return 0;
    case WM_LBUTTONUP: {
      Control::dispatch(m);
      // Taken before the release below clears it. A button that was not pushed gives no click on
      // release.
      bool wasPushed = pushed_;
      if (alive()) setPushed(false);
      Point p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
      // Letting go outside the button cancels the click.
      if (wasPushed && canvasArea().contains(p)) click();
      return 0;
    }
    case WM_KEYDOWN:
      Control::dispatch(m);
      if (m.wParam == VK_SPACE && alive()) setPushed(true);
      return 0;
    case WM_KEYUP:
      Control::dispatch(m);
      // Requiring pushed_ ignores a Space released here but pressed while another window had the
      // focus.
      if (m.wParam == VK_SPACE && pushed_ && alive()) {
        setPushed(false);
        click();
      }
      return 0;
    default:
      return Control::dispatch(m);
  }
}

// --- Push button ---

PushButton::PushButton(Window* owner, int id, std::string caption, std::uint32_t style)
    : Button(owner, id, std::move(caption), style) {
  setTabStop(true);
}

xbase::Symbol PushButton::className() const {
  static const xbase::Symbol name("PUSHBUTTON");
  return name;
}

void PushButton::setDefault(bool on) {
  // The 1 in lParam asks BM_SETSTYLE to repaint.
  sendMessage(*this, BM_SETSTYLE, on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 1);
  // The dialog's root window holds the default id as well. Switching off clears it only if it
  // still names this button, so a newer default is left alone.
  if (Window* root = dialogRoot(*this)) {
    if (on)
      root->setDefaultButton(controlId());
    else if (root->defaultButton() == controlId())
      root->setDefaultButton(0);
  }
}

std::int64_t PushButton::dialogCode() const {
  return DLGC_BUTTON | (isDefault() ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

// --- Check box ---

CheckBox::CheckBox(Window* owner, int id, std::string caption, std::uint32_t style)
    : Button(owner, id, std::move(caption), style) {
  setTabStop(true);
}

xbase::Symbol CheckBox::className() const {
  static const xbase::Symbol name("CHECKBOX");
  return name;
}

void CheckBox::setValue(const xbase::Value& v) {
  // A number counts as checked unless it is 0; a value that is neither logical nor number
  // unchecks.
  bool on = v.isLogic() ? v.asLogic() : v.isNumber() ? v.asNumber() != 0 : false;
  setCheckState(on ? BST_CHECKED : BST_UNCHECKED);
}

void CheckBox::clicked() {
  // Only the automatic kind toggles by itself; an indeterminate box becomes checked.
  if (kind() == BS_AUTOCHECKBOX) setCheckState(checked() ? BST_UNCHECKED : BST_CHECKED);
}

// --- Radio button ---

RadioButton::RadioButton(Window* owner, int id, std::string caption, std::uint32_t style)
    : Button(owner, id, std::move(caption), style) {}

xbase::Symbol RadioButton::className() const {
  static const xbase::Symbol name("RADIOBUTTON");
  return name;
}

void RadioButton::press() {
  std::vector<RadioButton*> others;
  // An explicit group takes precedence. If its handle finds no group, the siblings decide.
  if (auto* g = dynamic_cast<RadioButtonGroup*>(findWindow(group_))) {
    others = g->buttons();
  } else if (Window* o = owner()) {
    // The run of siblings from the last group start at or before this button to the next.
    const auto& siblings = o->ownedWindows();
    std::vector<RadioButton*> run;
    bool mine = false;
    for (Window* w : siblings) {
      auto* c = dynamic_cast<Control*>(w);
      // The start test comes before the test for this button, so a button that starts a group
      // clears the run and then joins it. With starts at A and C in A, B, C, D, pressing B
      // collects A and B, and pressing D collects C and D.
      if (c && c->groupStart()) {
        if (mine) break;
        run.clear();
      }
      if (w == this) mine = true;
      if (auto* r = dynamic_cast<RadioButton*>(w)) run.push_back(r);
    }
    others = run;
  }
  // This button is checked before the others are released, so for a moment two of them can be
  // checked.
  setCheckState(BST_CHECKED);
  for (RadioButton* r : others)
    if (r != this) r->setCheckState(BST_UNCHECKED);
}

void RadioButton::clicked() {
  if (kind() == BS_AUTORADIOBUTTON) press();
}

// --- Group box and radio-button group ---

GroupBox::GroupBox(Window* owner, int id, std::string caption) : Control(owner, id, BS_GROUPBOX) {
  // The box starts a group, which ends the run of radio buttons before it.
  setGroupStart(true);
  if (!caption.empty()) setCaption(caption);
}

xbase::Symbol GroupBox::className() const {
  static const xbase::Symbol name("GROUPBOX");
  return name;
}

std::int64_t GroupBox::dispatch(const Message& m) {
  if (m.msg == WM_GETDLGCODE) return DLGC_STATIC;
  return Control::dispatch(m);
}

xbase::Symbol RadioButtonGroup::className() const {
  static const xbase::Symbol name("RADIOBUTTONGROUP");
  return name;
}

void RadioButtonGroup::fillUsing(const std::vector<std::pair<RadioButton*, xbase::Value>>& pairs) {
  // Buttons of the old pairs are detached first, so one missing from the new list goes back to
  // grouping by siblings.
  for (RadioButton* b : buttons()) b->group_ = kNoHandle;
  pairs_.clear();
  for (const auto& [button, value] : pairs) {
    if (!button || !button->alive()) continue;
    button->group_ = handle();
    pairs_.emplace_back(button->handle(), value);
  }
}

std::vector<RadioButton*> RadioButtonGroup::buttons() const {
  std::vector<RadioButton*> out;
  for (const auto& p : pairs_)
    if (auto* b = dynamic_cast<RadioButton*>(findWindow(p.first))) out.push_back(b);
  return out;
}

xbase::Value RadioButtonGroup::value() const {
  // Pairs are tried in their given order; a button that has ended is passed over, and its value
  // with it.
  for (const auto& [h, v] : pairs_)
    if (auto* b = dynamic_cast<RadioButton*>(findWindow(h)); b && b->checked()) return v;
  return {};
}

bool RadioButtonGroup::setValue(const xbase::Value& v) {
  for (const auto& [h, value] : pairs_) {
    // If the button of a matching pair has ended, the search goes on, so a later pair with the
    // same value can still be pressed.
    if (!sameItemValue(value, v)) continue;
    if (auto* b = dynamic_cast<RadioButton*>(findWindow(h))) {
      b->press();
      return true;
    }
  }
  return false;
}

}  // namespace gui
