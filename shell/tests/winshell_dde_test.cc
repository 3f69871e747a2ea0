// The packet monitor's start per spot source and the rebuild of the DXCC status table.
#include <gtest/gtest.h>

#include "data/log_convert.h"
#include "data/log_location.h"
#include "platform/gui/menus.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "shell/packet_dxcc.h"
#include "shell/tests/winshell_cat_fakes.h"

namespace shell {
namespace {

using xbase::Symbol;
using xbase::Value;

// What the monitor windows report about their link, set before the shell makes them.
struct MonitorScript {
  // Both values start as a working link, and SetUp puts them back for the next test, since the one
  // object outlives the fixtures. portValid is the terminal's answer, ddeRunning that of the other
  // window.
  bool portValid = true;
  bool ddeRunning = true;
};
MonitorScript monitorScript;

class FakePacket : public framework::DTAWINDOW {
 public:
  explicit FakePacket(gui::Window* owner) : DTAWINDOW(owner) { setRect({0, 0, 400, 300}); }
  xbase::Symbol className() const override {
    static const Symbol name("PACKET");
    return name;
  }
};

class FakePacketDde : public framework::DTAWINDOW {
 public:
  explicit FakePacketDde(gui::Window* owner) : DTAWINDOW(owner) { setRect({0, 0, 400, 300}); }
  xbase::Symbol className() const override {
    static const Symbol name("PACKETDDE");
    return name;
  }
  // Set by TCPIPACTIVE, which the web source gets and the telnet source does not, though both open
  // this same window class.
  bool web = false;
};

class WinShellDdeTest : public testing::StationShellTest {
 protected:
  void SetUp() override {
    StationShellTest::SetUp();
    monitorScript = {};
    // The factory hands back a bare pointer while the shared one from create ends with the call,
    // so the window's life has to rest with the gui layer.
    xbase::defineClass<FakePacket>("PACKET")
        .inherits("DTAWINDOW")
        .factory([](gui::Window* owner) { return gui::create<FakePacket>(owner).get(); })
        .access("COMMPORTVALID", [](FakePacket&) { return monitorScript.portValid; });
    xbase::defineClass<FakePacketDde>("PACKETDDE")
        .inherits("DTAWINDOW")
        .factory([](gui::Window* owner) { return gui::create<FakePacketDde>(owner).get(); })
        .access("ISDDERUNNING", [](FakePacketDde&) { return monitorScript.ddeRunning; })
        .method("TCPIPACTIVE", [](FakePacketDde& w) { w.web = true; });
  }
  void TearDown() override {
    testing::unbuild<FakePacket>("PACKET");
    testing::unbuild<FakePacketDde>("PACKETDDE");
    StationShellTest::TearDown();
  }

  // Overwrites the whole file, so just one place is stored at a time, and puts a new INIFILE
  // behind the global that the shell reads places through.
  void storePlacement(const std::string& key, const std::string& value) {
    folder.write("VelCfg/Standard.cfg", "[WindowPos]\n" + key + "=" + value + "\n");
    framework::SETGLOBAL(
        Symbol("VELMARINIFILE"),
        Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
  }
  template <typename T>
  T* monitor(const char* className) {
    return dynamic_cast<T*>(shell->GETCHILD(Symbol(className)));
  }
};

TEST_F(WinShellDdeTest, APacketProgramThatDoesNotAnswerEndsTheMonitorWithABox) {
  struct Case {
    int language;
    int source;
    std::string text;
  };
  const Case cases[] = {
      {1, 2, "Bitte zuerst Packetprogramm starten"},
      {2, 3, "Please start the Packet program before running Packet Monitor"},
  };
  monitorScript.ddeRunning = false;
  for (const Case& c : cases) {
    // The language is held in two places, the setting and the xbase guard. Both are set, so the
    // box text comes out right whichever of them is asked.
    settings::definitions().DEF_LANGUAGE = std::uint8_t(c.language);
    xbase::LanguageGuard texts(c.language == 1 ? xbase::Language::kGerman
                                               : xbase::Language::kEnglish);
    settings::definitions().DEF_PRPROG = std::uint8_t(c.source);
    driver.expectMessageBox({"DDE Server", c.text});
    ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_PACKETMONITOR")));
    // The monitor has to be made before it can be asked whether its link runs. A bad answer must
    // therefore take the window down again, not just leave the flag unset.
    EXPECT_EQ(shell->COUNTWINDOWS(), 0) << c.source;
    EXPECT_FALSE(shell->ISPACKETACTIVE()) << c.source;
    EXPECT_EQ(driver.messageBoxes().back().icon(), gui::MB_ICONEXCLAMATION);
  }
}

TEST_F(WinShellDdeTest, ATelnetMonitorWithoutAStoredPlaceOpensWhereItsLayoutPutsIt) {
  settings::definitions().DEF_PRPROG = 4;
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_PACKETMONITOR")));
  auto* w = monitor<FakePacketDde>("PACKETDDE");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->zoomed());
  EXPECT_FALSE(w->web);
  EXPECT_EQ(w->rect(), (gui::Rect{0, 0, 400, 300}));
  EXPECT_TRUE(shell->ISPACKETACTIVE());
  EXPECT_FALSE(itemEnabled("_REFRESHPACKETDXCC"));
}

TEST_F(WinShellDdeTest, TheWebMonitorReadsItsOwnKeyAndALargeSizeMaximisesTheShell) {
  settings::definitions().DEF_PRPROG = 5;
  // Width 5000 is wider than the shell, which gets maximised for it. The window is then cut to the
  // canvas width and moved from 10,20 to 0,0; the height of 300 fits and stays.
  storePlacement("TcpipPacket", "10,20,5000,300,0");
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_PACKETMONITOR")));
  auto* w = monitor<FakePacketDde>("PACKETDDE");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->web);
  EXPECT_TRUE(shell->zoomed());
  // Cut to the maximised shell, which is still too narrow for it.
  EXPECT_EQ(w->size(), (gui::Size{shell->canvasArea().width, 300}));
  EXPECT_EQ(w->origin(), (gui::Point{0, 0}));
  EXPECT_TRUE(shell->ISPACKETACTIVE());
}

TEST_F(WinShellDdeTest, TheTerminalIsKeptAsACheckedReferenceOnlyWhenItsPortWorks) {
  settings::definitions().DEF_PRPROG = 1;
  monitorScript.portValid = false;
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_PACKETMONITOR")));
  EXPECT_EQ(shell->COUNTWINDOWS(), 0);
  EXPECT_FALSE(shell->ISPACKETACTIVE());
  // A terminal whose port fails must leave no reference behind, as other windows send through this
  // global.
  EXPECT_TRUE(framework::GETGLOBAL(Symbol("PACKETOBJECT")).isNil());
  EXPECT_TRUE(itemEnabled("_REFRESHPACKETDXCC"));

  monitorScript.portValid = true;
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_PACKETMONITOR")));
  auto* w = monitor<FakePacket>("PACKET");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(shell->ISPACKETACTIVE());
  EXPECT_FALSE(itemEnabled("_REFRESHPACKETDXCC"));
  EXPECT_EQ(framework::GETGLOBAL(Symbol("PACKETOBJECT")).objectAs<gui::Window>(), w);
  // A closed terminal reads as none to the windows that send through it.
  driver.close(*w);
  EXPECT_TRUE(framework::GETGLOBAL(Symbol("PACKETOBJECT")).isNil());
}

TEST_F(WinShellDdeTest, AnUnknownSourceOrAMonitorNotBuiltYetChangesNothing) {
  settings::definitions().DEF_PRPROG = 6;
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_PACKETMONITOR")));
  EXPECT_EQ(shell->COUNTWINDOWS(), 0);

  // TearDown unregisters this class a second time, so unbuild has to bear a name that is already
  // gone.
  testing::unbuild<FakePacketDde>("PACKETDDE");
  settings::definitions().DEF_PRPROG = 3;
  driver.expectMessageBox({"VELMAR", "Option _PACKETMONITOR is not implemented yet."});
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_PACKETMONITOR")));
  EXPECT_EQ(shell->COUNTWINDOWS(), 0);
  EXPECT_FALSE(shell->ISPACKETACTIVE());
  EXPECT_TRUE(itemEnabled("_REFRESHPACKETDXCC"));
}

TEST_F(WinShellDdeTest, RefreshReplacesTheStatusTableThatIsThere) {
  radio::velBands().CREATESTANDARDBANDSARRAY();
  data::setLogLocation(folder.str() + "/", "MYLOG");
  const std::string log = folder.str() + "/MYLOG.DBF";
  ASSERT_TRUE(table::createTable(log, data::currentLogLayout()));
  // Opens the log for itself alone and lets go of it when the lambda ends, so that the shell can
  // open the table afterwards.
  auto addQso = [&](const char* dxcc) {
    table::WorkArea area;
    area.use(log, {}, {.shared = false});
    area.append();
    area.fieldPut("DXCC", Value(dxcc));
    area.fieldPut("BAND", Value(20));
    area.fieldPut("MODE", Value("CW"));
  };
  // Reads by record number, 1 up to the last, so the result shows duplicates and the order as
  // stored. The field has a fixed width, hence the trimming.
  auto entities = [&] {
    std::vector<std::string> out;
    table::WorkArea pack;
    pack.use(folder.str() + "/PACKDXCC.DBF");
    for (std::uint32_t r = 1; r <= pack.lastRec(); ++r) {
      pack.goTo(r);
      out.push_back(xbase::RTRIM(pack.fieldGet(1).asString()));
    }
    return out;
  };
  addQso("DL");
  // Built while the log holds DL only, which makes the table out of date once EA8 is added. After
  // the refresh DL must appear once: appending to the old table would give DL, DL, EA8.
  ASSERT_TRUE(CREATEPACKETDXCC(nullptr, false));
  addQso("EA8");
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_REFRESHPACKETDXCC")));
  EXPECT_EQ(entities(), (std::vector<std::string>{"DL", "EA8"}));
  // The information window is gone again.
  EXPECT_EQ(shell->COUNTWINDOWS(), 0);
}

}  // namespace
}  // namespace shell
