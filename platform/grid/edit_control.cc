/*
 * Edits a grid cell's text in memory and exposes the editor, its combo variant and the owner-call
 * event to the xbase object model by name. Text is stored as UTF-8 bytes, while caret and
 * selection count characters, so each edit converts positions to byte offsets just before it
 * touches the string. Edits leave an empty selection, the caret, where the next one starts. Script
 * calls registered at the end go through the same setters as C++ callers.
 */
#include "platform/grid/edit_control.h"

#include "platform/grid/column.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"

namespace grid {
namespace {

// Byte offset of character `n` of UTF-8 `s` (the end when past it).
std::size_t byteAt(const std::string& s, std::size_t n) {
  // Each outer step passes one lead byte and its continuation bytes (10xxxxxx). For "aéb" and n =
  // 2, i goes 0, 1, 3, so the result is the offset of "b".
  std::size_t i = 0;
  while (i < s.size() && n > 0) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    --n;
  }
  return i;
}

std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // Three bytes carry 4 + 6 + 6 bits: U+20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

xbase::Symbol EditControl::className() const {
  static const xbase::Symbol name("BEDIT");
  return name;
}

std::size_t EditControl::length() const {
  std::size_t n = 0;
  for (unsigned char c : text_)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void EditControl::setText(std::string text) {
  text_ = std::move(text);
  // Measured after the move, because length() reads text_.
  selStart_ = selEnd_ = length();
}

void EditControl::setSelection(std::size_t start, std::size_t end) {
  std::size_t n = length();
  selStart_ = std::min(start, n);
  selEnd_ = std::min(end, n);
  // Clamping comes first, then ordering: (9, 2) on five characters becomes 5, 2 and ends as 2..5.
  // The editing methods rely on start <= end <= length().
  if (selStart_ > selEnd_) std::swap(selStart_, selEnd_);
}

void EditControl::insert(char32_t c) {
  if (readOnly) return;
  // The slot the character lands in decides for a picture: "9" takes digits, "#" digits, sign,
  // point and blank, "!" turns letters upper case; a "@!" function does that for every slot.
  bool upper = picture.rfind("@!", 0) == 0;
  // Past the end of the picture no slot applies and any character is accepted.
  if (!picture.empty() && !upper && selStart_ < picture.size()) {
    char slot = picture[selStart_];
    bool digit = c >= '0' && c <= '9';
    if (slot == '9' && !digit) return;
    if (slot == '#' && !digit && c != '-' && c != '.' && c != ' ') return;
    upper = slot == '!';
  }
  if (upper) c = xbase::upperChar(c);
  std::size_t from = byteAt(text_, selStart_);
  // Both offsets are taken before the text changes. With "abcd" and selection 1..3, typing X gives
  // "aXd" and caret 2; without a selection the replaced range is empty.
  std::size_t to = byteAt(text_, selEnd_);
  text_.replace(from, to - from, utf8(c));
  selStart_ = selEnd_ = selStart_ + 1;
}

void EditControl::backspace() {
  if (readOnly) return;
  // A bare caret is widened by one character to the left, so the erase below serves both cases.
  if (selStart_ == selEnd_) {
    if (selStart_ == 0) return;
    --selStart_;
  }
  std::size_t from = byteAt(text_, selStart_);
  text_.erase(from, byteAt(text_, selEnd_) - from);
  selEnd_ = selStart_;
}

void EditControl::deleteForward() {
  if (readOnly) return;
  // The same widening as in backspace, but to the right; at the end of the text there is nothing
  // to take.
  if (selStart_ == selEnd_) {
    if (selEnd_ >= length()) return;
    ++selEnd_;
  }
  std::size_t from = byteAt(text_, selStart_);
  text_.erase(from, byteAt(text_, selEnd_) - from);
  selEnd_ = selStart_;
}

void EditControl::moveCaret(std::ptrdiff_t by) {
  // A selection is left from the side of the movement: from 2..5, -1 leads to 1 and +1 to 6. The
  // sum is signed so that a step before the start becomes 0 instead of wrapping; setSelection
  // limits the other end.
  std::ptrdiff_t to = static_cast<std::ptrdiff_t>(by < 0 ? selStart_ : selEnd_) + by;
  caretTo(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, to)));
}

xbase::Symbol ComboEdit::className() const {
  static const xbase::Symbol name("BCOMBOEDIT");
  return name;
}

void ComboEdit::openChoice() {
  // Set before the callback, so the handler already sees the choice open and may close it itself.
  choiceOpen_ = true;
  if (onChoiceOpen) onChoiceOpen(*this);
}

xbase::Symbol GridEvent::className() const {
  static const xbase::Symbol name("BEVENT");
  return name;
}

void registerEditClasses() {
  xbase::defineClass<EditControl>("BEDIT")
      .access("TEXTVALUE", [](EditControl& e) { return e.text(); })
      .assign("TEXTVALUE", [](EditControl& e, std::string t) { e.setText(std::move(t)); })
      .access("VALUE", [](EditControl& e) { return e.text(); })
      .property("PICTURE", &EditControl::picture)
      .access("BACKGROUND", [](EditControl& e) { return e.background.color.value; })
      .assign("BACKGROUND",
              [](EditControl& e, xbase::Value v) {
                // A brush is copied whole, a number is taken as a colour value, and anything else
                // leaves the background as it was.
                if (auto* b = v.objectAs<gui::Brush>())
                  e.background = *b;
                else if (v.isNumber())
                  e.background = gui::Brush(gui::Color{std::uint32_t(v.asNumber())});
              })
      .method("SETSELECTION", [](EditControl& e, std::int64_t start, std::int64_t end) {
        // Negative positions become 0 before the cast; otherwise -1 would turn into a huge
        // unsigned value and land at the end of the text.
        e.setSelection(std::size_t(std::max<std::int64_t>(0, start)),
                       std::size_t(std::max<std::int64_t>(0, end)));
      });
  // ONCHOICEOPEN names ComboEdit::openChoice explicitly, which bypasses virtual dispatch: an
  // override that sends it gets the base step, not itself again.
  xbase::defineClass<ComboEdit>("BCOMBOEDIT")
      .inherits("BEDIT")
      .method("ONCHOICEOPEN", [](ComboEdit& e) { e.ComboEdit::openChoice(); })
      .access("CHOICEOPEN", [](ComboEdit& e) { return e.choiceOpen(); })
      .access("READONLY", [](ComboEdit& e) { return e.readOnly; });
  xbase::defineClass<GridEvent>("BEVENT")
      .property("CONTROL", &GridEvent::control)
      .property("EDITMODE", &GridEvent::mode)
      .access("EDITCELL", [](GridEvent& e) { return xbase::Value::checked(e); })
      .property("COLUMN", &GridEvent::column)
      .property("ROW", &GridEvent::row)
      .property("RECORD", &GridEvent::record)
      .property("EDITCONTROL", &GridEvent::editControl);
}

}  // namespace grid
