/*
 * Decides which characters an edit may hold at each place of a picture and how they show. Slots
 * are told from literals on demand, and accept and layout both branch first on whether a template
 * exists.
 */
#include "platform/gui/edit_picture.h"

#include "platform/xbase/strings.h"

namespace gui {

EditPicture::EditPicture(std::string_view picture) {
  xbase::Picture p = xbase::parsePicture(picture);
  format_ = p.format;
  upperAll_ = p.has('!');
}

bool EditPicture::isSlot(std::size_t i) const {
  if (i >= format_.size()) return false;
  return xbase::isTextSlot(format_[i]) || xbase::isDigitSlot(format_[i]);
}

int EditPicture::slotCount() const {
  int n = 0;
  for (std::size_t i = 0; i < format_.size(); ++i) n += isSlot(i);
  return n;
}

std::optional<char32_t> EditPicture::accept(std::size_t i, char32_t c) const {
  if (c < 32) return std::nullopt;
  char32_t shown = upperAll_ ? xbase::upperChar(c) : c;
  if (!hasTemplate()) return shown;
  if (!isSlot(i)) return std::nullopt;
  bool digit = c >= U'0' && c <= U'9';
  switch (format_[i]) {
    case U'!':
      return xbase::upperChar(c);
    case U'X':
      return shown;
    case U'#':
      if (digit || c == U' ' || c == U'+' || c == U'-') return c;
      return std::nullopt;
    // Only digit slots get this far, since isSlot has already turned literals away.
    default:  // 9 $ *
      if (digit) return c;
      return std::nullopt;
  }
}

std::u32string EditPicture::layout(std::u32string_view text) const {
  if (!hasTemplate()) {
    std::u32string out(text);
    if (upperAll_)
      for (char32_t& c : out) c = xbase::upperChar(c);
    return out;
  }
  std::u32string out = format_;
  // One index serves text and template, so literals use up a place in the text: on "99/99",
  // "12/34" stays whole but "1234" becomes "12/4 ". Text past the template is dropped.
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (!isSlot(i)) continue;
    char32_t c = i < text.size() ? text[i] : U' ';
    out[i] = upperAll_ || format_[i] == U'!' ? xbase::upperChar(c) : c;
  }
  return out;
}

}  // namespace gui
