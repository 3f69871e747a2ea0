// The entity of a callsign that the special-callsign table LAS.DBF names, with the values the
// entity table LADXCC.DBF gives it: what the QSO entry window shows for such a call, as a plain
// function that the import shares.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace radio {

struct SpecialEntity {
  // As stored (DXCC five characters, zones and continent two, WAE five, OBLAST two), the CQ zone
  // with its leading "0"; the call's own zone, ITU zone and continent where LAS.DBF holds them.
  std::string dxcc, zone, itu, continent, wae, oblast;
  bool operator==(const SpecialEntity&) const = default;
};

// The entry of `wholeCall` (the callsign with its prefix and suffix parts, as typed) in LAS.DBF
// of `folder` (the program folder when empty), else that of `lookupKey` when it differs and is not
// blank; nullopt when neither is listed. A listed call whose entity LADXCC.DBF does not hold gives
// its DXCC and its own values only, the rest blank.
std::optional<SpecialEntity> specialCallEntity(std::string_view wholeCall,
                                               std::string_view lookupKey,
                                               std::string_view folder = {});

}  // namespace radio
