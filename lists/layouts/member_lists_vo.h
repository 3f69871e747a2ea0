// MGDUPDATE_VO and MGDFILEUPDATE_VO: the layouts of the member-list registry (the grid
// MGDUPDATEBROWSER over New, Delete and Edit File) and of the member file editor (the grid
// MGDFILEUPDATEBROWSER over New and Delete), both with the QSO update menu.
#pragma once

#include <span>

#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"

namespace lists {

std::span<const gui::ControlSpec> memberRegistryControls();
std::span<const gui::ControlSpec> memberFileEditorControls();

class MGDUPDATE_VO : public framework::DTAWINDOW {
 public:
  explicit MGDUPDATE_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
  framework::BRWBBROWSER* grid() const;
  void focusGrid() const;
};

class MGDFILEUPDATE_VO : public framework::DTAWINDOW {
 public:
  explicit MGDFILEUPDATE_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
  framework::BRWBBROWSER* grid() const;
  void focusGrid() const;
};

}  // namespace lists
