// RIGHTSLEFORMATTEDSTRING: the formatted text of a field of the RIGHTSLE family, which deletes a
// selection from the integer part of a number right-aligned, so that the digits left of it move
// right and stay in their columns. A selection across the decimal separator keeps the separator.
// Positions are one-based, as the field's picture counts them.
#pragma once

#include <string>
#include <string_view>

namespace framework {

class RIGHTSLEFORMATTEDSTRING {
 public:
  // `type` the field's value type letter, `picture` the field's picture ("" for none).
  RIGHTSLEFORMATTEDSTRING(std::string_view text, std::string_view picture, char type,
                          char32_t decimal);

  // Deletes positions a to e - 1 (a alone when a >= e).
  void DELETESELECTION(int a, int e);

  // Whether position `pos` takes characters (a digit place of the picture; every place but the
  // decimal character without one).
  bool ISEDITPOS(int pos) const;
  // The edit position before `pos`; 1 when there is none.
  int PREVEDITPOS(int pos) const;
  void PUTCHAR(int pos, char32_t c);
  // Removes the character at `pos`: the edit positions right of it move left (a blank comes in at
  // the last), or with `rightAligned` those left of it move right (a blank comes in at the first).
  void DELETECHAR(int pos, bool rightAligned);

  std::string text() const;
  // Where the caret goes after a right-aligned deletion (zero-based); -1 when it stays.
  int caret() const { return caret_; }

 private:
  std::u32string text_;
  std::u32string template_;  // the picture's template; empty without one
  char type_;
  char32_t decimal_;
  int pendingStart_ = 0;  // the selection being deleted; 0 when none
  int pendingEnd_ = 0;
  int caret_ = -1;
};

}  // namespace framework
