// QSOMAPS_VO: the layout of the maps page, the second tab page of the QSO entry window: the maps
// of the DXCC and of the IOTA side, each all of them and those covering the station, the picture
// size and the buttons of the outside map program. Reactions belong to TABQSOMAPS. GUI thread
// only.
#pragma once

#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"
#include "platform/gui/listbox.h"
#include "platform/xbase/value.h"

namespace gui {
class RadioButton;
}

namespace qso {

const gui::LayoutSpec& qsoMapsLayout();

// A map list: Enter shows the chosen map as a click does.
class MAPLISTBOX : public gui::ListBox {
 public:
  MAPLISTBOX(gui::Window* owner, int id);
  xbase::Symbol className() const override;
  std::int64_t dispatch(const gui::Message& m) override;
};

class QSOMAPS_VO : public framework::TABWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; a `server` is bound.
  QSOMAPS_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
             xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Null once destroyed with the page.
  MAPLISTBOX* QSO_ALLMAPS = nullptr;
  MAPLISTBOX* QSO_SELMAPS = nullptr;
  MAPLISTBOX* QSO_ALLIOTA = nullptr;
  MAPLISTBOX* QSO_SELIOTA = nullptr;
  gui::RadioButton* MAPS640RB = nullptr;
  gui::RadioButton* MAPS800RB = nullptr;

  // Enter in list `list`: the page shows the chosen map; true when the list is one of the four.
  virtual bool mapListEnter(MAPLISTBOX& /*list*/) { return false; }
};

// Registers QSOMAPS_VO, MAPLISTBOX and the layout; called by registerQsoLayoutClasses().
void defineQsoMapsLayout();

}  // namespace qso
