// The layouts of the award start windows (DIPLOMPRO_VO) and of the award mode editor
// (ALLDIPLOMMODE_VO). They build and dress the controls only; the start windows and the editor
// fill them and react to them by the controls' names.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/windows/dtawindow.h"
#include "platform/gui/data_dialog.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout.h"
#include "platform/gui/messages.h"

namespace awards {

// What the award start windows share: the list style, the font of "&Start", and the binding of
// the run-kind group DIPLRBGROUP to DIPLRBNEW ("New") and DIPLRBSAVED ("Saved").
inline constexpr std::uint32_t kStartListStyle = gui::LBS_NOTIFY | gui::LBS_NOINTEGRALHEIGHT |
                                                 gui::LBS_DISABLENOSCROLL | gui::WS_VSCROLL |
                                                 gui::WS_TABSTOP;
inline constexpr gui::FontSpec kStartButtonFont{
    .face = "MS Sans Serif", .points = 12, .weight = gui::FW_BOLD};
void bindRunKinds(const gui::Layout& layout);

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
