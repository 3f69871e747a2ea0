// Buttons: PUSHBUTTON, CHECKBOX, RADIOBUTTON, GROUPBOX and RADIOBUTTONGROUP.
//
// A click (left button down and up over the button, Space down and up while it has the focus,
// BM_CLICK) first does the button's own part (an automatic check box toggles, an automatic
// radio button presses itself and releases the others of its group), then notifies the owner
// with BN_CLICKED, whose default procedure raises BUTTONCLICK: by default the owner's method
// named like the button runs when it has one. A disabled or hidden button takes no clicks.
//
// BM_SETSTATE pushes and releases the button's face without clicking it. An owner-drawn button
// (BS_OWNERDRAW) asks its owner to paint it with WM_DRAWITEM (ODT_BUTTON) whenever it is to be
// painted, pushed or released, or gains or loses the focus.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/gui/control.h"
#include "platform/xbase/value.h"

namespace gui {

class Button : public Control {
 public:
  Button(Window* owner, int id, std::string caption, std::uint32_t style);
  xbase::Symbol className() const override;

  // The style's kind: BS_PUSHBUTTON, BS_DEFPUSHBUTTON, BS_AUTOCHECKBOX, BS_OWNERDRAW, ...
  std::uint32_t kind() const { return style() & BS_TYPEMASK; }
  bool ownerDrawn() const { return kind() == BS_OWNERDRAW; }

  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE (BM_GETCHECK / BM_SETCHECK).
  std::uint32_t checkState() const { return check_; }
  void setCheckState(std::uint32_t state);
  bool checked() const { return check_ == BST_CHECKED; }
  // The pushed face (BM_SETSTATE / BST_PUSHED).
  bool pushed() const { return pushed_; }
  void setPushed(bool on);
  // Clicks the button as the user does (BM_CLICK).
  void click();

  std::int64_t dispatch(const Message& m) override;

 protected:
  // The button's own part of a click, before the owner is told.
  virtual void clicked() {}
  virtual std::int64_t dialogCode() const { return DLGC_BUTTON; }
  void raiseCommandEvent(Window& receiver, int code) override;
  // Asks the owner to paint an owner-drawn button (WM_DRAWITEM); `canvas` is the one being
  // painted on, null outside a paint.
  void drawItem(std::uint32_t action, Canvas* canvas = nullptr);

 private:
  std::uint32_t check_ = BST_UNCHECKED;
  bool pushed_ = false;
};

class PushButton : public Button {
 public:
  PushButton(Window* owner, int id, std::string caption = {}, std::uint32_t style = BS_PUSHBUTTON);
  xbase::Symbol className() const override;

  // The default push button of its dialog: Enter presses it (DM_GETDEFID of the window with
  // dialog keys it lies in). Making it the default takes the mark from no other button; the
  // caller resets the previous one.
  bool isDefault() const { return kind() == BS_DEFPUSHBUTTON; }
  void setDefault(bool on);

 protected:
  std::int64_t dialogCode() const override;
};

class CheckBox : public Button {
 public:
  CheckBox(Window* owner, int id, std::string caption = {}, std::uint32_t style = BS_AUTOCHECKBOX);
  xbase::Symbol className() const override;
  // VALUE: the checked state as a logical.
  xbase::Value value() const { return xbase::Value(checked()); }
  void setValue(const xbase::Value& v);

 protected:
  void clicked() override;
};

class RadioButtonGroup;

class RadioButton : public Button {
 public:
  RadioButton(Window* owner, int id, std::string caption = {},
              std::uint32_t style = BS_AUTORADIOBUTTON);
  xbase::Symbol className() const override;
  // Presses this button and releases the others of its group: the buttons of its radio-button
  // group, or else its sibling radio buttons between the group starts around it.
  void press();

 protected:
  void clicked() override;
  std::int64_t dialogCode() const override { return DLGC_BUTTON | DLGC_RADIOBUTTON; }

 private:
  friend class RadioButtonGroup;
  Handle group_ = kNoHandle;  // the radio-button group it was given to
};

class GroupBox : public Control {
 public:
  GroupBox(Window* owner, int id, std::string caption = {});
  xbase::Symbol className() const override;
  std::int64_t dispatch(const Message& m) override;

 protected:
  bool focusOnClick() const override { return false; }
};

// A group box holding (button, value) pairs; its value is the pressed button's value.
class RadioButtonGroup : public GroupBox {
 public:
  using GroupBox::GroupBox;
  xbase::Symbol className() const override;

  // Replaces the pairs; buttons that ended are skipped.
  void fillUsing(const std::vector<std::pair<RadioButton*, xbase::Value>>& pairs);
  // The pressed button's value; NIL when none is pressed.
  xbase::Value value() const;
  // Presses the button of value `v` (texts compare without trailing blanks); false, and no
  // change, when no button has it.
  bool setValue(const xbase::Value& v);
  // The live buttons in the order given.
  std::vector<RadioButton*> buttons() const;

 private:
  std::vector<std::pair<Handle, xbase::Value>> pairs_;
};

}  // namespace gui
