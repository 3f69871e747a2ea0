#include "beaconclock/beacons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace beaconclock {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kKmPerDegree = 111.19;
constexpr int kSecondsPerDay = 86400;
constexpr int kCycleSeconds = 180;

double roundHalfUp(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::floor(value * scale + 0.5) / scale;
}

// The leading number of a line as an unsigned 32-bit value: blanks first are skipped, a sign is
// taken as the runtime does (a negative number wraps round), no digits give 0.
std::uint32_t leadingNumber(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
  std::uint32_t value = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    value = value * 10 + std::uint32_t(line[i] - '0');
  return negative ? std::uint32_t(0) - value : value;
}

}  // namespace

Path calcQth(Position own, Position to) {
  const double k = 180 / kPi;
  const double phi1 = own.latitude / k, phi2 = to.latitude / k;
  const double dLambda = (own.longitude - to.longitude) / k;
  const double c =
      std::sin(phi1) * std::sin(phi2) + std::cos(phi1) * std::cos(phi2) * std::cos(dLambda);
  // The arc cosine through the arc tangent; past +-1 (rounding) the points coincide or oppose.
  const double sigma = c >= 1 ? 0 : c <= -1 ? kPi : kPi / 2 - std::atan(c / std::sqrt(1 - c * c));
  double alpha = 0;
  const double across = std::cos(phi1) * std::sin(sigma);
  if (across != 0) {
    double t = (std::sin(phi2) - std::sin(phi1) * c) / across;
    // At a pole both terms are rounding noise: the heading counts from the own meridian there,
    // as velmar's distance functions count it.
    if (std::fabs(own.latitude) == 90)
      t = own.latitude > 0 ? -std::cos(dLambda) : std::cos(dLambda);
    alpha = t >= 1 ? 0 : t <= -1 ? kPi : kPi / 2 - std::atan(t / std::sqrt(1 - t * t));
  }
  double bearing = alpha * k;
  if (std::sin(dLambda) > 0) bearing = 360 - bearing;
  return {sigma * k * kKmPerDegree, roundHalfUp(bearing, 2)};
}

Shown shownNumbers(Path path) {
  const double longPath = path.bearing <= 180 ? path.bearing + 180 : path.bearing - 180;
  return {int(roundHalfUp(path.bearing, 0)), int(roundHalfUp(longPath, 0)),
          int(roundHalfUp(path.distance, 0))};
}

std::string rightAligned(long value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*ld", width, value);
  return buf;
}

int slotAt(int utcSeconds) {
  return utcSeconds % kCycleSeconds / 10 + 1;
}

int beaconOnAir(int slot, int frequency) {
  const int beacon = slot - frequency;
  return beacon < 1 ? beacon + kBeaconCount : beacon;
}

std::string clockText(int utcSeconds) {
  long long u = utcSeconds % kSecondsPerDay;
  if (u < 0) u += kSecondsPerDay;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", u / 3600, u / 60 % 60, u % 60);
  return buf;
}

Rgb highlightColour(const std::string* fileText) {
  if (!fileText) return {};
  std::uint32_t values[3] = {};
  int read = 0;
  std::string_view rest = *fileText;
  while (read < 3 && !rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    values[read++] = leadingNumber(line.substr(0, 18));
  }
  if (read < 3 || values[2] == 99999) return {};
  auto capped = [](std::uint32_t v) { return int(std::min<std::uint32_t>(v, 255)); };
  return {capped(values[0]), capped(values[1]), capped(values[2])};
}

}  // namespace beaconclock
