// The merge and the sort dialogs opened from the shell's menu on the fixture log: their set-up,
// the boxes they show, and one run each through Start.
#include "log/edit/tests/logedit_fixture.h"
#include "log/maintenance/log_ordnen.h"
#include "log/maintenance/log_verein.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/os/paths.h"
#include "radio/messages.h"

namespace logbook {
namespace {

using xbase::Symbol;
using xbase::Value;

// The tests drive the real dialogs through handlers registered beforehand: opening a dialog runs
// its handler, which sets controls, announces each message box and then presses Start. The stored
// log is checked once the dialog has closed.
class MaintenanceDialogsTest : public testing::LogEditTest {
 protected:
  // A source log of three QSOs, one of them already in the fixture log (record 1), one deleted.
  void writeSource() {
    const std::string file = folder / "SRC.DBF";
    ASSERT_TRUE(table::createTable(file, table::structureOf(data::logFileDefinition())));
    table::WorkArea a;
    a.use(file, "", table::OpenOptions{false, false});
    for (int i = 0; i < 3; ++i) {
      a.append();
      // The first record repeats the call of log record 1, the others become ZZ1 and ZZ2. As ZZ2
      // is deleted, ZZ1 is the one QSO a merge of new entries can add.
      a.fieldPut("CALLSIGN", Value(i == 0 ? testing::callOf(1) : "ZZ" + std::to_string(i)));
      a.fieldPut("DATUM", Value(xbase::STOD("20040101") + 1));
      a.fieldPut("AZEIT", Value("12:00"));
      if (i == 2) a.deleteRecord();
    }
  }
  // A source whose POINTS is wider than the log's and holds a number the log cannot.
  void writeWideSource() {
    const std::string file = folder / "WIDE.DBF";
    std::vector<table::FieldSpec> specs = table::structureOf(data::logFileDefinition());
    // Only the width of POINTS differs from the log's structure, so a refusal can be put down to
    // that field.
    for (table::FieldSpec& f : specs)
      if (f.name == "POINTS") f.width = 8;
    ASSERT_TRUE(table::createTable(file, specs));
    table::WorkArea a;
    a.use(file, "", table::OpenOptions{false, false});
    a.append();
    a.fieldPut("CALLSIGN", Value("ZZ7"));
    a.fieldPut("POINTS", Value(1234567.0));
  }
  // The name must belong to a control of type T in the dialog's layout, because the result of the
  // cast is dereferenced at once.
  template <class T>
  static T& child(gui::DialogWindow& d, const char* name) {
    return *dynamic_cast<T*>(dynamic_cast<gui::DataDialog&>(d).layout().control(Symbol(name)));
  }
};

TEST_F(MaintenanceDialogsTest, MergeFromTheMenu) {
  writeSource();
  // Set inside the handler, so that the checks there cannot be skipped unnoticed if the dialog
  // does not open.
  bool seen = false;
  driver.expectDialog(Symbol("LOG_VEREIN"), [&](gui::DialogWindow& d) {
    auto& merge = dynamic_cast<LOG_VEREIN&>(d);
    seen = true;
    EXPECT_EQ(merge.control("LOG_VEREIN_TARGETFN")->caption(), folder.str() + "/VELMARW");
    EXPECT_TRUE(child<gui::RadioButton>(d, "LOGVEREINALLRB").checked());
    EXPECT_FALSE(merge.control("LOGVEREINCHECKBANDCB")->isEnabled());
    auto& qsl = child<gui::CheckBox>(d, "LOGVEREINQSLCHECKCB");
    // The value is set first and the click is then passed on by hand, because the dialog enables
    // the band box in its click handling.
    qsl.setValue(Value(true));
    merge.buttonClick(qsl);
    EXPECT_TRUE(merge.control("LOGVEREINCHECKBANDCB")->isEnabled());

    auto& source = child<gui::Edit>(d, "LOG_VEREIN_SOURCEFN");
    source.setText("NOSUCH");
    // A message box has to be announced before the call that shows it, here and in the attempts
    // that follow.
    driver.expectMessageBox({lang::text(2256), lang::text(2257)});
    merge.LOG_VEREIN_START();
    // The source is now the target log itself, which the dialog must refuse to merge.
    source.setText(folder / "VELMARW");
    driver.expectMessageBox({"", radio::ERR_MSG(1732)});
    merge.LOG_VEREIN_START();

    writeWideSource();
    source.setText(folder / "WIDE");
    driver.expectMessageBox({"", "Record 1 of the source: the number in POINTS"});
    merge.LOG_VEREIN_START();  // refused, the dialog stays

    // With this choice the QSO already in the log is passed over. Of the three source records one
    // is known and one deleted, which leaves the single QSO named in the message.
    child<gui::RadioButton>(d, "LOGVEREINNEWRB").press();
    source.setText(folder / "SRC");
    driver.expectMessageBox({"Information", "1 QSOs appended"});
    merge.buttonClick(*merge.control("LOG_VEREIN_START"));  // runs it once
  });
  // The handler above runs during this call, so the whole merge is over when it returns.
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_VEREIN")));
  EXPECT_TRUE(seen);
  EXPECT_TRUE(driver.expectationsMet());
  // ZZ1 stands directly behind the fixture's records, which also shows that the three refused
  // attempts appended nothing. Its number equals its record number, and the global count has grown
  // by one.
  EXPECT_EQ(stored(testing::kQsos + 1, "CALLSIGN"), "ZZ1");
  EXPECT_EQ(stored(testing::kQsos + 1, "QSONBR"), std::to_string(testing::kQsos + 1));
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")).asNumber(), testing::kQsos + 1);
}

TEST_F(MaintenanceDialogsTest, SortFromTheMenuAndALogHeldElsewhere) {
  driver.expectDialog(Symbol("LOG_ORDNEN"), [&](gui::DialogWindow& d) {
    auto& sort = dynamic_cast<LOG_ORDNEN&>(d);
    // The two menu items open the same dialog class; the mode tells them apart, 1 for the sort
    // here and 2 for the reindex below.
    EXPECT_EQ(sort.mode(), 1);
    sort.buttonClick(*sort.control("LOG_ORDNEN_START"));
  });
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_ORDNEN")));
  // Record 10 was deleted: dropped, the others numbered with their new record numbers.
  EXPECT_EQ(stored(10, "CALLSIGN"), testing::callOf(11));
  EXPECT_EQ(stored(10, "QSONBR"), "10");
  EXPECT_TRUE(std::filesystem::exists(os::resolvePath(folder / "VELMARW.CDX")));

  // The hold has to last until the end of the test, so that the reindex finds the log in use when
  // Start is called.
  table::WorkArea holder;  // another window's hold on the log
  holder.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
  driver.expectDialog(Symbol("LOG_ORDNEN"), [&](gui::DialogWindow& d) {
    auto& reindex = dynamic_cast<LOG_ORDNEN&>(d);
    EXPECT_EQ(reindex.mode(), 2);
    EXPECT_EQ(d.caption(), lang::textOr(1192, "Indizieren"));
    driver.expectMessageBox({"", lang::text(2235)});
    reindex.LOG_ORDNEN_START();
  });
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_LOGREINDEX")));
  EXPECT_TRUE(driver.expectationsMet());
  // The refused reindex must leave the existing order file in place.
  EXPECT_TRUE(std::filesystem::exists(os::resolvePath(folder / "VELMARW.CDX")));
}

TEST_F(MaintenanceDialogsTest, EachFailureBoxOfTheSortAndReindexModes) {
  // If the language texts were not loaded, the expected texts could all be empty and one box could
  // pass for another.
  ASSERT_FALSE(lang::text(2232).empty());  // the boxes are told apart by their texts
  for (const char* name : {"LAN", "DOK"}) {
    ASSERT_TRUE(table::createTable(folder / (std::string(name) + ".DBF"), {{"X", 'C', 1, 0}}));
    folder.write(std::string(name) + ".CDX", "index");
  }
  struct Case {
    const char* what;
    // The method that puts the dialog into its mode, called on a new dialog before it is shown.
    void (LOG_ORDNEN::*mode)();
    std::function<void()> provoke;
    int text;
    // True where the box carries text 2231 as its caption, false where the caption is empty.
    bool sortCaption;
  };
  // One holder serves all cases: a new hold releases the one before, and a hold lasts until a
  // later case replaces or resets it.
  std::unique_ptr<table::WorkArea> holder;
  auto hold = [&](const char* table) {
    // The table name is captured by value because the parameter is gone when the returned function
    // runs; the holder is captured by reference because it outlives the cases.
    return [&, table] {
      holder = std::make_unique<table::WorkArea>();
      holder->use(folder / table, "", table::OpenOptions{true, true});
    };
  };
  // The sequence matters, as each case starts from what the one before left behind. The missing
  // log comes after the cases that need it, and the last two need just the LAN and DOK tables.
  const Case cases[] = {
      {"the sorted copy cannot be written", &LOG_ORDNEN::SETORDNEN,
       [&] { folder.write("x_y_z.dbf/keep", ""); }, 2233, true},
      {"the log cannot be parked", &LOG_ORDNEN::SETORDNEN,
       [&] {
         // The folder from the first case has to go, or the sort would fail at the copy again
         // before it tries to park the log.
         std::filesystem::remove_all(folder / "x_y_z.dbf");
         folder.write("x_y_z1.dbf/keep", "");
       },
       2232, true},
      {"the log held elsewhere", &LOG_ORDNEN::SETORDNEN, hold("VELMARW.DBF"), 2235, true},
      {"the log is missing", &LOG_ORDNEN::SETORDNEN,
       [&] {
         // The hold on the log from the case before is released first, so that the file can be
         // renamed and is reported as missing rather than busy.
         holder.reset();
         std::filesystem::remove_all(folder / "x_y_z1.dbf");
         std::filesystem::rename(folder / "VELMARW.DBF", folder / "AWAY.DBF");
       },
       2234, true},
      {"a country table held elsewhere", &LOG_ORDNEN::MAKEDXCCINDEX, hold("LAN.DBF"), 2235, false},
      {"the DOK table held elsewhere", &LOG_ORDNEN::MAKEOTHERINDEX, hold("DOK.DBF"), 2236, false},
  };
  for (const Case& c : cases) {
    c.provoke();
    // The dialog is created directly on the shell instead of through the menu, so that the case
    // can choose its mode.
    auto d = gui::create<LOG_ORDNEN>(shell.get());
    (d.get()->*c.mode)();
    driver.expectDialog(Symbol("LOG_ORDNEN"), [&](gui::DialogWindow&) {
      driver.expectMessageBox({c.sortCaption ? lang::text(2231) : "", lang::text(c.text)});
      d->buttonClick(*d->control("LOG_ORDNEN_START"));
    });
    // Showing the dialog runs the handler just registered, which announces the box and presses
    // Start.
    d->show(gui::SW_SHOWNORMAL);
    EXPECT_TRUE(driver.expectationsMet()) << c.what;
  }
  holder.reset();
  // Both index files are still there, since a held table must keep its index from being erased.
  EXPECT_TRUE(std::filesystem::exists(os::resolvePath(folder / "LAN.CDX")));
  EXPECT_TRUE(std::filesystem::exists(os::resolvePath(folder / "DOK.CDX")));
}

}  // namespace
}  // namespace logbook
