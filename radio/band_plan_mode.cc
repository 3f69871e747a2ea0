#include "radio/band_plan_mode.h"

#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "radio/modes.h"

namespace radio {

namespace {

// The configured translation, else the mode's own name: a configuration without translations (a
// rig at the daemon needs none) would otherwise give the QSO no mode.
std::string translated(const std::string& configured, const char* name) {
  return xbase::ALLTRIM(configured).empty() ? std::string(name) : configured;
}

}  // namespace

bool lowerSidebandAt(double mhz) {
  return mhz < 10.0 && !(mhz >= 5.0 && mhz < 5.5);
}

std::string bandPlanModeText(std::string_view qrg, const settings::VEL_DEFINITIONS& d) {
  const std::string segment = velBands().GETMODE(qrg);
  if (xbase::ALLTRIM(segment).empty() || !velModes().ISSSB(segment))
    return translated(d.DEF_UCW, "CW");
  return lowerSidebandAt(xbase::VAL(qrg)) ? translated(d.DEF_ULSB, "LSB")
                                          : translated(d.DEF_UUSB, "USB");
}

}  // namespace radio
