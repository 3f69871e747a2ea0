// Writers of two sections that other parts read: the WAC mode groups of DiplomModes and the band
// plan velmar_freq_values.
#pragma once

#include <span>
#include <string>
#include <system_error>
#include <utility>

namespace settings {

inline constexpr int kWacModeKeys = 30;

// WAC_Phonie1-6, WAC_CW1-6, WAC_RTTY1-6, WAC_SSTV1-6, WAC_SAT1-6 from the thirty modes in that
// order, upper-cased; other keys of DiplomModes stay. Returns the first failed write.
std::error_code PUTWACMODEVALUES(std::span<const std::string, kWacModeKeys> modes);

// Deletes velmar_freq_values and writes each {key, value} pair in order, the value upper-cased;
// an empty list leaves the section deleted. Returns the first failed write.
std::error_code PUTFREQVALUES(std::span<const std::pair<std::string, std::string>> pairs);

}  // namespace settings
