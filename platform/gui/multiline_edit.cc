/*
 * Adds lines to the single text of Edit by scanning it for CR LF pairs on each call, so there is
 * no line table to keep in step with edits. Lines count from zero, positions are character indexes
 * into chars(), and a break takes up two of them. The key handling and the EM_ messages in
 * dispatch() are built on these scans, and the rest goes to Edit.
 */
#include "platform/gui/multiline_edit.h"

#include <algorithm>

#include "platform/gui/keyboard.h"
#include "platform/xbase/codepage.h"

namespace gui {

MultiLineEdit::MultiLineEdit(Window* owner, int id, std::uint32_t style)
    : Edit(owner, id, style | ES_MULTILINE) {}

xbase::Symbol MultiLineEdit::className() const {
  static const xbase::Symbol name("MULTILINEEDIT");
  return name;
}

int MultiLineEdit::lineCount() const {
  const std::u32string& t = chars();
  int n = 1;
  // Writing i + 1 < size() keeps empty text from wrapping the unsigned size; it counts as one
  // line. A trailing break opens an empty last line.
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    if (t[i] == U'\r' && t[i + 1] == U'\n') ++n;
  return n;
}

int MultiLineEdit::lineIndex(int line) const {
  if (line < 0) return -1;
  const std::u32string& t = chars();
  int at = 0;
  for (int l = 0; l < line; ++l) {
    std::size_t br = t.find(U"\r\n", std::size_t(at));
    if (br == std::u32string::npos) return -1;
    at = int(br + 2);
  }
  return at;
}

int MultiLineEdit::lineFromChar(int pos) const {
  const std::u32string& t = chars();
  pos = std::clamp(pos, 0, textLength());
  int line = 0;
  for (std::size_t i = 0; i + 1 < t.size() && int(i) + 2 <= pos; ++i)
    if (t[i] == U'\r' && t[i + 1] == U'\n') ++line;
  return line;
}

int MultiLineEdit::lineLength(int line) const {
  int start = lineIndex(line);
  if (start < 0) return 0;
  std::size_t br = chars().find(U"\r\n", std::size_t(start));
  return int((br == std::u32string::npos ? chars().size() : br) - std::size_t(start));
}

std::string MultiLineEdit::line(int line) const {
  int start = lineIndex(line);
  if (start < 0) return {};
  return xbase::fromChars(chars().substr(std::size_t(start), std::size_t(lineLength(line))));
}

void MultiLineEdit::appendText(std::string_view text) {
  // Output panes are read-only to the user but written by the program.
  std::uint32_t saved = style();
  int limit = textLimit();
  // The read-only bit and the limit are changed for the insertion only, so both are saved first
  // and put back afterwards.
  setStyle(saved & ~ES_READONLY);
  setTextLimit(0);
  caretToEnd();
  replaceSelection(text);
  setStyle(saved);
  setTextLimit(limit);
}

void MultiLineEdit::deleteRange(int start, int finish) {
  setSelection({start, finish});
  clear();
}

std::int64_t MultiLineEdit::dialogCode(int key) const {
  if (key == VK_RETURN && wantsReturn()) return DLGC_WANTCHARS | DLGC_WANTALLKEYS;
  // The arrows bit is kept to Up and Down because the dialog manager would take it, when asked
  // about Enter, as a claim on that key.
  if (key == VK_UP || key == VK_DOWN) return DLGC_WANTCHARS | DLGC_WANTARROWS;
  return DLGC_WANTCHARS;
}

bool MultiLineEdit::moveKey(int key, bool shift) {
  if (key != VK_UP && key != VK_DOWN) {
    if (key == VK_HOME || key == VK_END) {
      int l = lineFromChar(caret());
      setCaret(lineIndex(l) + (key == VK_END ? lineLength(l) : 0), shift);
      return true;
    }
    return Edit::moveKey(key, shift);
  }
  int l = lineFromChar(caret());
  int column = caret() - lineIndex(l);
  int target = key == VK_UP ? l - 1 : l + 1;
  // On the first or last line the key still counts as handled, though the caret stays put.
  if (target < 0 || target >= lineCount()) return true;
  // A shorter line pulls the caret in: column 5 moving to a line of 2 characters lands on column
  // 2, and the next move starts from there.
  setCaret(lineIndex(target) + std::min(column, lineLength(target)), shift);
  return true;
}

std::int64_t MultiLineEdit::dispatch(const Message& m) {
  switch (m.msg) {
    case EM_GETLINECOUNT:
      return lineCount();
    case EM_LINEINDEX:
      return lineIndex(static_cast<std::int64_t>(m.wParam) < 0 ? lineFromChar(caret())
                                                               : int(m.wParam));
    case EM_LINEFROMCHAR:
      return lineFromChar(static_cast<std::int64_t>(m.wParam) < 0 ? caret() : int(m.wParam));
    case EM_LINELENGTH:
      // Here wParam is a character position, not a line number, hence the lookup first.
      return lineLength(lineFromChar(int(m.wParam)));
    case EM_GETLINE:
      // lParam: a buffer whose first word holds its size in bytes; no NUL is added.
      if (m.lParam) {
        std::string text = line(int(m.wParam));
        // The size must be read before the copy, which overwrites that word. A line of 10 bytes
        // with a size of 4 is cut to 4, and 4 is returned.
        auto size = *reinterpret_cast<std::uint16_t*>(m.lParam);
        std::size_t n = std::min<std::size_t>(text.size(), size);
        std::copy_n(text.data(), n, reinterpret_cast<char*>(m.lParam));
        return std::int64_t(n);
      }
      return 0;
    case EM_LINESCROLL:
      // A negative lParam scrolls up. lineCount() is at least 1, so the upper bound never drops
      // below 0.
      firstVisible_ = std::clamp(firstVisible_ + int(m.lParam), 0, lineCount() - 1);
      return 1;
    case EM_GETFIRSTVISIBLELINE:
      return firstVisible_;
    case EM_SCROLLCARET:
      firstVisible_ = lineFromChar(caret());
      return 1;
    case WM_SETREDRAW:
      redraw_ = m.wParam != 0;
      if (redraw_) invalidate();
      return 0;
    default:
      return Edit::dispatch(m);
  }
}

}  // namespace gui
