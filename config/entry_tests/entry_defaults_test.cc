// The entry-default dialogs saved from the shell's menu while the QSO entry window is open, and
// what the window does afterwards: the field defaults of the next QSO, the look-up beep, the field
// order with Tab, hiding and marking, and the copy from the previous QSO. Headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/config_classes.h"
#include "config/k_copy_prev_qso.h"
#include "config/k_fields.h"
#include "config/k_vorbes.h"
#include "config/k_vorbes_list.h"
#include "config/k_vorein.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/edit.h"
#include "platform/gui/listview.h"
#include "platform/os/sound.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/pages/copy_prevqso_dialog.h"

namespace config {
namespace {

using qso::CALLINPUT;
using xbase::Symbol;
using xbase::Value;

class EntryDefaultsTest : public qso::testing::EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    registerConfigClasses();
  }

  CALLINPUT& openEntry() {
    EXPECT_TRUE(driver_.chooseMenuItem(*shell, Symbol("_CALLIN")));
    driver_.drain();
    auto* w = dynamic_cast<CALLINPUT*>(shell->GETCHILD(Symbol("CALLINPUT")));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // Chooses the menu command `event` and runs `action` in its dialog of type D.
  template <typename D>
  void inDialog(const char* event, const char* className, const std::function<void(D&)>& action) {
    driver_.expectDialog(Symbol(className), [&](gui::DialogWindow& w) {
      auto& d = static_cast<D&>(w);
      action(d);
      if (!d.ended()) d.close();
    });
    ASSERT_TRUE(driver_.chooseMenuItem(*shell, Symbol(event)));
    EXPECT_TRUE(driver_.expectationsMet());
    driver_.drain();
  }
  static void click(gui::Window& dialog, gui::Window* button) { dialog.buttonClick(*button); }
  static void tick(gui::Window* box, bool on) {
    static_cast<gui::CheckBox*>(box)->setValue(Value(on));
  }
  static std::string trimmed(const gui::Edit* field) { return xbase::TRIM(field->currentText()); }
  std::vector<std::uint32_t> beeps() const {
    std::vector<std::uint32_t> types;
    for (const auto& e : os::defaultSoundSink().events())
      if (e.kind == os::RecordingSoundSink::Event::Kind::kBeep) types.push_back(e.type);
    return types;
  }
};

// A saved frequency default holds for the next new QSO of the open window: kind 1 puts the value
// in, kind 0 blanks the field, kind 2 fills only a blank one.
TEST_F(EntryDefaultsTest, SavedFieldDefaultsHoldForTheNextQso) {
  CALLINPUT& w = openEntry();
  struct Case {
    int kind;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {1, "7.010", "14.205"}, {0, "7.010", ""}, {2, "7.010", "7.010"}, {2, "", "14.205"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.before);
    inDialog<K_VORBES>("_K_VORBES", "K_VORBES", [&](K_VORBES& d) {
      driver_.expectDialog(Symbol("K_VORBES_LIST"), [&](gui::DialogWindow& l) {
        auto& list = static_cast<K_VORBES_LIST&>(l);
        static_cast<gui::ListView*>(list.control("ARTLISTVIEW"))->selectRow(c.kind);
        click(list, list.control("OKPB"));
      });
      click(d, d.control("QRGPB"));
      static_cast<gui::Edit*>(d.control("K_VORBES_WERT_QRG_VAR"))->setText("14.205");
      click(d, d.control("K_VORBES_SAVE_PB"));
    });
    w.QSO_QRG_VAR->setTextValue(xbase::PADR(c.before, 10));
    w.INIT_QSO();
    EXPECT_EQ(trimmed(w.QSO_QRG_VAR), c.after);
  }
}

// With the DXCC look-up and its beep switched on and sound 48 saved, a new entity typed into the
// open window sounds type 48; the save itself runs the window's look-ups again.
TEST_F(EntryDefaultsTest, TheSavedBeepSoundsForANewEntity) {
  CALLINPUT& w = openEntry();
  inDialog<K_VOREIN>("_K_VOREIN", "K_VOREIN", [&](K_VOREIN& d) {
    tick(d.control("K_DXCC_SEARCH"), true);
    tick(d.control("K_DXCC_TON"), true);
    static_cast<gui::ComboBox*>(d.control("K_SOUNDCB"))->selectItem(2);
    click(d, d.control("K_VOREIN_PB"));
  });
  EXPECT_EQ(settings::definitions().DEF_SRCHSOUND, 48u);
  os::defaultSoundSink().clear();
  driver_.run([&] { w.PUTCALLSIGN("DL1ABC"); });
  driver_.drain();
  const std::vector<std::uint32_t> sounded = beeps();
  EXPECT_NE(std::find(sounded.begin(), sounded.end(), 48u), sounded.end());
}

// OK applies the order at once: Tab from the callsign visits the fields in the new order, an
// excluded field is hidden with its label, marking follows the flags.
TEST_F(EntryDefaultsTest, TheSavedFieldOrderAppliesAtOnce) {
  CALLINPUT& w = openEntry();
  inDialog<K_FIELDS>("_K_FELDER", "K_FIELDS", [&](K_FIELDS& d) {
    click(d, d.control("PBSTANDARD"));
    click(d, d.control("PBEXCLUDE"));  // Date
    d.included()->selectRow(1);        // Mode above Frequency
    click(d, d.control("PBUP"));
    d.LISTVIEWMOUSEBUTTONDOUBLECLICK(*d.included(), 1);  // Frequency marks its content
    tick(d.control("CALLSIGNCB"), true);
    click(d, d.control("PBOK"));
  });
  EXPECT_FALSE(w.entryField(1)->isVisible());
  EXPECT_FALSE(w.fieldLabels()[0]->isVisible());
  EXPECT_TRUE(w.entryField(2)->isVisible());
  EXPECT_EQ(w.entryField(2)->focusSelect(), gui::Edit::FocusSelect::kAll);
  EXPECT_EQ(w.entryField(3)->focusSelect(), gui::Edit::FocusSelect::kHome);
  EXPECT_EQ(w.QSO_CALL_VAR->focusSelect(), gui::Edit::FocusSelect::kAll);
  driver_.run([&] { w.PUTCALLSIGN("DL1ABC"); });
  driver_.drain();
  w.QSO_CALL_VAR->setFocus();
  ASSERT_TRUE(driver_.pressKey(gui::VK_TAB));
  driver_.drain();
  EXPECT_EQ(focused(), w.entryField(3));  // Mode
  ASSERT_TRUE(driver_.pressKey(gui::VK_TAB));
  driver_.drain();
  EXPECT_EQ(focused(), w.entryField(2));  // Frequency
}

// F12 on the previous-QSO page copies by the saved switches: automatically only the ticked
// fields, and manually through the selection dialog with the same boxes ticked.
TEST_F(EntryDefaultsTest, F12CopiesByTheSavedSwitches) {
  for (const char* file : {"VELMARW.DBF", "VELMARW.CDX"}) std::filesystem::remove(scratch_ / file);
  writeLogFile({{{"CALLSIGN", Value("DL1ABC")},
                 {"DATUM", Value(xbase::Date::fromYmd(2025, 5, 1))},
                 {"BAND", Value(40.0)},
                 {"MODE", Value("CW")},
                 {"OP_NAME", Value("Hans")},
                 {"ORT", Value("Aachen")},
                 {"DXCC", Value("DL")},
                 {"QSONBR", Value(1.0)}}});
  settings::definitions().DEF_SRZ = true;  // the page lists the earlier QSOs
  CALLINPUT& w = openEntry();
  auto save = [&](bool automatic) {
    inDialog<K_COPY_PREV_QSO>("_K_COPY_PREV_FIELDS", "K_COPY_PREV_QSO", [&](K_COPY_PREV_QSO& d) {
      static_cast<gui::RadioButton*>(
          d.control(automatic ? "K_COPY_FIELDS_AUTO_PB" : "K_COPY_FIELDS_MANU_PB"))
          ->press();
      static_cast<gui::RadioButton*>(d.control("K_COPY_FIELDS_ALL_PB"))->press();
      tick(d.control("K_COPY_NAME"), true);
      tick(d.control("K_COPY_QTH"), false);
      click(d, d.control("SAVE_PB"));
    });
  };
  save(true);
  driver_.run([&] { w.PUTCALLSIGN("DL1ABC"); });
  driver_.drain();
  gui::Window* page = w.tabPage(7);
  ASSERT_NE(page, nullptr);
  for (gui::Edit* field :
       {static_cast<gui::Edit*>(w.QSO_NAME_VAR), static_cast<gui::Edit*>(w.QSO_QTH_VAR)})
    field->setTextValue("");
  driver_.run([&] { xbase::send(*page, Symbol("ONPF12")); });
  EXPECT_EQ(trimmed(w.QSO_NAME_VAR), "Hans");
  EXPECT_EQ(trimmed(w.QSO_QTH_VAR), "");

  save(false);
  driver_.expectDialog(Symbol("COPY_PREVQSO"), [&](gui::DialogWindow& dialog) {
    auto& copy = static_cast<qso::COPY_PREVQSO&>(dialog);
    EXPECT_TRUE(copy.copyBox(1)->checked());
    EXPECT_FALSE(copy.copyBox(2)->checked());
    dialog.close();
  });
  driver_.run([&] { xbase::send(*page, Symbol("ONPF12")); });
  EXPECT_TRUE(driver_.expectationsMet());
}

}  // namespace
}  // namespace config
