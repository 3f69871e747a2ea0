/*
 * Shows two stored grid settings as pressed radio buttons and writes the chosen ones back on OK.
 * The constructor sets each group's value from the shared settings; OKPB reads the groups inside
 * the store step it gives saveSettings.
 */
#include "config/k_browsereditmode.h"

#include "config/dialog_values.h"
#include "platform/gui/buttons.h"
#include "settings/settings_contest_grid.h"

namespace config {

namespace {

gui::RadioButtonGroup* groupOf(const K_BROWSEREDITMODE& d, const char* name) {
  return dynamic_cast<gui::RadioButtonGroup*>(d.control(name));
}

// The group's value as text; `kept` when no button is pressed.
std::string valueOf(const gui::RadioButtonGroup* group, const std::string& kept) {
  // A missing group counts like one with no button pressed. The value must be text: "3" from ENDRB
  // gives "3", while a number or an empty value gives `kept`.
  const xbase::Value value = group ? group->value() : xbase::Value();
  return value.isString() ? value.asString() : kept;
}

}  // namespace

K_BROWSEREDITMODE::K_BROWSEREDITMODE(gui::Window* owner) : K_BROWSEREDITMODE_VO(owner) {
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  if (gui::RadioButtonGroup* group = groupOf(*this, "EDITMODERBG"))
    group->setValue(xbase::Value(def.DEF_BRW_EDIT_MODE));
  if (gui::RadioButtonGroup* group = groupOf(*this, "SELECTIONMODERBG"))
    group->setValue(xbase::Value(def.DEF_BRW_SEL_MODE));
}

xbase::Symbol K_BROWSEREDITMODE::className() const {
  static const xbase::Symbol name("K_BROWSEREDITMODE");
  return name;
}

void K_BROWSEREDITMODE::OKPB() {
  const auto store = [this](settings::VEL_DEFINITIONS& record) {
    // The fallback comes from the record being filled, so a group without a choice leaves its
    // field as it was.
    record.DEF_BRW_EDIT_MODE = valueOf(groupOf(*this, "EDITMODERBG"), record.DEF_BRW_EDIT_MODE);
    record.DEF_BRW_SEL_MODE = valueOf(groupOf(*this, "SELECTIONMODERBG"), record.DEF_BRW_SEL_MODE);
  };
  if (saveSettings(this, store, [](const settings::VEL_DEFINITIONS& record) {
        return settings::PUTINIBROWSER(record);
      }))
    endDialog(gui::IDOK);
}

}  // namespace config
