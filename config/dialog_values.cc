/*
 * Moves values between dialog controls and the settings record. The small accessors find out a
 * control's kind by dynamic_cast, which also yields null for a null control, so dialogs can pass
 * on a lookup result unchecked. On top of them, saveSettings() runs a save in a fixed order: fill
 * a copy, check its texts, write it, then change the live settings.
 */
#include "config/dialog_values.h"

#include <charconv>
#include <string>
#include <vector>

#include "config/config_messages.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "settings/config_file.h"

namespace config {

void enableControl(gui::Window* control, bool on) {
  if (control) control->enable(on);
}

bool isChecked(const gui::Window* control) {
  auto* button = dynamic_cast<const gui::Button*>(control);
  return button && button->checked();
}

void setChecked(gui::Window* control, bool on) {
  if (auto* box = dynamic_cast<gui::CheckBox*>(control)) box->setValue(xbase::Value(on));
}

void press(gui::Window* control) {
  if (auto* button = dynamic_cast<gui::RadioButton*>(control)) button->press();
}

std::string editText(const gui::Window* control) {
  auto* field = dynamic_cast<const gui::Edit*>(control);
  return field ? field->currentText() : std::string();
}

void setEditText(gui::Window* control, const std::string& text) {
  if (auto* field = dynamic_cast<gui::Edit*>(control)) field->setText(text);
}

// The value is parsed in 64 bits and then held against the 32-bit limit: "  48 x" gives 48, while
// "4294967296" parses but is one too large and gives 0. A sign is no digit here, so "-5" gives 0
// too.
std::uint32_t leadingNumber(const std::string& text) {
  std::string_view s = text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  std::uint64_t n = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
  return error == std::errc() && n <= 0xFFFFFFFFu ? std::uint32_t(n) : 0;
}

void showSwitches(const gui::DataDialog& dialog, std::span<const SwitchBox> boxes,
                  const settings::VEL_DEFINITIONS& record) {
  for (const SwitchBox& b : boxes)
    setChecked(dialog.layout().control(xbase::Symbol(b.box)), record.*b.field);
}

void storeSwitches(const gui::DataDialog& dialog, std::span<const SwitchBox> boxes,
                   settings::VEL_DEFINITIONS& record) {
  for (const SwitchBox& b : boxes)
    record.*b.field = isChecked(dialog.layout().control(xbase::Symbol(b.box)));
}

bool refuseUnstorableChanges(gui::Window* dialog, const settings::VEL_DEFINITIONS& record) {
  // A text the file cannot hold would stop the writer halfway: refused before anything is written.
  // The password goes to the secrets file, which holds any text, and is never shown.
  std::vector<std::string> changed;
  // Comparing with the live settings leaves unchanged texts out, so an old value the user did not
  // touch cannot block a save.
  for (const settings::FieldInfo& field : settings::keyedSettingsFields())
    if (auto* text = std::get_if<std::string settings::VEL_DEFINITIONS::*>(&field.field))
      if (*text != &settings::VEL_DEFINITIONS::DEF_CD_QRZ_PW &&
          record.**text != settings::definitions().**text)
        changed.push_back(record.**text);
  return refuseUnstorableText(dialog, changed);
}

bool saveSettings(gui::Window* dialog, const std::function<void(settings::VEL_DEFINITIONS&)>& store,
                  const std::function<std::error_code(const settings::VEL_DEFINITIONS&)>& write) {
  // Working on a copy is what lets the two early returns leave the live settings untouched.
  settings::VEL_DEFINITIONS record = settings::definitions();
  store(record);
  if (refuseUnstorableChanges(dialog, record)) return false;
  if (std::error_code failed = write(record)) {
    reportWriteFailure(dialog, settings::configurationPath(), failed);
    return false;
  }
  // The same callback runs a second time, now on the live object, so it must give the same values
  // twice and the dialog's controls must still exist at this point.
  store(settings::definitions());
  return true;
}

}  // namespace config
