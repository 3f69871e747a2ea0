// The layouts of the refresh-log window (REFRESHLOGFILE_VO), its additional-DXCC chooser
// (REFRESHLOGADDDXCC_VO) and its frequency question (REFRESHLOGQRG_VO). No behaviour of their own.
#pragma once

#include <memory>
#include <string_view>

#include "browse/entity_chooser.h"
#include "framework/windows/dlgwindow.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/buttons.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace maintenance {

const gui::LayoutSpec& refreshLogLayout();
const gui::LayoutSpec& refreshAddDxccLayout();
const gui::LayoutSpec& refreshQrgLayout();

class REFRESHLOGFILE_VO : public framework::DTAWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; no server is bound.
  REFRESHLOGFILE_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                    xbase::Value extra = {});
  xbase::Symbol className() const override;

  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
  // The check box, radio or push button of that name; null when the layout has none.
  gui::Button* button(std::string_view name) const {
    return dynamic_cast<gui::Button*>(control(name));
  }
};

// Without a server given it works on its own read-only view of the special-prefix table.
class REFRESHLOGADDDXCC_VO : public browse::EntityChooser {
 public:
  REFRESHLOGADDDXCC_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                       xbase::Value extra = {});
  xbase::Symbol className() const override;
};

class REFRESHLOGQRG_VO : public framework::DLGWINDOW {
 public:
  explicit REFRESHLOGQRG_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  gui::Window* control(std::string_view name) const { return layout_.control(xbase::Symbol(name)); }

 private:
  gui::Layout layout_;
};

// Registers the three layout classes by name.
void defineRefreshLayouts();

}  // namespace maintenance
