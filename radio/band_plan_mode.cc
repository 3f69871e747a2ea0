#include "radio/band_plan_mode.h"

#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "radio/modes.h"

namespace radio {

std::string bandPlanModeText(std::string_view qrg, const settings::VEL_DEFINITIONS& d) {
  const std::string segment = velBands().GETMODE(qrg);
  if (xbase::ALLTRIM(segment).empty() || !velModes().ISSSB(segment)) return d.DEF_UCW;
  return xbase::VAL(qrg) < 10 ? d.DEF_ULSB : d.DEF_UUSB;
}

}  // namespace radio
