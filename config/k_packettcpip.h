// K_PACKETTCPIP: the web page the DX-spot monitor polls for spots (source 5): its address, a
// proxy and port, and the minutes between fetches (0: no timed polling). An empty address shows
// the standard spot page and port 0 shows 80; the settings change only at Save, which writes the
// four keys of velmar_packet and closes. A writer's failure is reported and the dialog stays
// open.
#pragma once

#include <string_view>

#include "config/k_packettcpip_vo.h"
#include "settings/settings.h"

namespace config {

// The spot page offered when none is set, without a scheme. The host is a placeholder until a
// public spot page host is chosen.
inline constexpr std::string_view kStandardSpotPage = "dxspots.example.net/dxs/hffonedx50.html";
inline constexpr std::uint32_t kStandardProxyPort = 80;

class K_PACKETTCPIP : public K_PACKETTCPIP_VO {
 public:
  explicit K_PACKETTCPIP(gui::Window* owner);
  xbase::Symbol className() const override;

  void OKPB();

 private:
  void store(settings::VEL_DEFINITIONS& def) const;
};

}  // namespace config
