// The entry window's side of CAT: a link reading a CI-V transceiver on a pseudo-terminal, the
// two CAT buttons, and the frequency and mode another program sees on the DDE topic.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/waits.h"
#include "platform/os/testing/time_scale.h"
#include "platform/serial/serial.h"
#include "platform/serial/testing/pty_pair.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/tests/entry_station_peers.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/qso_data_page.h"
#include "shell/winshell_cat.h"
#include "station/station_classes.h"

namespace qso::testing {
namespace {

// Everything the test link did, in order, with the waits of the window between.
std::vector<std::string>& linkLog() {
  static std::vector<std::string> log;
  return log;
}
std::string& civPort() {
  static std::string path;
  return path;
}

// A CAT link as the shell makes it by name: reads the transceiver over CI-V (controller E0,
// transceiver 94) and hands the readings to the attached entry window by name, as every link
// does; sends are only written down.
class CivTestLink : public xbase::Object, public shell::CatLink {
 public:
  explicit CivTestLink(xbase::Symbol name) : name_(name) {
    if (!civPort().empty()) port_.open(civPort());
    port_.timeouts() = {serial::kMaxTimeout, 0, 500, 0, 500};
  }
  xbase::Symbol className() const override { return name_; }
  void end() override {}
  void putCallInput(gui::Window* w) override { window_ = Value::checked(*w); }
  void removeCallInput() override { window_ = Value(); }
  void putTransceiver(gui::Window*) override {}
  void removeTransceiver() override {}

  bool readMode() override {
    std::string reply = ask("\x04");
    if (reply.size() < 8) return false;
    deliver("PUTMODEVALUE", {Value(reply[5] == '\x01' ? "USB" : "LSB")});
    return true;
  }
  void readQrg() override {
    std::string reply = ask("\x03");
    if (reply.size() < 11) return;
    long hz = 0;
    for (int i = 9; i >= 5; --i) {
      const auto b = static_cast<unsigned char>(reply[i]);
      hz = hz * 100 + (b >> 4) * 10 + (b & 0x0F);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", hz / 1e6);  // three decimals: CatXltUqrg 0
    deliver("PUTQRGVALUE", {Value(std::string(text)), Value(false)});
  }
  void readSmeter(const Value&) override {
    if (ask("\x15\x02").size() >= 9) deliver("PUTSMETERVALUE", {Value("59")});
  }
  void sendQrg(const Value& qrg) override { linkLog().push_back("qrg " + qrg.asString()); }
  void sendMode(const Value& mode, const Value& qrg) override {
    linkLog().push_back("mode " + mode.asString() + " " + qrg.asString());
  }

 private:
  std::string ask(const std::string& command) {
    if (!port_.isOpen()) return "";
    port_.write("\xFE\xFE\x94\xE0" + command + "\xFD");
    std::string frame;
    while (frame.empty() || frame.back() != '\xFD') {
      std::string b = port_.read(1);
      if (b.empty()) return "";
      frame += b;
    }
    return frame;
  }
  // Into the form, then the focus back where the operator was.
  void deliver(const char* operation, std::initializer_list<Value> args) {
    auto* w = window_.objectAs<gui::Window>();
    if (!w) return;
    linkLog().push_back(operation);
    xbase::send(*w, Symbol(operation), args);
    xbase::send(*w, Symbol("SELTABCI"), {xbase::get(*w, Symbol("GETCUREDITFIELD"))});
  }

  xbase::Symbol name_;
  serial::Serial port_;
  Value window_;
};

// The transceiver: 14.074 MHz, USB, S9.
std::string answerCiv(const std::string& frame) {
  using namespace std::string_literals;
  if (frame == "\xFE\xFE\x94\xE0\x03\xFD"s) return "\xFE\xFE\xE0\x94\x03\x00\x40\x07\x14\x00\xFD"s;
  if (frame == "\xFE\xFE\x94\xE0\x04\xFD"s) return "\xFE\xFE\xE0\x94\x04\x01\x01\xFD"s;
  if (frame == "\xFE\xFE\x94\xE0\x15\x02\xFD"s) return "\xFE\xFE\xE0\x94\x15\x02\x01\x20\xFD"s;
  return "";
}

class EntryCatTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    station::registerStationClasses();
    for (const char* name : {"CATCONTROL", "TRXMANAGEROLE", "HAMRADIODELUXECLIENT"}) {
      const Symbol cls(name);
      xbase::defineClass<CivTestLink>(name).factory(
          [cls](gui::Window*, Value) { return std::make_shared<CivTestLink>(cls); });
    }
    linkLog().clear();
    civPort().clear();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_TRXMAN = d.DEF_HRD_DDE = false;
    d.DEF_ADDR = 0x94;
    d.DEF_CATMODE = false;
    d.DEF_ULSB = "LSB     ";
    d.DEF_UUSB = "USB     ";
    d.DEF_UCW = "CW      ";
  }
  void TearDown() override {
    shell->STOPCAT();
    civPort().clear();
    EntryWindowTest::TearDown();
    for (const char* name : {"CATCONTROL", "TRXMANAGEROLE", "HAMRADIODELUXECLIENT"})
      xbase::forgetClass(Symbol(name));
  }
  // The shell's CAT with the selected link, started before the window opens.
  void startCat() {
    settings::definitions().DEF_COMRIG = true;
    shell->STARTCAT();
    ASSERT_TRUE(shell->ISCATACTIVE());
  }
  void attach() {
    if (auto* link = shell::catLinkOf(shell->OCAT())) link->putCallInput(window.get());
  }
  int band() { return dynamic_cast<TABQSOIN*>(window->tabPage(1))->GET_NBAND(); }
  static std::string text(const gui::Edit* field) {
    std::string t = field->currentText();
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }

  ipc::testing::RuntimeFolder runtime;
};

TEST_F(EntryCatTest, CatReadFillsTheFormFromTheTransceiverAndLeavesTheFocusWhereItWas) {
  serial::testing::PtyPair pty;
  ASSERT_TRUE(pty.valid());
  serial::testing::FrameResponder radio(pty, "\xFD", answerCiv);
  civPort() = pty.slavePath();
  shell->CREATEQSXER();
  startCat();
  CALLINPUT& w = open();
  AdviseClient other("VELMAR4WIN", "VELMAR_DATA", {"FREQUENCY", "MODE"});
  ASSERT_TRUE(other.linked());
  attach();
  EXPECT_TRUE(w.QSOREADCAT->isEnabled());
  EXPECT_TRUE(w.QSOSENDCAT->isEnabled());

  w.QSO_NAME_VAR->setFocus();
  driver_.drain();
  w.QSO_GRPT_VAR->setText("57");
  ASSERT_TRUE(driver_.click(*w.QSOREADCAT, {4, 4}));
  driver_.drain();
  EXPECT_EQ(linkLog(), (std::vector<std::string>{"PUTMODEVALUE", "PUTQRGVALUE", "PUTSMETERVALUE"}));
  EXPECT_EQ(text(w.QSO_QRG_VAR), "14.074");
  EXPECT_EQ(text(w.QSO_MODE_VAR), "USB");
  EXPECT_EQ(text(w.QSO_GRPT_VAR), "59");  // the typed report is replaced
  EXPECT_EQ(band(), 20);
  EXPECT_EQ(gui::focusWindow(), w.QSO_NAME_VAR);
  EXPECT_EQ(other.log.await(2, os::testing::scaled(std::chrono::seconds(2))),
            (std::vector<std::string>{"MODE=USB", "FREQUENCY=14.074"}));
}

TEST_F(EntryCatTest, CatReadBeforeAnyFieldHadTheFocusAndWithoutALinkChangesNothing) {
  CALLINPUT& w = open();
  EXPECT_FALSE(w.QSOREADCAT->isEnabled());  // no CAT: the layout's disabled buttons stay so
  w.oCurrentEditField = nullptr;
  w.QSO_QRG_VAR->setText("7.050");
  gui::Window* before = gui::focusWindow();
  xbase::send(w, Symbol("QSOREADCAT"));
  EXPECT_EQ(text(w.QSO_QRG_VAR), "7.050");
  EXPECT_EQ(gui::focusWindow(), before);

  xbase::send(w, Symbol("ENABLECATPB"));
  EXPECT_TRUE(w.QSOREADCAT->isEnabled() && w.QSOSENDCAT->isEnabled());
  xbase::send(w, Symbol("DISABLECATPB"));
  EXPECT_FALSE(w.QSOREADCAT->isEnabled() || w.QSOSENDCAT->isEnabled());
}

TEST_F(EntryCatTest, CatPutSendsModeOrFrequencyFirstByLinkAnd200MsApart) {
  struct Case {
    const char* name;
    bool trxManager, hamRadioDeluxe;
    int civAddress;
    bool modeFirst;
  };
  const Case cases[] = {{"TRX-Manager", true, false, 0x94, true},
                        {"Ham Radio Deluxe", false, true, 0x94, true},
                        {"CI-V address 847", false, false, 847, true},
                        {"own serial link", false, false, 0x94, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_TRXMAN = c.trxManager;
    d.DEF_HRD_DDE = c.hamRadioDeluxe;
    d.DEF_ADDR = c.civAddress;
    startCat();
    CALLINPUT& w = open();
    w.QSO_NAME_VAR->setFocus();
    driver_.drain();
    w.QSO_QRG_VAR->setText("14.195");
    w.QSO_MODE_VAR->setText("LSB");  // sent as typed, not checked
    linkLog().clear();
    framework::WaitGuard waits(driver_.clock());
    waits.onWait([](std::uint32_t ms) { linkLog().push_back("wait " + std::to_string(ms)); });
    ASSERT_TRUE(driver_.click(*w.QSOSENDCAT, {4, 4}));
    driver_.drain();
    // The fields' texts as they stand, padded to their widths.
    const std::string mode = "mode LSB      14.195          ", qrg = "qrg 14.195          ";
    const std::vector<std::string> expected = c.modeFirst
                                                  ? std::vector<std::string>{mode, "wait 200", qrg}
                                                  : std::vector<std::string>{qrg, "wait 200", mode};
    EXPECT_EQ(linkLog(), expected);
    EXPECT_EQ(gui::focusWindow(), w.QSO_NAME_VAR);
    ASSERT_TRUE(close());
    window->destroy();
    window.reset();
    shell->STOPCAT();
  }
  // Without CAT the button only waits.
  CALLINPUT& w = open();
  linkLog().clear();
  framework::WaitGuard waits(driver_.clock());
  xbase::send(w, Symbol("QSOSENDCAT"));
  EXPECT_TRUE(linkLog().empty());
  EXPECT_EQ(waits.waits(), std::vector<std::uint32_t>{200});
}

// A link may answer after the call (a slow rig daemon): the readings asked for by CAT Read
// still replace what was typed before it, and what is typed after it is kept from the next.
TEST_F(EntryCatTest, CatReadReplacesTheTypingAlsoWhenItsReadingComesLater) {
  CALLINPUT& w = open();
  w.QSO_QRG_VAR->setFocus();
  w.QSO_QRG_VAR->setSelection({0, w.QSO_QRG_VAR->textLength()});
  ASSERT_TRUE(driver_.typeKeys("21.0"));
  auto reading = [&](const char* qrg, const char* mode) {
    driver_.run([&] {
      xbase::send(w, Symbol("PUTQRGVALUE"), {Value(qrg), Value(false)});
      xbase::send(w, Symbol("PUTMODEVALUE"), {Value(mode)});
    });
  };
  reading("7.030", "CW");
  EXPECT_EQ(text(w.QSO_QRG_VAR), "21.0");
  driver_.run([&] { w.QSOREADCAT_CLICK(); });
  EXPECT_EQ(gui::focusWindow(), w.QSO_QRG_VAR);
  reading("7.030", "CW");
  EXPECT_EQ(text(w.QSO_QRG_VAR), "7.030");
  EXPECT_EQ(text(w.QSO_MODE_VAR), "CW");
  w.QSO_QRG_VAR->setSelection({0, w.QSO_QRG_VAR->textLength()});
  ASSERT_TRUE(driver_.typeKeys("14.2"));
  reading("3.573", "LSB");
  EXPECT_EQ(text(w.QSO_QRG_VAR), "14.2");
}

// The rig is polled while the operator replaces what it put into a field (FT4 over the data
// mode it cannot name, a frequency of a QSO made before): a reading between two keys that brings
// the same takes neither the selection nor what is typed; a new one is still shown.
TEST_F(EntryCatTest, ReadingsBetweenTheKeysOfAReplacedFieldKeepItsSelectionAndTyping) {
  CALLINPUT& w = open();
  auto reading = [&](const char* qrg) {
    driver_.run([&] {
      xbase::send(w, Symbol("PUTQRGVALUE"), {Value(qrg), Value(false)});
      xbase::send(w, Symbol("PUTMODEVALUE"), {Value("PKT     ")});
    });
  };
  reading("5.357");
  w.QSO_MODE_VAR->setFocus();
  reading("5.357");
  ASSERT_TRUE(driver_.pressKey(gui::VK_END));
  ASSERT_TRUE(driver_.pressKey(gui::VK_HOME, {.shift = true}));
  reading("5.357");
  ASSERT_TRUE(driver_.pressKey(gui::VK_BACK));
  for (const char* key : {"F", "T", "4"}) {
    ASSERT_TRUE(driver_.typeKeys(key));
    reading("5.357");
  }
  EXPECT_EQ(text(w.QSO_MODE_VAR), "FT4");

  w.QSO_QRG_VAR->setFocus();
  w.QSO_QRG_VAR->setSelection({0, w.QSO_QRG_VAR->textLength()});  // as Tab leaves it
  reading("5.357");
  ASSERT_TRUE(driver_.typeKeys("7.030"));
  EXPECT_EQ(text(w.QSO_QRG_VAR), "7.030");
  w.QSO_QRG_VAR->setText("5.357");  // the field as the rig left it, not typed into
  reading("5.3665");
  EXPECT_EQ(text(w.QSO_QRG_VAR), "5.3665");
}

// The S-meter is read at every poll while the operator gives another report: the readings pass
// the field being typed in, and replace the report once the operator has left it.
TEST_F(EntryCatTest, SMeterReadingsBetweenTheKeysOfTheSentReportKeepItsTyping) {
  CALLINPUT& w = open();
  auto reading = [&] {
    driver_.run([&] { xbase::send(w, Symbol("PUTSMETERVALUE"), {Value("57     ")}); });
  };
  w.QSO_GRPT_VAR->setFocus();
  reading();
  EXPECT_EQ(text(w.QSO_GRPT_VAR), "57");
  w.QSO_GRPT_VAR->setSelection({0, w.QSO_GRPT_VAR->textLength()});  // as Tab leaves it
  reading();
  for (const char* key : {"5", "9", "9"}) {
    ASSERT_TRUE(driver_.typeKeys(key));
    reading();
  }
  EXPECT_EQ(text(w.QSO_GRPT_VAR), "599");
  w.QSO_NAME_VAR->setFocus();
  reading();
  EXPECT_EQ(text(w.QSO_GRPT_VAR), "57");
}

TEST_F(EntryCatTest,
       EveryPublicationReachesAnAdviseClientTrimmedAndClosingEmptiesModeThenFrequency) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_FASTIN = true;
  d.DEF_SQRG = d.DEF_SMOD = 1;  // the form starts with these
  d.DEF_VQRG = "  21.074        ";
  d.DEF_VMOD = "FT8     ";
  shell->CREATEQSXER();
  AdviseClient other("VELMAR4WIN", "VELMAR_DATA", {"FREQUENCY", "MODE"});
  ASSERT_TRUE(other.linked());
  CALLINPUT& w = open();
  xbase::send(w, Symbol("PUTQRGVALUE"), {Value(" 14.195 "), Value(false)});
  xbase::send(w, Symbol("PUTMODEVALUE"), {Value("USB     ")});
  xbase::send(w, Symbol("PUTSMETERVALUE"), {Value("57")});  // never published
  w.QSO_QRG_VAR->setFocus();
  w.QSO_QRG_VAR->setText("7.050");
  w.QSO_NAME_VAR->setFocus();  // leaving the field
  driver_.drain();
  w.QSO_FASTIN_VAR->setFocus();
  w.QSO_FASTIN_VAR->setText("f 3,510");
  w.QSO_NAME_VAR->setFocus();
  driver_.drain();
  xbase::send(w, Symbol("PUTFREQVAR"), {Value("18.100  ")});  // the MixW link's frequency
  EXPECT_EQ(text(w.QSO_QRG_VAR), "18.100");
  EXPECT_EQ(band(), 17);
  ASSERT_TRUE(close());
  const std::vector<std::string> expected = {
      "FREQUENCY=21.074", "MODE=FT8",        "FREQUENCY=14.195",
      "MODE=USB",         "FREQUENCY=7.050", "FREQUENCY=3.510",
      "FREQUENCY=18.100", "MODE=",           "FREQUENCY="};
  EXPECT_EQ(other.log.await(expected.size(), os::testing::scaled(std::chrono::seconds(2))),
            expected);
}

TEST_F(EntryCatTest, ASpotSetsTheBandPlanModeWhenAskedAndNeverPublishesIt) {
  writeConfig(
      "[velmar_freq_values]\n"
      "Band20m=20:14.0-14.35,CW:14.0-14.07,SSB:14.15-14.35\n"
      "Band40m=40:7.0-7.2,SSB:7.05-7.2\n"
      "Band60m=60:5.3515-5.3665,SSB:5.354-5.366\n");
  radio::velBands().CREATEBANDSARRAY();
  shell->CREATEQSXER();
  CALLINPUT& w = open();
  AdviseClient other("VELMAR4WIN", "VELMAR_DATA", {"MODE"});
  ASSERT_TRUE(other.linked());
  struct Case {
    const char* qrg;
    bool fromSpot, catSetMode;
    const char* mode;  // "" leaves the field as it was ("RTTY")
  };
  const Case cases[] = {
      {"7.100", true, true, "LSB"},   // SSB segment below 10 MHz: lower sideband
      {"14.195", true, true, "USB"},  // SSB segment above: upper sideband
      {"5.360", true, true, "USB"},   // 60 m, below 10 MHz: upper sideband all the same
      {"14.020", true, true, "CW"},   // CW segment
      {"14.100", true, true, "CW"},   // in the band, in no segment
      {"10.000", true, true, ""},     // in no band
      {"14.195", true, false, ""},    // CatSetMode off
      {"14.195", false, true, ""},    // a CAT reading brings its own mode
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.qrg) + (c.fromSpot ? " spot" : " cat"));
    settings::definitions().DEF_CATMODE = c.catSetMode;
    w.QSO_MODE_VAR->setText("RTTY");
    xbase::send(w, Symbol("PUTQRGVALUE"), {Value(c.qrg), Value(c.fromSpot)});
    EXPECT_EQ(text(w.QSO_MODE_VAR), *c.mode ? c.mode : "RTTY");
    EXPECT_EQ(text(w.QSO_QRG_VAR), c.qrg);
  }
  EXPECT_EQ(band(), 20);
  xbase::send(w, Symbol("PUTMODEVALUE"), {Value("FT8")});
  EXPECT_EQ(other.log.await(1, os::testing::scaled(std::chrono::seconds(2))),
            std::vector<std::string>{"MODE=FT8"});
}

}  // namespace
}  // namespace qso::testing
