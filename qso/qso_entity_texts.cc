/*
 * Pure text and date rules for the entity look-up: each works from its arguments alone and touches
 * no shared state.
 */
#include "qso/qso_entity_texts.h"

#include "platform/xbase/strings.h"

namespace qso {

const std::string kUnknownCountry = xbase::PADR("Unknown/Unbekannt", 30);

bool validOnDate(xbase::Date from, xbase::Date until, xbase::Date date) {
  const bool started = from.empty() || date >= from;
  if (until.empty()) return started;
  // With from 2000 and until 1990, 1995 has not started yet but is past until, so it counts; 2005
  // does not.
  return started ? date <= until : date >= until;
}

std::string zoneText(std::string_view zone) {
  if (zone.size() == 2 && zone != "  " && zone[1] == ' ') return std::string("0") + zone[0];
  return std::string(zone);
}

std::optional<std::string> iotaFromCountryName(std::string_view land, std::string_view continent) {
  const std::string tail = xbase::RIGHT(xbase::RTRIM(land), 6);
  const std::string head = std::string(continent) + "-";
  if (continent.empty() || !tail.starts_with(head)) return std::nullopt;
  return xbase::STRTRAN(tail, "-");
}

}  // namespace qso
