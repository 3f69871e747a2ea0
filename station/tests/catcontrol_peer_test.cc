// The serial CAT controller against transceivers that misbehave: one that stalls, one that
// floods the line and one that sends junk. The GUI thread must stay free, memory bounded, the
// drop told once, and the link must still read a good answer afterwards.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "platform/gui/event_loop.h"
#include "platform/os/testing/time_scale.h"
#include "station/testing/simulated_icom.h"
#include "station/testing/simulated_kenwood.h"
#include "station/testing/simulated_yaesu_ascii.h"
#include "station/testing/simulated_yaesu_byte.h"
#include "station/tests/cat_shell_fixture.h"

namespace station::cat {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using gui::test::BoxMatch;
using testing::deliveries;
using testing::SimulatedIcom;
using xbase::Value;

const BoxMatch kDropped{"Error", "The transceiver sends more than answers"};

// Writes `bytes` to the transceiver's side of the line on a thread of its own, as fast as the
// line takes them, until all went out (or, endless, again and again) or it is stopped.
class Flood {
 public:
  Flood(serial::testing::PtyPair& pty, std::string bytes, bool endless = false)
      : thread_([this, fd = pty.master(), bytes = std::move(bytes), endless] {
          do {
            for (std::size_t at = 0; at < bytes.size() && !stop_;) {
              // Never blocked for good by a line nobody reads, so the stop is seen.
              pollfd p{fd, POLLOUT, 0};
              if (::poll(&p, 1, 50) <= 0) continue;
              const ssize_t n =
                  ::write(fd, bytes.data() + at, std::min<std::size_t>(512, bytes.size() - at));
              if (n > 0) at += std::size_t(n);
            }
          } while (endless && !stop_);
          done_ = true;
          // A loop that waits for messages looks at done() again only when one comes.
          gui::postMessage(gui::kNoHandle, gui::WM_USER);
        }) {}
  ~Flood() {
    stop_ = true;
    thread_.join();
  }
  bool done() const { return done_; }

 private:
  std::atomic<bool> stop_{false}, done_{false};
  std::thread thread_;
};

// What the controller wrote: waits up to a second for the first byte, then takes what follows
// at once.
std::string written(serial::testing::PtyPair& pty) {
  std::string got = pty.receive(1, 1000);
  if (!got.empty()) got += pty.receive(1 << 16, 5);
  return got;
}

// Until `n` bytes the transceiver wrote wait at the port: the terminal layer passes them on
// after the write has returned, so a wait for the port to have read them starts only then.
void awaitAtPort(const serial::testing::PtyPair& pty, std::size_t n) {
  const auto until = os::testing::deadlineIn(10s);
  while (pty.slavePending() < static_cast<int>(n) && Clock::now() < until)
    std::this_thread::sleep_for(50us);
}

// Random bytes in which the answer ends of every family (0xFD, ';') and the CI-V preamble
// come about once in `every` each.
std::string junk(std::mt19937& random, std::size_t n, int every) {
  std::string out;
  std::uniform_int_distribution<int> byte(0, 255), pick(0, every - 1);
  for (std::size_t i = 0; i < n; ++i) {
    const int p = pick(random);
    out += p == 0 ? '\xFD' : p == 1 ? ';' : p == 2 ? '\xFE' : char(byte(random));
  }
  return out;
}

class CatPeerTest : public testing::CatShellTest {
 protected:
  CATCONTROL* startIcom() {
    EXPECT_TRUE(rig.valid());
    useTransceiver(rig.portPath(), "ICOM", 0x5C);
    CATCONTROL* c = startCat();
    if (c) registerWindows(*c);
    return c;
  }
  // The time `f` takes as a driver step.
  Clock::duration timed(const std::function<void()>& f) {
    const Clock::time_point started = Clock::now();
    driver.run(f);
    return Clock::now() - started;
  }

  SimulatedIcom rig;
};

TEST_F(CatPeerTest, AStalledTransceiverNeverHoldsTheGuiThread) {
  CATCONTROL* c = startIcom();
  ASSERT_NE(c, nullptr);
  rig.answers = false;  // the echo only
  // Nobody answers: each read waits 300 ms and then up to 5 s on the link's thread. The calls
  // only queue (a generous bound: the GUI waits 20 ms at most).
  EXPECT_LT(timed([&] { shell->PUTCATREADCMD(Value("USB     ")); }), os::testing::scaled(2s));
  EXPECT_FALSE(c->settled());
  EXPECT_LT(timed([&] { shell->PUTCATREADQRG(); }), os::testing::scaled(2s));
  EXPECT_LT(timed([&] { shell->PUTCATSENDMODE(Value("CW"), Value("7.050")); }),
            os::testing::scaled(2s));
  EXPECT_FALSE(c->settled());
  rig.serve(true);
  EXPECT_EQ(rig.frames(), Lines{"FE FE 5C E0 04 FD"});

  // Ending the link meanwhile does not wait for the transceiver, and the port is free at once.
  const std::string port = rig.portPath();
  stopCat([&] { EXPECT_LT(timed([&] { shell->STOPCAT(); }), os::testing::scaled(2s)); });
  EXPECT_FALSE(shell->ISCATACTIVE());
  serial::Serial again;
  EXPECT_TRUE(again.open(port));
  again.close();
  // Nothing queued before the end goes out after it.
  rig.clearFrames();
  rig.serve(false);
  EXPECT_TRUE(rig.frames().empty());
  EXPECT_TRUE(driver.messageBoxes().empty());
}

TEST_F(CatPeerTest, AStalledReadCycleDropsItsOtherReadsButNotTheSettings) {
  CATCONTROL* c = startIcom();
  ASSERT_NE(c, nullptr);
  rig.answers = false;  // the echo only
  driver.expectMessageBox({"Error", "Transceiver does not respond!"});
  driver.expectMessageBox({"Error", "Transceiver does not respond!"});
  // The mode read is held in its first pause until the cycle and the setting are queued, so
  // its failure comes after them.
  std::atomic<bool> queued{false};
  std::uint32_t waited = 0;
  onTestClock(
      [&] {
        shell->PUTCATREADCMD(Value("USB     "));
        shell->PUTCATSENDQRG(Value("7.050"));
        queued = true;
      },
      [&](std::uint32_t ms) {
        const auto until = os::testing::deadlineIn(10s);
        while (!queued && Clock::now() < until) std::this_thread::yield();
        waited += ms;
        rig.serve(ms == 300);
      });
  // The frequency and S-meter reads of the cycle are not sent; the setting is.
  EXPECT_EQ(rig.frames(), (Lines{"FE FE 5C E0 04 FD", "FE FE 5C E0 05 00 00 05 07 00 FD"}));
  EXPECT_EQ(waited, 2 * 5300u);
  EXPECT_TRUE(deliveries().empty());
}

TEST_F(CatPeerTest, AFloodOfNoiseIsReadInSlicesKeptBoundedAndToldOnce) {
  settings::definitions().DEF_RVALUE = true;
  CATCONTROL* c = startIcom();
  ASSERT_NE(c, nullptr);
  driver.expectMessageBox(kDropped);
  std::size_t most = 0, capacity = 0;
  {
    Flood flood(rig.pty(), std::string(256 * 1024, '\x55'));
    driver.waitUntil(
        [&] {
          most = std::max(most, receivedCharacters().size());
          capacity = std::max(capacity, receivedCharacters().capacity());
          return flood.done() && c->port().receiverPending() == 0;
        },
        30s);
  }
  driver.drain();
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
  EXPECT_EQ(receivedCharacters().size(), kLongestKept);
  EXPECT_LE(most, kLongestKept);
  EXPECT_LE(capacity, 4 * kLongestKept);
  // Still listening: the first frame ends the noise, the second is taken.
  const std::string qrg = rig.frame(std::string(1, '\0') + SimulatedIcom::bcd(7'035'000), 0x00);
  rig.send(qrg + qrg);
  awaitDeliveries(1);
  EXPECT_EQ(deliveries().front(), "CATTESTENTRY PUTQRGVALUE \"7.035           \" .F.");
}

TEST_F(CatPeerTest, AFloodDuringARequestEndsItsDrainAndIsToldOnce) {
  CATCONTROL* c = startIcom();
  ASSERT_NE(c, nullptr);
  driver.expectMessageBox(kDropped);
  {
    Flood flood(rig.pty(), std::string(4096, '\x55'), true);
    // Each read finds its characters at once and takes no more than it can keep.
    onTestClock([&] { shell->PUTCATREADCMD(Value("USB     ")); },
                [&](std::uint32_t) {
                  const auto until = os::testing::deadlineIn(5s);
                  while (rig.pty().slavePending() < 64 && Clock::now() < until)
                    std::this_thread::yield();
                });
  }
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
  EXPECT_TRUE(deliveries().empty());
  EXPECT_TRUE(c->settled());
  // The flood over, the link reads again.
  driver.run([&] { c->port().flushInput(); });
  rig.pty().receive(1 << 20, 50);  // what the controller wrote during the flood
  onTestClock([&] { shell->PUTCATREADQRG(); }, [&](std::uint32_t ms) { rig.serve(ms == 300); });
  EXPECT_EQ(deliveries().front(), "CATTESTENTRY PUTQRGVALUE \"14.074          \" .F.");
}

TEST_F(CatPeerTest, JunkNeitherCrashesNorWedgesAnyFamily) {
  settings::definitions().DEF_RVALUE = true;
  testing::SimulatedKenwood kenwood(480);
  testing::SimulatedYaesuAscii yaesu;
  testing::SimulatedYaesuByte yaesu817(817);
  struct Family {
    const char* maker;
    std::int32_t model;
    serial::testing::PtyPair& pty;
    std::function<void(std::uint32_t)> serve;  // the transceiver as it should answer
    const char* qrg;                           // what it answers to the manual window
  };
  const Family families[] = {
      {"ICOM", 0x5C, rig.pty(), [&](std::uint32_t ms) { rig.serve(ms == 300); }, "0014.07400"},
      {"KENWOOD", 480, kenwood.pty(), [&](std::uint32_t) { kenwood.serve(); }, "0014.07400"},
      {"YAESU", 950, yaesu.pty(), [&](std::uint32_t) { yaesu.serve(); }, "0007.07400"},
      {"YAESU", 817, yaesu817.pty(), [&](std::uint32_t) { yaesu817.serve(); }, "0014.07400"},
  };
  std::mt19937 random(20240601);
  for (const Family& f : families) {
    SCOPED_TRACE(f.maker + std::to_string(f.model));
    stopCat();
    deliveries().clear();
    useTransceiver(f.pty.slavePath(), f.maker, f.model);
    CATCONTROL* c = startCat();
    ASSERT_NE(c, nullptr);
    registerWindows(*c);
    // Sent by itself ...
    const std::string noise = junk(random, 4000, 16);
    f.pty.send(noise);
    awaitAtPort(f.pty, noise.size());
    driver.waitUntil([&] { return c->port().receiverPending() == 0; }, 10s);
    driver.drain();
    EXPECT_LE(receivedCharacters().size(), kLongestKept);
    // ... and as the answer to every request, at least as long as an answer is (in pieces too
    // short to be taken for an information answer, whose VFO would ask for a box).
    onTestClock(
        [&] {
          shell->PUTCATREADCMD(Value("USB     "));
          shell->PUTCATSENDQRG(Value("7.050"));
          shell->PUTCATSENDMODE(Value("CW"), Value("7.050"));
        },
        [&](std::uint32_t) {
          if (!written(f.pty).empty()) f.pty.send(junk(random, 200, 4));
        });
    EXPECT_TRUE(c->settled());
    // A good answer is read as ever.
    f.pty.receive(1 << 20, 50);
    driver.run([&] { c->port().flushInput(); });
    receivedCharacters().clear();
    deliveries().clear();
    onTestClock([&] { EXPECT_TRUE(c->GETMODEFROMXCVR()); }, f.serve);
    if (f.model == 0x5C) onTestClock([&] { c->GETQRGFROMXCVR(); }, f.serve);
    EXPECT_NE(std::find(deliveries().begin(), deliveries().end(),
                        std::string("CATTESTMANUAL PUTQRGVALUE \"") + f.qrg + "\""),
              deliveries().end());
  }
  EXPECT_TRUE(driver.messageBoxes().empty());
}

}  // namespace
}  // namespace station::cat
