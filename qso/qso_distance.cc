#include "qso/qso_distance.h"

#include <cmath>

#include "framework/global_store.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/value.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

std::string rightAligned(double value, int width) {
  return xbase::PADL(std::to_string(std::lround(value)), width);
}

double partnerGlobal(const char* name) {
  const Value v = framework::GETGLOBAL(Symbol(name));
  return v.isNumber() ? v.asNumber() : 0.0;
}

}  // namespace

DistanceBeam distanceBeamTexts(double distanceKm, double heading) {
  if (distanceKm == 0 && heading == 0) return {"     ", "   °(   )", 0};
  const double longPath = heading <= 180 ? heading + 180 : heading - 180;
  return {rightAligned(distanceKm, 5),
          rightAligned(heading, 3) + "°(" + rightAligned(longPath, 3) + ")",
          static_cast<int>(std::lround(distanceKm))};
}

double partnerLongitude() {
  return partnerGlobal("GNDXLAENGE");
}

double partnerLatitude() {
  return partnerGlobal("GNDXBREITE");
}

void setPartnerPosition(double longitude, double latitude) {
  framework::SETGLOBAL(Symbol("GNDXLAENGE"), Value(longitude));
  framework::SETGLOBAL(Symbol("GNDXBREITE"), Value(latitude));
}

}  // namespace qso
