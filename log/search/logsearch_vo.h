// LOGSEARCH_VO: the layout of the log search window: the criterion edits in three blocks, the
// three sort boxes with their directions, the special search, the unique option and the four
// push buttons. No behaviour of its own; LOGSEARCH gives it that.
#pragma once

#include "framework/windows/dtawindow.h"
#include "platform/xbase/value.h"

namespace logsearch {

const gui::LayoutSpec& logSearchLayout();

class LOGSEARCH_VO : public framework::DTAWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list and not kept; a server, when
  // given, is attached (the shell gives none).
  LOGSEARCH_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
               xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The control of that name; null when there is none.
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
};

}  // namespace logsearch
