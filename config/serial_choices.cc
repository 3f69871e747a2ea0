/*
 * Fills the serial-line controls of a dialog from stored settings and reads the user's choice
 * back. The fill and show functions empty a control and then select the stored value; the chosen
 * functions return the selection or, without one, the stored value passed in. A setting that the
 * lists do not offer therefore survives a save as long as the caller passes the same stored value
 * both times. The port list is built afresh on each fill from the folders in one shared,
 * changeable object.
 */
#include "config/serial_choices.h"

#include <algorithm>
#include <filesystem>

#include "platform/gui/buttons.h"

namespace config {

namespace {

// Returns full paths in sorted order, because directory order is unspecified. With the error code
// given, a folder that cannot be opened yields an empty list and no exception.
std::vector<std::string> entries(const std::string& folder, bool ttyOnly) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (ttyOnly && !name.starts_with("ttyUSB") && !name.starts_with("ttyACM")) continue;
    found.push_back(entry.path().string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

SerialDeviceFolders& serialDeviceFolders() {
  static SerialDeviceFolders folders;
  return folders;
}

std::vector<std::string> serialPortNames(int comCount) {
  std::vector<std::string> names;
  for (int n = 1; n <= comCount; ++n) names.push_back("COM" + std::to_string(n));
  // A device can be listed twice, once under its by-id link and once under its tty name, as the
  // paths differ and are not compared.
  for (const std::string& path : entries(serialDeviceFolders().byIdFolder, false))
    names.push_back(path);
  for (const std::string& path : entries(serialDeviceFolders().devFolder, true))
    names.push_back(path);
  return names;
}

void fillPortBox(gui::ComboBox* box, int comCount, const std::string& stored) {
  if (!box) return;
  box->clear();
  for (const std::string& name : serialPortNames(comCount)) box->addItem(name, xbase::Value(name));
  if (box->selectText(stored)) return;
  // Only a path is added when it is absent. A stored "COM9" with a comCount of 4 selects nothing,
  // and chosenPort then hands back "COM9".
  if (stored.starts_with("/")) box->selectItem(box->addItem(stored, xbase::Value(stored)));
}

void fillBaudBox(gui::ComboBox* box, std::int32_t stored) {
  if (!box) return;
  box->clear();
  for (int rate : {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
    box->addItem(std::to_string(rate), xbase::Value(double(rate)));
  // A rate outside the list, such as 14400, matches no item, so chosenNumber returns the stored
  // rate.
  box->selectValue(xbase::Value(double(stored)));
}

void fillParityBox(gui::ComboBox* box, std::uint8_t stored) {
  if (!box) return;
  box->clear();
  const std::pair<const char*, int> items[] = {
      {"Even", 2}, {"Mark", 3}, {"None", 0}, {"Odd", 1}, {"Space", 4}};
  // The items are in alphabetical order, so the value and not the position carries the parity
  // code: "Even" is first but means 2.
  for (const auto& [text, code] : items) box->addItem(text, xbase::Value(double(code)));
  box->selectValue(xbase::Value(double(stored)));
}

void fillPollBox(gui::ComboBox* box, std::uint8_t stored) {
  if (!box) return;
  box->clear();
  box->addItem("Off", xbase::Value(0.0));
  for (int s = 2; s <= 9; ++s) box->addItem(std::to_string(s), xbase::Value(double(s)));
  box->selectValue(xbase::Value(double(stored)));
}

void bindBitGroups(const std::function<gui::Window*(const char*)>& control) {
  auto button = [&](const char* name) { return dynamic_cast<gui::RadioButton*>(control(name)); };
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("DATABITSGRP")))
    group->fillUsing(
        {{button("SEVENBITSRB"), xbase::Value("7")}, {button("EIGHTBITSRB"), xbase::Value("8")}});
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("STOPBITSGRP")))
    group->fillUsing(
        {{button("STOP1BITRB"), xbase::Value("0")}, {button("STOP2BITRB"), xbase::Value("2")}});
}

void showBits(gui::Window* group, std::uint8_t stored) {
  auto* g = dynamic_cast<gui::RadioButtonGroup*>(group);
  if (!g) return;
  // All buttons are released first; otherwise a stored value that no button has would leave the
  // earlier choice pressed.
  for (gui::RadioButton* button : g->buttons()) button->setCheckState(gui::BST_UNCHECKED);
  g->setValue(xbase::Value(std::to_string(stored)));
}

std::uint8_t chosenBits(const gui::Window* group, std::uint8_t stored) {
  auto* g = dynamic_cast<const gui::RadioButtonGroup*>(group);
  const xbase::Value v = g ? g->value() : xbase::Value();
  if (!v.isString()) return stored;
  const std::string text = v.asString();
  // Only the first character is used, which suffices for the one-digit values bound in
  // bindBitGroups: "8" becomes 8.
  return !text.empty() && text[0] >= '0' && text[0] <= '9' ? std::uint8_t(text[0] - '0') : stored;
}

std::string chosenPort(const gui::ComboBox* box, const std::string& stored) {
  if (!box || box->selectedIndex() < 0) return stored;
  return box->itemText(box->selectedIndex());
}

std::int64_t chosenNumber(const gui::ComboBox* box, std::int64_t stored) {
  if (!box || box->selectedIndex() < 0) return stored;
  const xbase::Value v = box->value();
  return v.isNumber() ? std::int64_t(v.asNumber()) : stored;
}

}  // namespace config
