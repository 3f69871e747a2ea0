// The search and beep defaults from the shell's menu: the boxes, the band list and the sound as
// the settings and the band table give them, what the save writes and re-reads, and the windows it
// refreshes. Headless.
#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "config/k_vorein.h"
#include "config/tests/config_fixture.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/listbox.h"
#include "platform/xbase/class_registry.h"
#include "radio/bands.h"
#include "shell/tests/winshell_cat_fakes.h"

namespace config {
namespace {

using xbase::Symbol;
using V = settings::VEL_DEFINITIONS;

// The QSL matrix as far as the dialog calls it.
class QslMatrixStandIn : public framework::DTAWINDOW {
 public:
  explicit QslMatrixStandIn(gui::Window* owner) : DTAWINDOW(owner) {}
  xbase::Symbol className() const override {
    static const Symbol name("QSLMATRIX");
    return name;
  }
  int buttons = 0;
};

struct Box {
  const char* name;
  bool V::*field;
};
const Box kBoxes[] = {
    {"K_DXCC_SEARCH", &V::DEF_SDXC},      {"K_DXCC_TON", &V::DEF_BDXC},
    {"K_WAE_SEARCH", &V::DEF_SWAE},       {"K_WAE_TON", &V::DEF_BWAE},
    {"K_WPX_SEARCH", &V::DEF_SWPX},       {"K_WPX_TON", &V::DEF_BWPX},
    {"K_WAZ_SEARCH", &V::DEF_SWAZ},       {"K_WAZ_TON", &V::DEF_BWAZ},
    {"K_CALL_SEARCH", &V::DEF_SCALL},     {"K_CALL_TON", &V::DEF_BCALL},
    {"K_IOTA_SEARCH", &V::DEF_SIOTA},     {"K_IOTA_TON", &V::DEF_BIOTA},
    {"K_DOK_SEARCH", &V::DEF_SDOK},       {"K_DOK_TON", &V::DEF_BDOK},
    {"K_LOCATOR_SEARCH", &V::DEF_SLOC},   {"K_LOC_TON", &V::DEF_BLOC},
    {"K_GROSSFELD_SEARCH", &V::DEF_SSQR}, {"K_SQR_TON", &V::DEF_BSQR},
    {"K_USSTATE_SEARCH", &V::DEF_SWAS},   {"K_USSTATE_TON", &V::DEF_BWAS},
    {"K_DIG_SEARCH", &V::DEF_SDIG},       {"K_DIG_TON", &V::DEF_BDIG},
    {"K_PREV_QSO", &V::DEF_SRZ},          {"K_PQSO_TON", &V::DEF_BQSO},
    {"K_MODE_SEARCH", &V::DEF_SMODE},
};

class KVoreinTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    bandPlan(
        "[velmar_search_bands]\nBand40m=40\nBand6m=6\n[velmar_config_search_defaults]\n"
        "search_rig=YES\nendtime_auto=YES\n");
  }
  void TearDown() override {
    radio::velBands() = radio::VEL_BANDS();
    ConfigTest::TearDown();
  }
  // A band table of 80, 40, 30 and 20 m (in that order) and `more` in the configuration.
  void bandPlan(const std::string& more) {
    std::filesystem::remove(folder / "velfreq.ini");  // no shipped band joins the test's table
    folder.write("VelCfg/Standard.cfg",
                 folder.read("VelCfg/Standard.cfg") +
                     "[velmar_freq_values]\nBand80m=80:3.5-3.8\nBand40m=40:7.0-7.2\n"
                     "Band30m=30:10.1-10.15\nBAND20M=20:14.0-14.35\n" +
                     more);
    activate("Standard");
    radio::velBands().CREATEBANDSARRAY();
  }
  void withDialog(const std::function<void(K_VOREIN&)>& action) {
    ConfigTest::withDialog<K_VOREIN>("_K_VOREIN", "K_VOREIN", action);
  }
  static gui::ListBox& bands(K_VOREIN& d) {
    return *static_cast<gui::ListBox*>(d.control("BANDLB"));
  }
  static gui::ComboBox& sounds(K_VOREIN& d) {
    return *static_cast<gui::ComboBox*>(d.control("K_SOUNDCB"));
  }
  static std::vector<std::string> selectedBands(K_VOREIN& d) {
    std::vector<std::string> names;
    for (int i : bands(d).selectedItems()) names.push_back(bands(d).itemText(i));
    return names;
  }
  static void save(K_VOREIN& d) { d.buttonClick(*d.control("K_VOREIN_PB")); }
};

// Each box shows its own field; the bands are the table's, in its order, the search bands
// selected; a band of the file the table lacks is not shown; the six sounds with the stored one.
TEST_F(KVoreinTest, OpensWithTheSettingsTheBandsAndTheSound) {
  for (std::size_t n = 0; n < std::size(kBoxes); ++n) {
    SCOPED_TRACE(kBoxes[n].name);
    settings::VEL_DEFINITIONS& def = settings::definitions();
    for (const Box& b : kBoxes) def.*b.field = false;
    def.*kBoxes[n].field = true;
    def.DEF_SRCHSOUND = 64;
    withDialog([&](K_VOREIN& d) {
      for (const Box& b : kBoxes)
        EXPECT_EQ(static_cast<gui::Button*>(d.control(b.name))->checked(), &b == &kBoxes[n])
            << b.name;
      if (n > 0) return;
      ASSERT_EQ(bands(d).itemCount(), 4);
      EXPECT_EQ(bands(d).itemText(3), "20M");
      EXPECT_EQ(bands(d).itemValue(3), xbase::Value(20.0));
      EXPECT_EQ(selectedBands(d), (std::vector<std::string>{"40m"}));
      ASSERT_EQ(sounds(d).itemCount(), 6);
      for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sounds(d).itemValue(i), xbase::Value(double(kSearchSounds[i].type)));
      EXPECT_EQ(sounds(d).selectedIndex(), 3);
    });
  }
}

// The save: the selected bands in list order with the table's key case, the 26 keys in their
// order with the other dialog's keys kept, sound row 1 as 4294967295, the band table's search
// bands re-read; the next opening shows the same.
TEST_F(KVoreinTest, SaveWritesBothSectionsAndTheBandTableRereads) {
  withDialog([&](K_VOREIN& d) {
    for (const char* box : {"K_CALL_SEARCH", "K_DXCC_TON", "K_MODE_SEARCH", "K_PQSO_TON"})
      static_cast<gui::CheckBox*>(d.control(box))->setValue(xbase::Value(true));
    bands(d).selectItem(3);
    bands(d).deselectItem(1);
    bands(d).selectItem(0);
    sounds(d).selectItem(0);
    save(d);
    EXPECT_TRUE(d.ended());
  });
  EXPECT_EQ(readBack("velmar_search_bands"), "Band80m=80,Band20M=20");
  EXPECT_EQ(readBack("velmar_config_search_defaults"),
            "search_rig=YES,endtime_auto=YES,search_call=YES,beep_call=NO,search_dok=NO,"
            "beep_dok=NO,search_loc=NO,beep_loc=NO,search_sqr=NO,beep_sqr=NO,search_Zone=NO,"
            "beep_Zone=NO,search_dxcc=NO,beep_dxcc=YES,search_dig=NO,beep_dig=NO,"
            "search_iota=NO,beep_iota=NO,search_wpx=NO,beep_wpx=NO,search_was=NO,beep_was=NO,"
            "search_wae=NO,beep_wae=NO,search_mode=YES,search_prev_qso=NO,beep_prev_qso=YES,"
            "search_sound=4294967295");
  EXPECT_EQ(settings::definitions().DEF_SRCHSOUND, 0xFFFFFFFFu);
  EXPECT_TRUE(settings::definitions().DEF_BDXC);
  EXPECT_TRUE(radio::velBands().ISSEARCHBAND(20));
  EXPECT_FALSE(radio::velBands().ISSEARCHBAND(40));
  activate("Standard");
  withDialog([&](K_VOREIN& d) {
    EXPECT_EQ(selectedBands(d), (std::vector<std::string>{"80m", "20M"}));
    EXPECT_EQ(sounds(d).selectedIndex(), 0);
  });
}

// No band selected: the section is left empty and the band table searches the five standard
// bands, of which the next opening selects those the table holds.
TEST_F(KVoreinTest, NoBandSelectedMeansTheStandardBands) {
  withDialog([&](K_VOREIN& d) {
    bands(d).clearSelection();
    save(d);
  });
  EXPECT_EQ(readBack("velmar_search_bands"), "");
  for (int band : {80, 40, 20, 15, 10}) EXPECT_TRUE(radio::velBands().ISSEARCHBAND(band)) << band;
  withDialog([&](K_VOREIN& d) {
    EXPECT_EQ(selectedBands(d), (std::vector<std::string>{"80m", "40m", "20M"}));
  });
}

// A sound no row offers: no row selected, and the save keeps the stored value.
TEST_F(KVoreinTest, AnUnknownSoundIsKept) {
  settings::definitions().DEF_SRCHSOUND = 7;
  withDialog([&](K_VOREIN& d) {
    EXPECT_EQ(sounds(d).selectedIndex(), -1);
    save(d);
  });
  EXPECT_EQ(settings::definitions().DEF_SRCHSOUND, 7u);
  EXPECT_NE(readBack("velmar_config_search_defaults").find("search_sound=7"), std::string::npos);
}

// Closing without saving changes neither the settings, the file nor the search bands; saving
// refreshes an open entry window (look-ups, then colours) and the QSL matrix's buttons.
TEST_F(KVoreinTest, CloseChangesNothingSaveRefreshesOpenWindows) {
  const std::string file = folder.read("VelCfg/Standard.cfg");
  withDialog([&](K_VOREIN& d) {
    static_cast<gui::CheckBox*>(d.control("K_IOTA_SEARCH"))->setValue(xbase::Value(true));
    bands(d).clearSelection();
  });
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
  EXPECT_FALSE(settings::definitions().DEF_SIOTA);
  EXPECT_FALSE(radio::velBands().ISSEARCHBAND(80));

  std::vector<std::string> calls;
  xbase::defineClass<shell::testing::FakeCallInput>("CALLINPUT")
      .inherits("DTAWINDOW")
      .method("REFRESHQSOIN",
              [&](shell::testing::FakeCallInput&) { calls.push_back("REFRESHQSOIN"); })
      .method("SETQSOCOLOR",
              [&](shell::testing::FakeCallInput&) { calls.push_back("SETQSOCOLOR"); });
  xbase::defineClass<QslMatrixStandIn>("QSLMATRIX")
      .inherits("DTAWINDOW")
      .method("SETBUTTON", [&](QslMatrixStandIn&) { calls.push_back("SETBUTTON"); });
  auto entry = gui::create<shell::testing::FakeCallInput>(shell.get());
  auto matrix = gui::create<QslMatrixStandIn>(shell.get());
  withDialog([&](K_VOREIN& d) { save(d); });
  EXPECT_EQ(calls, (std::vector<std::string>{"REFRESHQSOIN", "SETQSOCOLOR", "SETBUTTON"}));
  xbase::forgetClass(Symbol("CALLINPUT"));
  xbase::forgetClass(Symbol("QSLMATRIX"));
}

}  // namespace
}  // namespace config
