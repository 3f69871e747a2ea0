// Bringing an existing configuration's band plan up to the shipped one without undoing the
// operator's own edits: a shipped band the configuration has never been offered is added in
// frequency order, unless the configuration already holds a band of that name or number; a row
// still exactly as an earlier release shipped it takes the shipped row of today. Bands once
// offered are recorded, so a band the operator deleted stays deleted; a configuration without
// that record was given the bands of the earlier releases.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace radio {

// One key of the section velmar_freq_values and its value.
using BandPlanRow = std::pair<std::string, std::string>;

struct BandPlanUpdate {
  std::vector<BandPlanRow> rows;     // the configuration's rows, merged
  std::vector<std::string> offered;  // ADIF names (upper case) of every shipped band offered
  bool rowsChanged = false;
  bool offeredChanged = false;
};

// `config` and `seed` as read (values upper-cased); `offered` as recorded (upper case).
BandPlanUpdate updateBandPlan(const std::vector<BandPlanRow>& config,
                              const std::vector<BandPlanRow>& seed,
                              const std::vector<std::string>& offered);

// The record of offered bands: section and key in the configuration, and its text form.
inline constexpr std::string_view kOfferedSection = "velmar_freq_offered";
inline constexpr std::string_view kOfferedKey = "Bands";
// The recorded names; for no record, the bands the earlier releases shipped.
std::vector<std::string> splitOffered(std::string_view text);
std::string joinOffered(const std::vector<std::string>& names);

}  // namespace radio
