// K_PACKET: where the DX-spot monitor gets its spots from and how it filters them. The spot
// source (1 the own terminal on a TNC, 2 EasyPacket and 3 another program over DDE, 4 a telnet
// cluster, 5 a web page) decides which controls are enabled: the serial line and terminal under
// 1, the DDE names under 2 and 3 (each choice shows its own stored set, "EASYPACKET", "DX", "DX"
// when none is stored), the telnet cluster under 4 and the web page button under 5. Save writes
// velmar_packet and packet_search_bands and refreshes an open DXCC matrix; it restarts no port,
// link or monitor. Under 1, 4 and 5 both DDE sets stay as stored. A list without a selection
// keeps the stored value. A writer's failure is reported and the dialog stays open; closing
// otherwise keeps nothing.
#pragma once

#include <string>
#include <vector>

#include "config/k_packet_vo.h"
#include "settings/config_file.h"
#include "settings/settings.h"

namespace config {

// The band list's marker item for every band.
inline constexpr int kAllBandsMarker = 9999999;

class K_PACKET : public K_PACKET_VO {
 public:
  explicit K_PACKET(gui::Window* owner);
  xbase::Symbol className() const override;

  // The choice handlers, callable by name.
  void PACKETVELMAR();
  void PACKETOTHER();
  void PACKETEP_DDE();
  void PACKETOTHERDDE();
  void PACKETDXTELNET();
  void PACKETTCPIP();
  void PRDDEPROGPB();
  void K_PACKET_SAVE_PB();
  void K_PACKET_TCPIP_PB();
  void K_PACKET_DXSPOT_PB();
  void listBoxSelect(gui::Window& list) override;

  // {"ALL", marker} and the band table's bands, as the band list shows them.
  const std::vector<settings::BandPair>& bandItems() const { return bandItems_; }

 private:
  void fillLists();
  // Runs the handlers of choice `choice` (1 to 5).
  void applyChoice(int choice);
  int chosenProgram() const;
  void showDdeSet(const std::string& server, const std::string& topic, const std::string& item,
                  const std::string& program);
  void enableDde(bool on);
  void enableTelnet(bool on);
  void store(settings::VEL_DEFINITIONS& def) const;
  std::vector<std::string> chosenBands() const;
  void refreshMatrix();

  std::vector<settings::BandPair> bandItems_;
};

}  // namespace config
