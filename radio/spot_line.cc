#include "radio/spot_line.h"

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
using xbase::RTRIM;
using xbase::SUBSTR;

DxSpotInfo GETDXBAND(std::string_view line, const BandOfFrequency& bandOf) {
  DxSpotInfo info;
  const int colon = AT(":", line);
  const int dot = AT(".", line);
  const int zulu = AT("Z\r", line);
  if (colon <= 7 || dot <= colon) return info;

  info.decimalPoint = dot;
  const std::string khz = ALLTRIM(SUBSTR(line, colon + 1, dot - colon + 1));
  info.frequency = LTRIM(xbase::STR(xbase::VAL(khz) / 1000.0, 16, 4));
  info.band = bandOf ? bandOf(info.frequency) : 0;
  info.spotter = SUBSTR(line, 7, colon - 7);
  if (zulu > 50) {
    info.time = SUBSTR(line, zulu - 4, 5);
    const int from = dot + 16;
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
