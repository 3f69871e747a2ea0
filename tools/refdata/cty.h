// Reading the prefix list other loggers share as cty.csv: one line per entity,
//
//   primary,name,entity number,continent,CQ zone,ITU zone,latitude,longitude,UTC offset,aliases;
//
// The aliases are separated by blanks; "=" before an alias makes it one exact callsign, and
// overrides follow it: (CQ zone) [ITU zone] {continent} <latitude/longitude> ~UTC offset~.
// A "*" before the primary prefix marks an entity that counts for WAE only. Values are kept in
// the file's own sign convention, which the names below spell out: longitudes are positive
// WEST and offsets are UTC minus local time (+5 for the US east coast).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace refdata {

struct CtyOverrides {
  std::optional<int> cqZone;
  std::optional<int> ituZone;
  std::optional<std::string> continent;
  std::optional<double> latitude;       // north positive
  std::optional<double> westLongitude;  // west positive
  std::optional<double> utcMinusLocal;  // hours

  bool any() const {
    return cqZone || ituZone || continent || latitude || westLongitude || utcMinusLocal;
  }
};

struct CtyAlias {
  std::string text;    // the prefix or callsign, without "=" and overrides
  bool exact = false;  // "=": this callsign only
  CtyOverrides overrides;
};

struct CtyEntity {
  int line = 0;         // 1-based line of the file
  std::string primary;  // without the "*"
  bool waeOnly = false;
  std::string name;
  int entityNumber = 0;  // the ADIF entity number; for a WAE-only entity that of its DXCC entity
  std::string continent;
  int cqZone = 0;
  int ituZone = 0;
  double latitude = 0;       // north positive
  double westLongitude = 0;  // west positive
  double utcMinusLocal = 0;  // hours
  std::vector<CtyAlias> aliases;
};

struct CtyError {
  int line = 0;
  std::string message;
};

struct CtyFile {
  std::vector<CtyEntity> entities;  // in file order; a line with an error is left out
  std::vector<CtyError> errors;
};

// Calls `line` with each line of `text` (without its LF) and its 1-based number.
void forEachLine(std::string_view text, const std::function<void(int, std::string_view)>& line);

// Parses the whole text (LF or CRLF line ends; blank lines ignored). Never throws on bad input:
// every malformed line is reported in `errors`.
CtyFile parseCty(std::string_view text);

}  // namespace refdata
