// The Ham Radio Deluxe link: its translations as tables, the values it is sent reaching the
// windows, the commands a fake HRD_RADIO_000 peer receives, its DDE errors, and a program that
// cannot be started or does not come up.
#include "station/links/hrd_link.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "framework/waits.h"
#include "platform/ipc/dde_server.h"
#include "platform/ipc/hub.h"
#include "platform/ipc/testing/dde_fixture.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "station/links/tests/link_fixture.h"

namespace station::links {
namespace {

using namespace std::chrono_literals;
using gui::test::BoxMatch;
using station::testing::deliveries;
using xbase::Symbol;
using xbase::Value;
using Lines = std::vector<std::string>;

// Ham Radio Deluxe's topic as the link sees it; the commands executed are written down.
class FakeHrd : public ipc::DdeServer {
 public:
  FakeHrd() : DdeServer("HRD_RADIO_000") { addTopic("HRD_CAT"); }
  // Called from the peer's thread while the test reads the list, hence the lock here and the copy
  // that commands() hands out.
  void executeRequest(const std::string&, const std::string& command) override {
    std::lock_guard lock(mutex_);
    commands_.push_back(command);
  }
  Lines commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
  }

 private:
  mutable std::mutex mutex_;
  Lines commands_;
};

class HrdLinkTest : public testing::LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    registerHamRadioDeluxeClass();
    settings::definitions().DEF_HRD_DDE = true;
  }
  // The base is torn down first, while the fake still serves its topic.
  void TearDown() override {
    LinkTest::TearDown();
    peer_.reset();
  }
  void startFakeHrd() {
    peer_.emplace([this] { hrd = std::make_unique<FakeHrd>(); }, [this] { hrd.reset(); });
  }
  // Null when the shell holds no link of this class after STARTCAT, which is what the failed
  // starts are checked by.
  HAMRADIODELUXECLIENT* startCat() {
    settings::definitions().DEF_COMRIG = true;
    driver.run([&] { shell->STARTCAT(); });
    return dynamic_cast<HAMRADIODELUXECLIENT*>(shell::catLinkOf(shell->OHRD()));
  }
  // What the link does with one value Ham Radio Deluxe sends, by name as the platform calls it.
  Lines sent(HAMRADIODELUXECLIENT& link, const std::string& item, const std::string& data,
             const std::string& topic = "HRD_CAT") {
    // Cleared first, so the list returned holds just what this one value caused; callers may also
    // read it from deliveries() afterwards.
    deliveries().clear();
    xbase::send(link, Symbol("DATAUPDATE"), {Value(topic), Value(item), Value(data)});
    return deliveries();
  }
  // A program that starts and never serves the link.
  std::string silentProgram() {
    const auto folder = runtime.path() / "hrd";
    std::filesystem::create_directories(folder);
    const auto path = folder / "hrd.sh";
    // exec puts sleep in the place of the shell, so the program is a single process that ends by
    // itself after 3 s.
    std::ofstream(path) << "#!/bin/sh\nexec sleep 3\n";
    ::chmod(path.c_str(), 0700);
    return path.string();
  }

  // Members go in reverse order: peer_, whose callbacks use hrd, before hrd, and the runtime
  // folder last.
  ipc::testing::RuntimeFolder runtime;
  std::unique_ptr<FakeHrd> hrd;

 private:
  std::optional<ipc::testing::PeerThread> peer_;
};

TEST(HrdTablesTest, FrequencyModeAndSMeterTranslations) {
  // The fraction is brought to 6 digits: 074 is padded to 074000, 8 to 800000, and 3001255 is cut
  // to 300125, not rounded.
  EXPECT_EQ(hrdHertz("14.074"), "14074000");
  EXPECT_EQ(hrdHertz("1,8"), "1800000");
  EXPECT_EQ(hrdHertz("144.3001255"), "144300125");
  EXPECT_EQ(hrdHertz("14"), std::nullopt);

  // USB is kept as given, while SSB takes its sideband from the frequency: 3.700 gives LSB and
  // 5.3575 gives USB.
  EXPECT_EQ(hrdModeWord("USB", "14.2"), "USB");
  EXPECT_EQ(hrdModeWord("SSB", "3.700"), "LSB");
  EXPECT_EQ(hrdModeWord("SSB", "5.3575"), "USB");  // 60 m: the upper sideband
  EXPECT_EQ(hrdModeWord("J3E", "14.2"), "USB");
  EXPECT_EQ(hrdModeWord("RTTY    ", "14.08"), "RTTY");
  EXPECT_EQ(hrdModeWord("PSK31", "14.07"), "");

  EXPECT_EQ(hrdMode("CW-R"), cat::CatMode::kCw);
  EXPECT_EQ(hrdMode("DIG"), cat::CatMode::kPkt);
  EXPECT_EQ(hrdMode("WFM"), cat::CatMode::kFm);
  // SAM holds the letters AM but is no word of the table, so it stays unknown.
  EXPECT_EQ(hrdMode("SAM"), std::nullopt);

  auto d = station::testing::withModeTexts();
  struct Case {
    const char* smeter;
    const char* mode;
    const char* report;
  };
  // Reports are filled with blanks to 7 characters. CW adds the tone digit, 599 for 59; a text
  // without S in front or with nothing after it gives an empty report.
  const Case cases[] = {{"S9+20dB", "USB     ", "59+20  "},
                        {"S9+20dB", "CW      ", "599+20 "},
                        {"S5", "USB     ", "55     "},
                        {"", "USB     ", ""},
                        {"X7", "USB     ", ""},
                        {"S", "USB     ", ""}};
  for (const Case& c : cases) EXPECT_EQ(hrdReport(c.smeter, c.mode, d), c.report) << c.smeter;
  // With DEF_QSONR set, the part above S9 is left out: "59+20" becomes "59".
  d.DEF_QSONR = true;
  EXPECT_EQ(hrdReport("S9+20dB", "USB     ", d), "59     ");
  EXPECT_EQ(hrdReport("S9+20dB", "CW      ", d), "599    ");
}

TEST_F(HrdLinkTest, ValuesSentByTheProgramReachTheWindowsAndCommandsReachIt) {
  // The fake must serve its topic before CAT starts, otherwise the link would go looking for the
  // program to start.
  startFakeHrd();
  HAMRADIODELUXECLIENT* link = startCat();
  ASSERT_NE(link, nullptr);
  EXPECT_TRUE(link->connected());
  EXPECT_TRUE(shell->ISCATACTIVE());
  registerWindows(*link);

  // One value reaches both windows in different forms: 14074000 Hz is "0014.07400" for the manual
  // window and "14.074" filled with blanks for the entry window.
  EXPECT_EQ(sent(*link, "HRD_HERTZ", "14074000"),
            (Lines{"CATTESTMANUAL PUTQRGVALUE \"0014.07400\"", "CATTESTENTRY GETCUREDITFIELD",
                   "CATTESTENTRY PUTQRGVALUE \"14.074          \" .F.", "page CALC_PWR"}));
  EXPECT_EQ(sent(*link, "HRD_HERTZ", "0"), Lines{});
  EXPECT_EQ(sent(*link, "HRD_HERTZ", ""), Lines{});
  sent(*link, "HRD_MODE", "CW-R");
  EXPECT_EQ(settings::definitions().DEF_VMODE, 3);
  EXPECT_EQ(deliveries().at(2), "CATTESTENTRY PUTMODEVALUE \"CW      \"");
  // The S-meter item carries no mode; the link takes CW from the HRD_MODE word before it, hence
  // 599.
  EXPECT_EQ(sent(*link, "HRD_SMETER", "S9+20dB").back(), "CATTESTENTRY PUTSMETERVALUE \"599+20 \"");
  // An unknown word empties the entry window's mode but leaves DEF_VMODE at the 3 of CW.
  sent(*link, "HRD_MODE", "SAM");
  EXPECT_EQ(settings::definitions().DEF_VMODE, 3);
  EXPECT_EQ(deliveries().at(2), "CATTESTENTRY PUTMODEVALUE \"\"");
  EXPECT_EQ(sent(*link, "HRD_EXEC_RESULT", "OK"), Lines{});
  EXPECT_EQ(sent(*link, "HRD_HERTZ", "7000000", "OTHER"), Lines{});

  driver.run([&] {
    shell->PUTCATSENDQRG(Value("14.074"));
    shell->PUTCATSENDQRG(Value("14"));
    shell->PUTCATSENDMODE(Value("SSB"), Value("3.700"));
    shell->PUTCATSENDMODE(Value("PSK31"), Value("14.070"));
  });
  // "14" has no separator and sends nothing, so four calls make three commands. They arrive on the
  // peer's thread, hence the wait.
  driver.waitUntil([&] { return hrd->commands().size() >= 3; }, 2000ms);
  EXPECT_EQ(hrd->commands(), (Lines{"freq 14074000", "mode LSB", "mode "}));
}

// A transceiver on FSK (a Kenwood's RTTY by keying) is reported as "FSK" or "FSK-R": the QSO gets
// the FSK text and the code 8, and its report the tone digit.
TEST_F(HrdLinkTest, FskReachesTheQsoAsTheFskText) {
  startFakeHrd();
  HAMRADIODELUXECLIENT* link = startCat();
  ASSERT_NE(link, nullptr);
  registerWindows(*link);
  for (const char* word : {"FSK", "FSK-R"}) {
    SCOPED_TRACE(word);
    // Set back on each pass; otherwise the 8 left by "FSK" would let "FSK-R" pass without changing
    // anything.
    settings::definitions().DEF_VMODE = 2;
    const Lines mode = sent(*link, "HRD_MODE", word);
    EXPECT_EQ(settings::definitions().DEF_VMODE, 8);
    ASSERT_GE(mode.size(), 3u);
    EXPECT_EQ(mode.at(2), "CATTESTENTRY PUTMODEVALUE \"FSK     \"");
    EXPECT_EQ(sent(*link, "HRD_SMETER", "S9+20dB").back(),
              "CATTESTENTRY PUTSMETERVALUE \"599+20 \"");
    EXPECT_EQ(xbase::send(*link, Symbol("XLT_HRD_MODE"), {Value(word)}).asString(), "FSK     ");
  }
}

TEST_F(HrdLinkTest, DdeErrorsAreToldAndTheShellDropsTheLink) {
  startFakeHrd();
  HAMRADIODELUXECLIENT* link = startCat();
  ASSERT_NE(link, nullptr);
  const char* texts[] = {"DDE Error: Ham Radio Deluxe program not found!",
                         "DDE Error: Out of Memory", "DDE Error: Topic not found",
                         "DDE Error: Item not found"};
  for (int kind = 0; kind < 4; ++kind) {
    // Each error makes the shell drop its link, so the next pass needs a new one.
    shell->STARTCAT();
    // Keeps the object alive while CLIENTERROR runs, since the shell lets go of it inside that
    // call.
    Value held = shell->OHRD();
    auto* l = held.objectAs<HAMRADIODELUXECLIENT>();
    ASSERT_NE(l, nullptr);
    // The box is announced beforehand, as it opens within the CLIENTERROR call.
    driver.expectMessageBox(BoxMatch{"C.A.T. Control", texts[kind]});
    EXPECT_FALSE(xbase::send(*l, Symbol("CLIENTERROR"), {Value(kind)}).asLogic());
    EXPECT_TRUE(shell->OHRD().isNil());
    // The facade skips the missing link.
    shell->PUTCATSENDQRG(Value("14.074"));
  }
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(shell->ISCATACTIVE());
}

TEST_F(HrdLinkTest, AProgramThatCannotStartOrDoesNotComeUpLeavesCatOff) {
  settings::definitions().DEF_HRD_EXE = (runtime.path() / "none" / "hrd.exe").string();
  driver.expectMessageBox(
      BoxMatch{"C.A.T. Control", "DDE Error: HamRadioDeluxe program not found!"});
  EXPECT_EQ(startCat(), nullptr);
  EXPECT_FALSE(shell->ISCATACTIVE());
  // startCat had set DEF_COMRIG; the failed start must clear it again.
  EXPECT_FALSE(settings::definitions().DEF_COMRIG);

  settings::definitions().DEF_HRD_EXE = silentProgram();
  // The wait runs out once per language, so both texts of the box are covered.
  for (int language : {2, 1}) {
    settings::definitions().DEF_LANGUAGE = language;
    xbase::LanguageGuard texts(language == 1 ? xbase::Language::kGerman
                                             : xbase::Language::kEnglish);
    framework::WaitGuard waits(driver.clock());
    driver.expectMessageBox(BoxMatch{"HamRadioDeluxe Program",
                                     language == 1
                                         ? "Bitte HamRadioDeluxe vor Velmar starten"
                                         : "Please start HamRadioDeluxe before running Velmar"});
    EXPECT_EQ(startCat(), nullptr);
    // The link has to wait at least 15 s for the program before it gives up.
    EXPECT_GE(waits.totalMs(), 15000u);
    EXPECT_FALSE(shell->ISCATACTIVE());
  }
  EXPECT_TRUE(driver.expectationsMet());
}

}  // namespace
}  // namespace station::links
