// The packet terminal in the shell, on a TNC simulated at a pseudo-terminal.
#include "cluster/packet_terminal.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "cluster/cluster_classes.h"
#include "cluster/spot_list.h"
#include "cluster/terminal_dialogs.h"
#include "platform/gui/messages.h"
#include "platform/os/testing/time_scale.h"
#include "platform/os/testing/zone_guard.h"
#include "platform/serial/port_name.h"
#include "platform/serial/testing/pty_pair.h"
#include "platform/serial/velserial.h"
#include "platform/table/create.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "shell/tests/winshell_cat_fakes.h"

namespace cluster {
namespace {

using namespace std::chrono_literals;
using xbase::Symbol;
using xbase::Value;

// The station folder's port object, as far as the terminal uses it.
class PortStandIn : public xbase::Object {
 public:
  PortStandIn(std::string name, gui::Window* notify)
      : port(std::move(name), 19200, 0, 8, 0, notify ? notify->handle() : gui::kNoHandle) {}
  xbase::Symbol className() const override {
    static const Symbol name("VELSERIAL");
    return name;
  }
  serial::VelSerial port;
};

// The QSO entry window as far as the terminal asks it: callsign, name field and DX button.
class EntryStandIn : public framework::DTAWINDOW {
 public:
  explicit EntryStandIn(gui::Window* owner) : DTAWINDOW(owner) {
    name = gui::create<gui::SingleLineEdit>(this, 200);
  }
  xbase::Symbol className() const override {
    static const Symbol name("CALLINPUT");
    return name;
  }
  std::string call;
  std::shared_ptr<gui::SingleLineEdit> name;
  int dxButton = 0;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string spotLine(const std::string& call, const std::string& khz) {
  std::string line = "DX de DL1ABC:";
  line += std::string(24 - line.size() - khz.size(), ' ') + khz + "  " + call;
  line += std::string(40 - line.size(), ' ') + "CQ" + std::string(31, ' ') + "1234Z\r\n";
  return line;
}

class PacketTerminalTest : public shell::testing::StationShellTest {
 protected:
  void SetUp() override {
    StationShellTest::SetUp();
    // Each test is a program run of its own: no repeat memory and no unended line from the one
    // before.
    forgetLastSpots();
    PACKET::receiveBuffer().clear();
    registerClusterClasses();
    using S = PortStandIn;
    xbase::defineClass<S>("VELSERIAL")
        .factory([](std::string name, int, int, int, int, gui::Window* notify) {
          return std::make_shared<S>(std::move(name), notify);
        })
        .method("OPEN", [](S& s) { return s.port.open(); })
        .access("OPENFAILURE",
                [](S& s) {
                  return s.port.openError()
                             ? serial::openFailureText(s.port.openError(), s.port.portName())
                             : std::string();
                })
        .method("SETSTATE", [](S& s, int baud, int parity, int bits,
                               int stop) { return s.port.setState(baud, parity, bits, stop); })
        .method("WRITESTRING", [](S& s, std::string text) { return s.port.writeString(text); })
        .method("READSTRING", [](S& s) { return s.port.readString(); })
        .assign("WRITETIMEOUTMULTIPLIER",
                [](S& s, std::uint32_t ms) { s.port.timeouts.writeMultiplier = ms; })
        .assign("WRITETIMEOUTCONSTANT",
                [](S& s, std::uint32_t ms) { s.port.timeouts.writeConstant = ms; })
        .method("CLOSE", [](S& s) { s.port.close(); });
    radio::velBands().CREATEBANDSARRAY();
    static constexpr table::FieldRow kPackFields[] = {{"DXCC", 'C', 5, 0, "", ""},
                                                      {"B20", 'C', 2, 0, "", ""}};
    table::ServerDefinition pack;
    pack.fields = kPackFields;
    ASSERT_TRUE(table::createTable(folder / "PACKDXCC.DBF", table::structureOf(pack)));
    ASSERT_TRUE(pty.valid());
    auto& def = settings::definitions();
    def.DEF_PRPROG = 1;
    def.DEF_COM = pty.slavePath();
    def.DEF_BAUD = 9600;
    def.DEF_DXMSG = "XXXX";
    def.DEF_MAXDX = 50;
    def.DEF_MAXRX = 200;
    def.DEF_DXDXCC = 7;
    def.DEF_PRSOUND = 65535;
    def.DEF_SAVEDX = false;
    def.DEF_PACKDSP = true;
    def.DEF_PKTNOCR = false;
    def.DEF_PACKWR = false;
    def.DEF_PRCMD = 27;
    def.DEF_INITDX.clear();
    def.DEF_TRACEDX.clear();
  }
  void TearDown() override {
    xbase::forgetClass(Symbol("VELSERIAL"));
    StationShellTest::TearDown();
  }

  PACKET* open() {
    EXPECT_TRUE(driver.chooseMenuItem(*shell, Symbol("_PACKETMONITOR")));
    return dynamic_cast<PACKET*>(shell->GETCHILD(Symbol("PACKET")));
  }
  // The TNC sends `bytes`; the loop runs until the terminal has read them.
  void tncSends(PACKET& w, const std::string& bytes) {
    auto* port = dynamic_cast<PortStandIn*>(w.port());
    pty.send(bytes);
    const auto until = os::testing::deadlineIn(1s);
    while (port->port.inBufferCount() < int(bytes.size()) &&
           std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(100us);
    driver.waitUntil([&] { return port->port.inBufferCount() == 0; }, 5000ms);
    driver.drain();
  }

  serial::testing::PtyPair pty;
};

TEST_F(PacketTerminalTest, APortThatCannotOpenIsReportedAndTheWindowEnds) {
  settings::definitions().DEF_COM = folder / "no-such-port";
  {
    std::ofstream out(PACKET::spotFilePath(), std::ios::binary);
    out << "kept\r\n";
  }
  driver.expectMessageBox({.text = "Cannot open port " + settings::definitions().DEF_COM});
  EXPECT_TRUE(driver.chooseMenuItem(*shell, Symbol("_PACKETMONITOR")));
  ASSERT_FALSE(driver.messageBoxes().empty());
  EXPECT_EQ(driver.messageBoxes().back().text(),
            "Cannot open port " + settings::definitions().DEF_COM + "\r\nThere is no device " +
                settings::definitions().DEF_COM + ": is the adapter plugged in?");
  EXPECT_EQ(shell->GETCHILD(Symbol("PACKET")), nullptr);
  EXPECT_EQ(readFile(PACKET::spotFilePath()), "");  // nothing was loaded
  EXPECT_TRUE(itemEnabled("_PACKETMONITOR"));
}

TEST_F(PacketTerminalTest, APulledCableIsToldOnceWithItsPortAndThePortIsGivenBack) {
  PACKET* w = open();
  ASSERT_NE(w, nullptr);
  auto* port = dynamic_cast<PortStandIn*>(w->port());
  ASSERT_NE(port, nullptr);
  ASSERT_TRUE(port->port.isOpen());
  driver.expectMessageBox(
      {"Error", "The packet terminal's port " + settings::definitions().DEF_COM + " has gone"});
  pty.hangUp();
  driver.waitUntil([&] { return !driver.messageBoxes().empty(); }, 2000ms);
  driver.post(*w, serial::kWatchErrorMessage, 5);
  driver.drain();
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
  EXPECT_FALSE(port->port.isOpen());
}

TEST_F(PacketTerminalTest, TheSetUpFileIsSentAndItsKeysRead) {
  auto& def = settings::definitions();
  def.DEF_INITDX = "tnc.ini";
  folder.write("tnc.ini", "MYCALL DL1ABC\r\n#text \\\\cr\r\n\r\n%02TU@\r\nK\r\nunended");
  driver.expectMessageBox({.text = "Send the TNC set-up file now?"}, gui::IDYES);
  PACKET* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(pty.receive(17), "MYCALL DL1ABC\r\rK\r");
  EXPECT_EQ(w->textBlocks(), (std::vector<std::string>{"text \r", "[PF02]TU"}));
  EXPECT_EQ(w->caption(), "Packet Radio Monitor (Packet Mode)");

  // F2 sends its text with CR at once; typed text goes out on Enter and is kept.
  ASSERT_TRUE(driver.pressKey(gui::VK_F1 + 1));
  EXPECT_EQ(pty.receive(3), "TU\r");
  w->inputPane()->setFocus();
  ASSERT_TRUE(driver.typeKeys("C DB0XX\r"));
  EXPECT_EQ(pty.receive(8), "C DB0XX\r");
  EXPECT_EQ(w->retrieveList(), (std::vector<std::string>{"C DB0XX"}));
  EXPECT_EQ(w->inputPane()->currentText(), "");
  // Up offers the lines sent, the newest chosen; packet mode puts it back into the line.
  driver.expectDialog(Symbol("PACKETTEXT"),
                      [](gui::DialogWindow& d) { xbase::send(d, Symbol("PACKETTEXTTOINPUTPB")); });
  ASSERT_TRUE(driver.pressKey(gui::VK_UP));
  EXPECT_EQ(w->inputPane()->currentText(), "C DB0XX");

  driver.expectMessageBox({.text = "Send the TNC set-up file now?"}, gui::IDNO);
  w->PR_INI_PB();
  ASSERT_TRUE(driver.close(*w));
}

// The set-up file as an editor on this system writes it, every line ending in LF alone: its
// commands go to the TNC and its keys and texts are there, as with CR LF.
TEST_F(PacketTerminalTest, ASetUpFileWithLineFeedsAloneIsSentAndRead) {
  auto& def = settings::definitions();
  def.DEF_INITDX = "tnc.ini";
  folder.write("tnc.ini", "MYCALL DL1ZZX\n#73 de DL1ZZX\n\n%02TU@\nMONITOR ON\r\nunended");
  driver.expectMessageBox({.text = "Send the TNC set-up file now?"}, gui::IDYES);
  PACKET* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(pty.receive(26), "MYCALL DL1ZZX\r\rMONITOR ON\r");
  EXPECT_EQ(w->textBlocks(), (std::vector<std::string>{"73 de DL1ZZX", "[PF02]TU"}));
  ASSERT_TRUE(driver.pressKey(gui::VK_F1 + 1));
  EXPECT_EQ(pty.receive(3), "TU\r");
  ASSERT_TRUE(driver.close(*w));
}

TEST_F(PacketTerminalTest, FunctionKeysCarryTheQsoBeingEnteredAndItsDxButtonFollowsTheTerminal) {
  using E = EntryStandIn;
  xbase::defineClass<E>("CALLINPUT")
      .inherits("DTAWINDOW")
      .factory([](gui::Window* owner) { return gui::create<E>(owner).get(); })
      .access("CALL_VAR", [](E& e) { return e.call; })
      .method("GETNAMEVAR", [](E& e) { return Value::checked(*e.name); })
      .method("ENABLEDXPB", [](E& e) { ++e.dxButton; })
      .method("DISABLEDXPB", [](E& e) { --e.dxButton; });
  auto* entry =
      xbase::createInstance(Symbol("CALLINPUT"), {shell->value()}).objectAs<EntryStandIn>();
  ASSERT_NE(entry, nullptr);
  entry->call = "OH2XX   ";
  entry->name->setText("Pekka  ");
  auto& def = settings::definitions();
  def.DEF_INITDX = "tnc.ini";
  def.DEF_PKTNOCR = true;  // RTTY: a key without "@" sends its text alone
  folder.write("tnc.ini", "%03\\\\cs de DL1ABC \\\\na@\r\n%02\\\\cs \r\n");
  driver.expectMessageBox({.text = "Send the TNC set-up file now?"}, gui::IDNO);
  PACKET* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(entry->dxButton, 1);
  w->inputPane()->setFocus();
  // F1 stays the shell's help key.
  ASSERT_TRUE(driver.pressKey(gui::VK_F1 + 2));
  EXPECT_EQ(pty.receive(22), "OH2XX de DL1ABC Pekka\r");
  ASSERT_TRUE(driver.pressKey(gui::VK_F1 + 1));
  EXPECT_EQ(pty.receive(6), "OH2XX ");
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(entry->dxButton, 0);
  shell::testing::unbuild<EntryStandIn>("CALLINPUT");
}

TEST_F(PacketTerminalTest, EveryCompleteLineIsShownAndSpotsReachTheSpotPane) {
  PACKET* w = open();
  ASSERT_NE(w, nullptr);
  tncSends(*w, "Hello\r\n" + spotLine("JA1XYZ", "14025.0") + "cmd:");
  EXPECT_EQ(w->receivePane()->currentText(), "Hello\r\n" + spotLine("JA1XYZ", "14025.0"));
  EXPECT_NE(w->spotPane()->currentText().find("JA1XYZ"), std::string::npos);
  tncSends(*w, "\r\n");
  EXPECT_EQ(w->receivePane()->lineCount(), 4);

  w->PR_DISPLAY_PB();  // lines received meanwhile are never shown
  tncSends(*w, "hidden\r\n");
  w->PR_DISPLAY_PB();
  EXPECT_EQ(w->receivePane()->currentText().find("hidden"), std::string::npos);

  w->PR_ENTERKEY_PB();  // RTTY: each chunk at once
  EXPECT_EQ(w->caption(), "Packet Radio Monitor (RTTY Mode)");
  tncSends(*w, "RY");
  EXPECT_TRUE(w->receivePane()->currentText().ends_with("RY"));
  w->PR_ENTERKEY_PB();
  EXPECT_EQ(PACKET::receiveBuffer().size(), 0u);

  // Capture: without a file name it stays off; with one the raw lines are appended.
  w->PR_FILE_PB();
  EXPECT_FALSE(settings::definitions().DEF_PACKWR);
  EXPECT_EQ(w->layout().control(Symbol("PR_FILE_PB"))->caption(), "Write &File=OFF");
  settings::definitions().DEF_TRACEDX = "trace.txt";
  folder.write("trace.txt", "old\r\n");
  w->PR_FILE_PB();
  EXPECT_EQ(w->layout().control(Symbol("PR_FILE_PB"))->caption(), "Write &File=ON");
  tncSends(*w, "A\rB\nC\r\npartial");
  w->PR_FILE_PB();
  EXPECT_EQ(readFile(folder / "trace.txt"), "old\r\nA\rB\nC\r\n");

  const std::string spots = xbase::ALLTRIM(w->spotPane()->currentText());
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(readFile(PACKET::spotFilePath()), spots);
}

TEST_F(PacketTerminalTest, TheDxMessageGoesOutThroughTheTerminal) {
  PACKET* w = open();
  ASSERT_NE(w, nullptr);
  auto dialog = gui::create<DXMSG>(shell.get());
  dialog->DXCALL("VP8ABC");
  dialog->DXQRG("14.0255");
  dialog->DXCOMM(w->value());
  dialog->DXSENDPB();
  EXPECT_EQ(pty.receive(20), "DX VP8ABC 14025.50 \r");
  ASSERT_TRUE(driver.close(*w));
}

// Calls of their own: the last spot seen is kept for the program run and a repeat is dropped.
TEST_F(PacketTerminalTest, TheSpotListTakesTheSpotsWhileOpenAndEndsWithTheTerminal) {
  // Left maximised by the spot monitor: from the terminal it opens normally.
  folder.write("VelCfg/Standard.cfg", "[WindowPos]\nPacketDxSpot=10,10,300,150,1\n");
  PACKET* w = open();
  ASSERT_NE(w, nullptr);
  gui::Window* button = w->layout().control(Symbol("PR_NEWDXCC_PB"));
  tncSends(*w, spotLine("JA2A", "14025.0"));  // no list yet: only the pane
  tncSends(*w, "WWV de W9ZZQ <18>: SFI=140, A=5, K=1\r\n");
  w->PR_NEWDXCC_PB();
  auto* list = dynamic_cast<PKTNEWDXCC*>(shell->GETCHILD(Symbol("PKTNEWDXCC")));
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(list->isVisible());
  EXPECT_FALSE(list->zoomed());
  EXPECT_TRUE(w->inputPane()->hasFocus());
  // The spots of the pane are handed to the new list.
  ASSERT_EQ(list->list()->rowCount(), 1);
  EXPECT_EQ(list->rowTexts(0)[0], "JA2A");
  tncSends(*w, spotLine("JA2XYZ", "14025.0"));
  ASSERT_EQ(list->list()->rowCount(), 2);
  EXPECT_EQ(list->rowTexts(0)[0], "JA2XYZ");
  EXPECT_EQ(list->rowTexts(0)[1], "14.0250");
  ASSERT_TRUE(driver.close(*list));  // closed by itself, it frees the button
  EXPECT_TRUE(button->isEnabled());
  tncSends(*w, spotLine("JA2B", "14025.0"));
  EXPECT_NE(w->spotPane()->currentText().find("JA2B"), std::string::npos);

  w->PR_NEWDXCC_PB();
  ASSERT_NE(shell->GETCHILD(Symbol("PKTNEWDXCC")), nullptr);
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(shell->GETCHILD(Symbol("PKTNEWDXCC")), nullptr);
}

// A session as a TNC in terminal mode gives it, connected to a cluster node: prompt and echo,
// the TNC's own connect messages, bells after the node's prompt and spots, Windows-1252 talk,
// and reads that end inside a line end or a bell. Local time is not UTC.
TEST_F(PacketTerminalTest, ATncSessionShowsEveryLineOnceAndItsSpotKeepsTheUtcTime) {
  os::testing::ZoneGuard zone("America/St_Johns");
  PACKET* w = open();
  ASSERT_NE(w, nullptr);
  w->PR_NEWDXCC_PB();
  auto* list = dynamic_cast<PKTNEWDXCC*>(shell->GETCHILD(Symbol("PKTNEWDXCC")));
  ASSERT_NE(list, nullptr);
  const std::string spot =
      "DX de W9ZZQ:     14025.0  JA1ZZV       CW 599                         0712Z\a\a\r\n";
  const std::vector<std::string> reads = {
      "cmd:",
      "C DB0ZZX\r",
      "\n*** CONNECTED to DB0ZZX\r\nWelcome DL1ZZX\r\nDL1ZZX de DB0ZZX 21-Dec 0712Z >\a",
      "\r\n" + spot.substr(0, 40),
      spot.substr(40, 35),
      spot.substr(75) +
          "To ALL de DL2ZZX: Gr\xFC\xDF"
          "e aus Berlin\r",
      "\n*** DISCONNECTED\r\n"};
  std::string sent;
  for (const std::string& r : reads) {
    tncSends(*w, r);
    sent += r;
  }
  EXPECT_EQ(w->receivePane()->currentText(), xbase::cp1252ToUtf8(sent));
  EXPECT_EQ(w->spotPane()->currentText(),
            "DX DE W9ZZQ:     14025.0  JA1ZZV       CW 599                         0712Z\r\n"
            "TO ALL DE DL2ZZX: GR\u00DC\u00DF"
            "E AUS BERLIN\r\n");
  ASSERT_EQ(list->list()->rowCount(), 1);
  const SpotTexts row = list->rowTexts(0);
  EXPECT_EQ(row[0], "JA1ZZV");
  EXPECT_EQ(row[1], "14.0250");
  EXPECT_EQ(row[2], "0712Z");
  EXPECT_EQ(row[8], "W9ZZQ");
  EXPECT_EQ(row[9], "CW 599");
  ASSERT_TRUE(driver.close(*w));
}

// The TNC and the stations behind it read Windows-1252, as the terminal shows what it receives:
// typed text, a set-up file's text block taken into the line, and a DX message go out in it,
// whether the file was written in Windows-1252 or UTF-8.
TEST_F(PacketTerminalTest, WhatIsSentReachesTheTncInWindows1252) {
  struct Case {
    bool rtty, byWord;
    const char* typed;
    const char* bytes;
  } const cases[] = {
      {false, false, "73 J\u00FCrgen \u20AC\r", "73 J\xFCrgen \x80\r"},
      {true, false, "J\u00FCrgen \u20AC\r", "J\xFCrgen \x80\r"},
      {true, true, "J\u00FCrgen \u20AC\r", "J\xFCrgen \x80\r"},
  };
  auto& def = settings::definitions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    def.DEF_PKTNOCR = c.rtty;
    def.DEF_PRSPACE = c.byWord;
    PACKET* w = open();
    ASSERT_NE(w, nullptr);
    w->inputPane()->setFocus();
    ASSERT_TRUE(driver.typeKeys(c.typed));
    EXPECT_EQ(pty.receive(std::string(c.bytes).size()), c.bytes);
    ASSERT_TRUE(driver.close(*w));
  }
  def.DEF_PKTNOCR = false;
  def.DEF_INITDX = "tnc.ini";
  for (const char* file : {"#Gr\xFC\xDF"
                           "e\r\n",
                           "#Gr\u00FC\u00DF"
                           "e\r\n"}) {
    folder.write("tnc.ini", file);
    driver.expectMessageBox({.text = "Send the TNC set-up file now?"}, gui::IDNO);
    PACKET* w = open();
    ASSERT_NE(w, nullptr);
    driver.expectDialog(Symbol("PACKETTEXT"), [](gui::DialogWindow& d) {
      xbase::send(d, Symbol("PACKETTEXTTOINPUTPB"));
    });
    w->PR_TEXT_PB();
    EXPECT_EQ(w->inputPane()->currentText(),
              "Gr\u00FC\u00DF"
              "e");
    w->inputPane()->setFocus();
    ASSERT_TRUE(driver.pressKey(gui::VK_RETURN));
    EXPECT_EQ(pty.receive(6),
              "Gr\xFC\xDF"
              "e\r");
    auto dialog = gui::create<DXMSG>(shell.get());
    dialog->DXCALL("JA1ZZV");
    dialog->DXQRG("14.025");
    dialog->DXCOMM(w->value());
    dialog->field("DXMSGREMSLE")->setText("tnx f\u00FCr QSO");
    dialog->DXSENDPB();
    EXPECT_EQ(pty.receive(31), "DX JA1ZZV 14025.00 tnx f\xFCr QSO\r");
    ASSERT_TRUE(driver.close(*w));
  }
}

// A TNC set to pad its line ends with NULs for a slow terminal, or a line with a NUL in it: the
// NULs are no text, so they neither cut the pane's text short nor break a line end, and the spot
// behind them is read. RTTY text is captured as it came.
TEST_F(PacketTerminalTest, NulsFromTheTncLoseNoTextAndNoSpot) {
  auto& def = settings::definitions();
  def.DEF_TRACEDX = "trace.txt";
  def.DEF_PACKWR = true;
  PACKET* w = open();
  ASSERT_NE(w, nullptr);
  const std::string spot =
      "DX de W9ZZQ:     14025.0  JA1ZZV       CW 599                         0712Z\r\n";
  const std::string nul(1, '\0');
  for (const std::string& r : {"A" + nul + "B\r\n" + nul, spot + nul + nul, "C\r" + nul + "\n"})
    tncSends(*w, r);
  const std::string lines = "AB\r\n" + spot + "C\r\n";
  EXPECT_EQ(w->receivePane()->currentText(), lines);
  EXPECT_EQ(w->spotPane()->currentText(), xbase::UPPER(spot));
  w->PR_ENTERKEY_PB();  // RTTY
  tncSends(*w, "R" + nul + "Y");
  EXPECT_EQ(w->receivePane()->currentText(), lines + "RY");
  w->PR_ENTERKEY_PB();
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(readFile(folder / "trace.txt"), lines + "R" + nul + "Y");
}

// Each switch is kept for the next window; a configuration that cannot take it says so, and the
// switch still holds for this window.
TEST_F(PacketTerminalTest, TheSwitchesAreStoredAndAFailureToStoreThemIsSaid) {
  PACKET* w = open();
  ASSERT_NE(w, nullptr);
  w->PR_DISPLAY_PB();
  EXPECT_NE(folder.read("VelCfg/Standard.cfg").find("PacketDispReceive=NO"), std::string::npos);
  std::filesystem::remove(folder / "VelCfg/Standard.cfg");
  std::filesystem::create_directory(folder / "VelCfg/Standard.cfg");
  driver.expectMessageBox({.text = "Standard.cfg"});
  w->PR_ENTERKEY_PB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(w->caption(), "Packet Radio Monitor (RTTY Mode)");
  std::filesystem::remove(folder / "VelCfg/Standard.cfg");
  ASSERT_TRUE(driver.close(*w));
}

// A node that answers a request for a thousand spots at once, faster than the terminal reads
// them: every line is taken whole and in order, the panes and the list keep their limits, and
// the loop comes back while the burst is still being read.
TEST_F(PacketTerminalTest, ABurstOfAThousandSpotsLosesAndMergesNone) {
  constexpr int kSpots = 1000;
  auto callOf = [](int i) {
    std::string call = "JA" + std::to_string(1 + i % 9) + "Z";
    for (int n = i / 9, letters = 0; letters < 3; ++letters, n /= 26) call += char('A' + n % 26);
    return call;
  };
  std::string burst;
  for (int i = 0; i < kSpots; ++i) burst += spotLine(callOf(i), "14025.0");
  PACKET* w = open();
  ASSERT_NE(w, nullptr);
  w->PR_NEWDXCC_PB();
  auto* list = dynamic_cast<PKTNEWDXCC*>(shell->GETCHILD(Symbol("PKTNEWDXCC")));
  ASSERT_NE(list, nullptr);
  // Written beside the loop: the pseudo-terminal holds less than the burst.
  std::thread tnc([&] { pty.send(burst); });
  const std::string lastCall = callOf(kSpots - 1);
  bool midway = false;
  driver.waitUntil(
      [&] {
        const std::string& last = lastSpotOf(SpotSource::kTerminal);
        const bool done = last.find(lastCall) != std::string::npos;
        midway = midway || (!last.empty() && !done);
        return done;
      },
      30000ms);
  tnc.join();
  EXPECT_TRUE(midway);
  std::string pane;  // the pane keeps one line fewer than PacketMaxDX
  for (int i = kSpots - 49; i < kSpots; ++i) pane += xbase::UPPER(spotLine(callOf(i), "14025.0"));
  EXPECT_EQ(w->spotPane()->currentText(), pane);
  ASSERT_EQ(list->list()->rowCount(), 51);
  for (int i = 0; i < 51; ++i) EXPECT_EQ(list->rowTexts(i)[0], callOf(kSpots - 1 - i)) << i;
  const std::string received = w->receivePane()->currentText();
  EXPECT_GT(w->receivePane()->lineCount(), 190);
  EXPECT_TRUE(burst.ends_with(received));
  ASSERT_TRUE(driver.close(*w));
}

// A station that writes UTF-8, its letters split between two reads: both modes show them as
// they were written.
TEST_F(PacketTerminalTest, ALetterSplitBetweenTwoReadsIsShownWhole) {
  PACKET* w = open();
  ASSERT_NE(w, nullptr);
  for (const bool rtty : {false, true}) {
    SCOPED_TRACE(rtty);
    if (rtty) w->PR_ENTERKEY_PB();
    const std::string before = w->receivePane()->currentText();
    tncSends(*w, "Gr\xC3");
    tncSends(*w, "\xBC\xC3");
    tncSends(*w, "\x9F 73\r\n");
    EXPECT_EQ(w->receivePane()->currentText(), before + "Gr\u00FC\u00DF 73\r\n");
  }
  w->PR_ENTERKEY_PB();
  ASSERT_TRUE(driver.close(*w));
}

// Line ends as TNCs and nodes make them besides CR LF: a TNC that adds an LF after every CR
// (CR LF LF from a node that sends CR LF), a node that ends its lines CR CR LF. Every spot reaches
// the pane and the list as with CR LF; the receive pane shows what came.
TEST_F(PacketTerminalTest, SpotsBehindExtraLineEndsArrive) {
  const std::string a = spotLine("JA1ZZA", "14025.0"), b = spotLine("JA1ZZB", "14026.0"),
                    c = spotLine("JA1ZZC", "14027.0");
  auto ended = [](std::string line, const std::string& end) {
    return line.substr(0, line.size() - 2) + end;
  };
  for (const std::string end : {"\r\n\n", "\r\r\n", "\n\r\n"}) {
    SCOPED_TRACE(::testing::PrintToString(end));
    forgetLastSpots();
    PACKET* w = open();
    ASSERT_NE(w, nullptr);
    w->PR_NEWDXCC_PB();
    auto* list = dynamic_cast<PKTNEWDXCC*>(shell->GETCHILD(Symbol("PKTNEWDXCC")));
    ASSERT_NE(list, nullptr);
    const std::string sent = ended(a, end) + ended(b, end) + ended(c, end);
    tncSends(*w, sent);
    EXPECT_EQ(w->spotPane()->currentText(), xbase::UPPER(a + b + c));
    ASSERT_EQ(list->list()->rowCount(), 3);
    EXPECT_EQ(list->rowTexts(0)[0], "JA1ZZC");
    EXPECT_EQ(list->rowTexts(0)[2], "1234Z");
    EXPECT_TRUE(w->receivePane()->currentText().ends_with(sent.substr(0, sent.rfind("\r\n") + 2)));
    ASSERT_TRUE(driver.close(*w));
  }
}

// A TNC that takes nothing more (its firmware hung, its link stalled) while the operator sends: the
// window does not wait for it for ever, and says so once.
TEST_F(PacketTerminalTest, ATncThatTakesNothingDoesNotHangTheWindow) {
  PACKET* w = open();
  ASSERT_NE(w, nullptr);
  // Nobody reads the device side. Should the window wait for it, the device drains after a
  // while, so that the test ends and tells.
  std::atomic<bool> done{false}, drained{false};
  std::thread device([&] {
    const auto until = os::testing::deadlineIn(30s);
    while (!done && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
    while (!done) {
      drained = true;
      pty.receive(1 << 16, 100);
    }
  });
  driver.expectMessageBox({"Error", "The TNC at " + settings::definitions().DEF_COM});
  const std::string command = "DX JA1ZZV 14025.0 up 2\r";
  for (int i = 0; i < 4000 && driver.messageBoxes().empty(); ++i) w->WRITETOCOMM(command);
  w->WRITETOCOMM(command);  // said once
  done = true;
  device.join();
  EXPECT_FALSE(drained);
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
  ASSERT_TRUE(driver.close(*w));
}

// A TNC that sends without line ends: the terminal keeps a bounded amount, says once that it
// dropped the rest, and shows the next whole line; the RTTY pane stays bounded as well.
TEST_F(PacketTerminalTest, AStreamWithoutLineEndsIsBoundedAndItsDroppingSaidOnce) {
  PACKET* w = open();
  ASSERT_NE(w, nullptr);
  const std::string junk(2048, 'j');
  for (std::size_t sent = 0; sent < 3 * terminal::ReceiveBuffer::kMaxPending; sent += junk.size()) {
    tncSends(*w, junk);
    EXPECT_LE(PACKET::receiveBuffer().size(), terminal::ReceiveBuffer::kMaxPending);
  }
  tncSends(*w, "\r\nOK\r\n");
  const std::string pane = w->receivePane()->currentText();
  std::size_t told = 0;
  for (std::size_t at = pane.find(terminal::kDropNotice); at != std::string::npos;
       at = pane.find(terminal::kDropNotice, at + 1))
    ++told;
  EXPECT_EQ(told, 1u);
  EXPECT_TRUE(pane.ends_with("OK\r\n"));

  w->PR_ENTERKEY_PB();  // RTTY
  for (std::size_t sent = 0; sent < 2 * terminal::kMaxRttyPane; sent += junk.size())
    tncSends(*w, junk);
  EXPECT_LE(w->receivePane()->currentText().size(), terminal::kMaxRttyPane + junk.size());
  w->PR_ENTERKEY_PB();
  ASSERT_TRUE(driver.close(*w));
}

}  // namespace
}  // namespace cluster
