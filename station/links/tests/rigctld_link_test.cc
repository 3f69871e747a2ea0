// The rig daemon link against a real rigctld with its dummy rig on a free loopback port: what
// a reading gives the windows, frequency and mode sent and read back, and a daemon that ends
// while the link runs. The report and mode tables are checked without a daemon.
#include "station/links/rigctld_link.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/net/testing/hostile_peer.h"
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
using station::testing::freePort;

class RigctldLinkTest : public testing::LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    registerRigctldClass();
    auto& d = settings::definitions();
    d.DEF_RIGCTLD = true;
    d.DEF_RIGCTLD_HOST = "127.0.0.1";
    d.DEF_RIGCTLD_PORT = port;
    d.DEF_RIGCTLD_POLL = 0;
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

  int port = freePort();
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

TEST_F(RigctldLinkTest, TheDaemonsFrequencyAndModeReachBothWindows) {
  Daemon daemon(port);
  ASSERT_TRUE(daemon.ready());
  RIGCTLDLINK* link = startCat();
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(shell->ISCATACTIVE());
  driver.run([&] { shell->PUTCATREADCMD(Value("FM      ")); });
  EXPECT_EQ(readings(),
            (Lines{"CATTESTMANUAL PUTMODEVALUE 5", "CATTESTENTRY PUTMODEVALUE \"FM      \"",
                   "CATTESTMANUAL PUTQRGVALUE \"0145.00000\"",
                   "CATTESTENTRY PUTQRGVALUE \"145.000         \" .F."}));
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
  EXPECT_EQ(readings(),
            (Lines{"CATTESTMANUAL PUTMODEVALUE 2", "CATTESTENTRY PUTMODEVALUE \"USB     \"",
                   "CATTESTMANUAL PUTQRGVALUE \"0014.07400\"",
                   "CATTESTENTRY PUTQRGVALUE \"14.074          \" .F."}));

  deliveries().clear();
  driver.run([&] {
    shell->PUTCATSENDMODE(Value("PKT     "), Value("14.074"));
    shell->PUTCATREADCMD(Value("PKT     "));
  });
  EXPECT_EQ(readings().at(1), "CATTESTENTRY PUTMODEVALUE \"PKT     \"");
}

TEST_F(RigctldLinkTest, ADaemonThatEndsIsToldOnceAndReadingsReturnWhenItRunsAgain) {
  auto daemon = std::make_unique<Daemon>(port);
  ASSERT_TRUE(daemon->ready());
  RIGCTLDLINK* link = startCat();
  ASSERT_NE(link, nullptr);
  daemon.reset();
  driver.expectMessageBox(
      BoxMatch{"C.A.T. Control",
               "rigctld at 127.0.0.1, port " + std::to_string(port) + " does not answer."});
  deliveries().clear();
  const auto started = std::chrono::steady_clock::now();
  driver.run([&] { shell->PUTCATREADCMD(Value("USB     ")); });
  driver.run([&] { shell->PUTCATREADCMD(Value("USB     ")); });
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(deliveries(), Lines{});

  daemon = std::make_unique<Daemon>(port);
  ASSERT_TRUE(daemon->ready());
  // Not tried again before 10 s have passed.
  driver.run([&] { shell->PUTCATREADCMD(Value("USB     ")); });
  EXPECT_EQ(deliveries(), Lines{});
  driver.advance(10000);
  driver.run([&] { shell->PUTCATREADCMD(Value("USB     ")); });
  EXPECT_EQ(readings().back(), "CATTESTENTRY PUTQRGVALUE \"145.000         \" .F.");
}

// A daemon that answers every command with the same scripted lines.
class ScriptedDaemon {
 public:
  ScriptedDaemon(int port, std::string answer) : answer_(std::move(answer)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(std::uint16_t(port));
    ::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener_, 1);
    thread_ = std::thread([this] {
      const int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      char c;
      while (::recv(fd, &c, 1, 0) == 1)
        if (c == '\n') ::send(fd, answer_.data(), answer_.size(), MSG_NOSIGNAL);
      ::close(fd);
    });
  }
  ~ScriptedDaemon() {
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
  }

 private:
  std::string answer_;
  int listener_ = -1;
  std::thread thread_;
};

TEST_F(RigctldLinkTest, AnErrorReportOrANonNumberDeliversNothing) {
  for (const char* answer : {"RPRT -11\n", "abc\nxyz\n"}) {
    SCOPED_TRACE(answer);
    ScriptedDaemon daemon(port, answer);
    RIGCTLDLINK* link = startCat();
    ASSERT_NE(link, nullptr);
    deliveries().clear();
    driver.run([&] {
      link->readQrg();
      link->readSmeter(Value("USB     "));
    });
    EXPECT_EQ(deliveries(), Lines{});
    EXPECT_TRUE(driver.messageBoxes().empty());
    shell->STOPCAT();
  }
}

// Peers that flood lines or send one without end: the readings give up within their bounds,
// the link says once that the peer sends more than answers, and CAT stays on.
TEST_F(RigctldLinkTest, APeerThatFloodsOrSendsJunkIsToldOnceAndGivenUp) {
  std::string flood;
  for (int i = 0; i < 1000; ++i) flood += "145000000\n";
  for (const std::string& pattern : {flood, std::string(700, '\x7f')}) {
    SCOPED_TRACE(pattern.substr(0, 10));
    net::testing::HostilePeer peer("", pattern);
    settings::definitions().DEF_RIGCTLD_PORT = peer.port();
    driver.expectMessageBox(BoxMatch{"C.A.T. Control", "sends more than answers"});
    RIGCTLDLINK* link = startCat();
    ASSERT_NE(link, nullptr);
    for (int reading = 0; reading < 50 && !driver.expectationsMet(); ++reading)
      driver.run([&] { link->readQrg(); });
    EXPECT_TRUE(driver.expectationsMet());
    driver.run([&] { link->readQrg(); });  // not told again
    EXPECT_TRUE(shell->ISCATACTIVE());
    shell->STOPCAT();
  }
}

TEST_F(RigctldLinkTest, WithoutADaemonCatStaysOnAfterOneMessage) {
  driver.expectMessageBox(BoxMatch{"C.A.T. Control", ""});
  ASSERT_NE(startCat(), nullptr);
  EXPECT_TRUE(shell->ISCATACTIVE());
  driver.run([&] { shell->PUTCATREADCMD(Value("USB     ")); });
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
}

TEST_F(RigctldLinkTest, ThePollTickReadsModeThenFrequency) {
  Daemon daemon(port);
  ASSERT_TRUE(daemon.ready());
  settings::definitions().DEF_RIGCTLD_POLL = 2;
  RIGCTLDLINK* link = startCat();
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(link->timer()->running());
  shell->PUTCATSTOPTIMER(false);  // a window closing: the poll goes on
  driver.advance(2000);
  EXPECT_EQ(readings(),
            (Lines{"CATTESTMANUAL PUTMODEVALUE 5", "CATTESTENTRY PUTMODEVALUE \"FM      \"",
                   "CATTESTMANUAL PUTQRGVALUE \"0145.00000\"",
                   "CATTESTENTRY PUTQRGVALUE \"145.000         \" .F."}));
  EXPECT_TRUE(link->timer()->running());
}

}  // namespace
}  // namespace station::links
