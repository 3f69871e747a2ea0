// The entry window's MixW link, headless, against simulated peers only: a fake MIXW server on a
// thread of its own, whose items a control conversation changes as the operator would in MixW,
// and a small stand-in program started in place of MixW.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "data/ref_notes.h"
#include "framework/waits.h"
#include "platform/ipc/dde_client.h"
#include "platform/ipc/dde_server.h"
#include "platform/ipc/hub.h"
#include "platform/ipc/testing/dde_fixture.h"
#include "platform/lang/texts.h"
#include "platform/os/sound.h"
#include "platform/os/testing/time_scale.h"
#include "platform/os/window_registry.h"
#include "platform/xbase/date.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "qso/entry/callinput_mixw.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/qso_data_page.h"
#include "settings/settings.h"
#include "station/station_classes.h"

namespace qso::testing {
namespace {

using namespace std::chrono_literals;
using gui::test::BoxMatch;
namespace fs = std::filesystem;

// MixW's topic "QSO" as its link sees it. A poke sets an item and sends it to every hot link,
// as MixW does when the operator changes a field.
class FakeMixw : public ipc::DdeServer {
 public:
  FakeMixw() : DdeServer("MIXW") { addTopic("QSO"); }
  std::string dataRequest(const std::string&, const std::string& item) override {
    std::lock_guard lock(mutex_);
    auto it = items_.find(item);
    return it == items_.end() ? std::string() : it->second;
  }
  void dataUpdate(const std::string& topic, const std::string& item,
                  const std::string& data) override {
    {
      std::lock_guard lock(mutex_);
      items_[item] = data;
    }
    updateTopic(topic, item);
  }

 private:
  std::mutex mutex_;
  std::map<std::string, std::string> items_;
};

// Another program's window whose title holds the name: it must not count as MixW.
class ForeignWindows : public os::WindowSource {
 public:
  std::vector<os::TopWindow> topWindows() const override { return {{"MIXW - Notes", 7, true}}; }
};

class MixwLinkTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    station::registerStationClasses();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_MIXW_ON = true;
    d.DEF_MIXW_SAVE_BUTTON = true;
    d.DEF_LANGUAGE = 2;
    for (bool* copy : {&d.DEF_MIXW_DATE, &d.DEF_MIXW_TIME, &d.DEF_MIXW_QRG, &d.DEF_MIXW_MODE,
                       &d.DEF_MIXW_QTH, &d.DEF_MIXW_OPNAME, &d.DEF_MIXW_LOCATOR, &d.DEF_MIXW_ERPT,
                       &d.DEF_MIXW_GRPT, &d.DEF_MIXW_REMARKS, &d.DEF_MIXW_QSLMGR, &d.DEF_MIXW_IOTA,
                       &d.DEF_MIXW_USSTATE, &d.DEF_MIXW_USCOUNTY})
      *copy = true;
  }
  void TearDown() override {
    window.reset();
    gui::destroyAllWindows();
    peer_.reset();
    EntryWindowTest::TearDown();
  }

  void startFakeMixw() {
    peer_.emplace([this] { mixw_ = std::make_unique<FakeMixw>(); }, [this] { mixw_.reset(); });
  }
  // The operator changes `item` in MixW; the window has taken it when this returns.
  void mixwSets(const std::string& item, const std::string& value) {
    ipc::DdeClient control("MIXW");
    ASSERT_TRUE(control.connect("QSO"));
    ASSERT_TRUE(control.poke("QSO", item, value));
    driver_.run([] {
      while (ipc::pumpFor(50ms)) {
      }
    });
  }
  void addMixwPaths(const std::string& keys) {
    scratch_.write("VelCfg/Test.cfg", configText() + "[psk_interface]\n" + keys);
  }
  // A copy of the stand-in program in a folder of its own, as MixW is installed.
  std::string installStandIn() {
    const fs::path folder = scratch_.path() / "MixW Prog";
    fs::create_directories(folder);
    fs::copy_file(MIXW_STAND_IN, folder / "mixw_stand_in", fs::copy_options::overwrite_existing);
    return (folder / "mixw_stand_in").string();
  }
  // What the stand-in wrote on start (its working folder, its argument count); waits for both
  // lines up to 5 s (scaled).
  std::optional<std::vector<std::string>> standInStart(const std::string& program) {
    const fs::path marker = fs::path(program).parent_path() / "started.txt";
    const auto until = os::testing::deadlineIn(5s);
    std::vector<std::string> lines;
    for (;;) {
      lines.clear();
      std::ifstream in(marker);
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (lines.size() >= 2 || std::chrono::steady_clock::now() >= until) break;
      std::this_thread::sleep_for(20ms);
    }
    if (lines.size() < 2) return std::nullopt;
    fs::remove(marker);  // the stand-in ends
    return lines;
  }
  std::string text(gui::Window* field) const {
    return xbase::TRIM(dynamic_cast<gui::Edit*>(field)->textValue());
  }

  ipc::testing::RuntimeFolder runtime_;
  std::unique_ptr<FakeMixw> mixw_;
  std::optional<ipc::testing::PeerThread> peer_;
};

TEST_F(MixwLinkTest, AdvisedItemsFillTheFormWithinTheCopySwitches) {
  startFakeMixw();
  CALLINPUT& w = open();
  ASSERT_TRUE(w.QSO_MIXW_PB->isEnabled());
  settings::definitions().DEF_MIXW_EXE = "/nowhere/mixw.exe";  // running already: not started
  driver_.run([&] { xbase::send(w, xbase::Symbol("QSO_MIXW_PB")); });
  ASSERT_TRUE(w.ISMIXWRUNNING());
  EXPECT_EQ(w.peers.oMixwClient.objectAs<xbase::Object>()->className(), Symbol("MIXWDDECLIENT"));

  mixwSets("Name", "Hans");
  mixwSets("Qth", "Berlin");
  mixwSets("Khz", "14074");
  mixwSets("IOTA", "eu-005");
  mixwSets("RstSnt", "579");
  mixwSets("Domain", "NY");
  EXPECT_EQ(text(w.QSO_NAME_VAR), "Hans");
  EXPECT_EQ(text(w.QSO_QTH_VAR), "Berlin");
  EXPECT_EQ(text(w.QSO_QRG_VAR), "14.074");
  EXPECT_EQ(text(w.QSO_IOTA_VAR), "EU005");
  EXPECT_EQ(text(w.QSO_GRPT_VAR), "579");
  EXPECT_EQ(text(w.QSO_USSTATE_VAR), "NY");

  // The time goes into both times once a callsign is typed; the date by its month's name.
  const std::string begin = text(w.QSO_AZEIT_VAR);
  mixwSets("Time", "12:34");
  EXPECT_EQ(text(w.QSO_AZEIT_VAR), begin) << "no callsign yet";
  w.QSO_CALL_VAR->setTextValue("DL1ABC");
  mixwSets("Time", "12:34");
  EXPECT_EQ(text(w.QSO_AZEIT_VAR), "12:34");
  EXPECT_EQ(text(w.QSO_EZEIT_VAR), "12:34");
  mixwSets("Date", "05-MAR-2004");
  EXPECT_EQ(xbase::DTOS(xbase::CTOD(text(w.QSO_DATUM_VAR))), "20040305");
  w.QSO_CALL_VAR->setTextValue("");

  // A state of blanks empties the field; a switched-off item leaves its field alone.
  mixwSets("Domain", "  ");
  EXPECT_EQ(text(w.QSO_USSTATE_VAR), "");
  settings::definitions().DEF_MIXW_QTH = false;
  mixwSets("Qth", "Paris");
  EXPECT_EQ(text(w.QSO_QTH_VAR), "Berlin");

  // The save command needs a callsign.
  mixwSets("Command", "SAVE");
  EXPECT_EQ(records("VELMARW.DBF"), 0u);

  w.STOPMIXW();
  EXPECT_FALSE(w.ISMIXWRUNNING());
  EXPECT_TRUE(w.peers.oMixwClient.isNil());
}

TEST_F(MixwLinkTest, SaveCommandSavesTheContact) {
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  makeTable("QSONOTIZ.DBF", data::qsoNotizDefinition());
  startFakeMixw();
  CALLINPUT& w = open();
  driver_.run([&] { w.STARTMIXW("/nowhere/mixw.exe"); });
  ASSERT_TRUE(w.ISMIXWRUNNING());
  w.QSO_CALL_VAR->setTextValue("DL1ABC");
  auto& page = *dynamic_cast<TABQSOIN*>(w.tabPage(1));
  page.SEPARATE_CALL("DL1ABC");
  w.contact.cAnalysedCall = xbase::PADR("DL1ABC", 26);
  w.QSO_DXCC_VAR->setTextValue("");
  w.QSO_QRG_VAR->setTextValue("14.074");
  w.QSO_MODE_VAR->setTextValue("PSK31");
  w.QSO_AZEIT_VAR->setTextValue("14:05");  // as the operator or MixW's time gives it
  page.SETBAND(20);
  driver_.expectMessageBox(BoxMatch{"DXCC", "DXCC entity is empty"}, gui::IDNO);
  mixwSets("Command", "save");
  EXPECT_EQ(records("VELMARW.DBF"), 1u);

  settings::definitions().DEF_MIXW_SAVE_BUTTON = false;
  w.QSO_CALL_VAR->setTextValue("DL1ABC");
  mixwSets("Command", "WRITE");
  EXPECT_EQ(records("VELMARW.DBF"), 1u);
  lang::unload();
}

TEST_F(MixwLinkTest, SelectionDialogListsTheConfiguredProgramsUpperCased) {
  addMixwPaths("MixWExeAddPath=2\nMixWExe1=\nMixWExe2=c:\\mixw3\\mixw3.exe\n");
  settings::definitions().DEF_MIXW_EXE = "C:\\MIXW2\\MIXW2.EXE";
  startFakeMixw();
  CALLINPUT& w = open();
  driver_.run([&] { w.STARTMIXW("C:\\MIXW2\\MIXW2.EXE"); });
  ASSERT_TRUE(w.ISMIXWRUNNING());
  const Value firstLink = w.peers.oMixwClient;  // held, so that a new link cannot take its place

  std::vector<std::string> listed;
  std::string selected;
  os::defaultSoundSink().clear();
  driver_.expectDialog(Symbol("CALLINPUTMIXW"), [&](gui::DialogWindow& d) {
    auto& dialog = dynamic_cast<CALLINPUTMIXW&>(d);
    EXPECT_EQ(dialog.caption(), "MixW Selection");
    for (int i = 0; i < dialog.MIXWLB->itemCount(); ++i)
      listed.push_back(dialog.MIXWLB->itemText(i));
    selected = dialog.AUSWAHL();
    dialog.PSHCANCELCLICK();
  });
  driver_.run([&] { xbase::send(w, Symbol("QSO_MIXW_PB")); });
  EXPECT_EQ(listed, (std::vector<std::string>{"C:\\MIXW2\\MIXW2.EXE", "C:\\MIXW3\\MIXW3.EXE"}));
  EXPECT_EQ(selected, "C:\\MIXW2\\MIXW2.EXE");
  EXPECT_EQ(beeps(), std::vector<std::uint32_t>{os::kBeepDefault});
  // Cancel starts nothing and leaves the link up.
  EXPECT_TRUE(w.ISMIXWRUNNING());
  EXPECT_EQ(w.peers.oMixwClient.objectAs<xbase::Object>(), firstLink.objectAs<xbase::Object>());

  // OK on the second program: the old link ends and a new one opens.
  driver_.expectDialog(Symbol("CALLINPUTMIXW"), [&](gui::DialogWindow& d) {
    auto& dialog = dynamic_cast<CALLINPUTMIXW&>(d);
    dialog.MIXWLB->selectItem(1);
    dialog.listBoxSelect(*dialog.MIXWLB);
    dialog.listBoxClick(*dialog.MIXWLB);  // a double click acts as OK
  });
  driver_.run([&] { xbase::send(w, Symbol("QSO_MIXW_PB")); });
  EXPECT_TRUE(w.ISMIXWRUNNING());
  EXPECT_NE(w.peers.oMixwClient.objectAs<xbase::Object>(), firstLink.objectAs<xbase::Object>());
}

// A count typed far beyond the paths the section holds offers those paths, in their order.
TEST_F(MixwLinkTest, ACountFarBeyondThePathsOffersThePathsTheSectionHolds) {
  addMixwPaths(
      "MixWExeAddPath=4000000000\nMixWExe7=c:\\mixw3\\mixw3.exe\nMixWExe3=d:\\mixw\\mixw.exe\n"
      "MixWExe0=c:\\zero.exe\nMixWExeX=c:\\x.exe\n");
  settings::definitions().DEF_MIXW_EXE = "C:\\MIXW2\\MIXW2.EXE";
  CALLINPUT& w = open();
  std::vector<std::string> listed;
  driver_.expectDialog(Symbol("CALLINPUTMIXW"), [&](gui::DialogWindow& d) {
    auto& dialog = dynamic_cast<CALLINPUTMIXW&>(d);
    for (int i = 0; i < dialog.MIXWLB->itemCount(); ++i)
      listed.push_back(dialog.MIXWLB->itemText(i));
    dialog.PSHCANCELCLICK();
  });
  driver_.run([&] { xbase::send(w, Symbol("QSO_MIXW_PB")); });
  EXPECT_EQ(listed, (std::vector<std::string>{"C:\\MIXW2\\MIXW2.EXE", "D:\\MIXW\\MIXW.EXE",
                                              "C:\\MIXW3\\MIXW3.EXE"}));
}

TEST_F(MixwLinkTest, StandInStartsInItsFolderAndTheIdleWaitTimesOutInBothLanguages) {
  ForeignWindows foreign;
  os::WindowSourceRegistration registration(foreign, os::WindowSourceKind::kDesktop);
  const std::string program = installStandIn();
  CALLINPUT& w = open();
  for (int language : {2, 1}) {
    settings::definitions().DEF_LANGUAGE = language;
    xbase::LanguageGuard texts(language == 1 ? xbase::Language::kGerman
                                             : xbase::Language::kEnglish);
    framework::WaitGuard waits(driver_.clock());
    driver_.expectMessageBox(
        BoxMatch{"MixW Program", language == 1 ? "Bitte MixW vor der QSO-Eingabe starten"
                                               : "Please start MixW before running QSO input"});
    driver_.run([&] { w.STARTMIXW(program); });
    EXPECT_GE(waits.totalMs(), 15000u);
    EXPECT_LE(waits.totalMs(), 15100u);
    EXPECT_FALSE(w.ISMIXWRUNNING());
    EXPECT_TRUE(w.peers.oMixwClient.isNil());
    // Started although another program's window names MixW: in its own folder, no arguments.
    std::optional<std::vector<std::string>> start = standInStart(program);
    ASSERT_TRUE(start);
    EXPECT_EQ(fs::path((*start)[0]), fs::path(program).parent_path());
    EXPECT_EQ((*start)[1], "0");
  }
}

TEST_F(MixwLinkTest, AMissingProgramIsReportedAndAServingStandInOpensTheLink) {
  const std::string program = installStandIn();
  CALLINPUT& w = open();
  const std::string missing = (scratch_.path() / "none" / "mixw.exe").string();
  driver_.expectMessageBox(
      BoxMatch{"MixW Program", "DDE Error: " + missing + " Server not found!"});
  driver_.run([&] { w.STARTMIXW("  " + missing + " "); });
  EXPECT_FALSE(w.ISMIXWRUNNING());

  setenv("VELMAR_STAND_IN_SERVE", "1", 1);
  driver_.run([&] { w.STARTMIXW(program); });
  unsetenv("VELMAR_STAND_IN_SERVE");
  EXPECT_TRUE(w.ISMIXWRUNNING());
  ASSERT_TRUE(standInStart(program));
  w.STOPMIXW();
}

TEST_F(MixwLinkTest, ATopicMixwDoesNotServeIsReportedAndLeavesNoLink) {
  // MixW's service without the topic: the client says so, the window keeps no link.
  std::unique_ptr<ipc::DdeServer> other;
  ipc::testing::PeerThread peer([&] { other = std::make_unique<ipc::DdeServer>("MIXW"); },
                                [&] { other.reset(); });
  CALLINPUT& w = open();
  driver_.expectMessageBox(BoxMatch{"MixW DDE", "DDE Error: Topic not found"});
  driver_.run([&] { w.STARTMIXW("/nowhere/mixw.exe"); });
  EXPECT_FALSE(w.ISMIXWRUNNING());
  EXPECT_TRUE(w.peers.oMixwClient.isNil());
}

}  // namespace
}  // namespace qso::testing
