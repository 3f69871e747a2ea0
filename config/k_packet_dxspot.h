// K_PACKET_DXSPOT: which DX spots the monitor passes, band by band: a choice of continents
// ("CONT_ALL" for none or all six) or, with "Select DXCCs" ticked, a list of entities. One band
// is shown at a time; its choice is kept when another band is chosen and written with every
// other band's at Save (PacketSpotDxcc, one key per band of the band table; keys of other bands
// stay in the file). "Sort on Continent" re-sorts the entity list and keeps the choice. An
// empty band table is reported and the dialog does not open; a writer's failure is reported and
// the dialog stays open. Closing otherwise keeps nothing.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/k_packet_dxspot_vo.h"

namespace config {

class K_PACKET_DXSPOT : public K_PACKET_DXSPOT_VO {
 public:
  explicit K_PACKET_DXSPOT(gui::Window* owner);
  xbase::Symbol className() const override;

  void SAVEPB();
  void buttonClick(gui::Window& button) override;
  void listBoxSelect(gui::Window& list) override;
  // Store the choice shown into `band`'s entry, show `band`'s entry, select `band`'s entities
  // again. A band not in the table: nothing.
  void CHANGESPOTARR(int band);
  void GETSPOTARR(int band);
  void RESELECTDXCC(int band);

  // {band number, entry} per band of the band table, in table order.
  const std::vector<std::pair<int, std::string>>& SPOTARR() const { return spots_; }
  const std::vector<std::string>& DXCCARR() const { return lines_; }
  // The band shown.
  int shownBand() const;

 private:
  std::string* entryOf(int band);
  std::string chosenDxccEntry() const;
  void showMode(bool dxcc);
  void selectEntities(const std::string& entry);
  void fillLines();

  std::vector<std::pair<int, std::string>> spots_;
  std::vector<std::string> lines_;
  // The first line of each entity key (upper case) in the list's order.
  std::unordered_map<std::string, int> firstLineOf_;
};

}  // namespace config
