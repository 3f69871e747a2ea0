// TABQSOMAPS: the maps page of the QSO entry window. It lists every map of the maps table twice
// (DXCC side, IOTA side) and, per side, the maps covering the station's entity or IOTA position;
// choosing one shows it with the line from the station to the own position. GUI thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/ref_maps.h"
#include "qso/layouts/qsomaps_vo.h"

namespace qso {

class TABQSOMAPS : public QSOMAPS_VO {
 public:
  TABQSOMAPS(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
             xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Kind 1 selects by the entity position (GNDXLAENGE, GNDXBREITE), any other kind by the IOTA
  // position (GNIOTALAENGE, GNIOTABREITE); "World" always comes first.
  void FILL_SELMAPS(int kind);
  // Both selections and their lists emptied, "World" included.
  void CLEAR_SELMAPS();
  // Record numbers of the DXCC and of the IOTA selection.
  const std::vector<int>& GETSDSARR() const { return selection_[0].records; }
  const std::vector<int>& GETSISARR() const { return selection_[1].records; }
  // Shows map `record` in the map window, with the entity (kind 1) or IOTA (kind 2) position.
  void DISPLAYMAP(int record, int kind);
  // "&DXCC", "&IOTA": the outside map program draws the way there.
  void QSOVELMAPMAPSPB();
  void QSOVELMAPIOTAPB();

  void listBoxSelect(gui::Window& list) override;
  void listBoxClick(gui::Window& list) override;
  void buttonClick(gui::Window& button) override;
  bool mapListEnter(MAPLISTBOX& list) override;

  // 1: 640 x 480, 3: 800 x 600.
  int sizeMode() const { return sizeMode_; }
  // The pixels last handed to the map window: station x, y, own x, y.
  const std::array<int, 4>& lastPixels() const { return pixels_; }

 private:
  struct Selection {
    std::vector<std::string> names, titles;
    std::vector<int> records;
  };
  // The record and kind list `list` stands for at its chosen entry; record 0 when none.
  std::pair<int, int> chosenMap(gui::Window& list) const;
  void setSize(bool small);
  void outsideMap(const char* position);

  std::vector<data::MapRecord> maps_;
  std::array<Selection, 2> selection_;
  int sizeMode_ = 3;
  std::array<int, 4> pixels_{};
};

// Stores the map size a new maps page starts with in MAPSSIZESMALL and MAPSBMPMODE: the small
// pictures on a screen narrower than 1,024 pixels. True for the small ones.
bool storeStartMapSize();

// Registers TABQSOMAPS by name.
void registerMapsPageClass();

}  // namespace qso
