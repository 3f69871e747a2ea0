#include "radio/spot_line.h"

#include <algorithm>

#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"

namespace radio {

using xbase::ALLTRIM;
using xbase::AT;
using xbase::LEFT;
using xbase::LEN;
using xbase::LTRIM;
using xbase::PADR;
using xbase::RAT;
using xbase::RTRIM;
using xbase::SUBSTR;

namespace {

constexpr int kTimeAfter = 50;  // the time stands beyond this column, past any comment

bool isTimeAt(std::string_view line, int zulu) {
  if (zulu <= kTimeAfter) return false;
  for (int at = zulu - 4; at < zulu; ++at)
    if (!xbase::ISDIGIT(SUBSTR(line, at, 1))) return false;
  return true;
}

// Position of the last "hhmmZ" beyond column 50 whose "Z" is followed by `after`; 0 for none.
int lastTimeBefore(std::string_view line, std::string_view after) {
  const std::string needle = "Z" + std::string(after);
  std::string head(line);
  for (int zulu = RAT(needle, head); zulu > kTimeAfter; zulu = RAT(needle, head)) {
    if (isTimeAt(line, zulu)) return zulu;
    head = LEFT(head, zulu - 1);
  }
  return 0;
}

// Position of the "Z" that closes the UTC time: the first "Z" CR of the line; when that closes no
// time ("AZ" of a state) or is missing, the last "hhmmZ" followed by a blank or LF, since several
// nodes add the spotter's locator or state after the time, pad the line, or end it with LF alone.
int timeZulu(std::string_view line) {
  if (const int zulu = AT("Z\r", line); zulu > 0 && (zulu <= kTimeAfter || isTimeAt(line, zulu)))
    return zulu;
  return std::max(lastTimeBefore(line, " "), lastTimeBefore(line, "\n"));
}

// Position of the character that ends the spotter: the first ":" of the line when it stands
// beyond position 7 and before the frequency's decimal point. A node that gives the spotter
// seven columns cuts the ":" off a longer call ("DX de EA5XQ-#    14010.0"); then the blank
// after the spotter ends it, when only blanks and digits lie between it and the decimal point.
// 0 when neither fits.
int spotterEnd(std::string_view line, int dot) {
  const int colon = AT(":", line);
  if (colon > 7 && dot > colon) return colon;
  if (dot == 0 || SUBSTR(line, 7, 1) == " ") return 0;
  const int blank = AT(" ", SUBSTR(line, 7));
  if (blank == 0) return 0;
  const int end = blank + 6;
  if (end >= dot) return 0;
  const std::string between = SUBSTR(line, end + 1, dot - end - 1);
  if (between.find_first_not_of(' ') == std::string::npos) return 0;
  return between.find_first_not_of(" 0123456789") == std::string::npos ? end : 0;
}

// Position of the last digit of a frequency written in whole kHz after the ":" at `colon`
// ("DX de W3XYZ:   14025  JA1ABC"): blanks, digits, then a blank or the line end. 0 otherwise.
int wholeKhzEnd(std::string_view line, int colon) {
  constexpr int kWindow = 24;
  // Characters, as positions count them; blanks and digits are one byte each.
  const std::string after = SUBSTR(line, colon + 1, kWindow);
  const std::size_t digits = after.find_first_not_of(' ');
  if (digits == std::string::npos) return 0;
  const std::size_t end = after.find_first_not_of("0123456789", digits);
  if (end == digits) return 0;
  if (end == std::string::npos) return LEN(after) < kWindow ? colon + LEN(after) : 0;
  if (after[end] != ' ' && after[end] != '\r' && after[end] != '\n') return 0;
  return colon + static_cast<int>(end);
}

// Position of the blank that ends the DX call, the first word after the frequency whose point
// stands at `dot`; 0 when none follows within the call's columns.
int callEnd(std::string_view line, int dot) {
  const std::string after = SUBSTR(line, dot + 1, 32);
  const std::size_t call = after.find_first_not_of(' ', after.find_first_not_of("0123456789"));
  if (call == std::string::npos || call == 0) return 0;
  const std::size_t end = after.find_first_of(" \r\n", call);
  return end == std::string::npos ? 0 : dot + 1 + LEN(after.substr(0, end));
}

}  // namespace

DxSpotInfo GETDXBAND(std::string_view line, const BandOfFrequency& bandOf) {
  DxSpotInfo info;
  int dot = AT(".", line);
  int colon = spotterEnd(line, dot);
  // A frequency without decimals: its last digit stands where the point would, so that the call
  // and the comment are not looked for at a "." of the comment.
  if (const int at = AT(":", line); at > 7) {
    if (const int last = wholeKhzEnd(line, at); last > 0 && (dot == 0 || dot > last)) {
      colon = at;
      dot = last;
    }
  }
  const int zulu = timeZulu(line);
  if (colon == 0) return info;

  info.decimalPoint = dot;
  const std::string khz = ALLTRIM(SUBSTR(line, colon + 1, dot - colon + 1));
  info.frequency = LTRIM(xbase::STR(xbase::VAL(khz) / 1000.0, 16, 4));
  info.band = bandOf ? bandOf(info.frequency) : 0;
  info.spotter = SUBSTR(line, 7, colon - 7);
  if (zulu > kTimeAfter) {
    info.time = SUBSTR(line, zulu - 4, 5);
    // The comment follows the call. Sixteen columns after the point is where it stands when the
    // node pads the call to its column; a node that leaves one blank after the call, or a call
    // longer than that column, would lose the comment's start or add the call's end.
    const int end = callEnd(line, dot);
    const int from = end > 0 ? end : dot + 16;
    const int to = zulu - 6;
    info.comment = to >= from ? ALLTRIM(SUBSTR(line, from, to - from + 1)) : std::string();
  }
  return info;
}

DxSpotInfo GETDXBAND(std::string_view line) {
  return GETDXBAND(line, [](std::string_view mhz) { return velBands().GETBAND(mhz); });
}

SplitCall SEPCALL(std::string_view text) {
  const int blank = AT(" ", text);
  std::string window = SUBSTR(text, blank + 1, 13);
  // A call holds no blank: what follows its first blank (or the line end) is comment, on nodes
  // that leave a single blank between the two.
  if (const std::size_t start = window.find_first_not_of(' '); start != std::string::npos)
    if (const std::size_t end = window.find_first_of(" \r\n", start); end != std::string::npos)
      window = PADR(window.substr(0, end), 13);
  std::string suffix;
  // Each rule looks at the window as the previous one left it, trailing blanks included.
  for (int length = 1; length <= 3; ++length) {
    const int size = LEN(window);
    if (size >= length + 1 && SUBSTR(window, size - length, 1) == "/") {
      suffix = SUBSTR(window, size - length + 1);
      window = LEFT(window, size - length - 1);
    }
  }
  std::string prefix;
  std::string base = window;
  if (const int slash = AT("/", window); slash > 0) {
    prefix = LEFT(window, slash - 1);
    base = RTRIM(SUBSTR(window, slash + 1));
  }

  SplitCall call;
  call.base = LTRIM(base);
  call.prefix = PADR(LTRIM(prefix), 8);
  call.suffix = PADR(LTRIM(suffix), 6);
  const std::string pre = RTRIM(call.prefix);
  const std::string suf = RTRIM(call.suffix);
  call.joined = (pre.empty() ? "" : pre + "/") + RTRIM(call.base) + (suf.empty() ? "" : "/" + suf);
  return call;
}

std::string FINDDXSPOTIOTA(std::string_view comment) {
  for (std::string_view tag : {"AF-", "AN-", "AS-", "EU-", "NA-", "OC-", "SA-"}) {
    const int at = AT(tag, comment);
    if (at == 0) continue;
    std::string piece = SUBSTR(comment, at, 6);
    if (LEN(piece) > 3) piece = xbase::STRTRAN(piece, "-", "");
    return piece;
  }
  return {};
}

}  // namespace radio
