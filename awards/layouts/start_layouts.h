// The layouts of the award start windows (DIPLOMPRO_VO) and of the award mode editor
// (ALLDIPLOMMODE_VO). They build and dress the controls only; the start windows and the editor
// fill them and react to them by the controls' names.
#pragma once

#include <string_view>

#include "framework/windows/dtawindow.h"
#include "platform/gui/data_dialog.h"

namespace awards {

// The two layout tables.
const gui::LayoutSpec& startLayout();
const gui::LayoutSpec& modeEditorLayout();

// The band and mode lists, home QTH, run kind ("New"/"Saved"), LoTW, power and the two buttons.
class DIPLOMPRO_VO : public framework::DTAWINDOW {
 public:
  explicit DIPLOMPRO_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
};

// Five labelled rows of six mode fields (MODESLE11 ... MODESLE56, eight upper-case characters
// each) and "&Save" (SAVEMODESPB).
class ALLDIPLOMMODE_VO : public gui::DataDialog {
 public:
  explicit ALLDIPLOMMODE_VO(gui::Window* owner);
  xbase::Symbol className() const override;
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
};

}  // namespace awards
