// The spot monitor in the shell: mode 4's DDE server takes pokes on VXPACKET/PACKET, the list is
// kept in $$DXSPOT.TXT, and "D&X Spots" opens the spot list and replays the monitor into it.
#include "cluster/packetdde.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <thread>

#include "cluster/cluster_classes.h"
#include "cluster/spot_list.h"
#include "cluster/telnet_cluster.h"
#include "cluster/testing/stub_cluster.h"
#include "cluster/web_spots.h"
#include "platform/gui/descriptor_watch.h"
#include "platform/ipc/dde_client.h"
#include "platform/ipc/hub.h"
#include "platform/ipc/testing/dde_fixture.h"
#include "platform/net/testing/hostile_peer.h"
#include "platform/net/testing/http_stub.h"
#include "platform/net/testing/loopback_listener.h"
#include "platform/os/testing/time_scale.h"
#include "platform/table/create.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "settings/config_reading.h"
#include "shell/tests/winshell_cat_fakes.h"

namespace cluster {
namespace {

using namespace std::chrono_literals;
using xbase::Symbol;
using xbase::Value;

std::string ddeSpotLine(const std::string& call, const std::string& khz) {
  std::string line = "DX de DL1ABC:";
  line += std::string(24 - line.size() - khz.size(), ' ') + khz + "  " + call;
  line += std::string(40 - line.size(), ' ') + "CQ" + std::string(31, ' ') + "1234Z\r\n";
  return line;
}

// A call of its own for every spot of a burst.
std::string burstCall(int i) {
  std::string call = "JA" + std::to_string(1 + i % 9) + "Z";
  for (int n = i / 9, letters = 0; letters < 3; ++letters, n /= 26) call += char('A' + n % 26);
  return call;
}

// A line of the web page: spotter, frequency, call and comment in their columns, then the time
// and two words.
std::string ddePageLine(const std::string& call, const std::string& khz) {
  auto pad = [](std::string s, std::size_t n) { return s.append(n - s.size(), ' '); };
  return pad("DL1ABC", 12) + pad(std::string(10 - khz.size(), ' ') + khz, 10) + " " +
         pad(call, 13) + pad("CQ", 30) + " 1234 Asia Europe";
}

std::string ddeFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stand-in cluster's waits for a connection and a login, stretched for a loaded machine.
std::chrono::milliseconds stubWait() {
  return os::testing::scaled(testing::StubCluster::kWait);
}

// Bytes that arrived at the sockets the loop watches and were not read yet.
int unreadBytes() {
  int total = 0;
  for (int fd : gui::watchedDescriptors()) {
    int n = 0;
    if (::ioctl(fd, FIONREAD, &n) == 0) total += n;  // a listening socket has no count
  }
  return total;
}

class PacketDdeTest : public shell::testing::StationShellTest {
 protected:
  void SetUp() override {
    StationShellTest::SetUp();
    // Each test is a program run of its own: no repeat memory from the one before.
    forgetLastSpots();
    registerClusterClasses();
    radio::velBands().CREATEBANDSARRAY();
    // The status file exists, so opening builds none from the log.
    static constexpr table::FieldRow kPackFields[] = {{"DXCC", 'C', 5, 0, "", ""},
                                                      {"B20", 'C', 2, 0, "", ""}};
    table::ServerDefinition pack;
    pack.fields = kPackFields;
    ASSERT_TRUE(table::createTable(folder / "PACKDXCC.DBF", table::structureOf(pack)));
    auto& def = settings::definitions();
    def.DEF_PRPROG = 4;
    def.DEF_DXMSG = "XXXX";
    def.DEF_MAXDX = 50;
    def.DEF_DXDXCC = 7;
    def.DEF_PRSOUND = 65535;
    def.DEF_SAVEDX = false;
  }
  // The configuration names a telnet cluster on this machine at `port`.
  void useTelnetCluster(int port) {
    folder.write("VelCfg/Standard.cfg",
                 "[velmar_packet]\r\nPacketTelnetHost=127.0.0.1\r\nPacketTelnetPort=" +
                     std::to_string(port) + "\r\n");
  }
  PACKETDDE* open() {
    EXPECT_TRUE(driver.chooseMenuItem(*shell, Symbol("_PACKETMONITOR")));
    return dynamic_cast<PACKETDDE*>(shell->GETCHILD(Symbol("PACKETDDE")));
  }
  PKTNEWDXCC* spotList() const {
    return dynamic_cast<PKTNEWDXCC*>(shell->GETCHILD(Symbol("PKTNEWDXCC")));
  }
  // The spots the list was handed, oldest first.
  std::vector<SpotTexts> handed() const {
    std::vector<SpotTexts> spots;
    if (PKTNEWDXCC* list = spotList())
      for (int row = list->list()->rowCount() - 1; row >= 0; --row)
        spots.push_back(list->rowTexts(row));
    return spots;
  }

  // Another program pokes `data`; this thread serves the window meanwhile.
  bool poke(const std::string& topic, const std::string& item, const std::string& data) {
    auto done = std::async(std::launch::async, [=] {
      ipc::DdeClient client("VELMAR32");
      return client.connect(topic) && client.poke(topic, item, data);
    });
    while (done.wait_for(0ms) != std::future_status::ready) ipc::pumpFor(10ms);
    return done.get();
  }

  // One fetch of the web page, waited for: it runs beside the GUI thread.
  void fetch(PACKETDDE& w) {
    w.GETHTTPDATA();
    EXPECT_TRUE(w.webFetchPending());
    driver.waitUntil([&w] { return !w.webFetchPending(); }, 5000ms);
  }

  // Another program asks for `item`; this thread serves the window meanwhile.
  std::optional<std::string> request(const std::string& topic, const std::string& item) {
    auto done = std::async(std::launch::async, [=]() -> std::optional<std::string> {
      ipc::DdeClient client("VELMAR32");
      if (!client.connect(topic)) return std::nullopt;
      return client.request(topic, item);
    });
    while (done.wait_for(0ms) != std::future_status::ready) ipc::pumpFor(10ms);
    return done.get();
  }

  // Runs the loop until `done` and returns the longest time between two looks at it: the
  // longest single thing the GUI thread did meanwhile (a slice read, a message, a timer).
  ipc::testing::RuntimeFolder runtime;
};

// The rotor bearing the shell serves under the same service name.
class RotorBearing : public ipc::DdeServer {
 public:
  RotorBearing() : DdeServer("VELMAR32") { addTopic("Winrotor_data"); }
  std::string dataRequest(const std::string&, const std::string&) override { return "123"; }
};

TEST_F(PacketDdeTest, APokeOnThePacketItemReachesThePipelineLineByLine) {
  RotorBearing rotor;
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->ISDDERUNNING());
  EXPECT_FALSE(itemEnabled("_PACKETMONITOR"));
  // A client that passes on what the cluster sent at once: lines ending CR LF, LF or CR, and a
  // last one without its end.
  std::string cr = ddeSpotLine("JA1D", "14027.0");
  cr.pop_back();
  std::string lf = ddeSpotLine("JA1E", "14028.0");
  lf.erase(lf.size() - 2, 1);
  const std::string last = ddeSpotLine("JA1F", "14029.0");
  ASSERT_TRUE(poke("VXPACKET", "PACKET",
                   ddeSpotLine("JA1XYZ", "14025.0") + ddeSpotLine("JA1B", "14026.0") + cr + lf +
                       last.substr(0, last.size() - 2)));
  ASSERT_EQ(w->monitorLines().size(), 5u);
  for (const char* call : {"JA1XYZ", "JA1B", "JA1D", "JA1E", "JA1F"}) {
    const auto& lines = w->monitorLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [call](const std::string& l) { return l.find(call) != l.npos; }),
              1)
        << call;
  }
  poke("VXPACKET", "OTHER", ddeSpotLine("JA1C", "14025.0"));
  EXPECT_EQ(w->monitorLines().size(), 5u);
  poke("VXPACKET", "PACKET", "WWV de W1AW: SFI=150\r\n");
  EXPECT_EQ(w->monitorLines().size(), 6u);
  EXPECT_EQ(request("Winrotor_data", "wrotor_az"), "123");
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(request("Winrotor_data", "wrotor_az"), "123");  // still served
}

TEST_F(PacketDdeTest, TheMonitorIsPreloadedToItsLimitAndWrittenAtClose) {
  auto& def = settings::definitions();
  def.DEF_SAVEDX = true;
  def.DEF_MAXDX = 2;
  const std::string file = PACKETDDE::spotFilePath();
  {
    std::ofstream out(file, std::ios::binary);
    for (const char* l : {"L1", "L2", "L3", "L4", "L5"}) out << l << "\r\n";
  }
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->monitorLines(), (std::vector<std::string>{"L3", "L4", "L5"}));
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(ddeFileText(file), "L3\r\nL4\r\nL5\r\n");
  EXPECT_NE(ddeFileText(settings::configurationPath()).find("DXTelnetPacket="), std::string::npos);
  EXPECT_TRUE(itemEnabled("_PACKETMONITOR"));
  EXPECT_FALSE(shell->ISPACKETACTIVE());

  def.DEF_SAVEDX = false;  // no preload; the empty list still rewrites the file
  w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->monitorLines().empty());
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(ddeFileText(file), "");
}

// An older version left the file in Windows-1252; this one writes UTF-8.
TEST_F(PacketDdeTest, ASavedFileInWindowsTextShowsItsLetters) {
  settings::definitions().DEF_SAVEDX = true;
  {
    std::ofstream out(PACKETDDE::spotFilePath(), std::ios::binary);
    out << "TO ALL DE DL1ABC: Gr\xFC\xDF"
           "e \x80\r\nTO ALL DE OE1XYZ: Gr\xC3\xBC\xC3\x9F"
           "e\r\n";
  }
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  // A poke in Windows-1252 as well, which the line cleaning reads the same way.
  ASSERT_TRUE(poke("VXPACKET", "PACKET", "To ALL de F5ABC: caf\xE9\r\n"));
  EXPECT_EQ(w->monitorLines(), (std::vector<std::string>{"TO ALL DE DL1ABC: Gr\u00FC\u00DFe \u20AC",
                                                         "TO ALL DE OE1XYZ: Gr\u00FC\u00DFe",
                                                         "TO ALL DE F5ABC: CAF\u00C9"}));
}

TEST_F(PacketDdeTest, DxSpotsOpensTheListAndReplaysTheMonitor) {
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  w->ADDDXMESSAGE(ddeSpotLine("JA1XYZ", "14025.0"));
  w->ADDDXMESSAGE("WWV de W1AW: SFI=150\r\n");
  EXPECT_TRUE(handed().empty());  // no spot list yet
  w->PR_NEWDXCC_PB();
  ASSERT_EQ(handed().size(), 1u);
  EXPECT_EQ(handed()[0][0], "JA1XYZ");
  EXPECT_EQ(handed()[0][1], "14.0250");
  EXPECT_FALSE(w->control("PR_NEWDXCC_PB")->isEnabled());
  w->ADDDXMESSAGE(ddeSpotLine("JA1B", "14030.0"));
  ASSERT_EQ(handed().size(), 2u);
  EXPECT_EQ(handed()[1][0], "JA1B");
  // Without the web page the list's own fetch button stays grey.
  EXPECT_FALSE(spotList()->control("GETDXSPOTSPB")->isEnabled());
  // The list closed by itself frees the button.
  ASSERT_TRUE(driver.close(*spotList()));
  EXPECT_TRUE(w->control("PR_NEWDXCC_PB")->isEnabled());
  w->ADDDXMESSAGE(ddeSpotLine("JA1C", "14035.0"));
  EXPECT_EQ(w->monitorLines().size(), 4u);
}

TEST_F(PacketDdeTest, WithoutPacketSettingsTheMonitorKeepsItsLinesAndHandsOnNewSpots) {
  folder.write("VelCfg/Standard.cfg", "[velmar_packet]\r\nPacketMaxDX=3\r\nPacketPutDXCC=0\r\n");
  auto& def = settings::definitions();
  settings::VEL_DEFINITIONS fresh;
  ASSERT_FALSE(settings::GETINIVALUES(fresh));  // no PacketCom: the group is skipped
  def.DEF_MAXDX = fresh.DEF_MAXDX;
  def.DEF_DXDXCC = fresh.DEF_DXDXCC;
  def.DEF_DXMSG = fresh.DEF_DXMSG;
  EXPECT_EQ(settings::VEL_DEFINITIONS{}.DEF_MAXDX, 50);
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  w->PR_NEWDXCC_PB();
  for (const char* call : {"JA1A", "JA1B", "JA1C"}) w->ADDDXMESSAGE(ddeSpotLine(call, "14025.0"));
  EXPECT_EQ(w->monitorLines().size(), 3u);
  EXPECT_EQ(handed().size(), 3u);  // unresolved calls are new, and a mask of 0 counts as 4
}

// What other windows and expressions reach by name: the pipeline, the look-ups of the current
// spot with its fields, and the web page's steps.
TEST_F(PacketDdeTest, TheMonitorsOperationsAndFieldsByName) {
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  auto send = [w](const char* name, std::vector<Value> args = {}) {
    return xbase::send(*w, Symbol(name), std::span<const Value>(args));
  };
  auto get = [w](const char* name) { return xbase::get(*w, Symbol(name)); };
  send("ADDDXMESSAGE", {Value(ddeSpotLine("JA1XYZ/P", "14025.0"))});
  EXPECT_EQ(get("CDXCALL").asString(), "JA1XYZ/P");
  EXPECT_EQ(xbase::TRIM(get("CPREFIX").asString()), "JA1XYZ");
  EXPECT_GT(get("NCALLPOS").asNumber(), 0);
  EXPECT_EQ(get("CLASTSPOT").asString(), xbase::UPPER(ddeSpotLine("JA1XYZ/P", "14025.0")));
  EXPECT_EQ(get("CDXCC").asString().size(), 5u);
  EXPECT_EQ(get("CSPOTTERDXCC").asString().size(), 5u);
  const double status = send("TEST_PREFIX", {Value(20), Value("14.0250")}).asNumber();
  EXPECT_TRUE(status == 0 || status == 1 || status == 2 || status == 9);
  EXPECT_EQ(send("DBL_DXCC", {Value("NO SUCH REF")}).asNumber(), 0);
  send("FND_DXCC", {Value("NONE ")});  // unknown: the fields stay
  EXPECT_EQ(get("CDXCALL").asString(), "JA1XYZ/P");

  const std::string page = ddePageLine("JA1A", "14025.0");
  EXPECT_EQ(send("BLDDXSPOT", {Value(page)}).asString(), BLDDXSPOT(page));
  send("EXTRACTDXSPOT",
       {Value(xbase::Array{Value(ddePageLine("JA1B", "14026.0")), Value(page)})});  // newest first
  const std::vector<std::string> lines = w->monitorLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[1].find("JA1A"), std::string::npos);
  EXPECT_NE(lines[2].find("JA1B"), std::string::npos);
  for (const char* name : {"PACKETDDECLIENT", "VELDXTELNETSERVER", "PACKETDDE_VO"})
    EXPECT_TRUE(xbase::isClassName(Symbol(name))) << name;
}

// Mode 4 with a telnet host: the monitor logs in to the cluster itself, takes its lines, and
// after the cluster drops it shows so and logs in again.
TEST_F(PacketDdeTest, TheTelnetClusterLinesReachTheMonitorAndItReconnectsAfterADrop) {
  using namespace std::string_literals;
  const std::string negotiation = "\xff\xfb\x01\xff\xfb\x03\xff\xfa\x18\x01\xff\xf0"s;
  const std::string a = ddeSpotLine("JA1A", "14025.0"), b = ddeSpotLine("JA1B", "14026.0"),
                    c = ddeSpotLine("JA1C", "14027.0"), d = ddeSpotLine("JA1D", "14028.0");
  const std::string overlong = "WX de DL2XYZ: " + std::string(2000, 'x') + "\r\n";
  testing::StubCluster cluster(
      {
          {negotiation + "\r\nWelcome\r\nPlease enter your call: ",
           a + a.substr(0, a.size() - 1) + "WWV de W1AW <18Z>:\0 SFI=150\n"s +
               "To ALL de K1XX: hello\r\n" + overlong + b.substr(0, 30),
           b.substr(30) + c.substr(0, c.size() - 2)},  // C without its end, then the drop
          {"login:", d},
      },
      stubWait());
  ASSERT_NE(cluster.port(), 0);
  useTelnetCluster(cluster.port());
  settings::definitions().DEF_CALL = "DL1ABC";
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  driver.waitUntil([&] { return cluster.dropped() == 1 && !w->telnetConnected(); }, 5000ms);
  std::vector<std::string> lines = w->monitorLines();
  // The cut line is said once, beside the lines.
  EXPECT_EQ(std::erase(lines, TelnetCluster::kCutNotice), 1u);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].substr(26, 4), "JA1A");
  EXPECT_EQ(lines[1], "WWV DE W1AW <18Z>: SFI=150");  // the repeat of A dropped, the NUL too
  EXPECT_EQ(lines[2], "TO ALL DE K1XX: HELLO");
  EXPECT_EQ(lines[3].size(), 1024u);
  EXPECT_EQ(lines[4].substr(26, 4), "JA1B");
  EXPECT_EQ(lines[5].substr(26, 4), "JA1C");
  EXPECT_EQ(cluster.logins(), std::vector<std::string>{"DL1ABC"});
  EXPECT_NE(w->caption().find("10 s"), std::string::npos);

  driver.advance(10000);
  driver.waitUntil([&] { return w->monitorLines().size() == 8; }, 5000ms);
  EXPECT_EQ(w->monitorLines().back().substr(26, 4), "JA1D");
  EXPECT_EQ(cluster.logins(), (std::vector<std::string>{"DL1ABC", "DL1ABC"}));
  driver.waitUntil([&] { return !w->telnetConnected(); }, 5000ms);
  EXPECT_NE(w->caption().find("10 s"), std::string::npos);
  ASSERT_TRUE(driver.close(*w));
}

// A cluster that sends without a pause: the monitor keeps taking its lines a slice at a time
// while the flood goes on, every line within the kept length, and the cutting said once.
TEST_F(PacketDdeTest, AFloodingClusterIsReadInSlicesAndCutLinesAreSaidOnce) {
  const std::string overlong = "WX de DL2XYZ: " + std::string(3000, 'x') + "\r\n";
  net::testing::HostilePeer flood(
      "login: ", ddeSpotLine("JA1A", "14025.0") + ddeSpotLine("JA1B", "14026.0") + overlong);
  ASSERT_NE(flood.port(), 0);
  useTelnetCluster(flood.port());
  settings::definitions().DEF_CALL = "DL1ABC";
  const std::size_t kept = settings::definitions().DEF_MAXDX = 255;
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  // Before the monitor drops its oldest lines: the cut is said once among them.
  auto filling = [&] { return w->monitorLines().size() >= 200; };
  driver.waitUntil(filling, 30000ms);
  ASSERT_TRUE(filling());
  std::vector<std::string> lines = w->monitorLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), TelnetCluster::kCutNotice), 1);
  // Long after: still connected and taking lines, and the monitor no longer than it keeps.
  const std::uint64_t before = flood.sent();
  auto flooded = [&] { return flood.sent() > before + (4u << 20); };
  driver.waitUntil(flooded, 30000ms);
  ASSERT_TRUE(flooded());
  EXPECT_TRUE(w->telnetConnected());
  lines = w->monitorLines();
  EXPECT_LE(lines.size(), kept + 2);
  for (const std::string& line : lines) EXPECT_LE(line.size(), TelnetStream::kMaxLine);
  ASSERT_TRUE(driver.close(*w));
}

// A node that sends an over-long line on every connection and then drops it: the cut is said on
// each connection, and the monitor still keeps no more lines than its limit allows.
TEST_F(PacketDdeTest, TheCutNoticeOfEveryConnectionKeepsTheMonitorsLimit) {
  std::vector<testing::StubCluster::Session> sessions;
  for (int i = 0; i < 4; ++i)
    sessions.push_back(
        {"login: ", "WX de DL2XYZ: " + std::to_string(i) + std::string(2000, 'x') + "\r\n"});
  testing::StubCluster cluster(sessions, stubWait());
  ASSERT_NE(cluster.port(), 0);
  useTelnetCluster(cluster.port());
  settings::definitions().DEF_CALL = "DL1ZZX";
  settings::definitions().DEF_MAXDX = 1;  // the monitor keeps two lines
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  const int waits[] = {0, 10, 30, 60};
  for (int session = 1; session <= 4; ++session) {
    driver.advance(waits[session - 1] * 1000);
    driver.waitUntil([&] { return cluster.dropped() == session && !w->telnetConnected(); }, 5000ms);
    ASSERT_EQ(cluster.dropped(), session);
    const std::vector<std::string> lines = w->monitorLines();
    EXPECT_LE(lines.size(), 2u) << session;
    EXPECT_EQ(lines.back(), TelnetCluster::kCutNotice) << session;
  }
  ASSERT_TRUE(driver.close(*w));
}

// A cluster that sends junk without a pause: control bytes, NULs, telnet commands (torn at the
// ends of the slices it is read in, as the pattern does not divide them), bytes that are no
// UTF-8, and a line that never ends. The loop keeps coming back while it goes on (a reader that
// drained the socket would never return to it, and the wait would not end), the monitor keeps
// its length and every line within the kept length, the cut is said once, and the spots among
// the junk still arrive.
TEST_F(PacketDdeTest, AJunkSendingClusterIsReadInSlicesAndItsSpotsStillArrive) {
  using namespace std::string_literals;
  std::string junk = "\x01\x02\x07\x08\x1b[2J\x7f\0\0\0"s + "\xff\xfb\x01\xff\xfd\x18" +
                     "\xff\xfa\x18\x01\xff\xf0" + "\xff\xff" + "\xc3\x28\xa0\xa1\xe2\x28\xa1" +
                     "\xf0\x28\x8c\xbc\xed\xa0\x80\r\n";
  std::string junkAndSpots;
  while (junkAndSpots.size() < 4000) junkAndSpots += junk + ddeSpotLine("JA1A", "14025.0");
  struct Case {
    const char* what;
    std::string pattern;
    bool spots;  // spots arrive among the junk
  };
  const Case cases[] = {
      {"junk and spots", junkAndSpots, true},
      {"a line without end", "\x01\0xyz\xc3\x28"s + std::string(4093, 'x'), false}};
  settings::definitions().DEF_CALL = "DL1ABC";
  const std::size_t kept = settings::definitions().DEF_MAXDX = 255;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    net::testing::HostilePeer peer("login: ", c.pattern);
    ASSERT_NE(peer.port(), 0);
    useTelnetCluster(peer.port());
    PACKETDDE* w = open();
    ASSERT_NE(w, nullptr);
    // Junk lines soon push the one spot shown (a repeat is not shown again) out of the monitor:
    // it is looked for on the way.
    bool spotSeen = false;
    auto flooded = [&] {
      for (const std::string& line : w->monitorLines())
        spotSeen = spotSeen || (line.size() > 30 && line.substr(26, 4) == "JA1A");
      return peer.sent() > (4u << 20);
    };
    driver.waitUntil(flooded, 30000ms);
    ASSERT_TRUE(flooded());
    EXPECT_TRUE(w->telnetConnected());
    std::vector<std::string> lines = w->monitorLines();
    EXPECT_LE(lines.size(), kept + 2);
    for (const std::string& line : lines) EXPECT_LE(line.size(), TelnetStream::kMaxLine);
    const auto notices = std::count(lines.begin(), lines.end(), TelnetCluster::kCutNotice);
    EXPECT_EQ(spotSeen, c.spots);
    if (c.spots) {
      EXPECT_EQ(notices, 0);
    } else {
      EXPECT_EQ(notices, 1);  // the one cut line, and nothing of its rest
      EXPECT_LE(lines.size(), 2u);
    }
    ASSERT_TRUE(driver.close(*w));
  }
}

// A cluster that accepts, sends half a line and then nothing: the GUI thread goes on without
// waiting on it, the half line is not shown while the cluster may finish it; once the cluster
// goes it is shown once, the monitor says it waits, and tries again after the pause.
TEST_F(PacketDdeTest, AStallingClusterNeverHoldsTheGuiThreadAndIsTriedAgainAfterItGoes) {
  const std::string half = "To ALL de K1XX: half a li";
  auto peer = std::make_unique<net::testing::HostilePeer>(half, "");
  ASSERT_NE(peer->port(), 0);
  useTelnetCluster(peer->port());
  // No login is sent: a peer that closes with bytes unread resets the connection, and a reset
  // may drop what the link had not read yet.
  settings::definitions().DEF_CALL = "";
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  driver.waitUntil([w] { return w->telnetConnected(); }, 5000ms);  // the attempt's end is posted
  ASSERT_TRUE(w->telnetConnected());
  // The peer's thread sends the half line; nothing of that is posted to the loop, so it is
  // waited for here. Then the loop serves the link until it has read what arrived.
  const auto until = os::testing::deadlineIn(5000ms);
  while (peer->sent() < half.size() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(1ms);
  ASSERT_EQ(peer->sent(), half.size());
  driver.waitUntil([] { return unreadBytes() == 0; }, 5000ms);
  auto halfShown = [&] {
    const std::vector<std::string> lines = w->monitorLines();
    return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("K1XX") != std::string::npos;
    });
  };
  // The loop came back from the link with half a line: it does not wait for the rest. Twenty
  // seconds on, the cluster still silent, the link is open and shows nothing of the line.
  driver.advance(20000);
  EXPECT_TRUE(w->telnetConnected());
  EXPECT_EQ(halfShown(), 0);

  peer.reset();  // the cluster goes: the link sees the connection end
  driver.waitUntil([&] { return !w->telnetConnected(); }, 5000ms);
  EXPECT_EQ(halfShown(), 1);
  EXPECT_NE(w->caption().find("10 s"), std::string::npos);
  driver.advance(10000);  // nobody at the port any more: the next attempt waits longer
  driver.waitUntil([w] { return w->caption().find("30 s") != std::string::npos; }, 5000ms);
  EXPECT_EQ(halfShown(), 1);
  ASSERT_TRUE(driver.close(*w));
}

// A node that resets the connection in the middle of a spot (it crashed, a router between gave
// up): the lines before arrive, the broken-off spot is no spot of a call cut short, the monitor
// says it waits, and the next attempt takes the node's lines again.
TEST_F(PacketDdeTest, ANodeThatResetsMidLineIsTriedAgain) {
  int port = 0;
  const int listener = net::testing::listenOnLoopback(port);
  ASSERT_GE(listener, 0);
  const std::string a = ddeSpotLine("JA1ZZA", "14025.0"), b = ddeSpotLine("JA1ZZB", "14026.0");
  // The node resets a session once the monitor has read what it sent (a reset may drop what
  // the link had not read yet): `read` counts the sessions read.
  std::atomic<int> served{0}, read{0};
  std::thread node([&] {
    for (int session = 0; session < 2; ++session) {
      pollfd p{listener, POLLIN, 0};
      if (::poll(&p, 1, int(os::testing::scaled(5000ms).count())) <= 0) break;
      const int fd = ::accept(listener, nullptr, nullptr);
      if (fd < 0) break;
      const std::string bytes = session == 0 ? a + b.substr(0, 30) : b;
      ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      const auto until = os::testing::deadlineIn(5000ms);
      while (read <= session && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
      const linger reset{1, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      // Counted before the reset: the loop wakes on the reset alone and must find it counted.
      ++served;
      ::close(fd);
    }
  });
  useTelnetCluster(port);
  settings::definitions().DEF_CALL = "";
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  driver.waitUntil(
      [&] { return w->telnetConnected() && unreadBytes() == 0 && w->monitorLines().size() == 1; },
      5000ms);
  read = 1;
  driver.waitUntil([&] { return served == 1 && !w->telnetConnected(); }, 5000ms);
  EXPECT_NE(w->caption().find("10 s"), std::string::npos);
  driver.advance(10000);
  driver.waitUntil([&] { return w->monitorLines().size() == 2; }, 5000ms);
  read = 2;
  driver.waitUntil([&] { return served == 2 && !w->telnetConnected(); }, 5000ms);
  node.join();
  ::close(listener);
  const std::vector<std::string> lines = w->monitorLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], xbase::UPPER(xbase::STRTRAN(a, "\r\n")));
  EXPECT_EQ(lines[1], xbase::UPPER(xbase::STRTRAN(b, "\r\n")));
  std::vector<std::string> listed;
  w->PR_NEWDXCC_PB();
  for (const SpotTexts& spot : handed()) listed.push_back(spot[0]);
  EXPECT_EQ(listed, (std::vector<std::string>{"JA1ZZA", "JA1ZZB"}));
  ASSERT_TRUE(driver.close(*w));
}

TEST_F(PacketDdeTest, TheClusterTargetFromItsKeys) {
  settings::definitions().DEF_CALL = "DL1ABC";
  folder.write("VelCfg/Standard.cfg", "[velmar_packet]\r\nPacketTelnetHost= dxc.example \r\n");
  TelnetTarget target = telnetTarget();
  EXPECT_EQ(target.host, "dxc.example");
  EXPECT_EQ(target.port, 23);  // telnet's own port
  EXPECT_EQ(target.login, "DL1ABC");
  folder.write("VelCfg/Standard.cfg",
               "[velmar_packet]\r\nPacketTelnetPort=7300\r\nPacketTelnetLogin=dl9xyz\r\n");
  target = telnetTarget();
  EXPECT_EQ(target.host, "");  // no host: no own client
  EXPECT_EQ(target.port, 7300);
  EXPECT_EQ(target.login, "DL9XYZ");
  // Node lists give host and port together; that port is the one meant, also beside the port key
  // the packet settings write.
  struct {
    const char* keys;
    const char* host;
    int port;
  } cases[] = {
      {"PacketTelnetHost=dxc.example.org:7373", "dxc.example.org", 7373},
      {"PacketTelnetHost= dxc.example.org:7300 \r\nPacketTelnetPort=23", "dxc.example.org", 7300},
      {"PacketTelnetHost=dxc.example.org:", "dxc.example.org:", 23},  // no port: as written
      {"PacketTelnetHost=fe80::1", "fe80::1", 23},                    // an IPv6 address
  };
  for (const auto& c : cases) {
    folder.write("VelCfg/Standard.cfg", std::string("[velmar_packet]\r\n") + c.keys + "\r\n");
    target = telnetTarget();
    EXPECT_EQ(target.host, c.host) << c.keys;
    EXPECT_EQ(target.port, c.port) << c.keys;
  }
}

// A node that answers a request for thousands of spots at once: every line is taken whole and
// in order, the monitor and the list keep their limits, and the loop comes back while the burst
// is still being read, not only after it.
TEST_F(PacketDdeTest, ABurstOfThousandsOfSpotsLosesAndMergesNone) {
  constexpr int kSpots = 2000;
  std::string burst;
  for (int i = 0; i < kSpots; ++i) burst += ddeSpotLine(burstCall(i), "14025.0");
  testing::StubCluster cluster({{"login: ", burst}}, stubWait());
  ASSERT_NE(cluster.port(), 0);
  useTelnetCluster(cluster.port());
  settings::definitions().DEF_CALL = "DL1ZZX";
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  w->PR_NEWDXCC_PB();
  ASSERT_NE(spotList(), nullptr);
  const std::string lastCall = burstCall(kSpots - 1);
  bool midway = false;  // some spots of the burst shown, not yet the last
  driver.waitUntil(
      [&] {
        const std::string& last = lastSpotOf(SpotSource::kMonitor);
        midway = midway || (!last.empty() && last.find(lastCall) == std::string::npos);
        return cluster.dropped() == 1 && !w->telnetConnected();
      },
      30000ms);
  EXPECT_TRUE(midway);
  const std::vector<std::string> lines = w->monitorLines();
  const std::vector<SpotTexts> spots = handed();
  ASSERT_EQ(lines.size(), 51u);
  ASSERT_EQ(spots.size(), 51u);
  for (int i = 0; i < 51; ++i) {
    const int spot = kSpots - 51 + i;
    EXPECT_EQ(lines[i],
              xbase::UPPER(xbase::STRTRAN(ddeSpotLine(burstCall(spot), "14025.0"), "\r\n")))
        << spot;
    EXPECT_EQ(spots[i][0], burstCall(spot)) << spot;
  }
  ASSERT_TRUE(driver.close(*w));
}

// A node answers the login with its prompt and no line end; the spots that follow it, glued to
// a prompt the same way later on or led by the node's beep, reach the monitor as spots.
TEST_F(PacketDdeTest, SpotsThatFollowTheNodesPromptOnItsLineArrive) {
  const std::string a = ddeSpotLine("JA1ZZA", "14025.0"), b = ddeSpotLine("JA1ZZB", "14026.0"),
                    c = ddeSpotLine("JA1ZZC", "14027.0");
  // The last one beeped for, BEL before its line.
  testing::StubCluster cluster(
      {{"login: ", "Hello, this is GB7ZZZ\r\nDL1ZZX de GB7ZZZ 21-Dec-2026 0912Z dxspider >" + a +
                       "DL1ZZX-4> " + b + "\a\a" + c}},
      stubWait());
  ASSERT_NE(cluster.port(), 0);
  useTelnetCluster(cluster.port());
  settings::definitions().DEF_CALL = "DL1ZZX";
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  driver.waitUntil([&] { return cluster.dropped() == 1 && !w->telnetConnected(); }, 5000ms);
  std::vector<std::string> spots;
  for (const std::string& line : w->monitorLines())
    if (line.starts_with("DX DE")) spots.push_back(line.substr(26, 6));
  EXPECT_EQ(spots, (std::vector<std::string>{"JA1ZZA", "JA1ZZB", "JA1ZZC"}));
  ASSERT_TRUE(driver.close(*w));
}

// A node that takes the login and closes at once is asked less and less often, as one that
// does not answer; once a connection brings spots again the waits start afresh.
TEST_F(PacketDdeTest, ANodeThatRefusesTheLoginIsNotAskedEveryTenSeconds) {
  const std::string refused = "Sorry, DL1ZZX is already connected\r\n";
  testing::StubCluster cluster({{"login: ", refused},
                                {"login: ", refused},
                                {"login: ", ddeSpotLine("JA1ZZV", "14025.0")},
                                {"login: ", refused}},
                               stubWait());
  ASSERT_NE(cluster.port(), 0);
  useTelnetCluster(cluster.port());
  settings::definitions().DEF_CALL = "DL1ZZX";
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  struct Step {
    int session;
    const char* wait;
  } steps[] = {{1, "10 s"}, {2, "30 s"}, {3, "10 s"}, {4, "30 s"}};
  int waited = 0;
  for (const Step& step : steps) {
    driver.advance(waited * 1000);
    driver.waitUntil([&] { return cluster.dropped() == step.session && !w->telnetConnected(); },
                     5000ms);
    driver.waitUntil([&] { return w->caption().find(step.wait) != std::string::npos; }, 5000ms);
    EXPECT_NE(w->caption().find(step.wait), std::string::npos) << step.session;
    waited = std::atoi(step.wait);
  }
  EXPECT_EQ(cluster.logins().size(), 4u);
  ASSERT_TRUE(driver.close(*w));
}

// A node that says nothing for a while is asked whether it is still there, so a link that died
// without a word (a router restarted) ends and is tried again instead of looking connected.
TEST_F(PacketDdeTest, AQuietClusterLinkIsCheckedForLife) {
  testing::StubCluster cluster({{"Welcome to the node\r\n"}}, stubWait());  // then it waits, silent
  ASSERT_NE(cluster.port(), 0);
  useTelnetCluster(cluster.port());
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  driver.waitUntil([w] { return w->telnetConnected(); }, 5000ms);
  ASSERT_TRUE(w->telnetConnected());
  int checked = 0;
  for (int fd : gui::watchedDescriptors()) {
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0 ||
        peer.sin_family != AF_INET || ntohs(peer.sin_port) != cluster.port())
      continue;
    auto option = [fd](int level, int name) {
      int value = 0;
      socklen_t length = sizeof value;
      return ::getsockopt(fd, level, name, &value, &length) == 0 ? value : -1;
    };
    EXPECT_EQ(option(SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPIDLE), kKeepAliveIdleSeconds);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPINTVL), kKeepAliveIntervalSeconds);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPCNT), kKeepAliveProbes);
    ++checked;
  }
  EXPECT_EQ(checked, 1);
  ASSERT_TRUE(driver.close(*w));
}

TEST_F(PacketDdeTest, AClusterNobodyAnswersIsTriedAgainLater) {
  int port = 0;
  const int refusing = net::testing::holdRefusingPort(port);
  ASSERT_GE(refusing, 0);
  useTelnetCluster(port);
  PACKETDDE* w = open();  // the attempt runs beside the GUI thread
  ASSERT_NE(w, nullptr);
  driver.waitUntil([w] { return w->caption().find("10 s") != std::string::npos; }, 5000ms);
  EXPECT_FALSE(w->telnetConnected());
  driver.advance(10000);  // the next attempt fails too, and waits longer
  driver.waitUntil([w] { return w->caption().find("30 s") != std::string::npos; }, 5000ms);
  ASSERT_TRUE(driver.close(*w));
  ::close(refusing);
}

// The outside packet program of mode 2: topic "DX", whose item "DX" changes to each line sent.
class FakePacketProgram : public ipc::DdeServer {
 public:
  FakePacketProgram() : DdeServer("EASYPACKET") { addTopic("DX"); }
  std::string dataRequest(const std::string&, const std::string&) override { return value; }
  std::string value;
};

class PacketProgramPeer {
 public:
  explicit PacketProgramPeer(std::vector<std::string> lines) : lines_(std::move(lines)) {
    std::promise<void> ready;
    auto started = ready.get_future();
    thread_ = std::thread([&] {
      FakePacketProgram program;
      ready.set_value();
      std::size_t sent = 0;
      while (!stop_) {
        ipc::pumpFor(5ms);
        for (; go_ && sent < lines_.size(); ++sent) {
          program.value = lines_[sent];
          program.updateTopic("DX", "DX");
        }
      }
    });
    started.wait();
  }
  ~PacketProgramPeer() {
    stop_ = true;
    thread_.join();
  }
  void send() { go_ = true; }

 private:
  std::vector<std::string> lines_;
  std::atomic<bool> go_{false}, stop_{false};
  std::thread thread_;
};

// Mode 2 takes the EasyPacket names, mode 3 the other program's, each trimmed.
TEST_F(PacketDdeTest, ThePacketProgramsUpdatesAreOneCallEach) {
  auto& def = settings::definitions();
  def.DEF_EPSERVER = " EASYPACKET ";
  def.DEF_EPTOPIC = "DX";
  def.DEF_EPITEM = "DX";
  def.DEF_OTSERVER = "EASYPACKET";
  def.DEF_OTTOPIC = " DX";
  def.DEF_OTITEM = "DX ";
  for (const int mode : {2, 3}) {
    SCOPED_TRACE(mode);
    def.DEF_PRPROG = static_cast<std::uint8_t>(mode);
    PacketProgramPeer peer({ddeSpotLine("JA1XYZ", "14025.0"), ddeSpotLine("JA1B", "7010.0")});
    PACKETDDE* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->ISDDERUNNING());
    peer.send();
    for (int i = 0; i < 200 && w->monitorLines().size() < 2; ++i) ipc::pumpFor(10ms);
    EXPECT_EQ(w->monitorLines().size(), 2u);
    ASSERT_TRUE(driver.close(*w));
  }
}

TEST_F(PacketDdeTest, DdeErrorsOfTheClient) {
  auto& def = settings::definitions();
  def.DEF_PRPROG = 2;
  def.DEF_EPSERVER = "NOBODY";
  def.DEF_EPPROG = folder.str() + "/no-such-program";
  def.DEF_LANGUAGE = 2;
  folder.write("VelCfg/Standard.cfg", "[WindowPos]\r\nEasyPacket=40,30,500,300,0\r\n");
  xbase::LanguageGuard texts(xbase::Language::kEnglish);
  driver.expectMessageBox({"Packet Radio DDE", "DDE Error: NOBODY Server not found!"});
  driver.expectMessageBox(
      {"DDE Server", "Please start the Packet program before running Packet Monitor"});
  EXPECT_EQ(open(), nullptr);
  EXPECT_EQ(shell->COUNTWINDOWS(), 0);

  // The program starts, but cannot answer during this opening: only the opener's box.
  def.DEF_EPPROG = "/bin/true";
  driver.expectMessageBox(
      {"DDE Server", "Please start the Packet program before running Packet Monitor"});
  EXPECT_EQ(open(), nullptr);
  EXPECT_EQ(shell->COUNTWINDOWS(), 0);
  // The window never shown keeps the operator's place for the next opening.
  EXPECT_NE(ddeFileText(settings::configurationPath()).find("EasyPacket=40,30,500,300,0"),
            std::string::npos);

  PacketProgramPeer peer({});
  def.DEF_EPSERVER = "EASYPACKET";
  def.DEF_EPTOPIC = "NOTOPIC";
  driver.expectMessageBox({"Packet Radio DDE", "DDE Error: Topic not found"});
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->ISDDERUNNING());
}

TEST_F(PacketDdeTest, EnlargingTheMonitorGrowsOnlyItsList) {
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  gui::Window* list = w->control("DXDELV");
  gui::Window* button = w->control("PR_NEWDXCC_PB");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(button, nullptr);
  const gui::Rect listBefore = list->rect(), buttonBefore = button->rect();
  const gui::Size size = w->size();
  w->setSize({size.width + 200, size.height + 100});
  EXPECT_EQ(list->rect().width, listBefore.width + 200);
  EXPECT_EQ(list->rect().height, listBefore.height + 100);
  EXPECT_EQ(button->rect().top, buttonBefore.top + 100);
  EXPECT_EQ(button->rect().left, buttonBefore.left);
  EXPECT_EQ(button->rect().width, buttonBefore.width);
}

TEST_F(PacketDdeTest, TheWebPagesNewSpotsReachTheMonitorOldestFirst) {
  std::string page;
  net::testing::HttpStub stub([&page](const net::testing::StubRequest&) {
    return net::testing::HttpStub::reply(200, page);
  });
  auto& def = settings::definitions();
  def.DEF_PRPROG = 5;
  def.DEF_PR_URL = stub.base() + "/dxs/spots.html";
  def.DEF_PR_URL_POLL = 0;
  const std::string a = ddePageLine("JA1A", "14025.0"), b = ddePageLine("JA1B", "14026.0"),
                    c = ddePageLine("JA1C", "14027.0"), x = ddePageLine("JA1X", "14028.0"),
                    y = ddePageLine("JA1Y", "14029.0");
  page = "<html><br>" + a + "\n" + b + "\n" + c + "<br></html>";
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(stub.requests().size(), 0u);  // poll 0: only the button fetches
  EXPECT_EQ(w->GETHOSTADDR(), stub.base().substr(7) + "/dxs/spots.html");
  fetch(*w);
  auto calls = [w] {
    std::vector<std::string> out;
    for (const std::string& l : w->monitorLines()) out.push_back(l.substr(27, 4));
    return out;
  };
  EXPECT_EQ(calls(), (std::vector<std::string>{"JA1C", "JA1B", "JA1A"}));
  EXPECT_EQ(w->monitorLines()[0].size(), 76u);  // the 78 characters less CR LF
  // The spot list opened over a web source offers its own fetch, grey while one runs.
  w->TCPIPACTIVE();
  w->PR_NEWDXCC_PB();
  ASSERT_NE(spotList(), nullptr);
  gui::Window* listFetch = spotList()->control("GETDXSPOTSPB");
  EXPECT_TRUE(listFetch->isEnabled());
  page = "<br>" + x + "\n" + y + "\n" + a + "\n" + b + "<br>";
  w->GETHTTPDATA();
  EXPECT_FALSE(listFetch->isEnabled());
  driver.waitUntil([w] { return !w->webFetchPending(); }, 5000ms);
  EXPECT_TRUE(listFetch->isEnabled());
  fetch(*w);  // the same page again passes nothing
  EXPECT_EQ(calls(), (std::vector<std::string>{"JA1C", "JA1B", "JA1A", "JA1Y", "JA1X"}));
  std::vector<std::string> listed;
  for (const SpotTexts& spot : handed()) listed.push_back(spot[0]);
  EXPECT_EQ(listed, calls());  // the replayed monitor, then the new spots
  ASSERT_TRUE(driver.close(*w));
  EXPECT_NE(ddeFileText(settings::configurationPath()).find("TcpipPacket="), std::string::npos);
}

TEST_F(PacketDdeTest, APollIntervalFetchesAtOpeningAndOnEveryTick) {
  net::testing::HttpStub stub([](const net::testing::StubRequest&) {
    return net::testing::HttpStub::reply(200, "<br>" + ddePageLine("JA1P", "14025.0") + "<br>");
  });
  auto& def = settings::definitions();
  def.DEF_PRPROG = 5;
  def.DEF_PR_URL = stub.base() + "/spots.html";
  def.DEF_PR_URL_POLL = 2;
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  // The opening's fetch may be over before open() returns (the window runs the event loop).
  driver.waitUntil([w] { return !w->webFetchPending(); }, 5000ms);
  EXPECT_EQ(stub.requests().size(), 1u);
  EXPECT_EQ(w->monitorLines().size(), 1u);
  driver.advance(2 * 60000);
  driver.waitUntil([w] { return !w->webFetchPending(); }, 5000ms);
  EXPECT_EQ(stub.requests().size(), 2u);
  EXPECT_EQ(w->monitorLines().size(), 1u);  // the same page again
}

// A page as servers write it: a line end after each "<br>", lines ending CR LF, an empty line
// between the spots. The spots that appear later keep arriving, and no blank line becomes one.
TEST_F(PacketDdeTest, AServersPageWithLineEndsAfterItsBreaksKeepsPassingNewSpots) {
  std::vector<std::string> spots;
  net::testing::HttpStub stub([&spots](const net::testing::StubRequest&) {
    std::string page = "<html><body><pre><br>\r\n";
    for (const std::string& s : spots) page += s + "\r\n\r\n";
    return net::testing::HttpStub::reply(200, page + "<br>\r\n</pre></body></html>\r\n");
  });
  auto& def = settings::definitions();
  def.DEF_PRPROG = 5;
  def.DEF_PR_URL = stub.base() + "/dxs/spots.html";
  def.DEF_PR_URL_POLL = 0;
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  auto calls = [w] {
    std::vector<std::string> out;
    for (const std::string& l : w->monitorLines()) out.push_back(xbase::ALLTRIM(l.substr(27, 6)));
    return out;
  };
  spots = {ddePageLine("JA1ZZA", "14025.0")};
  fetch(*w);
  spots.insert(spots.begin(), ddePageLine("W9ZZQ", "14026.0"));
  fetch(*w);
  spots.insert(spots.begin(), ddePageLine("JA1ZZV", "14027.0"));
  fetch(*w);
  EXPECT_EQ(calls(), (std::vector<std::string>{"JA1ZZA", "W9ZZQ", "JA1ZZV"}));
  ASSERT_TRUE(driver.close(*w));
}

// A page of more lines than are kept, some of them endless: what is kept is handed on, the
// dropping said once, and a page longer than the client takes is said the same single time.
TEST_F(PacketDdeTest, AnOverlongWebPageIsCutAndSaidOnce) {
  std::string page = "<br>";
  for (std::size_t i = 0; i < kMaxPageLines + 500; ++i)
    page += ddePageLine("JA" + std::to_string(i), "14025.0") + std::string(i % 7 ? 0 : 5000, 'z') +
            "\n";
  page += "<br>";
  bool huge = false;
  net::testing::HttpStub stub([&](const net::testing::StubRequest&) {
    return net::testing::HttpStub::reply(200, huge ? std::string(5 << 20, 'j') : page);
  });
  auto& def = settings::definitions();
  def.DEF_PRPROG = 5;
  def.DEF_PR_URL = stub.base() + "/spots.html";
  def.DEF_PR_URL_POLL = 0;
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  const std::string notice =
      "*** The web spot page holds more than is kept; what did not fit was dropped.";
  auto said = [&] {
    const std::vector<std::string> lines = w->monitorLines();
    return std::count(lines.begin(), lines.end(), notice);
  };
  fetch(*w);
  EXPECT_EQ(said(), 1);
  EXPECT_LE(w->monitorLines().size(), std::size_t(def.DEF_MAXDX) + 2);
  huge = true;
  fetch(*w);
  EXPECT_EQ(said(), 1);
  ASSERT_TRUE(driver.close(*w));
}

TEST_F(PacketDdeTest, TheWebPageIsFetchedBesideTheGuiThread) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  const std::string page = "<br>" + ddePageLine("JA1A", "14025.0") + "<br>";
  net::testing::HttpStub stub([&](const net::testing::StubRequest&) {
    released.wait_for(5s);
    return net::testing::HttpStub::reply(200, page);
  });
  auto& def = settings::definitions();
  def.DEF_PRPROG = 5;
  def.DEF_PR_URL = stub.base() + "/spots.html";
  def.DEF_PR_URL_POLL = 0;
  PACKETDDE* w = open();
  ASSERT_NE(w, nullptr);
  w->GETHTTPDATA();  // returns while the server holds its answer
  EXPECT_TRUE(w->webFetchPending());
  w->GETHTTPDATA();  // one fetch at a time
  EXPECT_TRUE(w->monitorLines().empty());
  release.set_value();
  driver.waitUntil([w] { return !w->webFetchPending(); }, 5000ms);
  EXPECT_EQ(w->monitorLines().size(), 1u);
  EXPECT_EQ(stub.requests().size(), 1u);

  w->GETHTTPDATA();
  ASSERT_TRUE(driver.close(*w));  // closing does not wait for a running fetch
}

}  // namespace
}  // namespace cluster
