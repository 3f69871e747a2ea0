// RIGHTSLE: the single-line edit the special entry fields build on. It may carry a picture
// button inside its right end (ASSIGNIMAGE), which it shows, hides, enables and disables with
// itself; the button, a double-click in a date field and Ctrl+Enter start the field's action,
// the method named SYMMETHOD (SHOWCALENDAR unless a subclass names another). Enter and, when
// asked for, Up and Down move the focus; in a date field the number-pad plus and minus step the
// date by a day and the context menu's Today and Calendar commands act. A popup opened beside
// the field is placed inside the screen (SETORIGIN). GUI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gui/edit.h"
#include "platform/xbase/symbol.h"

namespace framework {

// The commands of the date field's context menu.
inline constexpr int kCmdDateToday = 22580;
inline constexpr int kCmdDateCalendar = 22581;

class RIGHTSLE : public gui::SingleLineEdit {
 public:
  RIGHTSLE(gui::Window* owner, int id, std::uint32_t style = gui::ES_AUTOHSCROLL);
  xbase::Symbol className() const override;

  // Creates the field button showing picture `name` and narrows the field to make room for it.
  void ASSIGNIMAGE(std::string_view name);
  // PB: the field button; null when the field has none.
  gui::Window* PB() const;
  // Shows the button with a visible field; disables it unless the field is writable and enabled.
  void SHOWPB();

  void PROCESSENTERKEY(bool on) { noEnter_ = !on; }
  void PROCESSARROWKEYS(bool on) { noArrows_ = !on; }
  void OBEYFOCUS(bool on) { obeyFocus_ = on; }
  void DOUBLEASTODAY(bool on) { doubleAsToday_ = on; }
  bool doubleAsToday() const { return doubleAsToday_; }
  // Button look and image source, read by ASSIGNIMAGE.
  void setOldStyleButton(bool on) { oldStyleButton_ = on; }
  void setUseResource(bool on) { useResource_ = on; }
  void setImageKind(xbase::Symbol kind) { imageKind_ = kind; }

  // TRIMVALUE: the value as text without surrounding blanks; "" for an empty value.
  std::string TRIMVALUE() const;
  // ZEROPAD: the value as a number, padded with leading zeros to the field's length.
  std::string ZEROPAD() const;
  // READONLY, ENABLE, DISABLE with the button kept in step.
  void READONLY(bool on);
  void ENABLE();
  void DISABLE();

  // Focus moves; true when the field moved the focus.
  virtual bool PROCESSENTER();
  virtual bool PROCESSARROW(int key);
  // Number-pad plus / minus in a date field: the date a day on or back.
  virtual void CALKEYDOWN(int key);
  void INVALIDACTION();
  // Places a popup beside the field, inside the screen.
  void SETORIGIN(gui::Window& popup);
  // The calendar action: today for a double-click in the text with DOUBLEASTODAY, else the
  // calendar dialog, whose chosen date becomes the value.
  virtual void SHOWCALENDAR();

  // Whether the field has its action method, and running it.
  bool hasAction() const;
  void runAction();

  std::int64_t dispatch(const gui::Message& m) override;
  void setStyle(std::uint32_t style) override;
  void destroy() override;

  // Exported settings, read and written by name.
  bool LALIGNCALENDARLEFT = true;        // the calendar starts at the field's left edge
  std::uint32_t FIRSTDAYOFTHEWEEK = 99;  // 1 Sunday, 2 Monday; 99: ask the locale
  int NDIRECTION = 1;                    // Enter: 1 next tab stop, 2 previous, else not handled
  xbase::Symbol SYMMETHOD;
  bool LSENDFROMBUTTON = false;  // the button asked for the action
  bool LREMEMBERPOSITION = false;

 private:
  std::int64_t dispatchDateField(const gui::Message& m);
  std::int64_t enterCode(const gui::Message& m, bool control);
  void focusMoved(bool gained);
  void placeButton(gui::Rect outer);
  void syncButton();

  gui::Handle button_ = gui::kNoHandle;
  int buttonWidth_ = 0;
  int narrowWidth_ = -1;  // the field's width once narrowed for its button
  bool placing_ = false;  // the field is being narrowed for its button
  bool allSelected_ = false;
  bool obeyFocus_ = false;
  bool noEnter_ = false;
  bool noArrows_ = true;
  bool doubleAsToday_ = false;
  int lastCaret_ = -1;
  bool useResource_ = true;
  xbase::Symbol imageKind_;
  bool oldStyleButton_ = false;
  std::string pasteSkip_;  // dropped from pasted numbers by numeric entry
};

}  // namespace framework
