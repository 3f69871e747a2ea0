// RIGHTSLE's numeric and time entry, its paste and cut of numbers, and the calculator action.
#include <algorithm>
#include <string>

#include "framework/controls/popupcalc.h"
#include "framework/controls/rightsle.h"
#include "framework/controls/unformattext.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/keyboard.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"

namespace framework {
namespace {

// Key codes and characters compare as the same number, so "#", "$", "%", "'" and "." count as
// End, Home, Left, Right and Delete.
constexpr int kBack = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEnd = 0x23;
constexpr int kHome = 0x24;
constexpr int kLeft = 0x25;
constexpr int kRight = 0x27;
constexpr int kDelete = 0x2E;

bool isNavigation(int code) {
  return code == kEnd || code == kHome || code == kLeft || code == kRight || code == kEnter ||
         code == kTab;
}

// The runtime's text-to-number conversion with the current decimal separator.
double numberOf(std::u32string text) {
  const char32_t d = xbase::settings().decimalSeparator;
  if (d != U'.') std::replace(text.begin(), text.end(), d, U'.');
  return xbase::VAL(xbase::fromChars(text));
}

std::u32string zeros(int n) {
  return std::u32string(std::size_t(std::max(n, 0)), U'0');
}

std::u32string trimmed(const std::u32string& s) {
  return xbase::toChars(xbase::ALLTRIM(xbase::fromChars(s)));
}

std::u32string rightMost(const std::u32string& s, int n) {
  return int(s.size()) > n ? s.substr(s.size() - std::size_t(n)) : s;
}

}  // namespace

bool RIGHTSLE::numericEntry() const {
  if (fieldWidth() <= 0) return false;
  return fieldType() == 'N' || (fieldType() == 'C' && picture().find("99:99") != std::string::npos);
}

std::string RIGHTSLE::SETFIELD(std::string_view text, int sign) {
  const std::u32string chars = xbase::toChars(text);
  const char32_t t = xbase::settings().thousandsSeparator;
  const bool colon = chars.find(U':') != std::u32string::npos;
  std::u32string kept;
  if (chars.find(t) != std::u32string::npos || !colon) {
    const std::u32string skip = xbase::toChars(CPASTESKIP);
    for (char32_t c : chars)
      if (skip.find(c) == std::u32string::npos) kept += c;
    const double v = numberOf(kept) * sign;
    if (LNEGATIVE && !colon && v != 0) LNEGATIVE = false;
    return formatValue(xbase::Value(v));
  }
  for (char32_t c : chars)
    if (c != U':') kept += c;
  return formatValue(xbase::Value(numberOf(kept)));
}

bool RIGHTSLE::RSLEPASTE() {
  const std::string text = gui::clipboardText();
  if (text.empty()) return false;
  const Selection sel = selection();
  if (sel.start != sel.finish) {
    gui::postMessage(*this, gui::EM_SETSEL, std::uint64_t(sel.start), sel.finish);
    gui::postMessage(*this, gui::WM_KEYDOWN, kDelete);
  }
  const std::u32string skip = xbase::toChars(CPASTESKIP);
  for (char32_t c : xbase::toChars(text))
    if (skip.find(c) == std::u32string::npos) gui::postMessage(*this, gui::WM_CHAR, c);
  return true;
}

RIGHTSLEFORMATTEDSTRING RIGHTSLE::CREATEFORMATTEDSTRING() const {
  return RIGHTSLEFORMATTEDSTRING(currentText(), picture(), fieldType(),
                                 xbase::settings().decimalSeparator);
}

void RIGHTSLE::cutNumber() {
  const Selection sel = selection();
  if (sel.start == sel.finish) return;
  const std::u32string text = xbase::toChars(currentText());
  gui::setClipboardText(
      xbase::fromChars(text.substr(std::size_t(sel.start), std::size_t(sel.finish - sel.start))));
  RIGHTSLEFORMATTEDSTRING formatted = CREATEFORMATTEDSTRING();
  formatted.DELETESELECTION(sel.start + 1, sel.finish + 1);
  const std::string after = formatted.text();
  const int caret = formatted.caret() >= 0 ? formatted.caret() : sel.start;
  setTextValue(SETFIELD(after, 1));
  setValue(xbase::Value(UNFORMATTEXT(after, picture(), "N")));
  setValueChanged(true);
  setSelection({caret, caret});
}

std::int64_t RIGHTSLE::dispatchNumericField(const gui::Message& m) {
  switch (m.msg) {
    case gui::WM_LBUTTONDBLCLK:
      setFocus();
      setSelection({0, textLength()});
      LALLSELECTED = true;
      return 1;
    case gui::WM_KEYDOWN: {
      const int key = int(m.wParam);
      if (key != kBack && key != kEnd && key != kHome && key != kLeft && key != kRight &&
          key != kDelete)
        break;
      if ((key == kLeft || key == kRight) && gui::isKeyDown(gui::VK_SHIFT)) break;
      PROCESSNUM(m);
      if (key == kBack || key == kDelete || !alive()) return 1;
      break;
    }
    case gui::WM_CHAR: {
      const int k = std::toupper(int(m.wParam & 0xFF));
      const bool clip = m.wParam == 3 || m.wParam == 22 || m.wParam == 24 || m.wParam == 26 ||
                        (m.wParam < 0x100 && (k == 'X' || k == 'C' || k == 'V' || k == 'Z'));
      if (clip && gui::isKeyDown(gui::VK_CONTROL)) return 1;
      PROCESSNUM(m);
      return 1;
    }
    default:
      break;
  }
  return gui::SingleLineEdit::dispatch(m);
}

void RIGHTSLE::PROCESSNUM(const gui::Message& m) {
  const char32_t d = xbase::settings().decimalSeparator;
  const char32_t t = xbase::settings().thousandsSeparator;
  const bool keyDown = m.msg == gui::WM_KEYDOWN;
  const bool character = m.msg == gui::WM_CHAR;
  const int code = int(m.wParam);
  const int length = textLimit();
  int n = fieldDecimals();
  std::u32string w = xbase::toChars(textValue());
  const Selection sel = selection();
  int s = std::min(sel.start, sel.finish);
  int f = std::max(sel.start, sel.finish);
  auto separatorAt = [&] {
    const std::size_t i = w.find(d);
    return i == std::u32string::npos ? 0 : int(i) + 1;
  };
  int p = separatorAt();
  bool decimal = false;
  bool done = false;

  // 1, 2: where the caret is.
  if (!(s == 0 && f == int(w.size()))) LALLSELECTED = false;
  if (n > 0 && !picture().empty() && picture().find('.') == std::string::npos) {
    n = 0;
  } else if (n > 0 && p > 0) {
    if (p < s + 1) {
      decimal = true;
    } else if (p == s + 1 && f > s + 1) {
      decimal = true;
      ++s;
    }
  }
  int c = s;

  bool overwritten = false;  // the selection is the character the key overwrites
  // 3: overwriting takes the next character (two for a thousands separator) into the selection.
  const bool insertOff = !(gui::getKeyState(gui::VK_INSERT) & 1);
  if (insertOff && (overwrite() == Overwrite::kNever || overwrite() == Overwrite::kAlways) &&
      s == f && !isNavigation(code) && code != kBack && code != kDelete) {
    f = std::min(int(w.size()), s + (s < int(w.size()) && w[std::size_t(s)] == t ? 2 : 1));
    overwritten = f > s;
  }

  // 4: a selection is deleted before the key acts.
  bool deleted = false;
  bool deletedAcrossSeparator = false;
  const bool zeroBefore = numberOf(w) == 0;
  if (s != f && !LALLSELECTED) {
    if (s == 0 && f == int(w.size())) {
      LALLSELECTED = true;
      decimal = false;
    } else if (!isNavigation(code)) {
      deleted = true;
      if (p > 0 && f >= p) {
        deletedAcrossSeparator = true;
        std::u32string whole = w.substr(0, std::size_t(p - 1));
        std::u32string fraction = w.substr(std::size_t(p));
        if (s < p - 1) whole.erase(std::size_t(s), std::size_t(std::min(f, p - 1) - s));
        const int from = std::max(s, p) - p;
        const int to = f - p;
        if (to > from && from < int(fraction.size()))
          fraction.erase(std::size_t(from), std::size_t(std::min(to, int(fraction.size())) - from));
        w = xbase::toChars(SETFIELD(xbase::fromChars(whole + d + fraction), 1));
        p = separatorAt();
        // The typed digit moves the caret itself; an overwritten place must not move it twice.
        if (decimal)
          c = (code == kDelete || code == kBack || overwritten) ? s : s + 1;
        else
          c = p > 0 ? p - 1 : int(w.size());
      } else if (f - s == 1 && p > 0 && f == p - 1) {
        c = s;
      } else {
        w.erase(std::size_t(s), std::size_t(f - s));
        c = f;
      }
      if (code == kDelete || code == kBack) done = true;
    }
  }

  // 5: a leading currency sign is no digit.
  if (const std::size_t dollar = w.find(U'$'); dollar != std::u32string::npos) w[dollar] = U' ';

  // 6: a navigation key over a selection only collapses it.
  if (isNavigation(code) && (s != f || LALLSELECTED)) {
    LALLSELECTED = false;
    if (keyDown && code == kLeft)
      setSelection(s != f ? Selection{s + 1, s + 1} : Selection{s, s});
    else if (keyDown && code == kRight)
      setSelection(s != f ? Selection{f - 1, f - 1} : Selection{f, f});
    return;
  }

  // 7: integer and decimal part.
  p = separatorAt();
  std::u32string whole;
  std::u32string fraction;
  if (n > 0 && (p == 0 || w.empty())) {
    whole = U"0";
    fraction = U"0";
  } else if (p > 0) {
    whole = w.substr(0, std::size_t(p - 1));
    fraction = w.substr(std::size_t(p));
  } else {
    whole = w;
  }
  const int b = s - int(whole.size()) - 1;  // the caret's index in the decimal part
  const int sign = LNEGATIVE ? -1 : 1;
  auto joined = [&] { return whole + d + fraction; };
  auto write = [&](const std::u32string& text, int sg) {
    w = xbase::toChars(SETFIELD(xbase::fromChars(text), sg));
  };

  if (LALLSELECTED) {
    // 8: the first key replaces the value.
    if (character && (code == '.' || code == ',')) {
      if (decimal) return;
      decimal = true;
      whole = U"0";
    } else if (code == '-') {
      whole = U"0";
      LNEGATIVE = true;
    } else {
      whole = std::u32string(1, char32_t(code));
    }
    fraction = zeros(n);
    write(joined(), 1);
    LALLSELECTED = false;
    p = separatorAt();
    c = n == 0 ? int(w.size()) : (decimal ? p : p - 1);
  } else if (keyDown && (code == kBack || code == kDelete) && !done) {
    // 9: deleting one character.
    if (decimal) {
      if (code == kBack && b > 0) {
        fraction.erase(std::size_t(b - 1), 1);
        --c;
      } else if (code == kDelete && b >= 0 && b < int(fraction.size())) {
        fraction.erase(std::size_t(b), 1);
      }
      fraction.resize(std::size_t(std::max(n, 0)), U'0');
    } else if (code == kDelete) {
      if (s < int(whole.size())) whole.erase(std::size_t(s), 1);
      c = s + 1;
    } else if (s > 0 && s <= int(whole.size())) {
      const bool grouped = whole[std::size_t(s - 1)] == t && s >= 2;
      whole.erase(std::size_t(grouped ? s - 2 : s - 1), grouped ? 2 : 1);
    }
    if (fieldType() == 'N') {
      write(whole + d + fraction.substr(0, std::size_t(std::max(n, 0))), 1);
      p = separatorAt();
      std::u32string digits = w;
      if (const std::size_t at = digits.find(U'$'); at != std::u32string::npos) digits[at] = U' ';
      if (numberOf(digits) == 0) c = n > 0 ? p - 1 : int(w.size());
    } else {
      write(whole, 1);
    }
  } else if (!(keyDown && done)) {
    // 10: by code.
    const bool digit = code >= '0' && code <= '9';
    if (code == kEnd) {
      if (n > 0) decimal = true;
    } else if (code == kHome) {
      if (!gui::isKeyDown(gui::VK_SHIFT)) decimal = false;
    } else if (code == kLeft || code == kRight) {
    } else if (code == '-') {
      if (w.find(U'-') == std::u32string::npos) {
        const std::u32string all = n > 0 ? joined() : whole;
        if (numberOf(whole) == 0 && numberOf(fraction) == 0)
          LNEGATIVE = true;
        else if (int(trimmed(all).size()) >= length)
          INVALIDACTION();
        else
          write(joined(), -1);
      }
    } else if (code == '+') {
      if (w.find(U'-') != std::u32string::npos) write(joined(), -1);
    } else if (code == ',' || code == '.') {
      if (!decimal && n > 0) {
        c = p;
        decimal = true;
      }
    } else if (digit && decimal) {
      const int at = std::clamp(b, 0, int(fraction.size()));
      fraction.insert(std::size_t(at), 1, char32_t(code));
      fraction.resize(std::size_t(std::max(n, 0)));
      write(joined(), sign);
      ++c;
    } else if (digit) {
      int skipped = 0;
      if (s > 0 && s <= int(whole.size()) && whole[std::size_t(s - 1)] == U' ') {
        while (s < int(whole.size()) &&
               (whole[std::size_t(s)] == U' ' || whole[std::size_t(s)] == U'-' ||
                whole[std::size_t(s)] == U':')) {
          ++s;
          ++skipped;
        }
      }
      const bool wholeZero =
          numberOf(whole) == 0 && (!deleted || zeroBefore || deletedAcrossSeparator);
      std::u32string text;
      if (n > 0) {
        if (int(trimmed(joined()).size()) >= length && numberOf(whole) != 0) {
          INVALIDACTION();
          return;
        }
        if (wholeZero) {
          whole = std::u32string(1, char32_t(code));
          c = 32767;
        } else {
          whole.insert(std::size_t(std::min(s, int(whole.size()))), 1, char32_t(code));
          c = f + skipped;
        }
        text = rightMost(joined(), length);
      } else {
        const bool full = int(trimmed(whole).size()) >= length;
        if (fieldType() == 'C' && !full) {
          whole.insert(std::size_t(std::min(s, int(whole.size()))), 1, char32_t(code));
          c = f + skipped;
        } else if (full && numberOf(whole) != 0) {
          INVALIDACTION();
          return;
        } else if (numberOf(whole) == 0) {
          whole = std::u32string(1, char32_t(code));
          c = length;
        } else {
          whole.insert(std::size_t(std::min(s, int(whole.size()))), 1, char32_t(code));
          c = f + skipped;
        }
        text = rightMost(whole, length);
      }
      write(text, sign);
    }
  }

  // 11: typing never carries the caret into the decimals.
  p = separatorAt();
  if (!decimal && n > 0 && p > 0 && c >= p - 1 && !done) c = p - 1;

  // 12: the result, unless it overflows the picture.
  if (w.find(U'*') != std::u32string::npos) {
    INVALIDACTION();
    return;
  }
  setTextValue(SETFIELD(xbase::fromChars(w), 1));
  setModified(true);
  setValueChanged(true);
  c = std::clamp(c, 0, textLength());
  setSelection({c, c});
}

void RIGHTSLE::SHOWCALC() {
  const double number = UNFORMATTEXT(textValue(), picture(), "N");
  auto self = shared_from_this();
  auto calc = gui::create<POPUPCALC>(owner(), xbase::Value(xbase::ALLTRIM(xbase::STR(number))));
  SETORIGIN(*calc);
  calc->show(gui::SW_SHOWNORMAL);
  if (!alive()) return;
  if (!calc->SEXPORT.empty()) {
    setTextValue(SETFIELD(calc->SEXPORT, 1));
    setValue(xbase::Value(UNFORMATTEXT(textValue(), picture(), "N")));
    setModified(true);
  }
  setFocus();
}

}  // namespace framework
