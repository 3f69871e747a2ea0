/*
 * Loads the switches and the copy choice into the dialog, and on Save stores them and applies them
 * to the running program. One table ties each check box to its setting for both directions. After
 * a successful save the order matters: the look and the server are changed first, and only then is
 * an open entry window told to refresh.
 */
#include "config/k_various.h"

#include "browse/log_cell_edit.h"
#include "config/dialog_values.h"
#include "platform/gui/buttons.h"
#include "platform/gui/visual_style.h"
#include "platform/xbase/object_model.h"
#include "settings/settings_qso_defaults.h"
#include "shell/winshell.h"

namespace config {

namespace {

using V = settings::VEL_DEFINITIONS;

namespace k_various {

// Used by both showSwitches and storeSwitches, so one new row here is both shown and saved. The
// names must match the check boxes in the layout.
constexpr SwitchBox kBoxes[] = {
    {"K_VOREIN_DT", &V::DEF_DTIME},
    {"K_VOREIN_PREVQSO", &V::DEF_PREVQSO},
    {"K_VOREIN_ENDTIME_AUTO_CB", &V::DEF_ENDTIME_AUTO},
    {"K_VOREIN_TX_ANT_SEL_CB", &V::DEF_TX_ANT_SEL},
    {"K_RIG_SEARCH", &V::DEF_STN},
    {"K_RIG_SEARCH_TON", &V::DEF_RIG_TONE},
    {"K_RIG_SELECTIVE", &V::DEF_SELRIG},
    {"K_VOREIN_VELDDE", &V::DEF_DDE_SERVER},
    {"K_VOREIN_XPSTYLE", &V::DEF_XPSTYLE},
    {"K_VOREIN_SAVE_UPPER", &V::DEF_QSO_SAVE_UPPER},
};

gui::RadioButtonGroup* copyGroup(const K_VARIOUS& d) {
  return dynamic_cast<gui::RadioButtonGroup*>(d.control("COPYQSOFIELDSRBG"));
}

}  // namespace k_various
}  // namespace

K_VARIOUS::K_VARIOUS(gui::Window* owner) : K_VARIOUS_VO(owner) {
  const V& def = settings::definitions();
  showSwitches(*this, k_various::kBoxes, def);
  auto button = [this](const char* name) { return dynamic_cast<gui::RadioButton*>(control(name)); };
  if (gui::RadioButtonGroup* group = k_various::copyGroup(*this)) {
    group->fillUsing({{button("COPYQSOFIELDSALLRB"), xbase::Value(0.0)},
                      {button("COPYQSOFIELDSCONFIGUREDRB"), xbase::Value(1.0)},
                      {button("COPYQSOFIELDSNONERB"), xbase::Value(2.0)}});
    group->setValue(xbase::Value(double(def.DEF_COPY_QSO_DATA)));
  }
}

xbase::Symbol K_VARIOUS::className() const {
  static const xbase::Symbol name("K_VARIOUS");
  return name;
}

void K_VARIOUS::K_VARIOUS_PB() {
  const gui::RadioButtonGroup* group = k_various::copyGroup(*this);
  const xbase::Value copy = group ? group->value() : xbase::Value();
  const auto store = [&](V& record) {
    storeSwitches(*this, k_various::kBoxes, record);
    // Without a number from the group, the record keeps its copy choice.
    if (copy.isNumber()) record.DEF_COPY_QSO_DATA = std::uint32_t(copy.asNumber());
  };
  if (!saveSettings(this, store, [](const V& record) { return settings::PUTINIVARIOUS(record); }))
    return;
  const V& def = settings::definitions();
  gui::setVisualThemes(def.DEF_XPSTYLE);
  auto* shell = dynamic_cast<shell::WINSHELL*>(owner());
  if (shell) {
    // Done before GETQSXER is sent below, so that the entry window asks for the server in its new
    // state.
    if (def.DEF_DDE_SERVER)
      shell->CREATEQSXER();
    else
      shell->STOPQSXER();
    if (gui::Window* entry = shell->GETCHILD(xbase::Symbol("CALLINPUT"))) {
      if (xbase::Object* page = browse::tabPageOf(entry, 1))
        for (const char* fill : {"FILLRIGARR", "FILLANTARR", "FILLTXARR"})
          xbase::sendIfPresent(*page, xbase::Symbol(fill));
      // The messages sent before this may run code that closes the window, so it is checked again
      // before the last one.
      if (entry->alive()) xbase::sendIfPresent(*entry, xbase::Symbol("GETQSXER"));
    }
  }
  endDialog(gui::IDOK);
}

}  // namespace config
