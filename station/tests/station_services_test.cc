// The shell's DDE servers and serial rotor links with the real station classes: a client on a
// thread of its own plays the other program, a pseudo-terminal plays the rotor controller.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <future>
#include <optional>

#include "platform/ipc/dde_client.h"
#include "platform/ipc/hub.h"
#include "platform/ipc/testing/dde_fixture.h"
#include "platform/serial/testing/pty_pair.h"
#include "platform/serial/watcher.h"
#include "platform/xbase/object_model.h"
#include "shell/tests/winshell_cat_fakes.h"
#include "station/dde_servers.h"
#include "station/station_classes.h"
#include "station/velserial_object.h"

namespace station {
namespace {

using namespace std::chrono_literals;
using xbase::Symbol;
using xbase::Value;

class StationServicesTest : public shell::testing::StationShellTest {
 protected:
  void SetUp() override {
    StationShellTest::SetUp();
    registerStationClasses();
  }
  void TearDown() override {
    unsetenv("VELMAR_COM9");
    StationShellTest::TearDown();
  }

  // What another program reads of `item`, served by this thread meanwhile; nullopt when no
  // server answers.
  std::optional<std::string> request(const std::string& service, const std::string& topic,
                                     const std::string& item) {
    auto answer = std::async(std::launch::async, [=]() -> std::optional<std::string> {
      ipc::DdeClient client(service);
      if (!client.connect(topic)) return std::nullopt;
      return client.request(topic, item);
    });
    while (answer.wait_for(0ms) != std::future_status::ready) ipc::pumpFor(10ms);
    return answer.get();
  }

  ipc::testing::RuntimeFolder runtime;
};

TEST_F(StationServicesTest, OneFrequencyServerAnswersUntilItIsStoppedAndANewOneAfter) {
  shell->CREATEQSXER();
  Value first = shell->GETVELQSXERSERVER();
  shell->CREATEQSXER();
  EXPECT_EQ(shell->GETVELQSXERSERVER(), first);
  ASSERT_NE(first.objectAs<VELQSXERSERVER>(), nullptr);
  EXPECT_EQ(first.objectAs<VELQSXERSERVER>()->service(), "VELMAR4WIN");

  // The QSO entry window publishes by name.
  xbase::set(*first.asObject(), Symbol("SETQRG"), Value("14.07400"));
  xbase::set(*first.asObject(), Symbol("SETMODE"), Value("FT8"));
  EXPECT_EQ(request("VELMAR4WIN", "VELMAR_DATA", "FREQUENCY"), "14.07400");
  EXPECT_EQ(request("VELMAR4WIN", "VELMAR_DATA", "MODE"), "FT8");
  // Values as a field holds them, padded with blanks, are answered without the blanks.
  xbase::set(*first.asObject(), Symbol("SETQRG"), Value("  5.3515  "));
  xbase::set(*first.asObject(), Symbol("SETMODE"), Value("USB     "));
  EXPECT_EQ(request("VELMAR4WIN", "VELMAR_DATA", "FREQUENCY"), "5.3515");
  EXPECT_EQ(request("VELMAR4WIN", "VELMAR_DATA", "MODE"), "USB");
  EXPECT_EQ(request("VELMAR4WIN", "VELMAR_DATA", "SMETER"), "");

  shell->STOPQSXER();
  EXPECT_TRUE(shell->GETVELQSXERSERVER().isNil());
  EXPECT_EQ(request("VELMAR4WIN", "VELMAR_DATA", "FREQUENCY"), std::nullopt);
  shell->STOPQSXER();

  shell->CREATEQSXER();
  EXPECT_NE(shell->GETVELQSXERSERVER(), first);
  EXPECT_EQ(request("VELMAR4WIN", "VELMAR_DATA", "FREQUENCY"), "");
}

TEST_F(StationServicesTest, TheRotorServerRunsOnceForInterfaceThreeUntilTheShellCloses) {
  auto& def = settings::definitions();
  def.DEF_ROTOR_IF = 4;
  shell->CREATEHRS();
  EXPECT_TRUE(shell->GETVELROTORSERVER().isNil());

  def.DEF_ROTOR_IF = 3;
  shell->CREATEHRS();
  Value server = shell->GETVELROTORSERVER();
  shell->CREATEHRS();
  EXPECT_EQ(shell->GETVELROTORSERVER(), server);
  ASSERT_TRUE(server.isObject());
  // Before any turn command the rotor program is told north, not an empty text; whichever item
  // of the topic it asks for, it gets the bearing.
  EXPECT_EQ(request("VELMAR32", "Winrotor_data", "wrotor_az"), "0");
  xbase::set(*server.asObject(), Symbol("SETGRAD"), Value("273"));
  EXPECT_EQ(request("VELMAR32", "Winrotor_data", "azimuth"), "273");
  EXPECT_EQ(request("VELMAR32", "Winrotor_data", "wrotor_az"), "273");

  ASSERT_TRUE(driver.close(*shell));
  EXPECT_TRUE(shell->GETVELROTORSERVER().isNil());
  EXPECT_EQ(request("VELMAR32", "Winrotor_data", "wrotor_az"), std::nullopt);
}

TEST_F(StationServicesTest, TwoWindowsShareOneRotorPortAndTheLastStopClosesIt) {
  serial::testing::PtyPair controller;
  ASSERT_TRUE(controller.valid());
  setenv("VELMAR_COM9", controller.slavePath().c_str(), 1);
  auto& def = settings::definitions();
  def.DEF_ROTOR_IF = 4;
  def.DEF_BIGBOY_COM = "COM9";
  def.DEF_BIGBOY_BAUD = 4800;
  def.DEF_BIGBOY_PAR = 2;
  def.DEF_BIGBOY_DBIT = 7;
  def.DEF_BIGBOY_SBIT = 2;

  // Another interface's start does nothing.
  shell->STARTPSTCOMM();
  EXPECT_TRUE(shell->GETPSTCOMM().isNil());
  EXPECT_EQ(shell->proSisTelUsers(), 0u);

  xbase::send(*shell, Symbol("STARTBBCOMM"));
  Value port = shell->GETBBCOMM();
  auto* serialPort = port.objectAs<VELSERIAL>();
  ASSERT_NE(serialPort, nullptr);
  EXPECT_TRUE(serialPort->port().isOpen());
  EXPECT_EQ(serialPort->port().baud(), 4800u);
  EXPECT_EQ(serialPort->port().parity(), 2);
  EXPECT_EQ(serialPort->port().bits(), 7);
  EXPECT_EQ(serialPort->port().stop(), 2);
  EXPECT_EQ(serialPort->port().windowToNotify, shell->handle());
  EXPECT_TRUE(shell->ISBBREADY());
  EXPECT_TRUE(def.DEF_BIGBOY_READY);

  shell->STARTBBCOMM();
  EXPECT_EQ(shell->bigBoyUsers(), 2u);
  EXPECT_EQ(shell->GETBBCOMM(), port);

  shell->STOPBBCOMM();
  EXPECT_TRUE(serialPort->port().isOpen());
  EXPECT_TRUE(def.DEF_BIGBOY_READY);
  shell->STOPBBCOMM();
  EXPECT_FALSE(serialPort->port().isOpen());
  EXPECT_TRUE(shell->GETBBCOMM().isNil());
  EXPECT_FALSE(shell->ISBBREADY());
  EXPECT_FALSE(def.DEF_BIGBOY_READY);
  EXPECT_EQ(shell->bigBoyUsers(), 0u);

  // A stop without users and port changes nothing.
  shell->STOPBBCOMM();
  EXPECT_EQ(shell->bigBoyUsers(), 0u);
}

TEST_F(StationServicesTest, APulledRotorCableIsToldOnceAndThePortIsGivenBack) {
  serial::testing::PtyPair controller;
  ASSERT_TRUE(controller.valid());
  setenv("VELMAR_COM9", controller.slavePath().c_str(), 1);
  auto& def = settings::definitions();
  def.DEF_ROTOR_IF = 5;
  def.DEF_PROSISTEL_COM = "COM9";
  shell->STARTPSTCOMM();
  auto* port = shell->GETPSTCOMM().objectAs<VELSERIAL>();
  ASSERT_NE(port, nullptr);
  ASSERT_TRUE(port->port().isOpen());
  const int device = port->port().deviceHandle();
  driver.expectMessageBox(
      {"Error", "The port COM9 (" + controller.slavePath() + ") for ProSisTel Rotor has gone"});
  controller.hangUp();
  driver.waitUntil([&] { return !driver.messageBoxes().empty(); }, 2000ms);
  driver.post(*shell, serial::kWatchErrorMessage, 5, device);
  driver.drain();
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
  EXPECT_FALSE(port->port().isOpen());
  shell->STOPPSTCOMM();
  EXPECT_TRUE(shell->GETPSTCOMM().isNil());
}

TEST_F(StationServicesTest, AMissingPortIsReportedToEveryStartingWindowAndLeavesNoLink) {
  setenv("VELMAR_COM9", "/nonexistent/velmar-rotor", 1);
  struct Case {
    int rotorInterface;
    const char* start;
    std::string text;
  };
  const Case cases[] = {{4, "STARTBBCOMM", "Cannot open port COM9 for BigBoy Rotor"},
                        {5, "STARTPSTCOMM", "Cannot open port COM9 for ProSisTel Rotor"}};
  auto& def = settings::definitions();
  def.DEF_BIGBOY_COM = def.DEF_PROSISTEL_COM = "COM9";
  for (const Case& c : cases) {
    def.DEF_ROTOR_IF = std::uint8_t(c.rotorInterface);
    for (int window = 0; window < 2; ++window) {
      driver.expectMessageBox({"Error", c.text});
      xbase::send(*shell, Symbol(c.start));
      EXPECT_EQ(driver.messageBoxes().back().icon(), gui::MB_ICONHAND);
      EXPECT_EQ(driver.messageBoxes().back().text(),
                c.text +
                    "\r\nThere is no device COM9 (/nonexistent/velmar-rotor): is the adapter "
                    "plugged in?");
    }
  }
  EXPECT_EQ(shell->bigBoyUsers(), 0u);
  EXPECT_EQ(shell->proSisTelUsers(), 0u);
  EXPECT_TRUE(shell->GETBBCOMM().isNil());
  EXPECT_TRUE(shell->GETPSTCOMM().isNil());
  EXPECT_FALSE(def.DEF_BIGBOY_READY);
  EXPECT_FALSE(def.DEF_PROSISTEL_READY);
  EXPECT_EQ(driver.messageBoxes().size(), 4u);
}

TEST_F(StationServicesTest, TheRotorButtonsFollowTheInterfaceOnlyInAnOpenEntryWindow) {
  auto& def = settings::definitions();
  def.DEF_ROTOR_IF = 0;
  shell->ENABLEROTORPB();  // no entry window: nothing to do
  auto entry = gui::create<shell::testing::FakeCallInput>(shell.get());
  shell->ENABLEROTORPB();
  EXPECT_EQ(entry->rotorButtons, 0);
  shell->DISABLEROTORPB();
  EXPECT_EQ(entry->rotorButtons, -1);
  def.DEF_ROTOR_IF = 4;
  shell->ENABLEROTORPB();
  EXPECT_EQ(entry->rotorButtons, 0);
}

}  // namespace
}  // namespace station
