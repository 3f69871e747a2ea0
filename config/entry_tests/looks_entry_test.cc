// The entry colours and the various switches saved while the QSO entry window is open: the
// window's fields and clock take the new colours at once; the frequency and mode server starts
// and stops with the switch, the window's reference follows it and its station lists are read
// again. Headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "config/config_classes.h"
#include "config/dialog_values.h"
#include "config/k_fieldcolor.h"
#include "config/k_various.h"
#include "framework/dialogs/dlgcolors.h"
#include "platform/gui/control.h"
#include "platform/os/folders.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "qso/entry/callinput.h"
#include "qso/entry/ccutczeit.h"
#include "qso/entry/tests/entry_station_peers.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/qso_data_page.h"
#include "station/station_classes.h"

namespace config {
namespace {

using xbase::Symbol;
using xbase::Value;

// Runs the configuration dialogs against an open entry window, with a private runtime folder so
// that a frequency and mode server started here does not meet one running elsewhere on the
// machine.
class LooksEntryTest : public qso::testing::EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    registerConfigClasses();
    station::registerStationClasses();
    // The server's and the readers' meeting place, of this test alone.
    const std::string run = scratch_ / "run";
    // The folder is created and limited to its owner before the variable points to it; a runtime
    // directory is expected to be accessible to its user alone.
    std::filesystem::create_directories(run);
    std::filesystem::permissions(run, std::filesystem::perms::owner_all);
    // The value is copied into a string at once, because the setenv call that follows may
    // invalidate the pointer getenv returned.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) previousRuntime_ = old;
    ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
  }
  // The server is stopped first, while the shell is still up and the variable still names the
  // folder the server was started with. Only then is the earlier environment restored, or the
  // variable removed if there was none.
  void TearDown() override {
    shell->STOPQSXER();
    EntryWindowTest::TearDown();
    if (previousRuntime_)
      ::setenv("XDG_RUNTIME_DIR", previousRuntime_->c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
  }
  // The colour-pair dialog opened by `button` of `d` confirms the interleaved pair `pair`.
  void pickPair(K_FIELDCOLOR& d, void (K_FIELDCOLOR::*button)(),
                const framework::DLGCOLORS::Pair& pair) {
    // The expectation is registered before the button handler runs, since the handler opens the
    // dialog and the driver must already know how to answer it.
    driver_.expectDialog(Symbol("DLGCOLORS"), [&](gui::DialogWindow& w) {
      auto& picker = static_cast<framework::DLGCOLORS&>(w);
      picker.SETZEFARBEN(pair);
      picker.PSHOK();
    });
    (d.*button)();
    EXPECT_TRUE(driver_.expectationsMet());
  }

 private:
  // Empty when the variable was not set before the test, which TearDown keeps apart from a
  // variable set to an empty text.
  std::optional<std::string> previousRuntime_;
};

// Checks that picking colours alone changes nothing in the open window and that the save applies
// them.
TEST_F(LooksEntryTest, SavedColoursRepaintTheOpenEntryWindowAndItsClock) {
  qso::CALLINPUT& w = open();
  auto* name = dynamic_cast<gui::Control*>(w.layout().control(Symbol("QSO_NAME_VAR")));
  ASSERT_NE(name, nullptr);
  auto d = gui::create<K_FIELDCOLOR>(shell.get());
  // In an interleaved pair the text colour takes places 1, 3 and 5 and the background places 2, 4
  // and 6. So {1, 2, 3, 4, 5, 6} means text RGB(1, 3, 5) on background RGB(2, 4, 6).
  pickPair(*d, &K_FIELDCOLOR::KFCNOTSELPB, {1, 2, 3, 4, 5, 6});
  pickPair(*d, &K_FIELDCOLOR::KFCCLOCKPB, {7, 8, 9, 10, 11, 12});
  // Shows that the later match is the work of KFCSAVEPB and not of the picker.
  EXPECT_NE(name->background(), gui::RGB(2, 4, 6).value);
  d->KFCSAVEPB();
  EXPECT_TRUE(d->ended());
  EXPECT_EQ(name->background(), gui::RGB(2, 4, 6).value);
  EXPECT_EQ(name->textColor(), gui::RGB(1, 3, 5).value);
  EXPECT_EQ(qso::clockBackColor(), gui::RGB(8, 10, 12));
  EXPECT_EQ(qso::clockTextColor(), gui::RGB(7, 9, 11));
}

// Follows one open window through three saves: server on with the selective list, server still on
// with the full list, and server off.
TEST_F(LooksEntryTest, TheServerSwitchAndTheStationListsFollowTheSave) {
  const std::string station = os::programFolder() + "station.dbf";
  std::filesystem::remove(station);
  std::filesystem::remove(os::programFolder() + "station.cdx");
  ASSERT_TRUE(table::createTable(station, {{"ID", 'C', 4, 0},
                                           {"LOW_QRG", 'C', 5, 0},
                                           {"HIGH_QRG", 'C', 5, 0},
                                           {"POWER", 'C', 4, 0},
                                           {"ALL_CFG", 'C', 1, 0},
                                           {"HOME_QTH", 'C', 2, 0}}));
  {
    // The inner block ends the work area's life before the entry window opens and reads the table.
    table::WorkArea area;
    area.use(station, "", table::OpenOptions{false, false});
    for (const char* id : {"HOME", "AWAY"}) {
      ASSERT_TRUE(area.append());
      area.fieldPut("ID", Value(id));
      area.fieldPut("HOME_QTH", Value(std::string(id) == "HOME" ? "1" : "2"));
    }
  }
  // Set to match HOME, whose HOME_QTH is "1"; AWAY carries "2". The selective switch should
  // therefore cut the list from two stations to one.
  settings::definitions().DEF_CFGNBR = "1";
  qso::CALLINPUT& w = open();
  auto* page = dynamic_cast<qso::TABQSOIN*>(w.dataPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->refs.RIG_LIST.size(), 2u);

  // Each save goes through a fresh dialog, as a successful save ends it.
  auto save = [&](bool server, bool selective) {
    auto d = gui::create<K_VARIOUS>(shell.get());
    setChecked(d->control("K_VOREIN_VELDDE"), server);
    setChecked(d->control("K_RIG_SELECTIVE"), selective);
    d->K_VARIOUS_PB();
    EXPECT_TRUE(d->ended());
  };
  save(true, true);
  EXPECT_EQ(page->refs.RIG_LIST.size(), 1u);
  // Kept so that the next save can be checked for the same server object, not merely for some
  // server.
  const Value running = shell->GETVELQSXERSERVER();
  ASSERT_TRUE(running.isObject());
  EXPECT_EQ(w.peers.oQsxServer.asObject(), running.asObject());
  {
    // A real client linking shows that the server answers, beyond the shell holding an object. The
    // block drops this reader before the next save.
    qso::testing::AdviseClient reader("VELMAR4WIN", "VELMAR_DATA", {"FREQUENCY"});
    EXPECT_TRUE(reader.linked());
  }
  save(true, false);  // a running server is left alone
  EXPECT_EQ(shell->GETVELQSXERSERVER().asObject(), running.asObject());
  EXPECT_EQ(page->refs.RIG_LIST.size(), 2u);
  save(false, false);
  EXPECT_TRUE(shell->GETVELQSXERSERVER().isNil());
  EXPECT_TRUE(w.peers.oQsxServer.isNil());
  // A new client is needed here: it tries to link after the stop, so its failure shows that the
  // service is gone.
  qso::testing::AdviseClient late("VELMAR4WIN", "VELMAR_DATA", {"FREQUENCY"});
  EXPECT_FALSE(late.linked());
}

}  // namespace
}  // namespace config
