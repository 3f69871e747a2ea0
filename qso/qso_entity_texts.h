// How the entity look-up writes what it found: the information-group texts and the date rule of
// the country records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/xbase/date.h"

namespace qso {

// The country name shown when no prefix matched, 30 characters.
extern const std::string kUnknownCountry;

// Whether a country record with validity `from` .. `until` (either may be empty; both inclusive)
// counts on `date`. An until-date before the from-date means the days outside that gap's
// complement: from the until-date up to the day before the from-date.
bool validOnDate(xbase::Date from, xbase::Date until, xbase::Date date);

// A zone stored left-aligned ("5 ") as "05"; other texts unchanged.
std::string zoneText(std::string_view zone);
// The IOTA reference ("EU005") a country name ends with ("... EU-005"), when its continent is
// `continent`.
std::optional<std::string> iotaFromCountryName(std::string_view land, std::string_view continent);

}  // namespace qso
