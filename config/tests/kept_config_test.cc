// Configuration files as an older version on another system left them (CR LF, Windows-1252
// text, blanks around "=", keys in other case, a section twice), through the general settings
// dialog: every value reaches the dialog and survives a save and a re-read unchanged.
#include <gtest/gtest.h>

#include <string>

#include "config/k_allg.h"
#include "config/tests/config_fixture.h"
#include "platform/gui/data_dialog.h"
#include "platform/gui/edit.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace config {
namespace {

class KeptConfigTest : public testing::ConfigTest {
 protected:
  void keep(const std::string& general) {
    folder.write("VelCfg/Standard.cfg", "[velmar_paths]\r\nLogfile_Path=" + folder.str() +
                                            "/\r\nLogfile_name=MYLOG\r\n" + general);
    activate("Standard");
  }
  void saveUnchanged() {
    ConfigTest::withDialog<K_ALLG>("_K_ALLG", "K_ALLG", [&](K_ALLG& d) {
      d.buttonClick(*d.control("K_ALLG_SAVE_PB"));
      EXPECT_TRUE(d.ended());
    });
  }
};

// The general fields a ham sets, as one text for comparing.
std::string generalFields(const settings::VEL_DEFINITIONS& d) {
  return d.DEF_CFGNBR + "|" + d.DEF_CALL + "|" + std::to_string(d.DEF_TD) + "|" +
         std::to_string(d.DEF_DAYLIGHT) + "|" + d.DEF_DOK + "|" + xbase::STR(d.DEF_EIGLG, 12, 6) +
         "|" + xbase::STR(d.DEF_EIGBR, 12, 6) + "|" + d.DEF_CEIGLG + "|" + d.DEF_CEIGBR + "|" +
         d.DEF_LOC + "|" + d.DEF_NAM + "|" + d.DEF_QTH + "|" + d.DEF_DXCC + "|" + d.DEF_CONT + "|" +
         xbase::DTOS(d.DEF_HQ_SDATE) + "|" + xbase::DTOS(d.DEF_HQ_EDATE) + "|" + d.DEF_HQ_STIME +
         "|" + d.DEF_HQ_ETIME + "|" + std::to_string(d.DEF_LANGUAGE) + "|" + d.DEF_DATE + "|" +
         std::to_string(d.DEF_REAL) + "|" + std::to_string(d.DEF_S_QRB) + "|" +
         std::to_string(d.DEF_ERRORTON) + "|" + std::to_string(d.DEF_DIST_KM);
}

TEST_F(KeptConfigTest, AnOldSystemsGeneralSectionSurvivesASave) {
  struct Case {
    const char* what;
    std::string general;
  };
  const Case cases[] = {
      {"German system",
       "[Velmar_Config_General]\r\nConfigurationNbr = 3\r\nOWNCALLSIGN = dl1zzx/p\r\n"
       "timediff= -1\r\nDaylight_time =yes\r\nownDOK=b01\r\nownLocator=jo62qm\r\n"
       "ownLongitude=13.375000\r\nownLatitude=52.520833\r\nCownLongitude=13.375\r\n"
       "CownLatitude=52.520833\r\nownName = J\xfcrgen \r\nownQTH=Wei\xdf"
       "enburg i. Bay.\r\nownDXCC=dl\r\nownContinent=eu\r\nhomeQthStartDate=20240101\r\n"
       "homeQthEndDate=20241231\r\nhomeQthStartTime=00:00\r\nhomeQthEndTime=23:59\r\n"
       "language=german\r\ndateformat=european\r\nQSOeingabe=r\r\nSaveQRB=1\r\n"
       "ErrorTone=yes\r\nDistanceKm=YES\r\n"},
      {"American system, four-character locator",
       "[velmar_config_general]\r\nConfigurationNbr=1\r\nownCallsign=W9ZZQ\r\ntimediff=6\r\n"
       "ownLocator=EN52\r\nownLongitude=-89.500000\r\nownLatitude=42.500000\r\n"
       "CownLongitude=-89:30:00\r\nCownLatitude=42:30:00\r\nownName=Zo\xeb\r\nownQTH="
       "Springfield\r\nownDXCC=K\r\n"
       "ownContinent=NA\r\nlanguage=ENGLISH\r\ndateformat=AMERICAN\r\nQSOeingabe=D\r\n"
       "SaveQRB=2\r\nErrorTone=NO\r\nDistanceKm=no\r\n"},
      {"decimal commas",
       "[velmar_config_general]\r\nownCallsign=DL1ZZX\r\nownLocator=JO62QM\r\n"
       "ownLongitude=13,400000\r\nownLatitude=52,510000\r\nCownLongitude=13,4\r\n"
       "CownLatitude=52,51\r\ndateformat=AMERICAN\r\n"},
      {"the section twice",
       "[velmar_config_general]\r\nownCallsign=DL1ZZX\r\nownLocator=JO62QM\r\n"
       "ownLongitude=13.400000\r\nownLatitude=52.510000\r\nCownLongitude=13.4000\r\n"
       "CownLatitude=52.5100\r\ndateformat=AMERICAN\r\n[velmar_cat]\r\nCatCom=COM1\r\n"
       "[VELMAR_CONFIG_GENERAL]\r\nownName=Hans\r\nownCallsign=DL2ZZY\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keep(c.general);
    const std::string kept = generalFields(settings::definitions());
    saveUnchanged();
    EXPECT_EQ(generalFields(settings::definitions()), kept);
    activate("Standard");
    EXPECT_EQ(generalFields(settings::definitions()), kept);
  }
}

// Every keyed setting, as one text for comparing.
std::string allFields(const settings::VEL_DEFINITIONS& d) {
  std::string all;
  for (const settings::FieldInfo& f : settings::keyedSettingsFields())
    all += std::string(f.name) + "=" + ::testing::PrintToString(settings::getField(d, f)) + "\n";
  return all;
}

// A text the file's code page cannot hold is refused before anything is stored or written: the
// dialog says which character, and the file, the settings and the dialog keep what they had.
TEST_F(KeptConfigTest, TextTheFileCannotHoldIsRefusedAndNothingChanges) {
  struct Case {
    const char* event;
    const char* dialog;
    const char* field;
    const char* save;
    const char* typed;
    const char* named;  // the character the message names; none: saved
    std::string settings::VEL_DEFINITIONS::*setting;
  };
  using V = settings::VEL_DEFINITIONS;
  const Case cases[] = {
      {"_K_ALLG", "K_ALLG", "K_ALLG_ORT_VAR", "K_ALLG_SAVE_PB",
       "\xc5\x81\xc3\xb3"
       "d\xc5\xba",
       "\xc5\x81", &V::DEF_QTH},  // Łódź: no Ł, ź
      {"_K_ALLG", "K_ALLG", "K_ALLG_NAME_VAR", "K_ALLG_SAVE_PB", "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd",
       "\xd0\x98", &V::DEF_NAM},
      {"_K_ALLG", "K_ALLG", "K_ALLG_NAME_VAR", "K_ALLG_SAVE_PB",
       "\xc5\xbd"
       "eljko",
       nullptr, &V::DEF_NAM},  // Ž is in the code page
      {"_K_ALLG", "K_ALLG", "K_ALLG_ORT_VAR", "K_ALLG_SAVE_PB", "Krak\xc3\xb3w", nullptr,
       &V::DEF_QTH},
      {"_K_VORBES", "K_VORBES", "K_VORBES_WERT_BEM_VAR", "K_VORBES_SAVE_PB",
       "Pozdrowienia z \xc5\x81odzi", "\xc5\x81", &V::DEF_VBEM},
      {"_K_VORBES", "K_VORBES", "K_VORBES_WERT_BEM_VAR", "K_VORBES_SAVE_PB",
       "Gr\xc3\xbc\xc3\x9f"
       "e aus K\xc3\xb6ln",
       nullptr, &V::DEF_VBEM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const bool refused = c.named != nullptr;
    keep(
        "[velmar_config_general]\r\nownCallsign=SP9ZZW\r\nownName=Jan\r\nownQTH=Opole\r\n"
        "language=ENGLISH\r\n[velmar_config_field_defaults]\r\nremarks_value=tnx\r\n");
    const std::string file = folder.read("VelCfg/Standard.cfg");
    const std::string kept = allFields(settings::definitions());
    driver.expectDialog(xbase::Symbol(c.dialog), [&](gui::DialogWindow& w) {
      auto& d = static_cast<gui::DataDialog&>(w);
      auto* edit = static_cast<gui::Edit*>(d.layout().control(xbase::Symbol(c.field)));
      edit->setText(c.typed);
      if (refused) driver.expectMessageBox(gui::test::BoxMatch{"", c.named});
      d.buttonClick(*d.layout().control(xbase::Symbol(c.save)));
      EXPECT_EQ(d.ended(), !refused);
      if (refused) EXPECT_EQ(xbase::TRIM(edit->currentText()), c.typed);
      if (!d.ended()) d.close();
    });
    ASSERT_TRUE(driver.chooseMenuItem(*shell, xbase::Symbol(c.event)));
    EXPECT_TRUE(driver.expectationsMet());
    if (refused) {
      EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
      EXPECT_EQ(allFields(settings::definitions()), kept);
    } else {
      activate("Standard");
      EXPECT_EQ(xbase::TRIM(settings::definitions().*c.setting), c.typed);
    }
  }
}

}  // namespace
}  // namespace config
