// The in-place editor of a grid cell and the event object of the grid's owner calls.
//
// The editor is part of the grid's model, not a window of its own: the grid keeps the focus and
// feeds it the keys, so the headless model and a back end see one editor. An edit-control
// factory may give a subclass (a combo edit with a choice button) for chosen columns.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/gui/gdi_objects.h"
#include "platform/xbase/value.h"

namespace grid {

class Column;
class Grid;

class EditControl : public xbase::Object {
 public:
  EditControl() = default;
  xbase::Symbol className() const override;

  // TEXTVALUE: the text being edited (UTF-8); setting it selects nothing and puts the caret at
  // its end.
  const std::string& text() const { return text_; }
  void setText(std::string text);
  gui::Brush background = gui::Brush(gui::RGB(255, 255, 255));
  // A picture for the typed text; "" for none (see insert).
  std::string picture;
  // A read-only editor moves its caret but changes nothing.
  bool readOnly = false;
  // Selection and caret in characters; start == end is a caret without selection.
  std::size_t selectionStart() const { return selStart_; }
  std::size_t selectionEnd() const { return selEnd_; }
  void setSelection(std::size_t start, std::size_t end);
  std::size_t length() const;

  // Editing as the keys do it: a character replaces the selection; backspace and delete remove
  // it or one character; left/right/home/end move the caret.
  virtual void insert(char32_t c);
  void backspace();
  void deleteForward();
  void moveCaret(std::ptrdiff_t by);
  void caretTo(std::size_t pos) { setSelection(pos, pos); }
  // A combo edit opens its choice here (F4); the default edit has none.
  virtual void openChoice() {}

 private:
  std::string text_;
  std::size_t selStart_ = 0;
  std::size_t selEnd_ = 0;
};

// The combo edit: a single-line edit with a choice button. Opening the choice first does the
// pack's own step (the choice is open) and then calls `onChoiceOpen`, where a subclass or the
// owner offers its choices and sets the text.
class ComboEdit : public EditControl {
 public:
  xbase::Symbol className() const override;
  void openChoice() override;
  bool choiceOpen() const { return choiceOpen_; }
  void closeChoice() { choiceOpen_ = false; }
  std::function<void(ComboEdit&)> onChoiceOpen;

 private:
  bool choiceOpen_ = false;
};

// What the owner's CELLEDIT, CELLDOUBLECLICK and caption calls receive: CONTROL (the grid),
// EDITMODE (the phase), EDITCELL (this object, with COLUMN, ROW and RECORD), EDITCONTROL (the
// editor, NIL outside an edit), and for captions the column's CAPTION, NAMESYM and FIELDSYM
// through COLUMN.
class GridEvent final : public xbase::Object {
 public:
  xbase::Symbol className() const override;
  xbase::Value control;
  int mode = 0;
  xbase::Value column;
  int row = 0;  // 1-based among the shown rows
  xbase::Value record;
  xbase::Value editControl;
};

void registerEditClasses();

}  // namespace grid
