// QSOIMPORT_VO: the layout of the QSO import window: the tab control for the five pages, the
// definition-save and start buttons, and the record counter with its label and Cancel button,
// each block in its own frame. No behaviour of its own; QSOIMPORT gives it that.
#pragma once

#include <string_view>

#include "framework/windows/dtawindow.h"
#include "platform/xbase/value.h"

namespace qsoimport {

const gui::LayoutSpec& qsoImportLayout();

class QSOIMPORT_VO : public framework::DTAWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; a `server` is bound.
  QSOIMPORT_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
               xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The control of that name; null when there is none.
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
};

void defineQsoImportLayout();

}  // namespace qsoimport
