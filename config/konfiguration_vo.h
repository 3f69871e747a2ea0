// KONFIGURATION_VO: the layout of the configuration selection (the sorted list of configurations
// and the buttons Delete, Copy, Select and OK); K_NEWCFGNAME_VO: the layout of the small dialog
// that asks for the name of a copy. Both modal, without a table server.
#pragma once

#include "platform/gui/data_dialog.h"
#include "platform/gui/layout.h"

namespace config {

class KONFIGURATION_VO : public gui::DataDialog {
 public:
  explicit KONFIGURATION_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  // The control of that name; null once the dialog has ended.
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

class K_NEWCFGNAME_VO : public gui::DataDialog {
 public:
  explicit K_NEWCFGNAME_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

// The layout tables, for the check of every control against its design.
const gui::LayoutSpec& konfigurationLayout();
const gui::LayoutSpec& newConfigNameLayout();

}  // namespace config
