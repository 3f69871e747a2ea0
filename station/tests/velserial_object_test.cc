// VELSERIAL by name against a pseudo-terminal.
#include "station/velserial_object.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/os/testing/time_scale.h"
#include "platform/serial/testing/pty_pair.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace station {
namespace {

using xbase::Symbol;
using xbase::Value;

// SetUp runs before each test, so registerVelSerialClass has to bear being called more than once
// in a process. The static helpers go through the generic get, set and send, so the tests see the
// names and converted values that a script would, not the C++ members.
class VelSerialObjectTest : public ::testing::Test {
 protected:
  void SetUp() override { registerVelSerialClass(); }

  Value make(std::initializer_list<Value> args) {
    Value port = xbase::createInstance(Symbol("VELSERIAL"), args);
    EXPECT_NE(port.objectAs<VELSERIAL>(), nullptr);
    return port;
  }
  static Value get(const Value& port, const char* name) {
    return xbase::get(*port.asObject(), Symbol(name));
  }
  static Value set(const Value& port, const char* name, const Value& v) {
    return xbase::set(*port.asObject(), Symbol(name), v);
  }
  static Value send(const Value& port, const char* name, std::initializer_list<Value> args = {}) {
    return xbase::send(*port.asObject(), Symbol(name), args);
  }
};

TEST_F(VelSerialObjectTest, PropertiesByName) {
  Value port = make({});
  EXPECT_EQ(get(port, "PORTNAME"), Value("COM1"));
  EXPECT_EQ(get(port, "BAUD"), Value(9600));
  EXPECT_EQ(get(port, "ISOPEN"), Value(false));
  EXPECT_EQ(get(port, "COMMHANDLE"), Value(-1));
  EXPECT_EQ(get(port, "INBUFFERCOUNT"), Value(0));

  // COMMPORT is derived from the digits that end PORTNAME, and a name without a number reads as 0.
  // The link works both ways: writing COMMPORT 3 below turns the name into COM3.
  struct {
    const char* name;
    int number;
  } names[] = {{"COM12", 12}, {"COMX", 0}, {"COM", 0}};
  for (const auto& c : names) {
    set(port, "PORTNAME", c.name);
    EXPECT_EQ(get(port, "COMMPORT"), Value(c.number)) << c.name;
  }
  set(port, "COMMPORT", 3);
  EXPECT_EQ(get(port, "PORTNAME"), Value("COM3"));

  // EVENTCHAR holds exactly one character. An empty text becomes a single NUL, which needs the
  // counted string constructor here because a plain literal would end at the NUL and compare as
  // empty.
  struct {
    const char* written;
    std::string read;
  } chars[] = {{"", std::string(1, '\0')}, {"AB", "A"}, {"\x11", "\x11"}};
  for (const auto& c : chars) {
    set(port, "EVENTCHAR", c.written);
    EXPECT_EQ(get(port, "EVENTCHAR"), Value(c.read)) << c.written;
  }

  // Each line value and time-out written alone leaves the others as they were.
  set(port, "BITS", 7);
  set(port, "PARITY", 2);
  EXPECT_EQ(get(port, "BAUD"), Value(9600));
  EXPECT_EQ(get(port, "BITS"), Value(7));
  EXPECT_EQ(get(port, "PARITY"), Value(2));
  const char* timeouts[] = {"READINTERVALTIMEOUT", "READTIMEOUTMULTIPLIER", "READTIMEOUTCONSTANT",
                            "WRITETIMEOUTMULTIPLIER", "WRITETIMEOUTCONSTANT"};
  // The five time-outs get 10, 20, 30, 40 and 50, all different, so a property wired to a
  // neighbour's field would show. Index 2 is then overwritten with 250 and the other four must
  // keep their values.
  for (int i = 0; i < 5; ++i) set(port, timeouts[i], 10 * (i + 1));
  set(port, "READTIMEOUTCONSTANT", 250);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(get(port, timeouts[i]), Value(i == 2 ? 250 : 10 * (i + 1))) << timeouts[i];

  set(port, "RXBUFFERSIZE", 8192);
  EXPECT_EQ(get(port, "RXBUFFERSIZE"), Value(8192));
  EXPECT_EQ(send(port, "WRITESTRING", {"x"}), Value(false));  // closed
  EXPECT_EQ(send(port, "READSTRING"), Value(""));
}

TEST_F(VelSerialObjectTest, ReadsAndWritesOnAnOpenPort) {
  serial::testing::PtyPair pty;
  ASSERT_TRUE(pty.valid());
  Value port = make({pty.slavePath(), 19200, 0, 8, 0});
  EXPECT_EQ(send(port, "OPEN"), Value(true));
  EXPECT_EQ(get(port, "ISOPEN"), Value(true));
  EXPECT_GE(get(port, "COMMHANDLE").asNumber(), 0);
  EXPECT_EQ(send(port, "SETSTATE", {9600, 0, 8, 1}), Value(true));

  // An empty text reports false even on an open port, so false does not by itself mean that the
  // port is closed.
  EXPECT_EQ(send(port, "WRITESTRING", {""}), Value(false));
  EXPECT_EQ(send(port, "WRITESTRING", {"CONN\r"}), Value(true));
  // The second argument limits the bytes written: 4 of "BYE\rjunk" is "BYE\r". With the 5 bytes of
  // "CONN\r" the far end receives 9.
  EXPECT_EQ(send(port, "WRITEBUFFER", {"BYE\rjunk", 4}), Value(true));
  EXPECT_EQ(pty.receive(9), "CONN\rBYE\r");

  // The explicit length keeps the NUL and the B after it, to show that reading does not stop at a
  // zero byte.
  const std::string waiting("A\0B", 3);
  pty.send(waiting);
  // The bytes cross the pseudo-terminal in their own time. Reading before all 3 have arrived could
  // return only a part of them, so the count is polled until it is complete or the deadline
  // passes.
  for (auto until = os::testing::deadlineIn(std::chrono::seconds(5));
       get(port, "INBUFFERCOUNT") != Value(3) && std::chrono::steady_clock::now() < until;)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(get(port, "INBUFFERCOUNT"), Value(3));
  EXPECT_EQ(send(port, "READSTRING"), Value(waiting));
  // The first read emptied the buffer.
  EXPECT_EQ(send(port, "READSTRING"), Value(""));

  send(port, "CLOSE");
  EXPECT_EQ(get(port, "ISOPEN"), Value(false));
  // Released by DESTROY: no port remains to open, and destruction releases nothing twice.
  send(port, "OPEN");
  send(port, "DESTROY");
  EXPECT_EQ(port.objectAs<VELSERIAL>()->port().commHandle(), 0u);
  EXPECT_EQ(send(port, "OPEN"), Value(false));
}

}  // namespace
}  // namespace station
