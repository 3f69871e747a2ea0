/*
 * Keeps a label's alignment in its style bits and works out the shown text and the mnemonic from
 * the caption whenever they are asked for, so neither has to be kept in step with a changed
 * caption. The two caption scanners must agree on how a pair of "&" is read.
 */
#include "platform/gui/fixed_text.h"

#include "platform/xbase/codepage.h"

namespace gui {

FixedText::FixedText(Window* owner, int id, std::string caption, std::uint32_t style)
    : Control(owner, id, style) {
  if (!caption.empty()) setCaption(caption);
}

xbase::Symbol FixedText::className() const {
  static const xbase::Symbol name("FIXEDTEXT");
  return name;
}

FixedText::Alignment FixedText::alignment() const {
  switch (style() & SS_TYPEMASK) {
    case SS_CENTER:
      return Alignment::kCenter;
    case SS_RIGHT:
      return Alignment::kRight;
    default:
      return Alignment::kLeft;
  }
}

void FixedText::setAlignment(Alignment a) {
  std::uint32_t kind = a == Alignment::kCenter  ? SS_CENTER
                       : a == Alignment::kRight ? SS_RIGHT
                                                : SS_LEFT;
  // The alignments share one field with SS_LEFTNOWORDWRAP, so the whole field is cleared first;
  // setting any alignment therefore turns word wrap back on.
  setStyle((style() & ~SS_TYPEMASK) | kind);
  invalidate();
}

std::string stripMnemonic(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // The character after a mark is copied untested, which makes "&&" one "&"; a lone "&" at the
    // end is dropped.
    if (caption[i] == '&' && i + 1 < caption.size())
      ++i;
    else if (caption[i] == '&')
      continue;
    out.push_back(caption[i]);
  }
  return out;
}

char32_t mnemonicOf(const std::string& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    // Both are stepped over, or the second would count as a mark: "A && &B" gives B.
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    std::size_t pos = i + 1;
    return xbase::nextChar(caption, pos);
  }
  return 0;
}

std::string FixedText::displayText() const {
  return noPrefix() ? caption() : stripMnemonic(caption());
}

char32_t FixedText::mnemonic() const {
  return noPrefix() ? 0 : mnemonicOf(caption());
}

std::int64_t FixedText::dispatch(const Message& m) {
  switch (m.msg) {
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_LBUTTONDOWN:
      Control::dispatch(m);
      if (hasStyle(SS_NOTIFY)) notifyOwner(STN_CLICKED);
      return 0;
    default:
      return Control::dispatch(m);
  }
}

}  // namespace gui
