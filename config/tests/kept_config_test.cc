// Configuration files as an older version on another system left them (CR LF, Windows-1252
// text, blanks around "=", keys in other case, a section twice), through the general settings
// dialog: every value reaches the dialog and survives a save and a re-read unchanged.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "config/k_allg.h"
#include "config/k_browsereditmode.h"
#include "config/tests/config_fixture.h"
#include "platform/gui/data_dialog.h"
#include "platform/gui/edit.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace config {
namespace {

// Sends hand-kept configuration files through the settings dialogs and checks that no value is
// lost. keep() writes a file and activates it, a dialog is opened and saved, and the test compares
// the settings as text with what they were before. Mostly this happens twice, straight after the
// save and again after activate("Standard") has re-read the file, because the settings in memory
// can be right while the file is wrong. settings::definitions() is shared and changes under the
// test, so the text to compare with must be taken before the dialog opens.
class KeptConfigTest : public testing::ConfigTest {
 protected:
  // The text passed in follows the path section directly, so it has to begin with its own section
  // header; otherwise its first keys would belong to velmar_paths. The file is written whole, so
  // nothing of an earlier case stays in it.
  void keep(const std::string& general) {
    folder.write("VelCfg/Standard.cfg", "[velmar_paths]\r\nLogfile_Path=" + folder.str() +
                                            "/\r\nLogfile_name=MYLOG\r\n" + general);
    // Fills the settings from the file just written. Without it definitions() would still hold the
    // values of the previous case.
    activate("Standard");
  }
  // Presses the save button with no field touched. The check on ended() matters: a refused save
  // leaves the dialog open and the file as it was, and the comparisons afterwards would then pass
  // without having tested anything.
  void saveUnchanged() {
    ConfigTest::withDialog<K_ALLG>("_K_ALLG", "K_ALLG", [&](K_ALLG& d) {
      d.buttonClick(*d.control("K_ALLG_SAVE_PB"));
      EXPECT_TRUE(d.ended());
    });
  }
};

// The general fields a ham sets, as one text for comparing.
std::string generalFields(const settings::VEL_DEFINITIONS& d) {
  // The numeric coordinates are compared at six decimals, so 13.375 becomes "13.375000" padded to
  // twelve characters, and a smaller difference does not count. The text coordinates go in as they
  // are, so "13.4" and "13.4000" differ. The bars keep a character that moves from one field to
  // its neighbour from going unnoticed.
  return d.DEF_CFGNBR + "|" + d.DEF_CALL + "|" + std::to_string(d.DEF_TD) + "|" +
         std::to_string(d.DEF_DAYLIGHT) + "|" + d.DEF_DOK + "|" + xbase::STR(d.DEF_EIGLG, 12, 6) +
         "|" + xbase::STR(d.DEF_EIGBR, 12, 6) + "|" + d.DEF_CEIGLG + "|" + d.DEF_CEIGBR + "|" +
         d.DEF_LOC + "|" + d.DEF_NAM + "|" + d.DEF_QTH + "|" + d.DEF_DXCC + "|" + d.DEF_CONT + "|" +
         xbase::DTOS(d.DEF_HQ_SDATE) + "|" + xbase::DTOS(d.DEF_HQ_EDATE) + "|" + d.DEF_HQ_STIME +
         "|" + d.DEF_HQ_ETIME + "|" + std::to_string(d.DEF_LANGUAGE) + "|" + d.DEF_DATE + "|" +
         std::to_string(d.DEF_REAL) + "|" + std::to_string(d.DEF_S_QRB) + "|" +
         std::to_string(d.DEF_ERRORTON) + "|" + std::to_string(d.DEF_DIST_KM);
}

// The yardstick is the first reading of each file, not a list of expected values: the test shows
// that a save changes nothing, not how a given spelling is understood.
TEST_F(KeptConfigTest, AnOldSystemsGeneralSectionSurvivesASave) {
  struct Case {
    // Shown by the trace when a check fails, to tell which file was in use.
    const char* what;
    std::string general;
  };
  // The umlauts are single Windows-1252 bytes. "Wei\xdf" and "enburg" are separate literals
  // because a hex escape takes in each hex digit that follows, and the "e" would become part of
  // it. The last two files repeat a key or the section in another case with a different value,
  // such as DL1ZZX and later DL2ZZY, so a save that changed which of the two counts would show.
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
      {"a key twice",
       "[velmar_config_general]\r\nownCallsign=DL1ZZX\r\nownName=Hans\r\nownLocator=JO62QM\r\n"
       "ownLongitude=13.400000\r\nownLatitude=52.510000\r\nCownLongitude=13.4000\r\n"
       "CownLatitude=52.5100\r\ndateformat=AMERICAN\r\nownname=Fritz\r\n"},
      {"the section twice",
       "[velmar_config_general]\r\nownCallsign=DL1ZZX\r\nownLocator=JO62QM\r\n"
       "ownLongitude=13.400000\r\nownLatitude=52.510000\r\nCownLongitude=13.4000\r\n"
       "CownLatitude=52.5100\r\ndateformat=AMERICAN\r\n[velmar_cat]\r\nCatCom=COM1\r\n"
       "[VELMAR_CONFIG_GENERAL]\r\nownName=Hans\r\nownCallsign=DL2ZZY\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keep(c.general);
    // A copy as text, not a reference, since the save works on the same settings object.
    const std::string kept = generalFields(settings::definitions());
    saveUnchanged();
    EXPECT_EQ(generalFields(settings::definitions()), kept);
    // Replaces the values in memory by those of the saved file, so the next check tests what was
    // written.
    activate("Standard");
    EXPECT_EQ(generalFields(settings::definitions()), kept);
  }
}

// Every keyed setting, as one text for comparing.
std::string allFields(const settings::VEL_DEFINITIONS& d) {
  // The list of fields comes from the settings themselves, so a keyed field added there is
  // compared without a change here. The order of the list is the order of the lines, which
  // changedFields() relies on.
  std::string all;
  for (const settings::FieldInfo& f : settings::keyedSettingsFields())
    all += std::string(f.name) + "=" + ::testing::PrintToString(settings::getField(d, f)) + "\n";
  return all;
}

// The settings whose values differ, "name: before -> after", one a line; empty when none.
std::string changedFields(const std::string& before, const std::string& after) {
  // Pairs the lines by position, which works because both texts come from the same field list. The
  // old line is given whole and the new one from behind its first "=", so "A=1" against "A=2"
  // gives "A=1 -> 2", and a value that itself contains "=" is not cut.
  std::istringstream a(before), b(after);
  std::string was, now, out;
  while (std::getline(a, was) && std::getline(b, now))
    if (was != now) out += was + " -> " + now.substr(now.find('=') + 1) + "\n";
  return out;
}

// A changed value reaches the key the next reading takes, however the file spells or repeats it.
TEST_F(KeptConfigTest, AChangedValueIsTheOneReadBack) {
  // In these files a writer and a reader could settle on different lines: the name twice in one
  // section, the name in capitals with blanks, the section twice with a name in both, and the
  // section twice with the name in the second alone. If the save changed one line and the reading
  // took the other, Hans or Fritz would come back.
  const char* const kept[] = {
      "[velmar_config_general]\r\nownName=Hans\r\nownname=Fritz\r\n",
      "[velmar_config_general]\r\nOWNNAME = Hans\r\n",
      "[velmar_config_general]\r\nownName=Hans\r\n[VELMAR_CONFIG_GENERAL]\r\nownName=Fritz\r\n",
      ("[Velmar_Config_General]\r\nownCallsign=DL1ZZX\r\n[velmar_config_general]\r\n"
       "ownName=Fritz\r\n"),
  };
  for (const char* general : kept) {
    SCOPED_TRACE(general);
    keep(general);
    ConfigTest::withDialog<K_ALLG>("_K_ALLG", "K_ALLG", [&](K_ALLG& d) {
      static_cast<gui::Edit*>(d.control("K_ALLG_NAME_VAR"))->setText("Otto");
      // No check on ended() is needed here: after a refused save the file would still hold the old
      // name and the comparison with "Otto" would fail.
      d.buttonClick(*d.control("K_ALLG_SAVE_PB"));
    });
    // Without this reading the check would see the value the dialog left in memory and not the one
    // in the file.
    activate("Standard");
    EXPECT_EQ(settings::definitions().DEF_NAM, "Otto");
  }
}

// A text the file's code page cannot hold is refused before anything is stored or written: the
// dialog says which character, and the file, the settings and the dialog keep what they had.
TEST_F(KeptConfigTest, TextTheFileCannotHoldIsRefusedAndNothingChanges) {
  struct Case {
    const char* event;
    const char* dialog;
    const char* field;
    const char* save;
    // UTF-8, as the edit and the settings hold it; the conversion to the code page concerns the
    // file.
    const char* typed;
    const char* named;  // the character the message names; none: saved
    // Used for the cases that are saved, to find the setting to compare. It may be null where the
    // save is refused, but a saved case needs it, because it is dereferenced.
    std::string settings::VEL_DEFINITIONS::*setting;
  };
  using V = settings::VEL_DEFINITIONS;
  // Refused and accepted texts stand side by side for the same fields, so neither refusing
  // everything beyond ASCII nor accepting everything would pass. Where several characters do not
  // fit, the message has to name the first: the Ł of Łódź, not its ź.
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
      {"_K_CALLBOOK", "K_CALLBOOK", "K_CD_PATH_VAR", "K_CD_QSL_SAVE", "/media/\xc5\x82ukasz/cd",
       "\xc5\x82", nullptr},
      {"_K_QSLMGR", "K_QSLMGR", "K_MGR_PATH_VAR", "K_QSLMGR_SAVE", "/home/\xc5\x82ukasz/qsl",
       "\xc5\x82", nullptr},
      // The password lives in the secrets file, which holds any character, and is never shown.
      {"_K_CALLBOOK", "K_CALLBOOK", "K_CD_QRZPW_VAR", "K_CD_QSL_SAVE",
       "\xc5\x81\xc3\xb3"
       "d\xc5\xba-73",
       nullptr, &V::DEF_CD_QRZ_PW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const bool refused = c.named != nullptr;
    // Written anew for each text, so a value saved by one case is not there in the next. The
    // stored name, place and remark differ from the typed texts, so an unwanted store would show.
    keep(
        "[velmar_config_general]\r\nownCallsign=SP9ZZW\r\nownName=Jan\r\nownQTH=Opole\r\n"
        "language=ENGLISH\r\n[velmar_config_field_defaults]\r\nremarks_value=tnx\r\n");
    const std::string file = folder.read("VelCfg/Standard.cfg");
    const std::string kept = allFields(settings::definitions());
    // The handler is registered before the menu item is chosen, because it has to be waiting when
    // the dialog opens.
    driver.expectDialog(xbase::Symbol(c.dialog), [&](gui::DialogWindow& w) {
      auto& d = static_cast<gui::DataDialog&>(w);
      auto* edit = static_cast<gui::Edit*>(d.layout().control(xbase::Symbol(c.field)));
      edit->setText(c.typed);
      // The message comes up during the click on save, so it must be expected before the click.
      if (refused) driver.expectMessageBox(gui::test::BoxMatch{"", c.named});
      d.buttonClick(*d.layout().control(xbase::Symbol(c.save)));
      EXPECT_EQ(d.ended(), !refused);
      // The typed text has to stay in the field for the user to correct; TRIM removes the trailing
      // blanks an edit may add.
      if (refused) EXPECT_EQ(xbase::TRIM(edit->currentText()), c.typed);
      // A refused save leaves the dialog open, so it is closed here before the next case opens
      // another.
      if (!d.ended()) d.close();
    });
    ASSERT_TRUE(driver.chooseMenuItem(*shell, xbase::Symbol(c.event)));
    // Also fails when a refusal was due but its message did not appear.
    EXPECT_TRUE(driver.expectationsMet());
    if (refused) {
      // The file is compared whole and the settings field by field, so a save that stored some
      // fields before it met the bad character is found too.
      EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
      EXPECT_EQ(allFields(settings::definitions()), kept);
    } else {
      activate("Standard");
      EXPECT_EQ(xbase::TRIM(settings::definitions().*c.setting), c.typed);
    }
  }
}

// Each dialog saved without a change keeps every value of a configuration kept by hand and by
// older versions: nothing the ham set is lost, cut or turned into another value.
TEST_F(KeptConfigTest, EachDialogSavedUnchangedKeepsEverySetting) {
  // The values are in forms a rewrite could damage: decimal commas, small letters, a backslash
  // path with an umlaut, and a sound of 4294967295, the largest unsigned 32-bit number, which a
  // signed conversion would not keep. Some sections also hold keys that belong to another dialog,
  // such as search_rig beside the search keys, and these must outlast the save as well.
  keep(
      "[velmar_config_general]\r\nownCallsign=DL1ZZX\r\nownLocator=jo62qm\r\n"
      "ownLongitude=13,400000\r\nownLatitude=52,510000\r\nCownLongitude=13,4\r\n"
      "CownLatitude=52,51\r\nownName=J\xfcrgen\r\nownQTH=K\xf6ln-M\xfclheim\r\n"
      "language=GERMAN\r\ndateformat=EUROPEAN\r\nShellBackgroundVal=2\r\n"
      "ShellBackgroundBmp=C:\\Velmar\\Bilder\\Sch\xf6n.bmp\r\n"
      "[velmar_config_field_defaults]\r\nqrg_default = 1\r\nqrg_value = 14.195\r\n"
      "mode_default=1\r\nmode_value=ssb\r\nremarks_default=1\r\n"
      "remarks_value=Gr\xfc\xdf"
      "e aus K\xf6ln, 73!\r\nrrprt_default=1\r\nrrprt_value=59\r\n"
      "rrprt_cw_value=599\r\nsrprt_default=1\r\nsrprt_value=59\r\nsrprt_cw_value=599\r\n"
      "pwr_default=1\r\npwr_value=100\r\nstime_default=2\r\nstime_value=18:00\r\n"
      "etime_default=1\r\netime_value=07:30\r\nrqsl_value=n\r\nsqsl_value=Y\r\nspecial_default="
      "1\r\nspecial_value=DOK G22\r\n"
      "satellite_default=1\r\nsatellite_value=AO-91\r\nsatellitemode_default=1\r\n"
      "satellitemode_value=U/v\r\nrig_value=a\r\n"
      "[velmar_config_search_defaults]\r\nsearch_call=YES\r\nbeep_call=yes\r\n"
      "search_dxcc=YES\r\nbeep_dxcc=YES\r\nsearch_sound=4294967295\r\nsearch_rig=YES\r\n"
      "search_prev_qso=YES\r\nPrev_qso_dxcc=YES\r\n"
      "[velmar_various_defaults]\r\nendtime_auto=YES\r\nSaveQsoUpper=YES\r\n"
      "[velmar_config_qsl_criteria]\r\nqsl_mode=YES\r\nqsl_locator=YES\r\nqsl_award3=YES\r\n"
      "[velmar_prev_fields_copy]\r\nprev_fields_auto=YES\r\nprev_field_name=YES\r\n"
      "prev_field_qth=YES\r\nprev_field_award15=YES\r\n"
      "[velmar_contest]\r\ncontestmode=YES\r\ncontestpunkte=FD\r\ncontestQSOnr=YES\r\n"
      "[VelBrowser]\r\nEnterEditMode=2\r\nSelectionMode=1\r\n"
      "[velmar_Colors]\r\niFieldSelectedFG=255\r\niFieldSelectedBG=65535\r\n"
      "iFieldNotSelectedFG=0\r\niFieldNotSelectedBG=16777215\r\nNewCallFG=16711680\r\n"
      "[velmar_EuroLoc]\r\nworked_loc=11\r\nconfirmed_loc=51\r\nworked_color=255\r\n"
      "confirmed_color=65280\r\nQrbGraphic_color=8421504\r\n"
      "regions=WORLD#-180#-90#180#90@ALPS#5#43#17#48\r\ncoordinates=1#2#3#4\r\n"
      "line_width=3\r\n");
  struct Case {
    const char* event;
    const char* dialog;
    const char* save;
  };
  const Case cases[] = {
      {"_K_ALLG", "K_ALLG", "K_ALLG_SAVE_PB"},
      {"_K_VORBES", "K_VORBES", "K_VORBES_SAVE_PB"},
      {"_K_VOREIN", "K_VOREIN", "K_VOREIN_PB"},
      {"_K_VARIOUS", "K_VARIOUS", "K_VARIOUS_PB"},
      {"_K_QSL_CRITERIA", "K_QSL_CRITERIA", "K_QSL_CRITERIA_PB"},
      {"_K_COPY_PREV_FIELDS", "K_COPY_PREV_QSO", "SAVE_PB"},
      {"_K_CONTEST", "K_CONTEST", "CONTSTOKPB"},
      {"_K_BROWSEREDITMODE", "K_BROWSEREDITMODE", "OKPB"},
      {"_K_FIELD_COLOR", "K_FIELDCOLOR", "KFCSAVEPB"},
      {"_SHELLBACKGROUND", "K_SHELLBG", "K_SHELLBGPBOK"},
      {"K_EUROPALOC", "K_EUROPALOC", "EUROLOCOKPB"},
      {"_K_FELDER", "K_FIELDS", "PBOK"},
  };
  // Taken once for the whole loop. The file is not written anew between the dialogs, so each one
  // works on what those before it saved. A value lost early is reported again for the later
  // dialogs, and the first failing trace names the one that lost it.
  const std::string kept = allFields(settings::definitions());
  std::size_t saved = 0;  // dialogs opened and saved
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    driver.expectDialog(xbase::Symbol(c.dialog), [&](gui::DialogWindow& w) {
      auto* data = dynamic_cast<gui::DataDialog*>(&w);
      // K_BROWSEREDITMODE is not a DataDialog and finds its button through its own control(). The
      // static_cast holds for that dialog alone, so another dialog of this kind in the list would
      // need its own branch.
      gui::Window* save = data ? data->layout().control(xbase::Symbol(c.save))
                               : static_cast<K_BROWSEREDITMODE&>(w).control(c.save);
      // A failed ASSERT leaves the handler, not the test. The dialog is then not counted, and the
      // count at the end fails as well.
      ASSERT_NE(save, nullptr);
      w.buttonClick(*save);
      ++saved;
      EXPECT_TRUE(w.ended());
      if (!w.ended()) w.close();
    });
    ASSERT_TRUE(driver.chooseMenuItem(*shell, xbase::Symbol(c.event)));
    EXPECT_TRUE(driver.expectationsMet());
    // Comparing the list of differences with an empty text makes a failure print the changed
    // settings instead of two complete dumps.
    EXPECT_EQ(changedFields(kept, allFields(settings::definitions())), "");
    activate("Standard");
    EXPECT_EQ(changedFields(kept, allFields(settings::definitions())), "");
  }
  // Twelve dialogs are listed; a lower count means that a handler did not get as far as its save
  // click.
  EXPECT_EQ(saved, std::size(cases));
}

}  // namespace
}  // namespace config
