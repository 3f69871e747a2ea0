/*
 * Turns one-letter QSL states into display texts, steps through a band list and converts the
 * region setting between its text and array forms. FILLREGIONARRAY builds DEF_EL_REGA from
 * DEF_EL_REGS, and FILLELREGARRAY writes the array back into the text, so each overwrites the
 * other's source.
 */
#include "radio/qsl_state.h"

#include <cmath>

#include "platform/lang/texts.h"
#include "platform/xbase/compare.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/value.h"
#include "settings/settings.h"
#include "settings/settings_colours.h"

namespace radio {
namespace {

// An empty letter does not count as blank.
bool isBlank(std::string_view letter) {
  return letter.starts_with(' ');
}

bool is(std::string_view letter, std::string_view a, std::string_view b = {}) {
  return xbase::textEquals(letter, a) || (!b.empty() && xbase::textEquals(letter, b));
}

// A value that is no number counts as 0; a whole one loses its decimals, so 50.0 gives "50".
std::string coordinateText(const xbase::Value& v) {
  double n = v.isNumber() ? v.asNumber() : 0;
  if (std::isfinite(n) && n == std::trunc(n)) return xbase::ALLTRIM(xbase::STR(n, 20, 0));
  return xbase::ALLTRIM(xbase::numberToText(n));
}

}  // namespace

std::string GSTAT(std::string_view letter) {
  if (isBlank(letter)) return std::string(12, ' ');
  if (is(letter, "N")) return lang::text(2080);
  if (is(letter, "J", "Y")) return lang::text(2081);
  if (is(letter, "A", "S")) return lang::text(2082);
  return "";
}

std::string ESTAT(std::string_view letter) {
  if (isBlank(letter)) return lang::text(2083);
  if (is(letter, "N")) return lang::text(2084);
  if (is(letter, "J", "Y")) return lang::text(2085);
  if (is(letter, "E", "R")) return lang::text(2086);
  return "";
}

// `index` is 1-based and names the band to hand out next: with {160, 80}, index 1 gives 160 and
// becomes 2. At 3 the result is false and both arguments stay unchanged.
bool NEXTBAND(std::span<const int> bands, int& band, int& index) {
  if (index < 1 || static_cast<std::size_t>(index) > bands.size()) return false;
  band = bands[index - 1];
  ++index;
  return true;
}

bool FILLREGIONARRAY() {
  settings::VEL_DEFINITIONS& settings = settings::definitions();
  settings.DEF_EL_REGA = settings::FILLREGIONARRAY(settings.DEF_EL_REGS);
  return true;
}

// Elements 1 to 4 are the coordinates and 5 the name, which goes first: "EU#35#70#-10#40", with
// "@" between regions.
bool FILLELREGARRAY() {
  settings::VEL_DEFINITIONS& settings = settings::definitions();
  std::string regions;
  for (const xbase::Value& entry : settings.DEF_EL_REGA.items()) {
    const xbase::Array& region = entry.asArray();
    if (!regions.empty()) regions += '@';
    const xbase::Value& name = region.at(5);
    regions += xbase::ALLTRIM(name.isString() ? name.asString() : std::string());
    for (std::size_t i = 1; i <= 4; ++i) regions += "#" + coordinateText(region.at(i));
  }
  settings.DEF_EL_REGS = regions;
  return true;
}

}  // namespace radio
