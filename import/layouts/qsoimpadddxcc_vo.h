// QSOIMPADDDXCC_VO: the layout of the import's DXCC chooser: four labels with the QSO in question
// above a grid of candidate entities that the user cannot edit. Without a server given it works
// on its own read-only view of the special-prefix table. No behaviour of its own.
#pragma once

#include <memory>
#include <string_view>

#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"
#include "platform/xbase/value.h"

namespace data {
class LA1_ADDDXCC;
}

namespace qsoimport {

const gui::LayoutSpec& addDxccChooserLayout();

class QSOIMPADDDXCC_VO : public framework::DTAWINDOW {
 public:
  QSOIMPADDDXCC_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                   xbase::Value extra = {});
  ~QSOIMPADDDXCC_VO() override;
  xbase::Symbol className() const override;

  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
  framework::BRWBBROWSER* grid() const;

 private:
  std::shared_ptr<data::LA1_ADDDXCC> ownList_;
};

void defineAddDxccChooserLayout();

}  // namespace qsoimport
