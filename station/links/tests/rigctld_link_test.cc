// The rig daemon link against a real rigctld with its dummy rig on a loopback port: what a
// reading gives the windows, frequency and mode sent and read back, a daemon that ends while the
// link runs, and peers that stall, flood or send junk, which never hold the GUI thread. The
// report and mode tables are checked without a daemon.
#include "station/links/rigctld_link.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/net/testing/hostile_peer.h"
#include "platform/os/testing/time_scale.h"
#include "platform/xbase/strings.h"
#include "station/links/tests/link_fixture.h"
#include "station/testing/rigctld_daemon.h"

namespace station::links {
namespace {

using namespace std::chrono_literals;
using gui::test::BoxMatch;
using station::testing::deliveries;
using xbase::Symbol;
using xbase::Value;
using Lines = std::vector<std::string>;
using station::testing::Daemon;

class RigctldLinkTest : public testing::LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    registerRigctldClass();
    auto& d = settings::definitions();
    d.DEF_RIGCTLD = true;
    d.DEF_RIGCTLD_HOST = "127.0.0.1";
    d.DEF_RIGCTLD_PORT = refusingPort();
    d.DEF_RIGCTLD_POLL = 0;
  }
  void TearDown() override {
    LinkTest::TearDown();
    if (closedPort_ >= 0) ::close(closedPort_);
  }
  // A port bound and held but not listening: a connection is refused, and nobody else gets it.
  int refusingPort() {
    if (closedPort_ < 0) {
      closedPort_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      socklen_t length = sizeof a;
      ::bind(closedPort_, reinterpret_cast<sockaddr*>(&a), sizeof a);
      ::getsockname(closedPort_, reinterpret_cast<sockaddr*>(&a), &length);
      refused_ = ntohs(a.sin_port);
    }
    return refused_;
  }
  static void useDaemonAt(int port) { settings::definitions().DEF_RIGCTLD_PORT = port; }
  // Runs the loop until the link has answered and delivered everything asked.
  void settle() {
    driver.waitUntil([&] { return station::testing::settled(shell->ORIGCTLD()); }, 10s);
  }
  RIGCTLDLINK* startCat() {
    settings::definitions().DEF_COMRIG = true;
    driver.run([&] { shell->STARTCAT(); });
    auto* link = dynamic_cast<RIGCTLDLINK*>(shell::catLinkOf(shell->ORIGCTLD()));
    if (link) registerWindows(*link);
    return link;
  }
  // The frequency and mode lines of the deliveries.
  static Lines readings() {
    Lines out;
    for (const std::string& line : deliveries())
      if (line.find("PUTQRGVALUE") != std::string::npos ||
          line.find("PUTMODEVALUE") != std::string::npos)
        out.push_back(line);
    return out;
  }

 private:
  int closedPort_ = -1;
  int refused_ = 0;
};

TEST(RigctldTablesTest, StrengthOverS9GivesTheReportAndModeWordsTheirFamily) {
  auto d = station::testing::withModeTexts();
  struct Case {
    int db;
    const char* mode;
    const char* report;
  };
  const Case cases[] = {{-12, "USB     ", "57     "},
                        {0, "CW      ", "599    "},
                        {20, "USB     ", "59+20  "},
                        {-60, "USB     ", "51     "},
                        {-5, "USB     ", "59     "}};
  for (const Case& c : cases) EXPECT_EQ(rigctldReport(c.db, c.mode, d), c.report) << c.db;
  d.DEF_QSONR = true;
  EXPECT_EQ(rigctldReport(20, "USB     ", d), "59     ");

  using cat::CatMode;
  EXPECT_EQ(rigctldMode("PKTUSB"), CatMode::kPkt);
  EXPECT_EQ(rigctldMode("PKTFM"), CatMode::kPkt);
  EXPECT_EQ(rigctldMode("CWR"), CatMode::kCw);
  EXPECT_EQ(rigctldMode("RTTYR"), CatMode::kRtty);
  EXPECT_EQ(rigctldMode("WFM"), CatMode::kFm);
  EXPECT_EQ(rigctldMode("SAM"), std::nullopt);
  EXPECT_EQ(rigctldModeWord(CatMode::kPkt), "PKTUSB");
}

// The words a daemon of today answers for the narrow and data variants of a mode: a ham on FM
// narrow logs FM, not a QSO without a mode.
TEST(RigctldTablesTest, NarrowAndDataVariantsAreTheModeTheyVary) {
  using cat::CatMode;
  const std::pair<const char*, std::optional<CatMode>> cases[] = {
      {"FMN", CatMode::kFm},    {"AMN", CatMode::kAm},   {"PKTFMN", CatMode::kPkt},
      {"PKTAM", CatMode::kPkt}, {"AM-D", CatMode::kPkt}, {"PKTLSB", CatMode::kPkt},
      {"FM-D", CatMode::kPkt},  {"CWN", CatMode::kCw},   {"PSK", CatMode::kPkt},
      {"PSKR", CatMode::kPkt},  {"C4FM", std::nullopt},  {"D-STAR", std::nullopt},
      {"FM", CatMode::kFm},     {"fmn", std::nullopt},   {"FMNX", std::nullopt},
  };
  for (auto [word, mode] : cases) EXPECT_EQ(rigctldMode(word), mode) << word;
}

TEST_F(RigctldLinkTest, TheDaemonsFrequencyAndModeReachBothWindows) {
  Daemon daemon;
  ASSERT_TRUE(daemon.ready());
  useDaemonAt(daemon.port());
  RIGCTLDLINK* link = startCat();
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(shell->ISCATACTIVE());
  driver.run([&] { shell->PUTCATREADCMD(Value("FM      ")); });
  settle();
  EXPECT_EQ(readings(),
            (Lines{"CATTESTMANUAL PUTMODEVALUE 5", "CATTESTENTRY PUTMODEVALUE \"FM      \"",
                   "CATTESTMANUAL PUTQRGVALUE \"0145.00000\"",
                   "CATTESTENTRY PUTQRGVALUE \"145.000         \" .F."}));
  ASSERT_FALSE(deliveries().empty());
  const std::string report = deliveries().back();
  EXPECT_EQ(report.rfind("CATTESTENTRY PUTSMETERVALUE \"5", 0), 0u) << report;

  // Sent, then read back; a mode that matches no row sends nothing.
  deliveries().clear();
  driver.run([&] {
    shell->PUTCATSENDQRG(Value("14.074"));
    shell->PUTCATSENDMODE(Value("USB     "), Value("14.074"));
    shell->PUTCATSENDMODE(Value("OLIVIA  "), Value("14.074"));
    shell->PUTCATREADCMD(Value("USB     "));
  });
  settle();
  EXPECT_EQ(readings(),
            (Lines{"CATTESTMANUAL PUTMODEVALUE 2", "CATTESTENTRY PUTMODEVALUE \"USB     \"",
                   "CATTESTMANUAL PUTQRGVALUE \"0014.07400\"",
                   "CATTESTENTRY PUTQRGVALUE \"14.074          \" .F."}));

  deliveries().clear();
  driver.run([&] {
    shell->PUTCATSENDMODE(Value("PKT     "), Value("14.074"));
    shell->PUTCATREADCMD(Value("PKT     "));
  });
  settle();
  EXPECT_EQ(readings().at(1), "CATTESTENTRY PUTMODEVALUE \"PKT     \"");
}

// The rig set by another client of the daemon (the operator's dial) from 2200 m to 10 GHz, in
// the modes the daemon names: each reading reaches both windows as a ham logs it.
TEST_F(RigctldLinkTest, ReadingsAcrossTheBandsAndTheDaemonsModeWords) {
  Daemon daemon;
  ASSERT_TRUE(daemon.ready());
  useDaemonAt(daemon.port());
  RIGCTLDLINK* link = startCat();
  ASSERT_NE(link, nullptr);
  net::LineClient dial;
  ASSERT_TRUE(dial.connect("127.0.0.1", daemon.port(), 10s));
  struct Case {
    const char* hz;
    const char* mode;
    int code;
    const char* manual;  // "" for none: the manual window's field holds four MHz digits
    const char* entry;
    const char* modeText;
  };
  const Case cases[] = {
      {"136000", "CW", 3, "0000.13600", "0.136", "CW      "},
      {"1840500", "LSB", 1, "0001.84050", "1.840", "LSB     "},
      {"5351500", "USB", 2, "0005.35150", "5.351", "USB     "},
      {"7030000", "CWN", 3, "0007.03000", "7.030", "CW      "},
      {"7047000", "RTTYR", 4, "0007.04700", "7.047", "RTTY    "},
      {"14074000", "PKTUSB", 7, "0014.07400", "14.074", "PKT     "},
      {"3573000", "PKTLSB", 7, "0003.57300", "3.573", "PKT     "},
      {"10136000", "CWR", 3, "0010.13600", "10.136", "CW      "},
      {"144300000", "USB", 2, "0144.30000", "144.300", "USB     "},
      // Set as PKTFM, answered as FM-D.
      {"144800000", "PKTFM", 7, "0144.80000", "144.800", "PKT     "},
      {"432100000", "FMN", 5, "0432.10000", "432.100", "FM      "},
      {"1296200000", "AM", 6, "1296.20000", "1296.200", "AM      "},
      {"10368100000", "CW", 3, "10368.10000", "10368.100", "CW      "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hz) + " " + c.mode);
    for (const std::string command :
         {std::string("F ") + c.hz, std::string("M ") + c.mode + " 0"}) {
      ASSERT_TRUE(dial.send(command));
      EXPECT_EQ(dial.readLine(10s), "RPRT 0");
    }
    deliveries().clear();
    driver.run([&] { shell->PUTCATREADCMD(Value("USB     ")); });
    settle();
    EXPECT_EQ(readings(),
              (Lines{"CATTESTMANUAL PUTMODEVALUE " + std::to_string(c.code),
                     std::string("CATTESTENTRY PUTMODEVALUE \"") + c.modeText + "\"",
                     std::string("CATTESTMANUAL PUTQRGVALUE \"") + c.manual + "\"",
                     "CATTESTENTRY PUTQRGVALUE \"" + xbase::PADR(c.entry, 16) + "\" .F."}));
    EXPECT_EQ(settings::definitions().DEF_VMODE, c.code);
  }
}

// What the transceiver window, a spot or CAT Put sends reaches the rig as the frequency meant,
// to the hertz: 60 m channels (also as the transceiver window writes them, with leading zeros),
// 10 GHz beyond 32 bits, and a decimal comma not yet made a point.
TEST_F(RigctldLinkTest, AFrequencySentTunesTheRigToItsHertz) {
  Daemon daemon;
  ASSERT_TRUE(daemon.ready());
  useDaemonAt(daemon.port());
  RIGCTLDLINK* link = startCat();
  ASSERT_NE(link, nullptr);
  net::LineClient dial;
  ASSERT_TRUE(dial.connect("127.0.0.1", daemon.port(), 10s));
  const std::pair<const char*, std::string> cases[] = {
      {"5.357", "5357000"},         {"0005.35150", "5351500"},
      {"10.136", "10136000"},       {"50.313", "50313000"},
      {"144.174", "144174000"},     {"1296.2", "1296200000"},
      {"10368.100", "10368100000"}, {"7,030", "7030000"},
      {"1,8", "1800000"},           {" 14,074        ", "14074000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    driver.run([&] { shell->PUTCATSENDQRG(Value(c.first)); });
    settle();
    ASSERT_TRUE(dial.send("f"));
    EXPECT_EQ(dial.readLine(10s), c.second);
  }
  EXPECT_TRUE(driver.messageBoxes().empty());
}

// Settings asked while others wait are merged: the rig ends on the last one asked, and a read
// asked after a setting reads what was set.
TEST_F(RigctldLinkTest, SettingsAskedInARowEndOnTheLastOneAndAreReadBack) {
  Daemon daemon;
  ASSERT_TRUE(daemon.ready());
  useDaemonAt(daemon.port());
  RIGCTLDLINK* link = startCat();
  ASSERT_NE(link, nullptr);
  driver.run([&] {
    for (const char* qrg : {"7.030", "21.074", "3.573", "14.074"}) {
      shell->PUTCATSENDQRG(Value(qrg));
      shell->PUTCATREADQRG();
    }
  });
  EXPECT_LE(link->queued(), 3u);
  settle();
  EXPECT_EQ(readings().back(), "CATTESTENTRY PUTQRGVALUE \"14.074          \" .F.");
}

TEST_F(RigctldLinkTest, ADaemonThatEndsIsToldOnceAndReadingsReturnWhenItRunsAgain) {
  Daemon daemon;
  ASSERT_TRUE(daemon.ready());
  useDaemonAt(daemon.port());
  RIGCTLDLINK* link = startCat();
  ASSERT_NE(link, nullptr);
  settle();
  // Restarted between two readings (systemd on the station's computer): followed at once,
  // without a word.
  daemon.stop();
  daemon.start();
  ASSERT_TRUE(daemon.ready());
  useDaemonAt(daemon.port());
  driver.run([&] { shell->PUTCATREADQRG(); });
  settle();
  EXPECT_EQ(readings(), (Lines{"CATTESTMANUAL PUTQRGVALUE \"0145.00000\"",
                               "CATTESTENTRY PUTQRGVALUE \"145.000         \" .F."}));
  EXPECT_TRUE(driver.messageBoxes().empty());

  daemon.stop();
  driver.expectMessageBox(BoxMatch{
      "C.A.T. Control",
      "rigctld at 127.0.0.1, port " + std::to_string(daemon.port()) + " does not answer."});
  deliveries().clear();
  driver.run([&] { shell->PUTCATREADCMD(Value("USB     ")); });
  settle();
  EXPECT_TRUE(driver.expectationsMet());
  // Not tried again: nothing queued.
  driver.run([&] { shell->PUTCATREADCMD(Value("USB     ")); });
  EXPECT_EQ(link->queued(), 0u);
  EXPECT_EQ(deliveries(), Lines{});

  daemon.start();
  ASSERT_TRUE(daemon.ready());
  useDaemonAt(daemon.port());
  // Not tried again before 10 s have passed.
  driver.run([&] { shell->PUTCATREADCMD(Value("USB     ")); });
  settle();
  EXPECT_EQ(deliveries(), Lines{});
  driver.advance(10000);
  driver.run([&] { shell->PUTCATREADCMD(Value("USB     ")); });
  settle();
  EXPECT_EQ(readings().back(), "CATTESTENTRY PUTQRGVALUE \"145.000         \" .F.");
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
}

// A daemon that answers every command with the same scripted lines, sent in pieces with a pause
// where the script has a "|"; with `drops`, it first closes that many connections as soon as a
// command comes on them, unanswered.
class ScriptedDaemon {
 public:
  explicit ScriptedDaemon(std::string answer, int drops = 0)
      : answer_(std::move(answer)), drops_(drops) {
    listener_ = net::testing::listenOnLoopback(port_, 1);
    thread_ = std::thread([this] {
      for (;;) {
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        char c;
        while (::recv(fd, &c, 1, 0) == 1) {
          if (c != '\n') continue;
          if (drops_ > 0) break;
          for (std::size_t from = 0, to; from <= answer_.size(); from = to + 1) {
            to = std::min(answer_.find('|', from), answer_.size());
            if (from > 0) std::this_thread::sleep_for(30ms);
            ::send(fd, answer_.data() + from, to - from, MSG_NOSIGNAL);
          }
        }
        --drops_;
        ::close(fd);
      }
    });
  }
  ~ScriptedDaemon() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }
  int port() const { return port_; }

 private:
  std::string answer_;
  int drops_ = 0;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// A daemon that answers every command `delay` after it came, longer than the link waits within
// a call: frequency, mode, strength and settings, from a dial the test turns as the operator
// would. The frequency is the one the dial shows when the command comes.
class SlowDaemon {
 public:
  SlowDaemon(long long hz, std::chrono::milliseconds delay) : hz_(hz), delay_(delay) {
    listener_ = net::testing::listenOnLoopback(port_, 1);
    thread_ = std::thread([this] {
      for (;;) {
        const int fd = ::accept(listener_, nullptr, nullptr);
        if (fd < 0) return;
        {
          std::lock_guard lock(mutex_);
          client_ = fd;
        }
        std::string command;
        char c;
        while (::recv(fd, &c, 1, 0) == 1) {
          if (c != '\n') {
            command += c;
            continue;
          }
          const std::string answer = answerTo(std::exchange(command, {}));
          // Slow as a rig behind a slow line; the end cuts the pause short.
          std::unique_lock lock(mutex_);
          if (ended_.wait_for(lock, delay_, [&] { return ending_; })) break;
          lock.unlock();
          ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
        std::lock_guard lock(mutex_);
        client_ = -1;
        ::close(fd);
      }
    });
  }
  ~SlowDaemon() {
    {
      std::lock_guard lock(mutex_);
      ending_ = true;
      if (client_ >= 0) ::shutdown(client_, SHUT_RDWR);
    }
    ended_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }
  int port() const { return port_; }
  void tune(long long hz) { hz_ = hz; }

 private:
  std::string answerTo(const std::string& command) const {
    if (command == "f") return std::to_string(hz_.load()) + "\n";
    if (command == "m") return "USB\n2400\n";
    if (command == "l STRENGTH") return "-12\n";
    return "RPRT 0\n";
  }

  std::atomic<long long> hz_;
  const std::chrono::milliseconds delay_;
  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool ending_ = false;  // the daemon is being ended
  int client_ = -1;      // the connection being served
  std::thread thread_;
};

// An action that goes on at once with the frequency it read (a spot handed to the entry window)
// waits for the slow daemon's reading of now, also behind reads still under way, rather than
// taking the reading before; a daemon that does not answer in time, or is left alone after a
// failure, gives none.
TEST_F(RigctldLinkTest, AnActionTakesTheSlowDaemonsReadingOfNow) {
  const Lines before = {"CATTESTMANUAL PUTQRGVALUE \"0007.03000\"",
                        "CATTESTENTRY PUTQRGVALUE \"7.030           \" .F."};
  const std::string now = "CATTESTENTRY PUTQRGVALUE \"14.074          \" .F.";
  SlowDaemon daemon(7030000, 100ms);
  useDaemonAt(daemon.port());
  RIGCTLDLINK* link = startCat();
  ASSERT_NE(link, nullptr);
  driver.run([&] { shell->PUTCATREADQRG(); });
  settle();
  ASSERT_EQ(readings(), before);

  daemon.tune(14074000);
  for (bool behindARead : {false, true}) {
    SCOPED_TRACE(behindARead);
    deliveries().clear();
    Lines taken;
    driver.run([&] {
      if (behindARead) shell->PUTCATREADCMD(Value("USB     "));
      shell->PUTCATREADQRG();
      EXPECT_TRUE(xbase::send(*link, Symbol("AWAITREADINGS")).asLogic());
      taken = readings();
    });
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back(), now);
    settle();
    EXPECT_EQ(readings().back(), now);
  }
  shell->STOPCAT();

  net::testing::HostilePeer silent("", "");
  useDaemonAt(silent.port());
  driver.expectMessageBox(BoxMatch{"C.A.T. Control", "does not answer"});
  link = startCat();
  ASSERT_NE(link, nullptr);
  for (int action = 0; action < 2; ++action) {
    SCOPED_TRACE(action);
    driver.run([&] {
      shell->PUTCATREADQRG();
      EXPECT_FALSE(link->AWAITREADINGS());
    });
    settle();
  }
  EXPECT_TRUE(driver.expectationsMet());
  shell->STOPCAT();

  // A daemon that answers, but with an error report (the rig behind it off) or a frequency of
  // 0, gives no reading of now either.
  for (const char* answer : {"RPRT -5\n", "0\n"}) {
    SCOPED_TRACE(answer);
    ScriptedDaemon refusing(answer);
    useDaemonAt(refusing.port());
    link = startCat();
    ASSERT_NE(link, nullptr);
    driver.run([&] {
      shell->PUTCATREADQRG();
      EXPECT_FALSE(link->AWAITREADINGS());
    });
    settle();
    shell->STOPCAT();
  }
}

TEST_F(RigctldLinkTest, AnErrorReportOrANonNumberDeliversNothing) {
  for (const char* answer : {"RPRT -11\n", "abc\nxyz\n"}) {
    SCOPED_TRACE(answer);
    ScriptedDaemon daemon(answer);
    useDaemonAt(daemon.port());
    RIGCTLDLINK* link = startCat();
    ASSERT_NE(link, nullptr);
    deliveries().clear();
    driver.run([&] {
      link->readQrg();
      link->readSmeter(Value("USB     "));
    });
    settle();
    EXPECT_EQ(deliveries(), Lines{});
    EXPECT_TRUE(driver.messageBoxes().empty());
    shell->STOPCAT();
  }
}

// An answer that comes in two reads, broken inside a line or between its lines, is one answer.
TEST_F(RigctldLinkTest, AnAnswerSplitOverTwoReadsIsTakenWhole) {
  struct Case {
    const char* answer;
    bool mode;
    Lines read;
  };
  const Case cases[] = {
      {"1407|4000\n",
       false,
       {"CATTESTMANUAL PUTQRGVALUE \"0014.07400\"",
        "CATTESTENTRY PUTQRGVALUE \"14.074          \" .F."}},
      {"PKT|USB\n|2400\n",
       true,
       {"CATTESTMANUAL PUTMODEVALUE 7", "CATTESTENTRY PUTMODEVALUE \"PKT     \""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    ScriptedDaemon daemon(c.answer);
    useDaemonAt(daemon.port());
    RIGCTLDLINK* link = startCat();
    ASSERT_NE(link, nullptr);
    deliveries().clear();
    driver.run([&] { c.mode ? link->readMode() : (link->readQrg(), true); });
    settle();
    EXPECT_EQ(readings(), c.read);
    EXPECT_TRUE(driver.messageBoxes().empty());
    shell->STOPCAT();
  }
}

// A setting the rig refuses comes back as an error report: the operator is told what was not
// set, rather than the window showing a frequency or mode the rig never took.
TEST_F(RigctldLinkTest, ASettingTheRigRefusesIsTold) {
  ScriptedDaemon daemon("RPRT -9\n");
  useDaemonAt(daemon.port());
  RIGCTLDLINK* link = startCat();
  ASSERT_NE(link, nullptr);
  const std::string at = "rigctld at 127.0.0.1, port " + std::to_string(daemon.port());
  struct Case {
    std::function<void()> send;
    std::string text;
  };
  const Case cases[] = {
      {[&] { shell->PUTCATSENDQRG(Value("10368.100")); },
       at + " did not set the frequency 10368100000 Hz (RPRT -9)."},
      {[&] { shell->PUTCATSENDMODE(Value("CW      "), Value("7.030")); },
       at + " did not set the mode CW (RPRT -9)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    driver.expectMessageBox(BoxMatch{"C.A.T. Control", c.text});
    driver.run(c.send);
    settle();
    EXPECT_TRUE(driver.expectationsMet());
  }
  // Readings answered with an error report stay silent, as before.
  const std::size_t boxes = driver.messageBoxes().size();
  driver.run([&] { link->readQrg(); });
  settle();
  EXPECT_EQ(driver.messageBoxes().size(), boxes);
  shell->STOPCAT();
}

// rigctld now and then drops a connection it has just accepted: the reading is asked again on a
// new one; a daemon that drops that too counts as away.
TEST_F(RigctldLinkTest, ADroppedConnectionIsMadeAgainOnceBeforeTheDaemonCountsAsAway) {
  for (int drops : {1, 2}) {
    SCOPED_TRACE(drops);
    ScriptedDaemon daemon("7030000\n", drops);
    useDaemonAt(daemon.port());
    if (drops == 2) driver.expectMessageBox(BoxMatch{"C.A.T. Control", "does not answer"});
    RIGCTLDLINK* link = startCat();
    ASSERT_NE(link, nullptr);
    deliveries().clear();
    driver.run([&] { link->readQrg(); });
    settle();
    const Lines read = {"CATTESTMANUAL PUTQRGVALUE \"0007.03000\"",
                        "CATTESTENTRY PUTQRGVALUE \"7.030           \" .F."};
    EXPECT_EQ(readings(), drops == 1 ? read : Lines{});
    EXPECT_TRUE(driver.expectationsMet());
    shell->STOPCAT();
  }
}

// A peer that accepts and then says nothing, one that floods lines and one that sends a line
// without end: no step of the GUI thread waits on it (a poll tick, a read asked, a setting
// sent), the link keeps a few requests however often it is asked, says once what is wrong,
// keeps CAT on, and follows a real daemon once one answers at the port.
TEST_F(RigctldLinkTest, AStallingFloodingOrJunkPeerNeverHoldsTheGuiThreadAndTheLinkRecovers) {
  std::string flood;
  for (int i = 0; i < 1000; ++i) flood += "145000000\n";
  struct Case {
    const char* what;
    std::string pattern;
    const char* told;
  };
  const Case cases[] = {{"a stall", "", "does not answer"},
                        {"a flood", flood, "sends more than answers"},
                        {"junk", std::string(700, '\x7f'), "sends more than answers"}};
  settings::definitions().DEF_RIGCTLD_POLL = 1;
  const auto budget = os::testing::scaled(50ms);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    net::testing::HostilePeer peer("", c.pattern);
    useDaemonAt(peer.port());
    driver.expectMessageBox(BoxMatch{"C.A.T. Control", c.told});
    RIGCTLDLINK* link = startCat();
    ASSERT_NE(link, nullptr);
    std::shared_ptr<gui::Window> keep = link->shared_from_this();
    for (int step = 0; step < 40 && !driver.expectationsMet(); ++step) {
      const auto started = std::chrono::steady_clock::now();
      driver.run([&] {
        driver.advance(1000);
        shell->PUTCATREADCMD(Value("USB     "));
        shell->PUTCATSENDQRG(Value("14.074"));
      });
      EXPECT_LT(std::chrono::steady_clock::now() - started, budget) << "step " << step;
      EXPECT_LE(link->queued(), 5u);
      // What the daemon's thread has answered meanwhile.
      driver.waitUntil([&] { return !link->queued() || driver.expectationsMet(); }, 10s);
    }
    settle();
    EXPECT_TRUE(driver.expectationsMet());
    driver.run([&] { shell->PUTCATREADCMD(Value("USB     ")); });  // not told again
    settle();
    EXPECT_TRUE(shell->ISCATACTIVE());

    // The peer behaves: a daemon at the port is followed after the pause.
    Daemon daemon;
    ASSERT_TRUE(daemon.ready());
    useDaemonAt(daemon.port());
    deliveries().clear();
    driver.advance(10000);
    driver.run([&] { shell->PUTCATREADCMD(Value("USB     ")); });
    settle();
    EXPECT_EQ(readings().back(), "CATTESTENTRY PUTQRGVALUE \"145.000         \" .F.");
    EXPECT_TRUE(driver.expectationsMet());
    shell->STOPCAT();
  }
}

TEST_F(RigctldLinkTest, WithoutADaemonCatStaysOnAfterOneMessage) {
  driver.expectMessageBox(BoxMatch{"C.A.T. Control", ""});
  ASSERT_NE(startCat(), nullptr);
  EXPECT_TRUE(shell->ISCATACTIVE());
  driver.run([&] { shell->PUTCATREADCMD(Value("USB     ")); });
  settle();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
}

TEST_F(RigctldLinkTest, ThePollTickReadsModeThenFrequency) {
  Daemon daemon;
  ASSERT_TRUE(daemon.ready());
  useDaemonAt(daemon.port());
  settings::definitions().DEF_RIGCTLD_POLL = 2;
  RIGCTLDLINK* link = startCat();
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(link->timer()->running());
  shell->PUTCATSTOPTIMER(false);  // a window closing: the poll goes on
  driver.advance(2000);
  settle();
  EXPECT_EQ(readings(),
            (Lines{"CATTESTMANUAL PUTMODEVALUE 5", "CATTESTENTRY PUTMODEVALUE \"FM      \"",
                   "CATTESTMANUAL PUTQRGVALUE \"0145.00000\"",
                   "CATTESTENTRY PUTQRGVALUE \"145.000         \" .F."}));
  EXPECT_TRUE(link->timer()->running());
}

}  // namespace
}  // namespace station::links
