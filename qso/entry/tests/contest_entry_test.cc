/*
 * Checks the report proposed for a new contest contact and the step that counts it on, with a
 * small window tree in place of the program's shell. The stub classes are registered by name,
 * because the step reaches the number window through the shell's GETCHILD and hands it the new
 * report through CONTESTNBR. The running number is kept in a file in the scratch folder, so each
 * call in the test builds on the ones before it and their order matters.
 */
#include "qso/entry/contest_entry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "radio/bands.h"
#include "radio/modes.h"
#include "settings/tests/config_fixture.h"

namespace qso {
namespace {

using xbase::Symbol;

// The contest-number window: records what it is asked to show.
class NumberWindowStub : public gui::Window {
 public:
  explicit NumberWindowStub(gui::Window* owner) : gui::Window(owner) {}
  Symbol className() const override {
    static const Symbol name("CONTESTNUMMER");
    return name;
  }
  std::vector<std::string> shown;
};

// The shell as the entry window reaches it: GETCHILD by class.
class ShellStub : public gui::Window {
 public:
  ShellStub() : gui::Window(nullptr) {}
  Symbol className() const override {
    static const Symbol name("CONTESTTESTSHELL");
    return name;
  }
  // Null until a test sets it, and GETCHILD then answers nullptr, which is how a closed number
  // window is played.
  std::shared_ptr<NumberWindowStub> numbers;
};

class ContestEntryTest : public settings::testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    xbase::defineClass<NumberWindowStub>("CONTESTNUMMER")
        .inherits("WINDOW")
        .method("CONTESTNBR", [](NumberWindowStub& w, std::string s) { w.shown.push_back(s); });
    xbase::defineClass<ShellStub>("CONTESTTESTSHELL")
        .inherits("WINDOW")
        .method("GETCHILD", [](ShellStub& s, Symbol cls) -> gui::Window* {
          return s.numbers && cls == s.numbers->className() ? s.numbers.get() : nullptr;
        });
    // Definitions and bands are shared by the whole process, so they are saved before anything
    // below changes them and put back in TearDown.
    savedDefinitions_ = settings::definitions();
    savedBands_ = radio::velBands();
    // The band file and the configuration are both in place before the band and mode arrays are
    // built from here on.
    std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velfreq.ini",
                               scratch_.path() / "velfreq.ini");
    writeConfig("[DiplomModes]\n");
    radio::velBands().CREATEBANDSARRAY();
    radio::velModes().CREATEMODESARRAY();
  }
  void TearDown() override {
    radio::velBands() = savedBands_;
    settings::definitions() = savedDefinitions_;
    ConfigTest::TearDown();
  }

  gui::test::Driver driver_;
  settings::VEL_DEFINITIONS savedDefinitions_;
  radio::VEL_BANDS savedBands_;
};

TEST_F(ContestEntryTest, NewContactsOfTheVhfContestCountPerBand) {
  // With this contest selected the number is kept per band, which is why the file checked below
  // carries the band number 2 in its name.
  settings::definitions().DEF_CTPKT = "UKW";
  auto shell = gui::create<ShellStub>();
  shell->numbers = gui::create<NumberWindowStub>(shell.get());
  auto report = gui::create<gui::SingleLineEdit>(shell.get(), 129);

  report->setTextValue(contestReportForNewContact("144.300", "CW"));
  EXPECT_EQ(report->textValue(), "599001 ");
  // CW has a three-digit report, so "599001 " is 599 and serial 001. The step gives 599 and 002,
  // padded to seven characters, and the same text goes into the field and to the number window.
  EXPECT_EQ(advanceSentReport(shell.get(), report.get(), 2, "CW"), "599002 ");
  EXPECT_EQ(report->textValue(), "599002 ");
  EXPECT_EQ(shell->numbers->shown, (std::vector<std::string>{"599002 "}));
  // The stored number wins over the mode: an SSB contact on this band continues the CW count with
  // 599002 and does not start at 59001.
  EXPECT_EQ(contestReportForNewContact("144.300", "SSB"), "599002 ");
  // Another band starts at its own first report, by the mode of the new contact.
  EXPECT_EQ(contestReportForNewContact("432.200", "SSB"), "59001  ");
  EXPECT_TRUE(std::filesystem::exists(scratch_.path() / "qsonr2.nbr"));

  // Without the contest-number window the step still advances.
  shell->numbers->destroy();
  // The pointer is cleared as well, so that GETCHILD answers nullptr and not a window already
  // destroyed.
  shell->numbers.reset();
  EXPECT_EQ(advanceSentReport(shell.get(), report.get(), 2, "CW"), "599003 ");
}

}  // namespace
}  // namespace qso
