// The packet-radio and DX-cluster settings from the shell's menu: what they open with, how the
// spot source enables and fills the controls, what Save stores (values, band filter, telnet
// cluster, key order) and asks of an open DXCC matrix, and the spot web page dialog. Headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "config/dialog_values.h"
#include "config/k_packet.h"
#include "config/k_packettcpip.h"
#include "config/serial_choices.h"
#include "config/tests/packet_fixture.h"
#include "platform/gui/combobox.h"
#include "platform/gui/listbox.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"

namespace config {
namespace {

using testing::PacketSettingsTest;
using testing::Texts;
using xbase::Symbol;

std::vector<std::string>& matrixLog() {
  static std::vector<std::string> log;
  return log;
}

// Stands in for the spotted entity's matrix window; records what it is asked.
class FakeMatrix : public gui::Window {
 public:
  using gui::Window::Window;
  xbase::Symbol className() const override { return Symbol("DXCCMATRIX"); }
};

// Without velmar_packet and packet_search_bands: the start values and the five default bands;
// saved as they are, the keys in their order.
TEST_F(PacketSettingsTest, OpensWithTheStartValuesWithoutASection) {
  withPacket([&](K_PACKET& d) {
    EXPECT_EQ(selected(listOf(d, "PRPROGRAMBOX")), Texts{"VELMAR"});
    EXPECT_EQ(comboOf(d, "PORTNAMEBOX").text(), "COM1");
    EXPECT_EQ(comboOf(d, "BAUDRATEBOX").text(), "19200");
    EXPECT_EQ(comboOf(d, "PARITYBOX").text(), "None");
    EXPECT_EQ(comboOf(d, "DATA_BITSBOX").text(), "8");
    EXPECT_EQ(comboOf(d, "STOP_BITSBOX").text(), "1");
    EXPECT_EQ(text(d, "PRMAXRX_VAR"), "199");
    EXPECT_EQ(text(d, "PRMAXDX_VAR"), "49");
    EXPECT_EQ(text(d, "PRCMDCHARVAR"), "27");
    EXPECT_EQ(selected(listOf(d, "PRMSGFILTER")), (Texts{"DX de", "WX de", "WWV de", "TO ALL de"}));
    EXPECT_TRUE(selected(listOf(d, "PRDXCCFILTER")).empty());
    EXPECT_EQ(comboOf(d, "PRSOUNDBOX").value().asNumber(), 0);
    EXPECT_EQ(selected(listOf(d, "PRBANDBOX")), (Texts{"80M", "40M", "20M", "15M", "10M"}));
    EXPECT_EQ(listOf(d, "PRBANDBOX").itemText(0), "ALL");
    EXPECT_EQ(text(d, "TELNETLOGIN_VAR"), "DL1ABC");
    EXPECT_EQ(text(d, "TELNETPORT_VAR"), "23");
    EXPECT_TRUE(d.control("PRPROGRAMBOX")->hasFocus());
    save(d);
  });
  // Saved unchanged: every key in its order, none of the web page's.
  const std::string all = readBack("velmar_packet");
  const char* order[] = {
      "PacketCom",          "PacketBaud",         "PacketParity",       "PacketDbit",
      "PacketSbit",         "PacketMaxRX",        "PacketMaxDX",        "PacketSearchMsg",
      "PacketPutDXCC",      "PacketCommand",      "PacketCheckMode",    "PacketTX_QRG",
      "PacketSaveDX",       "PacketAddDxSpotRem", "PacketIniFile",      "PacketTraceFile",
      "PacketWriteTrace",   "PacketDispReceive",  "PacketNewDxccSound", "PacketNoEnterKey",
      "PacketRttySpace",    "PacketPWCband",      "PacketProgram",      "PacketEPserver",
      "PacketEPtopic",      "PacketEPitem",       "PacketEPprog",       "PacketOTserver",
      "PacketOTtopic",      "PacketOTitem",       "PacketOTprog",       "PacketDxSpotNewFG",
      "PacketDxSpotNewBG",  "PacketDxSpotWkdFG",  "PacketDxSpotWkdBG",  "PacketDxSpotCfmdFG",
      "PacketDxSpotCfmdBG", "PacketTelnetHost",   "PacketTelnetPort",   "PacketTelnetLogin"};
  std::size_t at = 0;
  for (const char* key : order) {
    const std::size_t next = all.find(std::string(key) + "=", at);
    EXPECT_NE(next, std::string::npos) << key << " after position " << at;
    if (next != std::string::npos) at = next;
  }

  EXPECT_EQ(all.find("PacketURL"), std::string::npos);
  EXPECT_EQ(readBack("packet_search_bands"),
            "AllBands=0,Band80M=80,Band40M=40,Band20M=20,Band15M=15,Band10M=10");
}

// Each choice's handlers: what is enabled, and what the four DDE edits show. EasyPacket has no
// stored set, the other program has one.
TEST_F(PacketSettingsTest, EachChoiceEnablesAndFillsItsControls) {
  useSection(
      "[velmar_packet]\nPacketCom=COM2\nPacketProgram=1\nPacketOTserver=TELNETDDE\n"
      "PacketOTtopic=SPOTS\nPacketOTitem=LINE\nPacketOTprog=C:\\TD\\TD.EXE\n");
  struct Case {
    int choice;
    bool dde, terminal, web, telnet;
    Texts ddeTexts;
  };
  const Case cases[] = {
      {1, false, true, false, false, {"", "", "", ""}},
      {3, true, false, false, false, {"TELNETDDE", "SPOTS", "LINE", "C:\\TD\\TD.EXE"}},
      // No stored EasyPacket set: the defaults, the path as the last choice left it.
      {2, true, false, false, false, {"EASYPACKET", "DX", "DX", "C:\\TD\\TD.EXE"}},
      {4, false, false, false, true, {"", "", "", ""}},
      {5, false, false, true, false, {"", "", "", ""}},
  };
  const char* ddeControls[] = {"PRDDESERVER_VAR", "PRDDETOPIC_VAR", "PRDDEITEM_VAR",
                               "PRDDEPROG_VAR", "PRDDEPROGPB"};
  const char* terminal[] = {"PORTNAMEBOX",     "BAUDRATEBOX",      "PARITYBOX",    "DATA_BITSBOX",
                            "STOP_BITSBOX",    "PRMAXRX_VAR",      "PRCMDCHARVAR", "PRINITFILE_VAR",
                            "PRTRACEFILE_VAR", "RTTYSPACECHECKBOX"};
  const char* always[] = {"PRMAXDX_VAR",  "PRBANDBOX",  "PRMSGFILTER",      "PRDXCCFILTER",
                          "MODECHECKBOX", "PRSOUNDBOX", "K_PACKET_SAVE_PB", "K_PACKET_DXSPOT_PB"};
  withPacket([&](K_PACKET& d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.choice);
      choose(d, c.choice);
      for (const char* name : ddeControls) EXPECT_EQ(d.control(name)->isEnabled(), c.dde) << name;
      for (const char* name : terminal) EXPECT_EQ(d.control(name)->isEnabled(), c.terminal) << name;
      for (const char* name : always) EXPECT_TRUE(d.control(name)->isEnabled()) << name;
      EXPECT_EQ(d.control("K_PACKET_TCPIP_PB")->isEnabled(), c.web);
      for (const char* name : {"TELNETHOST_VAR", "TELNETPORT_VAR", "TELNETLOGIN_VAR"})
        EXPECT_EQ(d.control(name)->isEnabled(), c.telnet) << name;
      EXPECT_EQ((Texts{text(d, "PRDDESERVER_VAR"), text(d, "PRDDETOPIC_VAR"),
                       text(d, "PRDDEITEM_VAR"), text(d, "PRDDEPROG_VAR")}),
                c.ddeTexts);
    }
  });
}

// Choices 1, 4 and 5 keep both stored DDE sets although the edits were emptied; choice 2 stores
// the defaults it showed.
TEST_F(PacketSettingsTest, OnlyTheDdeChoicesStoreTheirSet) {
  const std::string sets =
      "[velmar_packet]\nPacketCom=COM2\nPacketProgram=3\nPacketEPserver=EP\nPacketEPtopic=T1\n"
      "PacketEPitem=I1\nPacketEPprog=C:\\EP.EXE\nPacketOTserver=OT\nPacketOTtopic=T2\n"
      "PacketOTitem=I2\nPacketOTprog=C:\\OT.EXE\n";
  for (int choice : {1, 4, 5}) {
    SCOPED_TRACE(choice);
    useSection(sets);
    withPacket([&](K_PACKET& d) {
      choose(d, choice);
      save(d);
    });
    auto keys = section("velmar_packet");
    EXPECT_EQ(keys["PacketProgram"], std::to_string(choice));
    EXPECT_EQ((Texts{keys["PacketEPserver"], keys["PacketEPtopic"], keys["PacketEPitem"],
                     keys["PacketEPprog"], keys["PacketOTserver"], keys["PacketOTtopic"],
                     keys["PacketOTitem"], keys["PacketOTprog"]}),
              (Texts{"EP", "T1", "I1", "C:\\EP.EXE", "OT", "T2", "I2", "C:\\OT.EXE"}));
  }
  useSection("[velmar_packet]\nPacketCom=COM2\nPacketEPprog=keep.exe\n");
  withPacket([&](K_PACKET& d) {
    setEditText(d.control("PRDDEPROG_VAR"), "C:\\Ham\\ep.exe");
    choose(d, 2);
    EXPECT_EQ(text(d, "PRDDEPROG_VAR"), "C:\\Ham\\ep.exe");
    save(d);
  });
  EXPECT_EQ(settings::definitions().DEF_EPSERVER, "EASYPACKET");
  EXPECT_EQ(readBackKey("velmar_packet", "PacketEPtopic"), "DX");
  EXPECT_EQ(readBackKey("velmar_packet", "PacketEPprog"), "C:\\Ham\\ep.exe");
}

// Values typed or chosen, what they store and what the next opening shows.
TEST_F(PacketSettingsTest, ValuesAreClippedStoredAndShownAgain) {
  struct Case {
    const char* edit;
    const char* typed;
    const char* key;
    const char* stored;
    const char* shown;
  };
  const Case cases[] = {
      {"PRMAXRX_VAR", "0", "PacketMaxRX", "1", "0"},
      {"PRMAXRX_VAR", "999", "PacketMaxRX", "251", "250"},
      {"PRMAXDX_VAR", "", "PacketMaxDX", "1", "0"},
      {"PRCMDCHARVAR", "300", "PacketCommand", "27", "27"},
      {"PRCMDCHARVAR", "0", "PacketCommand", "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
    withPacket([&](K_PACKET& d) {
      setEditText(d.control(c.edit), c.typed);
      save(d);
    });
    EXPECT_EQ(readBackKey("velmar_packet", c.key), c.stored);
    activate("Standard");
    withPacket([&](K_PACKET& d) { EXPECT_EQ(text(d, c.edit), c.shown); });
  }
}

TEST_F(PacketSettingsTest, MessageKindsStatesAndStopBitsAsStored) {
  withPacket([&](K_PACKET& d) {
    listOf(d, "PRMSGFILTER").clearSelection();
    save(d);
  });
  EXPECT_EQ(readBackKey("velmar_packet", "PacketSearchMsg"), "____");
  EXPECT_EQ(readBackKey("velmar_packet", "PacketPutDXCC"), "0");
  EXPECT_EQ(settings::definitions().DEF_DXDXCC, 0);
  activate("Standard");
  EXPECT_EQ(settings::definitions().DEF_DXDXCC, 4);  // "New DXCC" at the next start
  withPacket([&](K_PACKET& d) {
    EXPECT_EQ(selected(listOf(d, "PRDXCCFILTER")), Texts{"New DXCC"});
    for (int i = 0; i < 4; ++i) listOf(d, "PRMSGFILTER").selectItem(i);
    listOf(d, "PRDXCCFILTER").selectItem(2);
    save(d);
  });
  EXPECT_EQ(readBackKey("velmar_packet", "PacketSearchMsg"), "XXXX");
  EXPECT_EQ(readBackKey("velmar_packet", "PacketPutDXCC"), "5");

  for (const auto& [stored, shown, saved] :
       {std::tuple{"2", "2", "2"}, std::tuple{"0", "1", "0"}}) {
    useSection(std::string("[velmar_packet]\nPacketCom=COM3\nPacketSbit=") + stored + "\n");
    withPacket([&, shown = shown](K_PACKET& d) {
      EXPECT_EQ(comboOf(d, "STOP_BITSBOX").text(), shown);
      save(d);
    });
    EXPECT_EQ(readBackKey("velmar_packet", "PacketSbit"), saved);
  }
}

// Stored values no list offers are shown unselected and kept by the save.
TEST_F(PacketSettingsTest, AListWithoutASelectionKeepsTheStoredValue) {
  useSection(
      "[velmar_packet]\nPacketCom=COM12\nPacketBaud=12345\nPacketParity=7\n"
      "PacketNewDxccSound=99\n");
  withPacket([&](K_PACKET& d) {
    EXPECT_EQ(comboOf(d, "PORTNAMEBOX").selectedIndex(), -1);
    EXPECT_EQ(comboOf(d, "BAUDRATEBOX").selectedIndex(), -1);
    save(d);
  });
  auto keys = section("velmar_packet");
  EXPECT_EQ((Texts{keys["PacketCom"], keys["PacketBaud"], keys["PacketParity"],
                   keys["PacketNewDxccSound"]}),
            (Texts{"COM12", "12345", "7", "99"}));
}

// The band list as the operator clicks it, and what it writes.
TEST_F(PacketSettingsTest, TheBandFilterKeepsAllAndTheBandsApart) {
  useSection("[packet_search_bands]\nAllBands=1\n");
  withPacket([&](K_PACKET& d) {
    gui::ListBox& bands = listOf(d, "PRBANDBOX");
    EXPECT_EQ(selected(bands), Texts{"ALL"});
    clickItem(bands, 3);  // 40M
    EXPECT_EQ(selected(bands), Texts{"40M"});
    clickItem(bands, 3);  // cleared: "ALL" comes back
    EXPECT_EQ(selected(bands), Texts{"ALL"});
    clickItem(bands, 5);  // 15M, then "ALL" again next to it
    clickItem(bands, 0);
    EXPECT_EQ(selected(bands), (Texts{"ALL", "15M"}));
    save(d);
  });
  EXPECT_EQ(readBack("packet_search_bands"), "AllBands=1,Band15M=15");
  EXPECT_TRUE(radio::velBands().ISPRALLBAND());
  EXPECT_TRUE(radio::velBands().ISPRSEARCHBAND(15));

  // Nothing the table knows and no marker: nothing selected, and it stays so.
  useSection("[packet_search_bands]\nAllBands=0\nBand6M=6\n");
  withPacket([&](K_PACKET& d) {
    EXPECT_EQ(listOf(d, "PRBANDBOX").selectedCount(), 0);
    save(d);
  });
  EXPECT_EQ(readBack("packet_search_bands"), "AllBands=0");
  EXPECT_FALSE(radio::velBands().ISPRSEARCHBAND(20));
}

// Choice 4 with its telnet cluster and a serial device: written as typed and read back; the
// keys of the web page and those the dialog does not edit stay.
TEST_F(PacketSettingsTest, TheTelnetClusterAndADevicePathAreStoredAsTyped) {
  serialDeviceFolders() = {(folder / "by-id"), (folder / "dev")};
  std::filesystem::create_directories(folder / "dev");
  folder.write("dev/ttyUSB0", "");
  useSection(
      "[velmar_packet]\nPacketCom=COM1\nPacketURL=Spots.Example.org/x.html\n"
      "PacketWriteTrace=YES\nPacketDxSpotNewFG=255\n");
  const std::string device = folder / "dev/ttyUSB0";
  withPacket([&](K_PACKET& d) {
    choose(d, 4);
    EXPECT_TRUE(comboOf(d, "PORTNAMEBOX").selectText(device));
    setEditText(d.control("TELNETHOST_VAR"), " Cluster.Example.org ");
    setEditText(d.control("TELNETPORT_VAR"), "7300");
    setEditText(d.control("TELNETLOGIN_VAR"), "dl1abc-2");
    save(d);
  });
  serialDeviceFolders() = {};
  auto keys = section("velmar_packet");
  EXPECT_EQ(keys["PacketCom"], device);
  EXPECT_EQ(keys["PacketTelnetHost"], "Cluster.Example.org");
  EXPECT_EQ(keys["PacketTelnetPort"], "7300");
  EXPECT_EQ(keys["PacketTelnetLogin"], "dl1abc-2");
  EXPECT_EQ(keys["PacketURL"], "Spots.Example.org/x.html");
  EXPECT_EQ(keys["PacketWriteTrace"], "YES");
  EXPECT_EQ(keys["PacketDxSpotNewFG"], "255");
  activate("Standard");
  withPacket([&](K_PACKET& d) {
    EXPECT_EQ(comboOf(d, "PORTNAMEBOX").text(), device);
    EXPECT_EQ(text(d, "TELNETHOST_VAR"), "Cluster.Example.org");
    EXPECT_EQ(text(d, "TELNETLOGIN_VAR"), "dl1abc-2");
    EXPECT_TRUE(d.control("TELNETHOST_VAR")->isEnabled());
    // The own callsign typed again is not pinned: the login follows the callsign.
    setEditText(d.control("TELNETLOGIN_VAR"), "dl1abc");
    save(d);
  });
  EXPECT_EQ(readBackKey("velmar_packet", "PacketTelnetLogin"), "");
}

// A node as node lists give it, "host:port": shown as the cluster client connects, that port
// also beside the 23 an earlier save wrote, and stored as host and port, so that a save does not
// send the client to port 23.
TEST_F(PacketSettingsTest, ANodeWithItsPortIsShownAndStoredAsHostAndPort) {
  struct Case {
    const char* stored;  // the telnet keys of the file
    const char* typed;   // typed into the host field; none: left as shown
    const char* shownHost;
    const char* shownPort;
    const char* host;  // stored after the save
    const char* port;
  } cases[] = {
      {"PacketTelnetHost=dxc.example.org:7300\n", nullptr, "dxc.example.org", "7300",
       "dxc.example.org", "7300"},
      {"PacketTelnetHost=dxc.example.org:7300\nPacketTelnetPort=23\n", nullptr, "dxc.example.org",
       "7300", "dxc.example.org", "7300"},
      {"PacketTelnetHost=dxc.example.org\nPacketTelnetPort=8000\n", nullptr, "dxc.example.org",
       "8000", "dxc.example.org", "8000"},
      {"PacketTelnetHost=fe80::1\n", nullptr, "fe80::1", "23", "fe80::1", "23"},
      {"", " node.example.net:41112 ", "", "23", "node.example.net", "41112"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored + std::string(c.typed ? c.typed : ""));
    useSection(std::string("[velmar_packet]\nPacketCom=COM1\nPacketProgram=4\n") + c.stored);
    withPacket([&](K_PACKET& d) {
      EXPECT_EQ(text(d, "TELNETHOST_VAR"), c.shownHost);
      EXPECT_EQ(text(d, "TELNETPORT_VAR"), c.shownPort);
      if (c.typed) setEditText(d.control("TELNETHOST_VAR"), c.typed);
      save(d);
    });
    EXPECT_EQ(readBackKey("velmar_packet", "PacketTelnetHost"), c.host);
    EXPECT_EQ(readBackKey("velmar_packet", "PacketTelnetPort"), c.port);
  }
}

// With a DXCC matrix open the save refreshes it, in order; without one nothing is asked.
TEST_F(PacketSettingsTest, SavingRefreshesAnOpenMatrix) {
  matrixLog().clear();
  xbase::defineClass<FakeMatrix>("DXCCMATRIX")
      .method("CAPTINIT", [](FakeMatrix&) { matrixLog().push_back("CAPTINIT"); })
      .method("CREATE_DXCCMATRIXBRW",
              [](FakeMatrix&) { matrixLog().push_back("CREATE_DXCCMATRIXBRW"); })
      .method("FINDIT", [](FakeMatrix&) { matrixLog().push_back("FINDIT"); });
  withPacket([&](K_PACKET& d) { save(d); });
  EXPECT_TRUE(matrixLog().empty());
  auto matrix = gui::create<FakeMatrix>(shell.get());
  shell->REGISTERCHILD(*matrix);
  withPacket([&](K_PACKET& d) { save(d); });
  EXPECT_EQ(matrixLog(), (Texts{"CAPTINIT", "CREATE_DXCCMATRIXBRW", "FINDIT"}));
}

// A configuration that cannot be written: the reason is shown, the dialog and the settings
// stay as they were.
TEST_F(PacketSettingsTest, AWriteFailureKeepsTheDialogOpen) {
  std::filesystem::remove(folder / "VelCfg/Standard.cfg");
  std::filesystem::create_directory(folder / "VelCfg/Standard.cfg");
  withPacket([&](K_PACKET& d) {
    driver.expectMessageBox({.text = "Standard.cfg"});
    setEditText(d.control("PRMAXDX_VAR"), "99");
    d.K_PACKET_SAVE_PB();
    EXPECT_FALSE(d.ended());
  });
  EXPECT_EQ(settings::definitions().DEF_MAXDX, 50);
}

// --- The spot web page ---

class SpotWebPageTest : public PacketSettingsTest {
 protected:
  // Opens the web page from the packet dialog's button and runs `action` in it.
  void withWebPage(const std::function<void(K_PACKETTCPIP&)>& action) {
    withPacket([&](K_PACKET& d) {
      choose(d, 5);
      driver.expectDialog(Symbol("K_PACKETTCPIP"), [&](gui::DialogWindow& w) {
        auto& page = static_cast<K_PACKETTCPIP&>(w);
        action(page);
        if (!page.ended()) page.close();
      });
      d.buttonClick(*d.control("K_PACKET_TCPIP_PB"));
    });
  }
};

TEST_F(SpotWebPageTest, TheDefaultsAreShownAndKeptOnlyBySaving) {
  withWebPage([&](K_PACKETTCPIP& w) {
    EXPECT_EQ(editText(w.control("HTTPSLE")), kStandardSpotPage);
    EXPECT_EQ(editText(w.control("PORTSLE")), "80");
    EXPECT_EQ(xbase::RTRIM(editText(w.control("POLLINGSLE"))), "0");
  });
  EXPECT_EQ(settings::definitions().DEF_PR_URL, "");
  EXPECT_EQ(settings::definitions().DEF_PR_PROXYPORT, 0u);
  EXPECT_EQ(readBack("velmar_packet"), "");

  withWebPage([&](K_PACKETTCPIP& w) { w.OKPB(); });
  EXPECT_EQ(readBack("velmar_packet"), "PacketURL=" + std::string(kStandardSpotPage) +
                                           ",PacketProxy=,PacketProxyPort=80,PacketURLpoll=0");
}

TEST_F(SpotWebPageTest, NumbersAreReadByTheirLeadingDigits) {
  struct Case {
    const char* port;
    const char* poll;
    const char* storedPort;
    const char* shownPort;
  };
  const Case cases[] = {{"8080x", "15", "8080", "8080"}, {"x80", "0", "0", "80"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    withWebPage([&](K_PACKETTCPIP& w) {
      setEditText(w.control("HTTPSLE"), "");
      setEditText(w.control("PROXYSLE"), "Proxy.Local");
      setEditText(w.control("PORTSLE"), c.port);
      setEditText(w.control("POLLINGSLE"), c.poll);
      w.OKPB();
    });
    EXPECT_EQ(readBackKey("velmar_packet", "PacketURL"), "");
    EXPECT_EQ(readBackKey("velmar_packet", "PacketProxy"), "Proxy.Local");
    EXPECT_EQ(readBackKey("velmar_packet", "PacketProxyPort"), c.storedPort);
    EXPECT_EQ(readBackKey("velmar_packet", "PacketURLpoll"), c.poll);
    withWebPage([&](K_PACKETTCPIP& w) {
      EXPECT_EQ(editText(w.control("PORTSLE")), c.shownPort);
      EXPECT_EQ(editText(w.control("HTTPSLE")), kStandardSpotPage);
    });
  }
}

}  // namespace
}  // namespace config
