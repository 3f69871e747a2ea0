// The spot list's rotor buttons for every interface, on the test clock: recording rotor
// programs, a bearing server with a listening client, serial controllers on a pseudo-terminal.
#include <stdlib.h>

#include <gtest/gtest.h>

#include "cluster/cluster_classes.h"
#include "cluster/spot_list.h"
#include "framework/waits.h"
#include "platform/ipc/dde_server.h"
#include "platform/ipc/testing/advise_client.h"
#include "platform/ipc/testing/dde_fixture.h"
#include "platform/os/testing/time_scale.h"
#include "platform/serial/testing/pty_pair.h"
#include "platform/serial/velserial.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"
#include "shell/tests/winshell_cat_fakes.h"

namespace cluster {
namespace {

using xbase::Symbol;
using xbase::Value;
using Log = std::vector<std::string>;

Log& log() {
  return shell::testing::catScript().calls;
}

// A rotor program's DDE client: every poke is written down; a poke of `resetOn` breaks the
// conversation, which the real client reports to its window with RESETDDE.
class RotorLinkClient : public xbase::Object {
 public:
  explicit RotorLinkClient(gui::Window* owner) : owner(owner) {}
  Symbol className() const override {
    static const Symbol name("VELROTORCLIENT");
    return name;
  }
  gui::Window* owner;
  static inline std::string resetOn;
};

// The shell's bearing server, publishing to DDE clients as the program's own does.
class BearingServer : public xbase::Object, public ipc::DdeServer {
 public:
  BearingServer() : DdeServer("VELMAR32") { addTopic("Winrotor_data"); }
  Symbol className() const override {
    static const Symbol name("VELROTORSERVER");
    return name;
  }
  std::string dataRequest(const std::string&, const std::string&) override { return bearing; }
  std::string bearing = "0";
};

// The station folder's port object over a real port; every write is also written down.
class RecordingPort : public xbase::Object {
 public:
  explicit RecordingPort(std::string name) : port(std::move(name), 9600, 0, 8, 0, gui::kNoHandle) {}
  Symbol className() const override {
    static const Symbol name("VELSERIAL");
    return name;
  }
  serial::VelSerial port;
};

std::string escaped(const std::string& bytes) {
  std::string out;
  for (char c : bytes) out += c == '\x02' ? "<STX>" : c == '\r' ? "<CR>" : std::string(1, c);
  return out;
}

SpotTexts spotWithBearing(std::string bearing) {
  return {"DL1XX",   "14.0250", "1234Z",  "DL   ", "14", "28",
          "Germany", bearing,   "DL1ABC", "CQ",    "N"};
}

class SpotRotorTest : public shell::testing::StationShellTest {
 protected:
  void SetUp() override {
    StationShellTest::SetUp();
    registerClusterClasses();
    RotorLinkClient::resetOn.clear();
    using C = RotorLinkClient;
    xbase::defineClass<C>("VELROTORCLIENT")
        .factory([](gui::Window* owner, std::string service) {
          log().push_back("client " + service);
          return std::make_shared<C>(owner);
        })
        .method("CHANGEDATA",
                [](C& c, std::string topic, std::string item, std::string data) {
                  log().push_back(topic + " " + item + " " + data);
                  if (item == C::resetOn && c.owner) xbase::send(*c.owner, Symbol("RESETDDE"));
                })
        .method("DESTROY", [](C&) {});
    using S = BearingServer;
    xbase::defineClass<S>("VELROTORSERVER")
        .factory([](gui::Window*, std::string) { return std::make_shared<S>(); })
        .method("SETGRAD", [](S& s, std::string bearing) { s.bearing = bearing; })
        .method("UPDATETOPIC",
                [](S& s, std::string topic, std::string item) { s.updateTopic(topic, item); });
    using P = RecordingPort;
    xbase::defineClass<P>("VELSERIAL")
        .factory([](std::string name, int, int, int, int, gui::Window*) {
          return std::make_shared<P>(std::move(name));
        })
        .method("OPEN", [](P& p) { return p.port.open(); })
        .method("SETSTATE", [](P& p, int baud, int parity, int bits,
                               int stop) { return p.port.setState(baud, parity, bits, stop); })
        .method("WRITESTRING",
                [](P& p, std::string text) {
                  log().push_back("write " + escaped(text));
                  return p.port.writeString(text);
                })
        .method("CLOSE", [](P& p) { p.port.close(); });
  }
  void TearDown() override {
    shell::testing::unbuild<RotorLinkClient>("VELROTORCLIENT");
    xbase::forgetClass(Symbol("VELSERIAL"));
    unsetenv("VELMAR_COM9");
    StationShellTest::TearDown();
  }
  PKTNEWDXCC& open(int rotorInterface, const std::string& bearing) {
    settings::definitions().DEF_ROTOR_IF = std::uint8_t(rotorInterface);
    Value made = xbase::createInstance(Symbol("PKTNEWDXCC"), {shell->value()});
    auto* w = made.objectAs<PKTNEWDXCC>();
    EXPECT_NE(w, nullptr);
    w->show(gui::SW_SHOWNORMAL);
    w->ADDCALLSIGN(spotWithBearing(bearing));
    w->list()->selectRow(0);
    return *w;
  }
  // Presses the buttons, long path where asked; waits join the log.
  Log press(PKTNEWDXCC& w, std::initializer_list<bool> longPaths) {
    log().clear();
    framework::WaitGuard waits(driver.clock());
    waits.onWait([](std::uint32_t ms) { log().push_back("wait " + std::to_string(ms)); });
    for (bool longPath : longPaths) longPath ? w.DX_ROTORL_PB() : w.DX_ROTORS_PB();
    return log();
  }

  ipc::testing::RuntimeFolder runtime;
};

TEST_F(SpotRotorTest, SartekTestsThenGetsTheUnconvertedBearing) {
  PKTNEWDXCC& w = open(2, " 45");
  EXPECT_EQ(press(w, {false, true, false}),
            (Log{"client SARTEK", "AIM TEST ", "wait 500", "AIM SHORT  45",  //
                 "client SARTEK", "AIM TEST ", "wait 500", "AIM LONG  45",   //
                 "client SARTEK", "AIM TEST ", "wait 500", "AIM SHORT  45"}));
}

TEST_F(SpotRotorTest, AResetDuringAPokeSkipsTheRest) {
  RotorLinkClient::resetOn = "TEST";
  PKTNEWDXCC& sartek = open(2, " 45");
  EXPECT_EQ(press(sartek, {false}), (Log{"client SARTEK", "AIM TEST "}));
  sartek.destroy();

  RotorLinkClient::resetOn = "AZIMUTH";
  PKTNEWDXCC& arswin = open(1, " 45");
  EXPECT_EQ(press(arswin, {true, false}),
            (Log{"client ARSWIN", "RCI AZIMUTH ST:", "client ARSWIN", "RCI AZIMUTH ST:"}));
}

TEST_F(SpotRotorTest, TheBearingServerTellsAListeningRotorProgram) {
  settings::definitions().DEF_ROTOR_IF = 3;
  shell->CREATEHRS();
  ipc::testing::AdviseClient winrotor("VELMAR32", "Winrotor_data", {"wrotor_az"});
  ASSERT_TRUE(winrotor.linked());
  PKTNEWDXCC& w = open(3, "  5");
  press(w, {false, true, false});
  EXPECT_EQ(winrotor.log.await(3, os::testing::scaled(std::chrono::seconds(2))),
            (Log{"wrotor_az=5", "wrotor_az=185", "wrotor_az=5"}));
  auto* server = shell->GETVELROTORSERVER().objectAs<BearingServer>();
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->bearing, "5");
}

TEST_F(SpotRotorTest, SerialControllersGetTheirWritesWithTheWaitsBetween) {
  serial::testing::PtyPair controller;
  ASSERT_TRUE(controller.valid());
  setenv("VELMAR_COM9", controller.slavePath().c_str(), 1);
  auto& d = settings::definitions();
  d.DEF_BIGBOY_COM = d.DEF_PROSISTEL_COM = "COM9";
  struct Case {
    int rotorInterface;
    std::string bearing;
    bool longPath;
    Log writes;
    std::string received;
  } cases[] = {
      {4,
       "300",
       true,
       {"write <STX>", "write 1", "wait 500", "write 2", "wait 500", "write 0", "write <CR>"},
       "\x02"
       "120\r"},
      {5,
       " 45",
       false,
       {"write <STX>S<CR>", "write <STX>AG977<CR>", "wait 500", "write <STX>AG045<CR>"},
       "\x02S\r\x02"
       "AG977\r\x02"
       "AG045\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rotorInterface);
    PKTNEWDXCC& w = open(c.rotorInterface, c.bearing);
    EXPECT_EQ(press(w, {c.longPath}), c.writes);
    EXPECT_EQ(controller.receive(c.received.size(), 1000), c.received);
    EXPECT_TRUE(driver.close(w));
  }
}

TEST_F(SpotRotorTest, TheLongPathIsForOneCommandOnly) {
  serial::testing::PtyPair controller;
  ASSERT_TRUE(controller.valid());
  setenv("VELMAR_COM9", controller.slavePath().c_str(), 1);
  settings::definitions().DEF_PROSISTEL_COM = "COM9";
  PKTNEWDXCC& w = open(5, " 45");
  Log writes;
  for (const std::string& line : press(w, {true, false}))
    if (line.find("AG") != std::string::npos && line.find("977") == std::string::npos)
      writes.push_back(line);
  EXPECT_EQ(writes, (Log{"write <STX>AG225<CR>", "write <STX>AG045<CR>"}));
}

}  // namespace
}  // namespace cluster
