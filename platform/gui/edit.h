// Edits: EDIT, the text-entry control with selection, caret, insert and overwrite, pictures,
// text limit, read-only state, password character, clipboard keys and undo; SINGLELINEEDIT is
// the one-line field of the forms. Multi-line edits are in multiline_edit.h.
//
// Text is counted in characters. A selection runs from START to FINISH, zero-based, FINISH
// exclusive; the caret is at the end the user moved last. Keys reach the edit's DISPATCH first;
// the default procedure then edits:
//   WM_CHAR          a character replaces the selection or goes in at the caret (overwriting
//                    in overwrite mode); Backspace (8) deletes; Ctrl+A/C/V/X/Z
//                    (1/3/22/24/26) select all, copy, paste, cut, undo; other control
//                    characters (DEL among them) type nothing
//   WM_KEYDOWN       Left, Right, Home, End (with Shift: extend the selection), Delete
//                    (Shift: cut), Insert with Ctrl: copy, with Shift: paste
// With a picture template the text is always as long as the template: typed characters go to
// the next place that takes characters, literals stay, a refused character beeps and changes
// nothing (edit_picture.h). A read-only edit takes no change from the user but copies.
// Every change of the text notifies the owner (EN_CHANGE, so its EDITCHANGE runs); focus changes
// notify EN_SETFOCUS / EN_KILLFOCUS (EDITFOCUSCHANGE).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gui/control.h"
#include "platform/gui/edit_picture.h"
#include "platform/xbase/value.h"

namespace gui {

class Edit : public Control {
 public:
  // OVERWRITE: 1 never (insert), 2 always, 3 as the Insert key's toggle state says.
  enum class Overwrite { kNever = 1, kAlways = 2, kOnKey = 3 };
  // FOCUSSELECT on gaining the focus: 0 select all, 1 select the text without trailing
  // blanks, 2 caret at the start, 3 caret where the last edit left it.
  enum class FocusSelect { kAll = 0, kTrimmed = 1, kHome = 2, kLastPosition = 3 };
  struct Selection {
    int start = 0;
    int finish = 0;
    bool operator==(const Selection&) const = default;
  };

  Edit(Window* owner, int id, std::uint32_t style = ES_AUTOHSCROLL);
  xbase::Symbol className() const override;

  // --- Text ---
  // CURRENTTEXT: the text as it stands.
  std::string currentText() const;
  // Replaces the whole text (WM_SETTEXT): laid out on the picture, upper-cased by the style,
  // cut at the limit. Clears MODIFIED, puts the caret at the end.
  void setText(std::string_view text);
  int textLength() const { return static_cast<int>(text_.size()); }
  // What the screen shows: the password character in place of every character when one is set.
  std::string displayText() const;

  // TEXTVALUE: the text, blank-padded to the field width when a field spec is bound. Writing
  // shows the text at once and clears VALUECHANGED.
  std::string textValue() const;
  void setTextValue(std::string_view text);
  // VALUE: the text converted by the field spec's type ("N" number, "D" date, "L" logical,
  // otherwise TEXTVALUE). Writing formats the value by type and picture and clears VALUECHANGED.
  xbase::Value value() const;
  void setValue(const xbase::Value& v);
  // VALUECHANGED: the user changed the text since the value was last written.
  bool valueChanged() const { return valueChanged_; }
  void setValueChanged(bool on) { valueChanged_ = on; }
  // MODIFIED (EM_GETMODIFY): the user changed the text since it was last set.
  bool modified() const { return modified_; }
  void setModified(bool on) { modified_ = on; }

  // --- Field spec, picture and limit ---
  // Binds the field's type letter ("C", "N", "D", "L"), width and decimals; width 0 unbinds.
  // The edit's own text limit stays in force; without one the field width limits the text.
  void setFieldSpec(char type, int width, int decimals = 0);
  char fieldType() const { return fieldType_; }
  int fieldWidth() const { return fieldWidth_; }
  int fieldDecimals() const { return fieldDecimals_; }
  // A value as VALUE writes it: by the picture, else by the field's width and decimals.
  std::string formatValue(const xbase::Value& v) const;
  // PICTURE: takes effect at once; the text is laid out again.
  const std::string& picture() const { return pictureText_; }
  void setPicture(std::string_view picture);
  // LENGTH: the text limit in force: the own limit, else the field width, else the number of
  // character places of the picture's template; 0 for none.
  int textLimit() const;
  // The own limit (EM_LIMITTEXT); 0 removes it.
  void setTextLimit(int limit);

  // --- Selection and caret ---
  Selection selection() const;
  // Clamped to the text; a start after the finish selects backwards (the caret at the start).
  void setSelection(Selection s);
  // SELECTION written by name: raises a Data Type Error for a value that is no selection (an
  // array of two numbers or an object with START and FINISH).
  void setSelectionValue(const xbase::Value& v);
  int caret() const { return caret_; }

  Overwrite overwrite() const { return overwrite_; }
  void setOverwrite(Overwrite mode) { overwrite_ = mode; }
  // Whether typing overwrites now.
  bool overwriting() const;
  FocusSelect focusSelect() const { return focusSelect_; }
  void setFocusSelect(FocusSelect mode) { focusSelect_ = mode; }

  // --- States ---
  bool readOnly() const { return hasStyle(ES_READONLY); }
  void setReadOnly(bool on);
  // The password character; 0 for none.
  char32_t passwordChar() const { return passwordChar_; }
  void setPasswordChar(char32_t c);

  // --- Clipboard and undo (also as the user's keys); false when nothing happened ---
  bool cut();
  bool copy();
  bool paste();
  bool undo();
  bool canUndo() const { return undo_.has_value(); }
  // Deletes the selection (WM_CLEAR).
  bool clear();
  // Replaces the selection with `text` as if typed (EM_REPLACESEL).
  void replaceSelection(std::string_view text);

  std::int64_t dispatch(const Message& m) override;

 protected:
  // Enter breaks the line (multi-line edits).
  virtual bool wantsReturn() const { return false; }
  virtual std::int64_t dialogCode(int key) const;
  // Keys the edit moves the caret with; true when taken.
  virtual bool moveKey(int key, bool shift);
  void raiseCommandEvent(Window& receiver, int code) override;
  std::string windowText() const override { return currentText(); }
  void setCaret(int pos, bool extend);
  // Replaces the selection with `chars` from the user; false when nothing could go in.
  bool insertTyped(std::u32string_view chars, bool beepOnRefusal);
  const std::u32string& chars() const { return text_; }

 private:
  struct Snapshot {
    std::u32string text;
    int anchor = 0;
    int caret = 0;
  };
  void typeChar(char32_t c);
  void backspace();
  void deleteForward();
  // Removes [from, to) as the user deletes; false when nothing was there.
  bool removeRange(int from, int to);
  // Replaces the text from the program and tells the owner.
  void assignText(std::u32string text);
  void remember(bool typing);
  void userChanged();
  void gainFocus();
  char32_t convert(char32_t c) const;

  std::u32string text_;
  int anchor_ = 0;  // the fixed end of the selection
  int caret_ = 0;   // the moving end
  int lastCaret_ = 0;
  EditPicture picture_;
  std::string pictureText_;
  int ownLimit_ = 0;
  char fieldType_ = 'C';
  int fieldWidth_ = 0;
  int fieldDecimals_ = 0;
  Overwrite overwrite_ = Overwrite::kNever;
  FocusSelect focusSelect_ = FocusSelect::kAll;
  char32_t passwordChar_ = 0;
  bool modified_ = false;
  bool valueChanged_ = false;
  std::optional<Snapshot> undo_;
  bool typing_ = false;  // the last change was typed: further typing undoes together
};

class SingleLineEdit : public Edit {
 public:
  using Edit::Edit;
  xbase::Symbol className() const override;
};

// The picture a field of `type` shows with the `picture` its layout or field spec names: a date
// field's is the date format's in force (a template with separators of its own would lay an
// American 03/01/2024 out as 03.01.2024, read back as the 3rd of January).
std::string fieldPicture(char type, std::string_view picture);

}  // namespace gui
