// The packet-radio settings opened from the shell's menu over a band table of 160 to 10 m, with
// what the tests of its dialogs read back. The band table and a stand-in matrix class are put
// back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/dialog_values.h"
#include "config/k_packet.h"
#include "config/tests/config_fixture.h"
#include "platform/gui/combobox.h"
#include "platform/gui/listbox.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"

namespace config::testing {

using Texts = std::vector<std::string>;

// A band table of 160 to 10 m in the configuration, written before `more`.
const std::string kBandPlan =
    "[velmar_freq_values]\nBand160M=160:1.8-2.0\nBand80M=80:3.5-3.8\nBand40M=40:7.0-7.2\n"
    "Band20M=20:14.0-14.35\nBand15M=15:21.0-21.45\nBand10M=10:28.0-29.7\n";

class PacketSettingsTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    standard_ = folder.read("VelCfg/Standard.cfg");
    useSection("");
  }
  void TearDown() override {
    radio::velBands() = radio::VEL_BANDS();
    xbase::forgetClass(xbase::Symbol("DXCCMATRIX"));
    ConfigTest::TearDown();
  }
  void useSection(const std::string& text) {
    // The test's band table stands alone: no band of the shipped plan joins it.
    std::filesystem::remove(folder / "velfreq.ini");
    folder.write("VelCfg/Standard.cfg", standard_ + kBandPlan + text);
    activate("Standard");
    radio::velBands().CREATEBANDSARRAY();
  }
  void withPacket(const std::function<void(K_PACKET&)>& action) {
    ConfigTest::withDialog<K_PACKET>("_K_PACKET", "K_PACKET", action);
  }
  static gui::ListBox& listOf(K_PACKET& d, const char* name) {
    return *static_cast<gui::ListBox*>(d.control(name));
  }
  static gui::ComboBox& comboOf(K_PACKET& d, const char* name) {
    return *static_cast<gui::ComboBox*>(d.control(name));
  }
  static std::vector<std::string> selected(gui::ListBox& list) {
    std::vector<std::string> texts;
    for (int i : list.selectedItems()) texts.push_back(list.itemText(i));
    return texts;
  }
  // An edit's text without the blanks of its picture.
  static std::string text(K_PACKET& d, const char* name) {
    return xbase::RTRIM(editText(d.control(name)));
  }
  // The section's keys and values as python3's configparser reads them, read once (values
  // holding "|" are cut there).
  std::map<std::string, std::string> section(const std::string& name) {
    std::map<std::string, std::string> keys;
    const std::string all = readBack(name, "|");
    std::size_t from = 0;
    while (from < all.size()) {
      std::size_t comma = all.find('|', from);
      if (comma == std::string::npos) comma = all.size();
      const std::string pair = all.substr(from, comma - from);
      const std::size_t eq = pair.find('=');
      keys[pair.substr(0, eq)] = eq == std::string::npos ? "" : pair.substr(eq + 1);
      from = comma + 1;
    }
    return keys;
  }
  void choose(K_PACKET& d, int choice) { clickItem(listOf(d, "PRPROGRAMBOX"), choice - 1); }
  void save(K_PACKET& d) {
    d.K_PACKET_SAVE_PB();
    EXPECT_TRUE(d.ended());
  }

  std::string standard_;
};

}  // namespace config::testing
