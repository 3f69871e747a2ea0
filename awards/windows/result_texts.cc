/*
 * Builds the text lines of the award result windows and maps a grid column's field name to its
 * band block. The functions keep no state and work on their arguments alone; padding makes the
 * parts of a line stand in columns, and trimming joins the parts of a callsign without gaps.
 */
#include "awards/windows/result_texts.h"

#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace awards {

namespace {

// An empty string counts as blank too.
bool blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

std::string dxLandLine(std::string_view code, std::string_view name, int deleted) {
  std::string line = xbase::PADR(code, 7) + "-  " + xbase::PADR(name, 35);
  if (deleted == 1) line += " (deleted)";
  return line;
}

std::string iotaLandLine(std::string_view reference, std::string_view dxcc, std::string_view name) {
  return std::string(reference) + "(" + xbase::TRIM(dxcc) + ") - " + std::string(name);
}

std::string entityNameLine(std::string_view code, std::string_view name) {
  return std::string(code) + " - " + xbase::PADR(name, 30);
}

std::string dokNameLine(std::string_view dok, std::string_view name) {
  return xbase::PADR(dok.substr(0, 10), 10) + "-  " + std::string(name);
}

std::string qsoInfoText(const BandEntry& e) {
  std::string text;
  if (!blank(e.prefix)) text = xbase::TRIM(e.prefix) + "/";
  text += xbase::TRIM(e.call);
  if (!blank(e.suffix)) text += "/" + xbase::TRIM(e.suffix);
  return text + " -> " + e.date + " " + e.time + " " + e.mode + " " + e.status;
}

int bandBlockOfField(std::string_view field, std::span<const int> bands) {
  const std::string upper = xbase::UPPER(field);
  // A bare CALL is turned away here, because std::stoi would throw on the empty rest.
  if (upper.size() <= 4 || upper.compare(0, 4, "CALL") != 0) return -1;
  const std::string digits = upper.substr(4);
  // Four digits at most keep std::stoi within int. With bands {160, 80, 40, 20}, call20 gives
  // block 3, while CALL_ fails the digit test and gives -1.
  if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  const int band = std::stoi(digits);
  for (std::size_t i = 0; i < bands.size(); ++i)
    if (bands[i] == band) return static_cast<int>(i);
  return -1;
}

std::string topListCount(long count) {
  return xbase::STR(static_cast<double>(count), 6);
}

}  // namespace awards
