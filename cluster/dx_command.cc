/*
 * Builds the text of a DX announcement; the frequency is converted by moving characters, not by
 * arithmetic, so nothing is rounded.
 */
#include "cluster/dx_command.h"

#include <algorithm>

#include "platform/xbase/strings.h"

namespace cluster {

using xbase::ALLTRIM;

std::string dxFrequencyKhz(std::string_view mhz) {
  std::string q = xbase::LTRIM(mhz).substr(0, 10);
  if (std::size_t point = q.find('.'); point != std::string::npos) {
    std::string decimals = q.substr(point + 1, 5);
    // Pads to five decimals: "7.1" gives "10000", which becomes "7100.00".
    decimals.resize(5, '0');
    std::replace(decimals.begin(), decimals.end(), ' ', '0');
    q = q.substr(0, point) + decimals.substr(0, 3) + "." + decimals.substr(3);
    if (q.size() > 8 && q[8] == ' ') q[8] = '0';
    if (q.size() >= 10 && q.back() == ' ') q[9] = '0';
    // Cuts as well as pads: "12345.678" would be "12345678.00" and ends as "12345678.0".
    q.resize(10, ' ');
  }
  return ALLTRIM(q);
}

std::string dxCommand(std::string_view callsign, std::string_view frequency,
                      std::string_view remark) {
  std::string qrg = ALLTRIM(frequency);
  if (qrg.ends_with('.')) qrg.pop_back();
  return "DX " + ALLTRIM(callsign) + " " + qrg + " " + ALLTRIM(remark) + "\r";
}

}  // namespace cluster
