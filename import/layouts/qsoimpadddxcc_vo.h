// QSOIMPADDDXCC_VO: the layout of the import's DXCC chooser: four labels with the QSO in question
// above a grid of candidate entities that the user cannot edit (browse/entity_chooser.h). Without
// a server given it works on its own read-only view of the special-prefix table.
#pragma once

#include "browse/entity_chooser.h"
#include "platform/xbase/value.h"

namespace qsoimport {

const gui::LayoutSpec& addDxccChooserLayout();

class QSOIMPADDDXCC_VO : public browse::EntityChooser {
 public:
  QSOIMPADDDXCC_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                   xbase::Value extra = {});
  xbase::Symbol className() const override;
};

void defineAddDxccChooserLayout();

}  // namespace qsoimport
