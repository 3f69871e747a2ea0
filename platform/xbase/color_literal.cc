#include "platform/xbase/color_literal.h"

#include <algorithm>

namespace xbase {
namespace {

class Reader {
 public:
  Reader(std::string_view text, bool clamp) : text_(text), clamp_(clamp) {}

  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }
  // Skips blanks, then takes one character that is one of `chars`.
  bool take(std::string_view chars) {
    skipBlanks();
    if (pos_ == text_.size() || chars.find(text_[pos_]) == std::string_view::npos) return false;
    ++pos_;
    return true;
  }
  // Skips blanks, then reads digits worth 0-255 (more: 255 when clamping, else nothing).
  std::optional<int> component() {
    skipBlanks();
    std::size_t start = pos_;
    int value = 0;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
      value = value * 10 + (text_[pos_++] - '0');
      if (value <= 255) continue;
      if (!clamp_) return std::nullopt;
      value = 256;  // stays above 255 however many digits follow
    }
    value = std::min(value, 255);
    if (pos_ == start) return std::nullopt;
    return value;
  }
  bool atEnd() {
    skipBlanks();
    return pos_ == text_.size();
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;  // next character to read
  bool clamp_;           // components above 255 read as 255
};

std::optional<Rgb> parse(std::string_view text, bool clamp) {
  Reader r(text, clamp);
  if (!r.take("{")) return std::nullopt;
  int parts[3];
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && !r.take(";,")) return std::nullopt;
    std::optional<int> c = r.component();
    if (!c) return std::nullopt;
    parts[i] = *c;
  }
  if (!r.take("}") || !r.atEnd()) return std::nullopt;
  return Rgb{parts[0], parts[1], parts[2]};
}

}  // namespace

std::optional<Rgb> parseColorLiteral(std::string_view text) {
  return parse(text, false);
}

std::optional<Rgb> parseColorSetting(std::string_view text) {
  return parse(text, true);
}

}  // namespace xbase
