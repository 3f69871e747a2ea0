// The spot look-ups on the program folder's tables: the country, prefix-pointer and synonym
// tables stay open for the window's life; the special-callsign table, the entity list LADXCC.DBF
// and the status file PACKDXCC.DBF are opened for each look-up and closed at once, so an edited
// list or a newly logged QSO counts from the next spot on.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cluster/spot_status.h"
#include "platform/xbase/date.h"

namespace data {
class LA;
class LAZ;
class SYNONYM;
}  // namespace data

namespace cluster {

class SpotReference : public SpotTables {
 public:
  // Opens the country tables of the program folder. `today` is the day country records must be
  // valid on; the spotting windows pass the computer's date.
  explicit SpotReference(xbase::Date today);
  ~SpotReference() override;
  SpotReference(const SpotReference&) = delete;
  SpotReference& operator=(const SpotReference&) = delete;

  std::optional<std::string> specialDxcc(std::string_view call) override;
  std::optional<CountryData> countryOfCall(std::string_view call) override;
  std::optional<CountryData> entity(std::string_view dxcc) override;
  BandField bandField(std::string_view dxcc, int band) override;
  int modeGroupAt(std::string_view mhz) override;

  // DBL_DXCC: from the country record now current, the first of reference `refLa` valid today;
  // true with the country table on it, false (the table past the reference) when none is.
  bool DBL_DXCC(std::string_view refLa);

 private:
  xbase::Date today_;
  std::string folder_;  // the program folder, ending in a separator
  std::unique_ptr<data::LA> countries_;
  std::unique_ptr<data::LAZ> prefixes_;
  std::unique_ptr<data::SYNONYM> synonyms_;
};

}  // namespace cluster
