// The layouts of the two "Europa Stat." dialogs: EUROPASTATSELECT_VO over the log (dates, band,
// mode, home QTH, region or corners, options) and EUROPASTATSEARCH_VO over a search result
// (region or corners and options only). Behaviour belongs to the subclasses.
#pragma once

#include <string_view>

#include "platform/gui/data_dialog.h"

namespace awards::maps {

const gui::LayoutSpec& euroStatSelectLayout();
const gui::LayoutSpec& euroStatSearchLayout();

// A modeless data dialog made from one of the layouts above.
class EuroStatLayout : public gui::DataDialog {
 public:
  EuroStatLayout(gui::Window* owner, const gui::LayoutSpec* layout, table::DbServer* server);

  // The control of that name; null when there is none.
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
};

class EUROPASTATSELECT_VO : public EuroStatLayout {
 public:
  EUROPASTATSELECT_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                      xbase::Value extra = {});
  xbase::Symbol className() const override;
};

class EUROPASTATSEARCH_VO : public EuroStatLayout {
 public:
  EUROPASTATSEARCH_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                      xbase::Value extra = {});
  xbase::Symbol className() const override;
};

}  // namespace awards::maps
