// The DLD start window from the shell's menu over a program folder with three DL DOKs (A01,
// B02, C03) and their 80 m QSOs in the log (A01 CW "E", B02 CW "J", C03 SSB "E").
#pragma once

#include <string>
#include <vector>

#include "awards/dld/dld_start.h"
#include "awards/windows/tests/start_window_fixture.h"
#include "data/ref_lists.h"
#include "platform/xbase/date.h"

namespace awards::testing {

class DldStartTest : public StartWindowTest {
 protected:
  void SetUp() override {
    StartWindowTest::SetUp();
    dxccLog({});
    ASSERT_TRUE(data::ensureDokTable());
    table::WorkArea doks;
    doks.use(scratch_ / "dok.dbf", "", {.shared = false});
    for (const char* dok : {"A01", "B02", "C03"}) {
      doks.append();
      doks.fieldPut("DOK", dok);
      doks.fieldPut("DXCC", "DL");
    }
    addQsos({{"A01", "E", "CW"}, {"B02", "J", "CW"}, {"C03", "E", "SSB"}});
  }
  struct DokQso {
    const char *dok, *eqsl, *mode;
    const char* date = "20200101";
    const char* call = "DL1ABC";
    int band = 80;
  };
  static void addQsos(const std::vector<DokQso>& qsos) {
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = false});
    for (const DokQso& q : qsos) {
      log.append();
      log.fieldPut("DOK", q.dok);
      log.fieldPut("DXCC", "DL");
      log.fieldPut("BAND", q.band);
      log.fieldPut("MODE", q.mode);
      log.fieldPut("EQSL", q.eqsl);
      log.fieldPut("CALLSIGN", q.call);
      log.fieldPut("DATUM", xbase::STOD(q.date));
    }
  }
  DLDDIPLOMPRO& open() {
    EXPECT_TRUE(driver_->chooseMenuItem(*shell_, xbase::Symbol("_DLD_AUSWERTUNG")));
    auto* w = dynamic_cast<DLDDIPLOMPRO*>(driver_->find(xbase::Symbol("DLDDIPLOMPRO")));
    EXPECT_NE(w, nullptr);
    return *w;
  }
  bool menuEnabled() const {
    return framework::MENUISENABLED(shell_->menu().get(), xbase::Symbol("_DLD_AUSWERTUNG"));
  }
  static gui::ListBox& list(const DLDDIPLOMPRO& w, const char* name) {
    return *dynamic_cast<gui::ListBox*>(w.control(name));
  }
  static bool startEnabled(const DLDDIPLOMPRO& w) { return w.control("DIPLSTARTPB")->isEnabled(); }
  // Selects the item showing `text` and raises its selection event, as a user's choice.
  void pick(DLDDIPLOMPRO& w, const char* name, const std::string& text) {
    gui::ListBox& l = list(w, name);
    for (int i = 0; i < l.itemCount(); ++i)
      if (xbase::TRIM(l.itemText(i)) == text) {
        ASSERT_TRUE(l.selectItem(i));
        w.listBoxSelect(l);
        return;
      }
    FAIL() << text << " not in " << name;
  }
  // 80m, `mode` and DL over 2020, run as `kind`: the result window, null when none opened.
  AWARDDIPLOM* run(DLDDIPLOMPRO& w, const char* mode, const char* kind = "New") {
    pick(w, "DIPLBANDLB", "80m");
    pick(w, "DIPLMODELB", mode);
    pick(w, "DIPLDXCCLB", "DL");
    dynamic_cast<gui::Edit*>(w.control("DIPLSTARTDATESLE"))
        ->setText(xbase::DTOC(xbase::STOD("20180101")));
    dynamic_cast<gui::Edit*>(w.control("DIPLENDDATESLE"))
        ->setText(xbase::DTOC(xbase::STOD("20201231")));
    dynamic_cast<gui::RadioButtonGroup*>(w.control("DIPLRBGROUP"))->setValue(xbase::Value(kind));
    dynamic_cast<gui::Button*>(w.control("DIPLSTARTPB"))->click();
    return dynamic_cast<AWARDDIPLOM*>(driver_->find(xbase::Symbol("DLDDIPLOM")));
  }
};

}  // namespace awards::testing
