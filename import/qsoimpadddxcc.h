// QSOIMPADDDXCC: the DXCC chooser of a running import (browse/entity_chooser.h); its answer goes
// to the asking import window's QSOIMPSETADDDXCC. GUI thread only.
#pragma once

#include "import/layouts/qsoimpadddxcc_vo.h"

namespace qsoimport {

class QSOIMPADDDXCC : public QSOIMPADDDXCC_VO {
 public:
  QSOIMPADDDXCC(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;
};

void defineAddDxccChooser();

}  // namespace qsoimport
