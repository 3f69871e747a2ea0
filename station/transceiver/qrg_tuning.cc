/*
 * Works out the new ten-character text, and the spin positions that must change, from one step or
 * one typed point. stepTenHz writes its count over the last four digits; when the count runs past
 * either end, carry first moves megahertz and the 100 kHz digit together as one number. Reading
 * the places through digitsValue makes blanks and leading zeros equal.
 */
#include "station/transceiver/qrg_tuning.h"

#include <algorithm>
#include <cmath>

#include "platform/xbase/numbers.h"

namespace station::transceiver {
namespace {

// The digits of `part` as a number; blanks and other characters count for nothing.
int digitsValue(std::string_view part) {
  // The cap is applied after each digit, so value * 10 stays below a thousand million and fits a
  // 32-bit long.
  long value = 0;
  for (char c : part)
    if (c >= '0' && c <= '9') value = std::min(value * 10 + (c - '0'), 99999999L);
  return int(value);
}

std::string padLeft(std::string s, std::size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

std::string fourDigits(int count) {
  std::string s = std::to_string(count);
  return std::string(4 - std::min<std::size_t>(4, s.size()), '0') + s;
}

// Moves the frequency by one 100 kHz unit (`units` = +1 or -1): characters 1 to 6 rewritten.
void carry(TuneStep& step, int units) {
  const std::string& t = step.text;
  // For "  14.99999" and +1 this is 14 * 10 + 9 + 1 = 150. Padded to five places it splits into "
  // 15" and "0", so the text keeps its ten characters.
  const int u = digitsValue(t.substr(0, 4)) * 10 + digitsValue(t.substr(5, 1)) + units;
  const std::string w = padLeft(std::to_string(u), 5);
  step.mhzSpin = digitsValue(w.substr(0, w.size() - 1));
  step.text = w.substr(0, w.size() - 1) + "." + w.back() + t.substr(6);
}

}  // namespace

TuneStep stepMhz(std::string_view text, int mhz) {
  TuneStep step;
  std::string rest = text.size() > 4 ? std::string(text.substr(4)) : std::string();
  step.text = padLeft(std::to_string(mhz), 4) + rest;
  return step;
}

TuneStep stepTenHz(std::string_view text, int count) {
  TuneStep step{.text = std::string(text), .count = count};
  // Checked before any carry: 99999 + 1 would have six digits and make the text longer than the
  // field.
  const bool top =
      digitsValue(step.text.substr(0, 4)) * 10 + digitsValue(step.text.substr(5, 1)) >= 99999;
  if (count >= 10000 && top) {
    // The frequency text has no room above 9999.9 MHz: the step is refused.
    step.count = 9999;
    step.tenHzSpin = 9999;
  } else if (count >= 10000) {
    step.count = 0;
    step.tenHzSpin = 0;
    carry(step, +1);
  } else if (count < 0) {
    if (xbase::VAL(step.text) > 0) {
      step.count = 9999;
      step.tenHzSpin = 9999;
      carry(step, -1);
    } else {
      step.count = 0;  // the control stays at -1
    }
  }
  step.text = step.text.substr(0, 6) + fourDigits(step.count);
  return step;
}

int mhzOfText(std::string_view text) {
  return std::min(digitsValue(text.substr(0, std::min<std::size_t>(4, text.size()))), 9999);
}

int tenHzOfText(std::string_view text) {
  return text.size() > 6 ? digitsValue(text.substr(6, 4)) : 0;
}

bool fitsField(std::string_view text) {
  // Without a point find returns npos, which is above 4, so such a text does not fit.
  return text.size() <= 10 && text.find('.') <= 4;
}

int mhzOfValue(std::string_view text) {
  return std::clamp(int(std::floor(xbase::VAL(text))), 0, 9999);
}

std::optional<std::string> pointTyped(std::string_view text, int at) {
  if (at < 0 || at > kFirstDecimal || text.size() != 10) return std::nullopt;
  std::string mhz;
  for (char c : text.substr(0, std::min(at, 4)))
    if (c >= '0' && c <= '9') mhz.push_back(c);
  return padLeft(mhz, 4) + ".00000";
}

}  // namespace station::transceiver
