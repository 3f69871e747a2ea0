// The two "Europa Stat." dialogs. EUROPASTATSELECT draws the locator map of the log for a date
// range, band, mode and home QTH; EUROPASTATSEARCH draws the locator map or the beam lines of
// the search result, or the beam line of the QSO being entered (draw mode 1, 2, 3). Both choose
// the map area from a region of the map settings or four corners, which "S&ichern" keeps in the
// settings. Modeless; GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "awards/maps/europastat_layouts.h"
#include "awards/maps/map_commands.h"

namespace awards::maps {

class EUROPASTATSELECT : public EUROPASTATSELECT_VO {
 public:
  // Greys the owner's menu item "&EuropaLocator" until the dialog ends.
  EUROPASTATSELECT(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                   xbase::Value extra = {});
  xbase::Symbol className() const override;

  void ELSAVEPB();
  // Draws the log's locator map; a date that cannot be read stops it with a message, an empty
  // date field leaves that end of the range open.
  void ELSTARTPB();
  void buttonClick(gui::Window& button) override;
  void listBoxSelect(gui::Window& list) override;
  void destroy() override;

  // "ALL", the DXCC mode names, then those of IOTA, WAE, WAS and WAZ not yet listed.
  static std::vector<std::string> modeNames();

 private:
  std::vector<int> bandNumbers_;
  bool modeChosen_ = false, bandChosen_ = false;
};

class EUROPASTATSEARCH : public EUROPASTATSEARCH_VO {
 public:
  EUROPASTATSEARCH(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                   xbase::Value extra = {});
  xbase::Symbol className() const override;

  // 1 enables the count box, 2 the lines box; nothing is disabled.
  void SETDRAWMODE(int mode);
  // "D": the beam line of mode 3 goes to the DX position, else to the IOTA island.
  void SETDIMODE(std::string_view mode) { diMode_ = std::string(mode); }
  int drawMode() const { return drawMode_; }

  void ELSAVEPB();
  void ELSTARTPB();
  void buttonClick(gui::Window& button) override;
  void listBoxSelect(gui::Window& list) override;

 private:
  int drawMode_ = 1;
  std::string diMode_ = "D";
};

void registerEuroStatClasses();

}  // namespace awards::maps
