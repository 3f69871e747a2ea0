// VELGRAPHSEL_VO: the layout of the QSO chart selection window: the five chart kinds, the two
// distance-class buttons, the date range with the log's first and last date above it, the
// one-year box, the mode, the band list and Start. Reactions belong to VELGRAPHSEL.
#pragma once

#include "framework/windows/dtawindow.h"
#include "platform/xbase/value.h"

namespace awards::statistics {

const gui::LayoutSpec& graphSelLayout();

class VELGRAPHSEL_VO : public framework::DTAWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list and not kept; a server, when
  // given, is attached (the shell gives none).
  VELGRAPHSEL_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                 xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The control of that name; null when there is none.
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
};

}  // namespace awards::statistics
