// The special-callsign editor opened from the shell's menu beside the real QSO entry window: what
// the editor leaves in LAS.DBF at its close is what the entry window's callsign analysis credits.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/dxcc_list_file.h"
#include "data/reference_layouts.h"
#include "lists/exact_calls.h"
#include "lists/lists_classes.h"
#include "platform/os/file_ops.h"
#include "platform/os/paths.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/tests/entry_window_fixture.h"

namespace lists {
namespace {

using xbase::Symbol;
using xbase::Value;

// What the entry window shows for an analysed callsign.
struct Shown {
  std::string dxcc, country, waz, itu, continent;
  bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
  return os << s.dxcc << '|' << s.country << '|' << s.waz << '|' << s.itu << '|' << s.continent;
}

class SpecialCallEntryTest : public qso::testing::EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    registerListsClasses();
    // The entities the analysis credits a special callsign with come from the DXCC list.
    std::vector<qso::testing::RefRow> countries = {
        qso::testing::country("DL", "Germany", "DL   ", "14", "EU"),
        qso::testing::country("W", "United States", "K    ", "5 ", "NA"),
        qso::testing::country("UA", "European Russia", "UA   ", "16", "EU")};
    countries[1]["ITU"] = Value("8 ");
    for (qso::testing::RefRow& row : countries) row["FIRST_LAND"] = Value(1);
    writeCountries(countries);
    qso::testing::writeReference(scratch_.str(), data::la1nLayout(), {});
    data::CREATEDXCCFILE(scratch_.str() + "/");
    open();
  }

  SPECIALCALLSIGN* openEditor() {
    EXPECT_TRUE(driver_.chooseMenuItem(*shell, Symbol("_SPECIALCALL_UPDATE")));
    return dynamic_cast<SPECIALCALLSIGN*>(shell->GETCHILD(Symbol("SPECIALCALLSIGN")));
  }
  // The editor opened from the menu, `entries` added (a blank callsign for a row left empty),
  // and closed.
  void edit(const std::vector<std::pair<const char*, const char*>>& entries) {
    SPECIALCALLSIGN* e = openEditor();
    ASSERT_NE(e, nullptr);
    for (const auto& [call, dxcc] : entries) {
      e->PUSH_NEW();
      e->server()->fieldPut(Value("CALLSIGN"), Value(call));
      e->server()->fieldPut(Value("DXCC"), Value(dxcc));
    }
    ASSERT_TRUE(driver_.close(*e));
  }
  Shown analyse(const std::string& call) {
    qso::CALLINPUT& w = *window;
    w.QSO_NEU_PB_CLICK();
    driver_.drain();
    w.QSO_CALL_VAR->setFocus();
    w.QSO_CALL_VAR->setText(call);
    w.QSO_NAME_VAR->setFocus();
    driver_.drain();
    auto text = [](const gui::Edit* f) { return xbase::TRIM(f->currentText()); };
    return {text(w.QSO_DXCC_VAR), xbase::TRIM(w.QSO_LAND_VAR->caption()), text(w.QSO_STAT_WAZ_VAR),
            text(w.QSO_STAT_ITU_VAR), text(w.QSO_CONTINENT_VAR)};
  }
};

const Shown kGermany{"DL", "Germany", "14", "28", "EU"};
const Shown kUnitedStates{"K", "United States", "05", "8", "NA"};

TEST_F(SpecialCallEntryTest, WhatTheEditorLeavesIsWhatTheAnalysisCredits) {
  ASSERT_FALSE(os::fileExists(os::resolvePath(scratch_ / "LAS.DBF")));
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> added;  // in the editor before the checks
    std::vector<std::pair<const char*, Shown>> analysed;
  };
  const Case cases[] = {
      {"no table: created empty, the prefix search answers",
       {},
       {{"DL1ABC", kGermany}, {"W1AW", kUnitedStates}}},
      {"a saved entry credits its entity; only the whole callsign matches",
       {{"DL1ABC", "K"}, {"", "UA"}},
       {{"DL1ABC", kUnitedStates}, {"DL1AB", kGermany}, {"DL1ABCD", kGermany}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit(c.added);
    EXPECT_TRUE(os::fileExists(os::resolvePath(scratch_ / "LAS.DBF")));
    EXPECT_TRUE(os::fileExists(os::resolvePath(scratch_ / "LAS.CDX")));
    for (const auto& [call, shown] : c.analysed) EXPECT_EQ(analyse(call), shown) << call;
  }
  EXPECT_EQ(records("LAS.DBF"), 1u) << "the row left without a callsign is gone";

  // The last entry deleted: the table is packed empty and the analysis is back to the prefixes.
  SPECIALCALLSIGN* e = openEditor();
  ASSERT_NE(e, nullptr);
  driver_.expectMessageBox(gui::test::BoxMatch{"", ""}, gui::IDYES);
  e->PUSH_DELETE();
  ASSERT_TRUE(driver_.close(*e));
  EXPECT_EQ(records("LAS.DBF"), 0u);
  EXPECT_EQ(analyse("DL1ABC"), kGermany);
  EXPECT_TRUE(driver_.expectationsMet());
}

}  // namespace
}  // namespace lists
