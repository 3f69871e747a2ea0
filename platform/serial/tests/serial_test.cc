// The CAT port class against a pseudo-terminal playing the transceiver.
#include "platform/serial/serial.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/gui/message_queue.h"
#include "platform/gui/messages.h"
#include "platform/serial/port_name.h"
#include "platform/serial/testing/pty_pair.h"
#include "platform/serial/velserial.h"

namespace serial {
namespace {

using namespace std::chrono_literals;
using testing::FrameResponder;
using testing::PtyPair;

constexpr gui::Handle kWindow = 77;

// The next posted message, waiting at most five seconds.
std::optional<gui::PostedMessage> nextPosted() {
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!gui::messageQueue().waitUntil(deadline)) {
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
  }
  return gui::messageQueue().take();
}

// Reads until `end` arrives or nothing more comes within the port's time-outs.
std::string readFrame(Serial& port, char end) {
  std::string frame;
  while (frame.empty() || frame.back() != end) {
    std::string b = port.read(1);
    if (b.empty()) break;
    frame += b;
  }
  return frame;
}

class SerialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.valid());
    gui::messageQueue().clear();
  }
  PtyPair pty_;
};

TEST_F(SerialTest, NewPortAndFailedOpenRecordTheError) {
  Serial port;
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(port.receiverPending(), 0);
  EXPECT_EQ(port.transmitBufferSize, 4096u);
  EXPECT_EQ(port.receiveBufferSize, 4096u);
  EXPECT_EQ(port.errorCode(), "0");
  EXPECT_EQ(port.errorDescription(), "");
  EXPECT_FALSE(port.close());  // closed: FALSE, nothing recorded
  EXPECT_EQ(port.errorCode(), "0");

  EXPECT_FALSE(port.open("/dev/does-not-exist"));
  EXPECT_EQ(port.errorDescription(), "CreateFile failed in Open.");
  EXPECT_EQ(port.errorCode(), "2");
  EXPECT_EQ(port.read(), "");
  EXPECT_EQ(port.errorDescription(), "ReadFile failed in Serial:ReadCommBlock(2).");
  EXPECT_FALSE(port.setProtocol());
  EXPECT_FALSE(port.flush());
  EXPECT_EQ(port.errorDescription(), "PurgeComm failed.");
  EXPECT_FALSE(port.flushInput());
}

TEST(PortNameTest, StoredNamesFindTheirDeviceAndAFailureSaysWhy) {
  unsetenv("VELMAR_COM1");
  setenv("VELMAR_COM2", "/dev/ttyUSB0", 1);
  const std::pair<const char*, const char*> names[] = {
      {"COM1", "/dev/ttyS0"},  // an older Windows configuration
      {"com12", "/dev/ttyS11"},
      {"COM2", "/dev/ttyUSB0"},
      {"/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0",
       "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"},
      {"COM0", "COM0"},
  };
  for (const auto& [stored, device] : names) EXPECT_EQ(devicePath(stored), device) << stored;

  // The box names the device tried and the cause in words.
  EXPECT_EQ(openFailureText(ENOENT, "/dev/ttyUSB0"),
            "There is no device /dev/ttyUSB0: is the adapter plugged in?");
  EXPECT_EQ(openFailureText(ENOENT, "COM1"),
            "There is no device COM1 (/dev/ttyS0): is the adapter plugged in?");
  EXPECT_EQ(openFailureText(EBUSY, "COM2"),
            "COM2 (/dev/ttyUSB0) is in use: another program or another link of this program holds "
            "it.");
  EXPECT_EQ(openFailureText(EWOULDBLOCK, "/dev/ttyUSB0"),
            "/dev/ttyUSB0 is in use: another program or another link of this program holds it.");
  // A path that is no terminal at all, such as a file chosen by mistake.
  Serial file;
  EXPECT_FALSE(file.open("/dev/null"));
  EXPECT_EQ(openFailureText(file.errorNumber(), "/dev/null"), "/dev/null is not a serial port.");
  file.close();
  unsetenv("VELMAR_COM2");

  // A refused access names the group that owns the device, as "dialout" does on Debian.
  auto device =
      std::filesystem::temp_directory_path() / ("velmar-port-" + std::to_string(getpid()));
  std::ofstream(device).put('x');
  gid_t gid = getegid();
  if (gid == 0) {
    setgrent();
    while (const group* g = getgrent()) {
      if (g->gr_gid != 0) {
        gid = g->gr_gid;
        break;
      }
    }
    endgrent();
  }
  ASSERT_EQ(chown(device.c_str(), static_cast<uid_t>(-1), gid), 0);
  const group* owner = getgrgid(gid);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(openFailureText(EACCES, device.string()),
            "No permission to use " + device.string() +
                ": the user must be a member of the group \"" + owner->gr_name +
                "\" (then log in again).");
  std::filesystem::remove(device);
}

TEST_F(SerialTest, RefusedPropertyWritesKeepTheOldValue) {
  Serial port;
  EXPECT_EQ(port.setBaud(12345), 9600u);
  EXPECT_EQ(port.setBaud(56000), 56000u);
  EXPECT_EQ(port.setBaud(0), 56000u);
  EXPECT_EQ(port.setByteSize(6), 8);
  EXPECT_EQ(port.setByteSize(7), 7);
  EXPECT_EQ(port.setParity(5), 0);
  EXPECT_EQ(port.setParity(4), 4);
  EXPECT_EQ(port.setStopBits(3), 0);
  EXPECT_EQ(port.setStopBits(1), 1);
}

TEST_F(SerialTest, OpenSetsNineSixHundredEightNOneAndProtocolsReachTheLine) {
  LineSettings odd{4800, 7, Parity::kEven, 2};
  ASSERT_EQ(applyLine(::open(pty_.slavePath().c_str(), O_RDWR | O_NOCTTY), odd), 0);
  Serial port;
  ASSERT_TRUE(port.open(pty_.slavePath())) << port.errorDescription();
  EXPECT_EQ(port.baud(), 9600u);
  LineSettings now;
  ASSERT_EQ(readLine(port.descriptor(), now), 0);
  EXPECT_EQ(now, (LineSettings{9600, 8, Parity::kNone, 1}));

  // A pseudo-terminal keeps speed and stop bits but forces 8N; encodeLine is checked for those.
  struct Case {
    std::uint32_t baud;
    int stop;
    LineSettings expected;
  } cases[] = {
      {19200, 0, {19200, 8, Parity::kNone, 1}},
      {115200, 1, {115200, 8, Parity::kNone, 2}},  // one and a half is sent as two
      {300, 2, {300, 8, Parity::kNone, 2}},
  };
  for (const Case& c : cases) {
    port.setBaud(c.baud);
    port.setStopBits(c.stop);
    ASSERT_TRUE(port.setProtocol()) << c.baud;
    ASSERT_EQ(readLine(port.descriptor(), now), 0);
    EXPECT_EQ(now, c.expected) << c.baud;
  }
  // A Windows-only rate has no termios speed: the call fails and is recorded.
  port.setBaud(14400);
  EXPECT_FALSE(port.setProtocol());
  EXPECT_EQ(port.errorDescription(), "SetCommState failed in SetProtocol.");
  EXPECT_TRUE(port.close());
}

TEST(LineTest, EveryFormatTheDialogsOfferReachesTermios) {
  LineSettings cases[] = {
      {1200, 7, Parity::kOdd, 1},  {4800, 8, Parity::kEven, 2},  {115200, 8, Parity::kMark, 1},
      {300, 7, Parity::kSpace, 2}, {57600, 8, Parity::kNone, 1}, {110, 8, Parity::kNone, 2},
  };
  for (const LineSettings& c : cases) {
    termios t{};
    ASSERT_TRUE(encodeLine(c, t)) << c.baud;
    EXPECT_EQ(decodeLine(t), c) << c.baud;
  }
  termios t{};
  EXPECT_FALSE(encodeLine({128000, 8, Parity::kNone, 1}, t));
  EXPECT_FALSE(encodeLine({9600, 6, Parity::kNone, 1}, t));
}

TEST_F(SerialTest, SecondOpenOfAHeldPortFails) {
  Serial first, second;
  ASSERT_TRUE(first.open(pty_.slavePath()));
  EXPECT_FALSE(second.open(pty_.slavePath()));
  EXPECT_EQ(second.errorDescription(), "CreateFile failed in Open.");
  EXPECT_EQ(testing::openUnprivileged(pty_.slavePath()), EBUSY);  // other programs too
  first.close();
  // The pair keeps the device open, as another program may: the port is free all the same.
  EXPECT_EQ(testing::openUnprivileged(pty_.slavePath()), 0);
  EXPECT_TRUE(second.open(pty_.slavePath()));
  second.close();
  EXPECT_EQ(testing::openUnprivileged(pty_.slavePath()), 0);

  VelSerial terminal(pty_.slavePath());
  ASSERT_TRUE(terminal.open());
  EXPECT_EQ(testing::openUnprivileged(pty_.slavePath()), EBUSY);
  terminal.close();
  EXPECT_EQ(testing::openUnprivileged(pty_.slavePath()), 0);
}

TEST_F(SerialTest, FramesRoundTripWithTheSimulatedTransceiver) {
  // Answers CI-V frames (to FD) and ASCII commands (to ';') as a transceiver on 14.074 MHz.
  FrameResponder radio(pty_, std::string("\xFD;", 2), [](const std::string& frame) {
    if (frame == "\xFE\xFE\x5C\xE0\x03\xFD")
      return std::string("\xFE\xFE\xE0\x5C\x03\x00\x40\x07\x14\x00\xFD", 11);
    if (frame == "FA;") return std::string("FA00014074000;");
    return std::string();  // unknown: the radio stays silent
  });
  Serial port;
  ASSERT_TRUE(port.open(pty_.slavePath()));
  // The CAT code writes one byte per call.
  for (char c : std::string("\xFE\xFE\x5C\xE0\x03\xFD", 6))
    EXPECT_EQ(port.write(std::string(1, c)), 1u);
  EXPECT_EQ(readFrame(port, '\xFD'),
            std::string("\xFE\xFE\xE0\x5C\x03\x00\x40\x07\x14\x00\xFD", 11));
  EXPECT_EQ(port.write("FA;"), 3u);
  EXPECT_EQ(readFrame(port, ';'), "FA00014074000;");

  // A command the radio ignores: the read gives up after its time-outs with nothing.
  port.timeouts() = {kMaxTimeout, 0, 50, 0, 1000};
  port.write("XX;");
  EXPECT_EQ(port.read(4), "");
  EXPECT_EQ(port.write(""), 0u);
  EXPECT_EQ(port.read(0), "");
  EXPECT_TRUE(port.close());
}

TEST_F(SerialTest, GarbageFloodAndAPeerThatHangsUpMidFrame) {
  Serial port;
  ASSERT_TRUE(port.open(pty_.slavePath()));
  port.timeouts() = {kMaxTimeout, 0, 200, 0, 1000};
  // A flood is read in the sizes asked for; nothing piles up in the port object.
  pty_.send(std::string(3000, '\x55'));
  EXPECT_EQ(port.read(100), std::string(100, '\x55'));
  ASSERT_TRUE(port.flush());
  EXPECT_EQ(port.receiverPending(), 0);
  // Dropping the input alone lets commands written just before go out, each whole.
  pty_.send("stale;");
  for (int i = 0; i < 200 && port.receiverPending() < 6; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(port.receiverPending(), 6);
  for (const char* command : {"FA00014074000;", "MD2;"}) {
    ASSERT_TRUE(port.flushInput());
    port.write(command);
  }
  EXPECT_EQ(port.receiverPending(), 0);
  EXPECT_EQ(pty_.receive(18, 1000), "FA00014074000;MD2;");

  pty_.send("FA0001");
  pty_.hangUp();
  std::string got = port.read(14);
  EXPECT_LE(got.size(), 6u);
  EXPECT_EQ(port.errorDescription(), "ReadFile failed in Serial:ReadCommBlock(1).");
  EXPECT_EQ(port.write("FA;"), 0u);
  EXPECT_EQ(port.errorDescription(), "WriteFile failed in Serial:Write.");
  port.close();
}

TEST_F(SerialTest, WatcherPostsOneNotificationPerWaitAndStopsOnClose) {
  Serial port(kWindow);
  ASSERT_TRUE(port.open(pty_.slavePath()));
  EXPECT_TRUE(port.disableEvents());  // no watcher yet
  ASSERT_TRUE(port.enableEvents(EV_RXCHAR));
  EXPECT_FALSE(port.enableEvents(EV_RXCHAR));

  pty_.send("0123456789");
  auto posted = nextPosted();
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->target, kWindow);
  EXPECT_EQ(posted->message, (gui::Message{gui::WM_COMMNOTIFY, 1, 0}));
  EXPECT_EQ(port.read(10), "0123456789");
  EXPECT_TRUE(port.disableEvents());
  EXPECT_TRUE(gui::messageQueue().empty());  // one burst, one wait, one message

  // Characters arriving right after the last were taken wake it again, every time.
  ASSERT_TRUE(port.enableEvents(EV_RXCHAR));
  for (int i = 0; i < 200; ++i) {
    pty_.send("x");
    ASSERT_TRUE(nextPosted()) << "round " << i;
    ASSERT_EQ(port.read(1), "x");
    while (!gui::messageQueue().empty()) gui::messageQueue().take();  // a spare one is harmless
  }
  // Close stops it.
  pty_.send("A");
  ASSERT_TRUE(nextPosted());
  EXPECT_TRUE(port.close());
  EXPECT_TRUE(port.enableEvents(EV_RXCHAR) == false);
}

// CPU time of the whole test process, in milliseconds.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

TEST_F(SerialTest, CharactersNobodyReadsKeepTheWatcherIdleAndLaterOnesAreStillTold) {
  Serial port(kWindow);
  ASSERT_TRUE(port.open(pty_.slavePath()));
  ASSERT_TRUE(port.enableEvents(EV_RXCHAR));
  pty_.send("FE");  // a transceiver speaking by itself, and nobody reads it
  ASSERT_TRUE(nextPosted());
  // Measured over a stretch of time, as idleness is: the thread must not spin on the queue.
  const double before = processCpuMs();
  std::this_thread::sleep_for(1s);
  EXPECT_LT(processCpuMs() - before, 10.0);
  EXPECT_TRUE(gui::messageQueue().empty());
  pty_.send("FD");
  ASSERT_TRUE(nextPosted());
  EXPECT_EQ(port.read(4), "FEFD");
  port.close();
}

TEST_F(SerialTest, DeviceThatDisappearsIsReportedAndThePortReconnects) {
  // The configured name is a link, as udev gives a USB adapter; the adapter comes back as a
  // new device behind the same name.
  auto folder =
      std::filesystem::temp_directory_path() / ("velmar-serial-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  auto link = folder / "ttyCAT";
  std::filesystem::remove(link);
  std::filesystem::create_symlink(pty_.slavePath(), link);

  Serial port(kWindow);
  ASSERT_TRUE(port.open(link.string()));
  ASSERT_TRUE(port.enableEvents(EV_RXCHAR));
  pty_.hangUp();
  auto posted = nextPosted();
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->message.msg, kWatchErrorMessage);
  EXPECT_TRUE(port.close());

  PtyPair back;
  ASSERT_TRUE(back.valid());
  std::filesystem::remove(link);
  std::filesystem::create_symlink(back.slavePath(), link);
  FrameResponder radio(back, ";", [](const std::string&) { return std::string("ID019;"); });
  ASSERT_TRUE(port.open(link.string()));
  ASSERT_TRUE(port.enableEvents(EV_RXCHAR));
  port.write("ID;");
  ASSERT_TRUE(nextPosted());
  EXPECT_EQ(readFrame(port, ';'), "ID019;");
  port.close();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace serial
