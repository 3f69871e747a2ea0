#include "framework/controls/rightsleformattedstring.h"

#include "platform/xbase/codepage.h"
#include "platform/xbase/transform.h"

namespace framework {

RIGHTSLEFORMATTEDSTRING::RIGHTSLEFORMATTEDSTRING(std::string_view text, std::string_view picture,
                                                 char type, char32_t decimal)
    : text_(xbase::toChars(text)),
      template_(xbase::parsePicture(picture).format),
      type_(type),
      decimal_(decimal) {}

std::string RIGHTSLEFORMATTEDSTRING::text() const {
  return xbase::fromChars(text_);
}

bool RIGHTSLEFORMATTEDSTRING::ISEDITPOS(int pos) const {
  if (pos < 1 || pos > int(text_.size())) return false;
  if (!template_.empty())
    return std::size_t(pos) <= template_.size() && xbase::isDigitSlot(template_[pos - 1]);
  return text_[pos - 1] != decimal_;
}

int RIGHTSLEFORMATTEDSTRING::PREVEDITPOS(int pos) const {
  for (int p = pos - 1; p >= 1; --p)
    if (ISEDITPOS(p)) return p;
  return 1;
}

void RIGHTSLEFORMATTEDSTRING::PUTCHAR(int pos, char32_t c) {
  if (pos >= 1 && pos <= int(text_.size())) text_[pos - 1] = c;
}

void RIGHTSLEFORMATTEDSTRING::DELETECHAR(int pos, bool rightAligned) {
  if (!ISEDITPOS(pos)) return;
  int to = pos;
  if (rightAligned) {
    for (int p = pos - 1; p >= 1; --p) {
      if (!ISEDITPOS(p)) continue;
      text_[to - 1] = text_[p - 1];
      to = p;
    }
  } else {
    for (int p = pos + 1; p <= int(text_.size()); ++p) {
      if (!ISEDITPOS(p)) continue;
      text_[to - 1] = text_[p - 1];
      to = p;
    }
  }
  text_[to - 1] = U' ';
}

void RIGHTSLEFORMATTEDSTRING::DELETESELECTION(int a, int e) {
  const int z = a < e ? e - 1 : a;
  pendingStart_ = a;
  pendingEnd_ = z;
  const std::size_t q0 = text_.find(decimal_);
  const int q = q0 == std::u32string::npos ? 0 : int(q0) + 1;
  if (type_ == 'N' && q > a && q < z) {
    // Each side on its own, so that the separator survives.
    DELETESELECTION(q + 1, z + 1);
    DELETESELECTION(a, q);
    pendingStart_ = pendingEnd_ = 0;
    return;
  }
  const bool rightAligned = type_ == 'N' && q > z;
  if (rightAligned) {
    if (const std::size_t minus = text_.find(U'-'); minus != std::u32string::npos)
      PUTCHAR(int(minus) + 1, U' ');
    for (int p = z; p >= a; --p) {
      if (!ISEDITPOS(p)) continue;
      DELETECHAR(z, true);
      ++pendingStart_;
    }
    caret_ = PREVEDITPOS(z + 1);
  } else {
    for (int p = a; p <= pendingEnd_;) {
      if (ISEDITPOS(p)) {
        DELETECHAR(p, false);
        --pendingEnd_;
      } else {
        ++p;
      }
    }
  }
  pendingStart_ = pendingEnd_ = 0;
}

}  // namespace framework
