// The fields copied from an earlier QSO, from the shell's menu: the award titles on the boxes, the
// radio buttons whatever the file holds, and what the save writes. Headless.
#include <gtest/gtest.h>

#include <string>

#include "config/k_copy_prev_qso.h"
#include "config/tests/config_fixture.h"
#include "platform/gui/buttons.h"

namespace config {
namespace {

class KCopyPrevQsoTest : public testing::ConfigTest {
 protected:
  void withDialog(const std::function<void(K_COPY_PREV_QSO&)>& action) {
    ConfigTest::withDialog<K_COPY_PREV_QSO>("_K_COPY_PREV_FIELDS", "K_COPY_PREV_QSO", action);
  }
  static bool on(K_COPY_PREV_QSO& d, const std::string& name) {
    return static_cast<gui::Button*>(d.control(name.c_str()))->checked();
  }
  static void tick(K_COPY_PREV_QSO& d, const std::string& name, bool value) {
    static_cast<gui::CheckBox*>(d.control(name.c_str()))->setValue(xbase::Value(value));
  }
};

// The award boxes carry the configuration's titles, "Award_<n>" for an empty one; each radio
// group has exactly one button pressed whatever the file holds; the boxes follow the settings.
TEST_F(KCopyPrevQsoTest, OpensWithTheTitlesOneButtonPerGroupAndTheSwitches) {
  folder.write("VelCfg/Standard.cfg", folder.read("VelCfg/Standard.cfg") +
                                          "[QsoAwardFields]\nQsoAwardField1=DLD\n"
                                          "QsoAwardField3=\nQsoAwardField15=  WAB\n");
  struct Case {
    const char* autoValue;
    const char* selValue;
    bool automatic;
    bool fillEmpty;
  };
  const Case cases[] = {
      {"YES", "YES", true, true}, {"NO", "yes", false, true}, {"", "maybe", false, false}};
  const std::string base = folder.read("VelCfg/Standard.cfg");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.autoValue) + "/" + c.selValue);
    folder.write("VelCfg/Standard.cfg", base + "[velmar_prev_fields_copy]\nprev_fields_auto=" +
                                            c.autoValue + "\nprev_fields_sel=" + c.selValue +
                                            "\nprev_field_qth=YES\n" + "prev_field_award2=YES\n");
    activate("Standard");
    withDialog([&](K_COPY_PREV_QSO& d) {
      EXPECT_EQ(d.control("K_COPY_AWARD1")->caption(), "DLD");
      EXPECT_EQ(d.control("K_COPY_AWARD3")->caption(), "Award_3");
      EXPECT_EQ(d.control("K_COPY_AWARD15")->caption(), "WAB");
      EXPECT_EQ(on(d, "K_COPY_FIELDS_AUTO_PB"), c.automatic);
      EXPECT_EQ(on(d, "K_COPY_FIELDS_MANU_PB"), !c.automatic);
      EXPECT_EQ(on(d, "K_COPY_FIELDS_SEL_PB"), c.fillEmpty);
      EXPECT_EQ(on(d, "K_COPY_FIELDS_ALL_PB"), !c.fillEmpty);
      EXPECT_TRUE(on(d, "K_COPY_QTH"));
      EXPECT_TRUE(on(d, "K_COPY_AWARD2"));
      EXPECT_FALSE(on(d, "K_COPY_NAME"));
    });
  }
}

// The save writes the 30 keys in order, all "NO" when every box is cleared and manual copying
// of all fields is chosen; closing without it changes nothing.
TEST_F(KCopyPrevQsoTest, SaveWritesThirtyKeysAndClosingNothing) {
  const std::string file = folder.read("VelCfg/Standard.cfg");
  withDialog([&](K_COPY_PREV_QSO& d) { tick(d, "K_COPY_NAME", true); });
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
  EXPECT_FALSE(settings::definitions().DEF_PF_NAME);

  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_PF_COPY_AUTO = def.DEF_PF_COPY_SEL = def.DEF_PF_NAME = def.DEF_PF_AWRD15 = true;
  withDialog([&](K_COPY_PREV_QSO& d) {
    for (const char* box : {"K_COPY_NAME", "K_COPY_AWARD15"}) tick(d, box, false);
    static_cast<gui::RadioButton*>(d.control("K_COPY_FIELDS_MANU_PB"))->press();
    static_cast<gui::RadioButton*>(d.control("K_COPY_FIELDS_ALL_PB"))->press();
    d.buttonClick(*d.control("SAVE_PB"));
    EXPECT_TRUE(d.ended());
  });
  std::string expected =
      "prev_fields_auto=NO,prev_fields_sel=NO,prev_field_name=NO,prev_field_qth=NO,"
      "prev_field_loc=NO,prev_field_dok=NO,prev_field_spez=NO,prev_field_qslmgr=NO,"
      "prev_field_bem=NO,prev_field_dig=NO,prev_field_iota=NO,prev_field_usstate=NO,"
      "prev_field_uscounty=NO,prev_field_satellite_name=NO,prev_field_satellite_mode=NO";
  for (int n = 1; n <= 15; ++n) expected += ",prev_field_award" + std::to_string(n) + "=NO";
  EXPECT_EQ(readBack("velmar_prev_fields_copy"), expected);
  EXPECT_FALSE(def.DEF_PF_COPY_AUTO);
  EXPECT_FALSE(def.DEF_PF_AWRD15);
}

}  // namespace
}  // namespace config
