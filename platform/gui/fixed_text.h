// FIXEDTEXT: a label. Its caption is shown aligned by its style (SS_LEFT, SS_CENTER, SS_RIGHT),
// wrapped unless SS_LEFTNOWORDWRAP; "&" marks the mnemonic character unless SS_NOPREFIX, and
// "&&" shows one "&". It takes no focus; with SS_NOTIFY a click notifies the owner (STN_CLICKED).
#pragma once

#include <string>

#include "platform/gui/control.h"

namespace gui {

class FixedText : public Control {
 public:
  enum class Alignment { kLeft, kCenter, kRight };

  FixedText(Window* owner, int id, std::string caption = {}, std::uint32_t style = SS_LEFT);
  xbase::Symbol className() const override;

  Alignment alignment() const;
  void setAlignment(Alignment a);
  bool wordWrap() const { return (style() & SS_TYPEMASK) != SS_LEFTNOWORDWRAP; }
  bool noPrefix() const { return hasStyle(SS_NOPREFIX); }
  // The text as shown: the caption without mnemonic marks unless no-prefix.
  std::string displayText() const;
  // The mnemonic character (as written in the caption); 0 for none.
  char32_t mnemonic() const;

  std::int64_t dispatch(const Message& m) override;

 protected:
  bool focusOnClick() const override { return false; }
};

// A caption without its mnemonic marks ("&Save" -> "Save", "A && B" -> "A & B"), and the
// character after the first single "&" (0 for none).
std::string stripMnemonic(const std::string& caption);
char32_t mnemonicOf(const std::string& caption);

}  // namespace gui
