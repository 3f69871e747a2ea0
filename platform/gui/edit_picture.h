// The input side of a picture: which characters an edit takes at each place of a picture's
// template and how they show. The notation is xbase's (transform.h); an input field reads it so:
//   "9"          a digit
//   "#"          a digit, a blank or a sign
//   "$", "*"     a digit (number templates)
//   "!"          any character, turned into upper case
//   "X"          any character as it is
//   other        a literal that stands at its place and is skipped while typing
// The function "!" ("@!") upper-cases every character typed, with or without a template.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/xbase/transform.h"

namespace gui {

class EditPicture {
 public:
  EditPicture() = default;
  explicit EditPicture(std::string_view picture);

  bool empty() const { return format_.empty() && !upperAll_; }
  // With a template the text is exactly as long as it, literals in place.
  bool hasTemplate() const { return !format_.empty(); }
  const std::u32string& format() const { return format_; }
  bool upperAll() const { return upperAll_; }

  // Whether template position `i` takes typed characters.
  bool isSlot(std::size_t i) const;
  // The number of places that take characters (the text limit of a templated field).
  int slotCount() const;
  // `c` as typed at slot `i` (upper-cased where the picture says); nothing when refused. Without
  // a template any character is taken.
  std::optional<char32_t> accept(std::size_t i, char32_t c) const;
  // `text` laid out on the template: slots take the text's characters at their places (blanks
  // when it is shorter), literals keep theirs, as TRANSFORM lays out a text. Without a template
  // the text as it is, upper-cased under "@!".
  std::u32string layout(std::u32string_view text) const;

 private:
  std::u32string format_;
  bool upperAll_ = false;
};

}  // namespace gui
