/*
 * Shows the stored background choice and saves a new one. The constructor gives the radio group
 * numeric values, choice() reads them back, and both the click handler and OK depend on that
 * number. The file name edit is enabled only while the value is 2.
 */
#include "config/k_shellbg.h"

#include "config/dialog_values.h"
#include "platform/gui/buttons.h"
#include "settings/settings_general.h"

namespace config {

namespace {

gui::RadioButtonGroup* groupOf(const K_SHELLBG& d) {
  return dynamic_cast<gui::RadioButtonGroup*>(d.control("RBGROUPBACKGROUND"));
}

}  // namespace

K_SHELLBG::K_SHELLBG(gui::Window* owner) : K_SHELLBG_VO(owner) {
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  gui::Window* file = control("SLE_BITMAP");
  // A stored value outside 0 to 2, such as 7, is shown as 0, gray.
  const int value = def.DEF_BACKG >= 0 && def.DEF_BACKG <= 2 ? def.DEF_BACKG : 0;
  setEditText(file, def.DEF_BACKBMP);
  auto button = [this](const char* name) { return dynamic_cast<gui::RadioButton*>(control(name)); };
  if (gui::RadioButtonGroup* group = groupOf(*this)) {
    // Numbers replace the texts used by the base constructor; with texts choice() would return 0
    // for every button.
    group->fillUsing({{button("RB_GRAY"), xbase::Value(0.0)},
                      {button("RB_GRADIENT"), xbase::Value(1.0)},
                      {button("RB_BITMAP"), xbase::Value(2.0)}});
    group->setValue(xbase::Value(double(value)));
  }
  if (file) file->enable(value == 2);
}

xbase::Symbol K_SHELLBG::className() const {
  static const xbase::Symbol name("K_SHELLBG");
  return name;
}

int K_SHELLBG::choice() const {
  const gui::RadioButtonGroup* group = groupOf(*this);
  const xbase::Value value = group ? group->value() : xbase::Value();
  return value.isNumber() ? int(value.asNumber()) : 0;
}

void K_SHELLBG::buttonClick(gui::Window& button) {
  K_SHELLBG_VO::buttonClick(button);
  if (dynamic_cast<gui::RadioButton*>(&button))
    if (gui::Window* file = control("SLE_BITMAP")) file->enable(choice() == 2);
}

void K_SHELLBG::K_SHELLBGPBOK() {
  const int value = choice();
  const std::string file = editText(control("SLE_BITMAP"));
  const auto store = [&](settings::VEL_DEFINITIONS& record) {
    // With 0 or 1 the record keeps its old file name, so a later return to the own picture finds
    // it again.
    record.DEF_BACKG = value == 0 || value == 1 ? value : 2;
    if (record.DEF_BACKG == 2) record.DEF_BACKBMP = file;
  };
  if (saveSettings(this, store, [](const settings::VEL_DEFINITIONS& record) {
        return settings::PUTINISHELL(record);
      }))
    endDialog(gui::IDOK);
}

}  // namespace config
