// The TNC and rotor port class against a pseudo-terminal.
#include "platform/serial/velserial.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/gui/message_queue.h"
#include "platform/gui/messages.h"
#include "platform/serial/line.h"
#include "platform/serial/testing/pty_pair.h"

namespace serial {
namespace {

using testing::PtyPair;

TEST(VelSerialTest, PropertiesAsTheLinksSetThem) {
  VelSerial port;
  EXPECT_EQ(port.portName(), "COM1");
  EXPECT_NE(port.commHandle(), 0u);
  struct Case {
    const char* name;
    int number;
  } cases[] = {{"COM12", 12}, {"COM1", 1}, {"COMX", 0}, {"/dev/ttyUSB0", 0}, {"CO", 0}};
  // "COMX" fails at the first character after the prefix and "CO" is too short to have one, so
  // both give 0, as a device path does.
  for (const Case& c : cases) {
    port.setPortName(c.name);
    EXPECT_EQ(port.commPort(), c.number) << c.name;
  }
  port.setCommPort(3);
  EXPECT_EQ(port.portName(), "COM3");
  port.setEventChar("");
  EXPECT_EQ(port.eventChar(), 0);
  // X is no hexadecimal digit, so the escape ends at \x11 and the text has two characters, of
  // which the first counts.
  port.setEventChar("\x11X");
  EXPECT_EQ(port.eventChar(), 0x11);
  port.timeouts.readConstant = 250;
  EXPECT_EQ(port.timeouts, (Timeouts{0, 0, 250, 0, 0}));
  EXPECT_FALSE(port.writeString("x"));  // not open: no effect

  port.destroy();
  EXPECT_EQ(port.commHandle(), 0u);
  EXPECT_FALSE(port.open());
  port.destroy();  // a second release does nothing
}

TEST(VelSerialTest, BytesPassUnchangedAndArrivalsAreNotified) {
  PtyPair pty;
  ASSERT_TRUE(pty.valid());
  // The tests of this program share the queue; a message left from an earlier one would end the
  // wait below too soon.
  gui::messageQueue().clear();
  VelSerial port(pty.slavePath(), 19200, 2, 7, 2, /*notify=*/5);
  ASSERT_TRUE(port.open());
  ASSERT_TRUE(port.setState(9600, 0, 8, 1));  // stored stop value 1: one stop bit

  EXPECT_FALSE(port.writeString(""));
  // The literal is split because a hexadecimal escape takes every hex digit that follows: joined,
  // \x02A would be the one character 0x2A and the frame six bytes instead of seven.
  EXPECT_TRUE(
      port.writeString("\x02"
                       "AG045\r"));
  EXPECT_EQ(pty.receive(7),
            "\x02"
            "AG045\r");

  EXPECT_EQ(port.readString(), "");
  // The length is given because a string built from the bare literal would end at the NUL and hold
  // only "A".
  pty.send(std::string("A\0B", 3));
  ASSERT_TRUE(
      gui::messageQueue().waitUntil(std::chrono::steady_clock::now() + std::chrono::seconds(5)));
  auto posted = gui::messageQueue().take();
  EXPECT_EQ(posted->target, 5u);
  EXPECT_EQ(posted->message.msg, gui::WM_COMMNOTIFY);
  EXPECT_EQ(port.inBufferCount(), 3);
  EXPECT_EQ(port.readString(), std::string("A\0B", 3));
  port.close();
  EXPECT_FALSE(port.isOpen());
  EXPECT_EQ(port.inBufferCount(), 0);
}

// A device that sends without a pause: every read returns after its slice while the flood goes
// on, and the arrivals keep being told.
TEST(VelSerialTest, AFloodIsReadInBoundedSlices) {
  PtyPair pty;
  ASSERT_TRUE(pty.valid());
  gui::messageQueue().clear();
  VelSerial port(pty.slavePath(), 9600, 0, 8, 1, /*notify=*/5);
  ASSERT_TRUE(port.open());
  std::atomic<bool> stop{false};
  // A full queue must not hold the flood's writes, or the flood could not be stopped.
  ::fcntl(pty.master(), F_SETFL, ::fcntl(pty.master(), F_GETFL) | O_NONBLOCK);
  // The 50 ms limit on poll() brings the thread back to the stop flag even when the queue stays
  // full.
  std::thread flood([&] {
    const std::string junk(4096, '\x7f');
    while (!stop) {
      pollfd p{pty.master(), POLLOUT, 0};
      if (::poll(&p, 1, 50) > 0) [[maybe_unused]]
        auto n = ::write(pty.master(), junk.data(), junk.size());
    }
  });
  std::size_t total = 0;
  for (int slice = 0; slice < 50; ++slice) {
    ASSERT_TRUE(
        gui::messageQueue().waitUntil(std::chrono::steady_clock::now() + std::chrono::seconds(5)));
    gui::messageQueue().take();
    // The read rearms the watcher, which forgets its last count, so bytes left over are posted
    // again and the next round has a message to wait for.
    const std::string bytes = port.readString();
    EXPECT_LE(bytes.size(), VelSerial::kReadSlice);
    total += bytes.size();
  }
  stop = true;
  flood.join();
  EXPECT_GT(total, 0u);
  port.close();
}

TEST(VelSerialTest, AWindowNamedWhileOpenIsToldOfArrivals) {
  PtyPair pty;
  ASSERT_TRUE(pty.valid());
  gui::messageQueue().clear();
  // Opened without a window, so no watcher runs until notify() starts one. The port is declared
  // after the pair and therefore closes before it.
  VelSerial port(pty.slavePath());
  ASSERT_TRUE(port.open());
  port.notify(7);
  pty.send("x");
  ASSERT_TRUE(
      gui::messageQueue().waitUntil(std::chrono::steady_clock::now() + std::chrono::seconds(5)));
  EXPECT_EQ(gui::messageQueue().take()->target, 7u);
}

}  // namespace
}  // namespace serial
