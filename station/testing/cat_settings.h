// CAT settings as a configuration with the usual mode texts holds them. Test code only.
#pragma once

#include "settings/settings.h"

namespace station::testing {

inline settings::VEL_DEFINITIONS withModeTexts(settings::VEL_DEFINITIONS d = {}) {
  d.DEF_ULSB = "LSB     ";
  d.DEF_UUSB = "USB     ";
  d.DEF_UCW = "CW      ";
  d.DEF_UFSK = "FSK     ";
  d.DEF_UAM = "AM      ";
  d.DEF_UFM = "FM      ";
  d.DEF_URTTY = "RTTY    ";
  d.DEF_UPKT = "PKT     ";
  return d;
}

}  // namespace station::testing
