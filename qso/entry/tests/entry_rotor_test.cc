// The rotor buttons against simulated rotor programs (DDE) and controllers (pseudo-terminal).
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "framework/waits.h"
#include "platform/ipc/peer.h"
#include "platform/ipc/runtime_folder.h"
#include "platform/os/testing/time_scale.h"
#include "platform/serial/testing/pty_pair.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/tests/entry_station_peers.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "station/dde_servers.h"
#include "station/station_classes.h"

namespace qso::testing {
namespace {

class EntryRotorTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    station::registerStationClasses();
  }
  void TearDown() override {
    unsetenv("VELMAR_COM9");
    EntryWindowTest::TearDown();
  }
  CALLINPUT& openWith(int rotorInterface) {
    settings::definitions().DEF_ROTOR_IF = std::uint8_t(rotorInterface);
    return open();
  }
  // The beam display as the callsign analysis writes it, and a press of one button.
  void press(const std::string& beam, bool longPath) {
    window->QSO_NAME_VAR->setFocus();  // leaving the empty callsign clears the beam display
    driver_.drain();
    window->QSO_STAT_BEAM_VAR->setCaption(beam);
    ASSERT_TRUE(
        driver_.click(longPath ? *window->QSO_ROTOR_LONG_PB : *window->QSO_ROTOR_SHORT_PB, {4, 4}));
    driver_.drain();
    EXPECT_EQ(gui::focusWindow(), window->QSO_NAME_VAR);
    EXPECT_TRUE(window->peers.lShortPath);
  }

  ipc::testing::RuntimeFolder runtime;
};

struct BeamCase {
  const char* beam;
  bool longPath;
  const char* sent;  // after "GA:"
};

TEST_F(EntryRotorTest, AnArswinProgramGetsStopThenTheBearingInAConversationOfItsOwn) {
  SharedLog pokes;
  RotorProgram arswin("ARSWIN", "RCI", pokes);
  CALLINPUT& w = openWith(1);
  const BeamCase cases[] = {{" 45°(225)", false, "45"},
                            {" 45°(225)", true, "225"},
                            {"180°(360)", true, "360"},
                            {"181°(  1)", true, "  1"},
                            {"  1°(181)", false, "1"}};
  std::size_t seen = 0;
  for (const BeamCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.beam + (c.longPath ? "' long" : "' short"));
    press(c.beam, c.longPath);
    const std::vector<std::string> got =
        pokes.await(seen + 2, os::testing::scaled(std::chrono::seconds(2)));
    ASSERT_EQ(got.size(), seen + 2);
    EXPECT_EQ(got[seen], "AZIMUTH=ST:");
    EXPECT_EQ(got[seen + 1], std::string("AZIMUTH=GA:") + c.sent);
    seen += 2;
    EXPECT_TRUE(w.peers.oRotorClient.isNil());
    EXPECT_FALSE(w.peers.lRotorLink);
  }
  EXPECT_TRUE(driver_.messageBoxes().empty());
}

TEST_F(EntryRotorTest, WithoutItsProgramTheArswinLinkStartsItOrSaysItIsMissing) {
  CALLINPUT& w = openWith(1);
  settings::definitions().DEF_ROTOR_EXE = scratch_ / "missing/arswin.exe";
  driver_.expectMessageBox({"Rotor Control", "DDE Error: Rotor program not found!"});
  press(" 45", false);
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_TRUE(w.peers.oRotorClient.isNil());
  EXPECT_FALSE(w.peers.lRotorLink);

  // A program that starts is left to come up; nothing is shown, the next press starts afresh.
  const std::string program = scratch_ / "rotor.sh";
  std::ofstream(program) << "#!/bin/sh\nexit 0\n";
  ::chmod(program.c_str(), 0755);
  settings::definitions().DEF_ROTOR_EXE = program;
  press(" 45", false);
  EXPECT_EQ(driver_.messageBoxes().size(), 1u);
  EXPECT_FALSE(w.peers.lRotorLink);

  // A program that serves another topic: said once, nothing poked.
  SharedLog pokes;
  RotorProgram other("ARSWIN", "OTHER", pokes);
  driver_.expectMessageBox({"Rotor Control", "DDE Error: Topic not found"});
  press(" 45", false);
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(driver_.messageBoxes().size(), 2u);
  EXPECT_TRUE(pokes.lines().empty());
  EXPECT_FALSE(w.peers.lRotorLink);
  EXPECT_TRUE(w.peers.oRotorClient.isNil());
}

// A rotor program that is there but answers nothing (hung): a press waits for it once, not
// again for each of the two pokes.
TEST_F(EntryRotorTest, AHungArswinProgramHoldsThePressForOneTimeOutOnly) {
  const int hung = ipc::listenAt(ipc::socketPath(ipc::privateFolder("velmar-dde"), "ARSWIN"));
  ASSERT_GE(hung, 0);
  const std::string program = scratch_ / "rotor.sh";
  std::ofstream(program) << "#!/bin/sh\nexit 0\n";
  ::chmod(program.c_str(), 0755);
  CALLINPUT& w = openWith(1);
  settings::definitions().DEF_ROTOR_EXE = program;
  const std::chrono::milliseconds kept = ipc::transactionTimeout();
  ipc::setTransactionTimeout(std::chrono::milliseconds(50));
  press(" 45", false);
  ipc::setTransactionTimeout(kept);
  EXPECT_FALSE(w.peers.lRotorLink);
  EXPECT_TRUE(driver_.messageBoxes().empty());
  // Each conversation that was tried came with its first frame; a look whether the program is
  // there comes with none.
  int asked = 0;
  for (pollfd p{hung, POLLIN, 0}; ::poll(&p, 1, 0) > 0; p = {hung, POLLIN, 0}) {
    const int conversation = ::accept(hung, nullptr, nullptr);
    ASSERT_GE(conversation, 0);
    pollfd q{conversation, POLLIN, 0};
    char byte;
    if (::poll(&q, 1, 0) > 0 && ::read(conversation, &byte, 1) == 1) ++asked;
    ::close(conversation);
  }
  ::close(hung);
  EXPECT_EQ(asked, 1);
}

TEST_F(EntryRotorTest, SartekGetsATestAndHalfASecondLaterTheUnconvertedBearing) {
  SharedLog pokes;
  RotorProgram sartek("SARTEK", "AIM", pokes);
  CALLINPUT& w = openWith(2);
  framework::WaitGuard waits(driver_.clock());
  waits.onWait([&](std::uint32_t ms) { pokes.add("wait " + std::to_string(ms)); });
  press(" 45°(225)", false);
  press(" 45°(225)", true);
  EXPECT_EQ(
      pokes.await(6, os::testing::scaled(std::chrono::seconds(2))),
      (std::vector<std::string>{"TEST=", "wait 500", "SHORT=45", "TEST=", "wait 500", "LONG=45"}));
  // The last client stays open until the window closes.
  EXPECT_TRUE(w.peers.lRotorLink);
  EXPECT_FALSE(w.peers.oRotorClient.isNil());
  ASSERT_TRUE(close());
  EXPECT_TRUE(w.peers.oRotorClient.isNil());
}

TEST_F(EntryRotorTest, AWinrotorTypeProgramReadsTheBearingFromTheShellsServer) {
  settings::definitions().DEF_ROTOR_IF = 3;
  shell->CREATEHRS();
  CALLINPUT& w = openWith(3);
  EXPECT_TRUE(w.peers.lRotorLink);
  AdviseClient winrotor("VELMAR32", "Winrotor_data", {"wrotor_az"});
  ASSERT_TRUE(winrotor.linked());
  press(" 45°(225)", false);
  press(" 45°(225)", true);
  press("181°(  1)", true);
  EXPECT_EQ(winrotor.log.await(3, os::testing::scaled(std::chrono::seconds(2))),
            (std::vector<std::string>{"wrotor_az=45", "wrotor_az=225", "wrotor_az=1"}));
  xbase::send(w, Symbol("RESETDDE"));
  press(" 90", false);  // no link: nothing stored or published
  auto* server = shell->GETVELROTORSERVER().objectAs<station::VELROTORSERVER>();
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->dataRequest("Winrotor_data", "wrotor_az"), "1");
}

// What the controller on the other end received between the window's waits.
std::string readAvailable(const serial::testing::PtyPair& pty) {
  std::string got;
  for (;;) {
    pollfd p{pty.master(), POLLIN, 0};
    if (::poll(&p, 1, 30) <= 0) return got;
    char buf[64];
    ssize_t n = ::read(pty.master(), buf, sizeof buf);
    if (n <= 0) return got;
    got.append(buf, std::size_t(n));
  }
}

TEST_F(EntryRotorTest, SerialControllersReceiveTheirBytesWithTheWaitsBetween) {
  serial::testing::PtyPair controller;
  ASSERT_TRUE(controller.valid());
  setenv("VELMAR_COM9", controller.slavePath().c_str(), 1);
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_BIGBOY_COM = d.DEF_PROSISTEL_COM = "COM9";
  struct Case {
    int rotorInterface;
    const char* beam;
    bool longPath;
    std::vector<std::string> chunks;  // what arrived before each wait and after the last
  };
  const Case cases[] = {
      {4,
       " 45°(225)",
       false,
       {"\x02"
        "0",
        "4", "5\r"}},
      {4,
       " 45°(225)",
       true,
       {"\x02"
        "2",
        "2", "5\r"}},
      {5,
       " 45°(225)",
       false,
       {"\x02S\r\x02"
        "AG977\r",
        "\x02"
        "AG045\r"}},
      {5,
       "180°(360)",
       true,
       {"\x02S\r\x02"
        "AG977\r",
        "\x02"
        "AG360\r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rotorInterface) + " '" + c.beam + "'");
    CALLINPUT& w = openWith(c.rotorInterface);
    ASSERT_TRUE(w.QSO_ROTOR_SHORT_PB->isEnabled());
    std::vector<std::string> chunks;
    {
      framework::WaitGuard waits(driver_.clock());
      waits.onWait([&](std::uint32_t ms) {
        EXPECT_EQ(ms, 500u);
        chunks.push_back(readAvailable(controller));
      });
      press(c.beam, c.longPath);
    }
    chunks.push_back(readAvailable(controller));
    EXPECT_EQ(chunks, c.chunks);
    ASSERT_TRUE(close());
    window->destroy();
    window.reset();
  }
}

// A station whose locator names no square has no bearing: no turn to north or south for it.
TEST_F(EntryRotorTest, WithoutABearingNoRotorTurns) {
  SharedLog pokes;
  RotorProgram arswin("ARSWIN", "RCI", pokes);
  CALLINPUT& w = openWith(1);
  w.MOVELOCATOR("12AB  ");
  ASSERT_EQ(w.QSO_STAT_BEAM_VAR->caption(), "   °(   )");
  for (bool longPath : {false, true}) {
    ASSERT_TRUE(driver_.click(longPath ? *w.QSO_ROTOR_LONG_PB : *w.QSO_ROTOR_SHORT_PB, {4, 4}));
    driver_.drain();
    EXPECT_TRUE(w.peers.lShortPath);
  }
  press(" 45°(225)", false);  // pokes arrive in order: a blank press would have come first
  EXPECT_EQ(pokes.await(2, os::testing::scaled(std::chrono::seconds(2))),
            (std::vector<std::string>{"AZIMUTH=ST:", "AZIMUTH=GA:45"}));

  // Nor on a serial controller: no bytes, no waits.
  settings::definitions().DEF_ROTOR_IF = 4;
  settings::definitions().DEF_BIGBOY_READY = true;
  w.peers.oBigBoyPort = xbase::Value(std::string("port"));  // its waits show a command
  framework::WaitGuard waits(driver_.clock());
  w.QSO_STAT_BEAM_VAR->setCaption("");
  xbase::send(w, Symbol("QSO_ROTOR_LONG_PB"));
  EXPECT_TRUE(waits.waits().empty());
  w.peers.oBigBoyPort = xbase::Value();
}

TEST_F(EntryRotorTest, ButtonsFollowTheInterfaceAndAnUnreadyControllerGetsNothing) {
  CALLINPUT& w = openWith(0);
  EXPECT_FALSE(w.QSO_ROTOR_SHORT_PB->isEnabled());
  xbase::send(w, Symbol("ENABLEROTORPB"));
  EXPECT_FALSE(w.QSO_ROTOR_SHORT_PB->isEnabled());  // no rotor configured
  settings::definitions().DEF_ROTOR_IF = 1;
  xbase::send(w, Symbol("ENABLEROTORPB"));
  EXPECT_TRUE(w.QSO_ROTOR_SHORT_PB->isEnabled() && w.QSO_ROTOR_LONG_PB->isEnabled());
  xbase::send(w, Symbol("DISABLEROTORPB"));
  EXPECT_FALSE(w.QSO_ROTOR_SHORT_PB->isEnabled() || w.QSO_ROTOR_LONG_PB->isEnabled());

  // A BigBoy whose port did not open: no bytes, no waits, no message at press time.
  settings::definitions().DEF_ROTOR_IF = 4;
  settings::definitions().DEF_BIGBOY_READY = false;
  framework::WaitGuard waits(driver_.clock());
  xbase::send(w, Symbol("QSO_ROTOR_LONG_PB"));
  EXPECT_TRUE(waits.waits().empty());
  EXPECT_TRUE(w.peers.lShortPath);
}

}  // namespace
}  // namespace qso::testing
