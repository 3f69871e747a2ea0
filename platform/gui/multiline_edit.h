// MULTILINEEDIT: an edit whose text holds lines separated by CR LF. With ES_WANTRETURN (on by
// default) Enter breaks the line instead of reaching the dialog manager; Up and Down move
// between lines. Lines are counted as the native control does: the empty line after a final
// CR LF counts.
#pragma once

#include <string>

#include "platform/gui/edit.h"

namespace gui {

class MultiLineEdit : public Edit {
 public:
  MultiLineEdit(Window* owner, int id,
                std::uint32_t style = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL);
  xbase::Symbol className() const override;

  // EM_GETLINECOUNT: at least 1.
  int lineCount() const;
  // EM_LINEINDEX: the character index where line `line` (zero-based) starts; -1 past the end.
  int lineIndex(int line) const;
  // EM_LINEFROMCHAR: the line holding character index `pos`.
  int lineFromChar(int pos) const;
  // The text of line `line` without its CR LF ("" past the end).
  std::string line(int line) const;
  int lineLength(int line) const;

  // Appends `text` at the end as the user would (caret to the end, then replace), ignoring the
  // read-only state and the limit; the caret stays at the end.
  void appendText(std::string_view text);
  // Selects [start, finish) and deletes it.
  void deleteRange(int start, int finish);
  void caretToEnd() { setSelection({textLength(), textLength()}); }

  // WM_SETREDRAW: while off, changes are not painted.
  bool redrawing() const { return redraw_; }
  // EM_LINESCROLL / EM_GETFIRSTVISIBLELINE.
  int firstVisibleLine() const { return firstVisible_; }

  std::int64_t dispatch(const Message& m) override;

 protected:
  bool wantsReturn() const override { return hasStyle(ES_WANTRETURN); }
  std::int64_t dialogCode(int key) const override;
  bool moveKey(int key, bool shift) override;

 private:
  bool redraw_ = true;
  int firstVisible_ = 0;
};

}  // namespace gui
