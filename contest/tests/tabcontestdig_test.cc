// The DIG QSO party page of the contest evaluation window through the test driver: its start
// state and edits, the six section logs written by Start from a fixture contest log and compared
// byte for byte with files written from the line tables, an empty log, a declined overwrite and
// the contest locator's check.
#include "contest/tabcontestdig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "contest/tests/contest_window_fixture.h"
#include "framework/controls/slebackground.h"
#include "framework/message_box.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"

namespace contest {
namespace {

namespace fs = std::filesystem;
using xbase::Symbol;

// The fixture contest log of the golden files: short-wave QSOs (one on 160 m, one DIG number
// stored twice, prefix and suffix, a six-digit number) and VHF QSOs (one without a locator).
const std::vector<testing::LogRow> kContestLog = {
    {.time = "14:05",
     .call = "DL1ABC",
     .band = 20,
     .dxcc = "DL",
     .date = "20260627",
     .dig = "1234"},
    {.time = "14:07",
     .call = "DL1ABC",
     .band = 40,
     .dxcc = "DL",
     .suffix = "P",
     .prefix = "PA",
     .date = "20260627",
     .dig = "  1234"},
    {.time = "14:10", .call = "F5XYZ", .band = 80, .dxcc = "F", .date = "20260627"},
    {.time = "14:12", .call = "G4ABC", .band = 160, .dxcc = "G", .date = "20260627", .dig = "555"},
    {.time = "14:20",
     .call = "DL2VHF",
     .band = 2,
     .dxcc = "DL",
     .date = "20260627",
     .dig = "4711",
     .locator = "JO31AB",
     .points = 120},
    {.time = "14:22",
     .call = "DL3VHF",
     .band = 2,
     .dxcc = "DL",
     .date = "20260627",
     .dig = "123456",
     .locator = "JO31CD",
     .points = 80},
    {.time = "14:25",
     .call = "OK1VHF",
     .band = 70,
     .dxcc = "OK",
     .date = "20260627",
     .dig = "4711",
     .locator = "JN79AA",
     .points = 300},
    {.time = "14:30", .call = "DL4VHF", .band = 2, .dxcc = "DL", .date = "20260627", .points = 50},
    {.time = "14:35",
     .call = "I1ABC",
     .band = 10,
     .dxcc = "I",
     .date = "20260627",
     .dig = "987654"},
};

// Adds to the shared window fixture what the DIG page needs: the page out of the open window, its
// section buttons by number, a way to trigger the locator check, and the path of a written log.
// The window has to be opened before the page can be fetched, and the tests then set fields,
// choose a section and call Start.
class DigPageTest : public testing::ContestEvalTest {
 protected:
  // Selects the tab first, then takes the entry at zero-based position 4 of the window's page
  // list. The cast gives null if another kind of page sits there, which the first test asserts
  // against, so a change in the tab order shows up there.
  TABCONTESTDIG* page(CONTESTEVAL& w) {
    w.TABCONTROL->selectTab(Symbol("TABCONTESTDIG"));
    return dynamic_cast<TABCONTESTDIG*>(w.GETTABPAGES().at(4).objectAs<gui::Window>());
  }
  // Looks the button up by control number: sections 1 to 6 have the buttons 101 to 106. The result
  // is null if the number belongs to another kind of control.
  gui::RadioButton* button(TABCONTESTDIG& p, int id) {
    return dynamic_cast<gui::RadioButton*>(p.layout().control(id));
  }
  // Types `text` into the locator field and leaves it for the DIG number field.
  void leaveLocator(TABCONTESTDIG& p, const std::string& text) {
    // The order matters: the locator field needs the focus before the last call takes it away,
    // because it is the change of focus that runs the page's check. Setting the text alone checks
    // nothing.
    p.DIGCONTESTLOCATORSLE->setFocus();
    p.DIGCONTESTLOCATORSLE->setText(text);
    p.DIGCONTESTDIGSLE->setFocus();
  }
  // The folder is joined without a separator, so program_ has to end with one. The path is only
  // put together here; the file need not exist.
  std::string contestFile(const char* name) { return program_ + "contest/" + name; }
};

TEST_F(DigPageTest, StartsEmptyAndTheEditsTakeTheirCharacters) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  TABCONTESTDIG* p = page(*w);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->section(), 1);
  EXPECT_TRUE(button(*p, 101)->checked());
  EXPECT_EQ(xbase::ALLTRIM(p->DIGCONTESTLOCATORSLE->currentText()), "");
  EXPECT_EQ(xbase::ALLTRIM(p->DIGCONTESTDIGSLE->currentText()), "");
  EXPECT_FALSE(p->DIGCERTIFICATECB->checked());
  EXPECT_EQ(p->formKeys(), gui::Window::FormKeys::kEnter);

  p->DIGCONTESTLOCATORSLE->setFocus();
  // Eight lower-case characters are typed and six upper-case ones remain, so both the case folding
  // and the length limit of the field are covered.
  driver.typeKeys("jo31abcd");
  EXPECT_EQ(p->DIGCONTESTLOCATORSLE->currentText(), "JO31AB");
  p->DIGCONTESTDIGSLE->setFocus();
  // The letter is dropped and typing goes on after it. The text is trimmed before the comparison
  // so that padding in the field does not count.
  driver.typeKeys("12x34");
  EXPECT_EQ(xbase::ALLTRIM(p->DIGCONTESTDIGSLE->currentText()), "1234");

  driver.expectMessageBox({"Contest Evaluation", "No Log file selected!"});
  p->DIGCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  // The missing log is put right in the window's path field and not on the page, so Start has to
  // move the focus out of the page.
  EXPECT_TRUE(w->CONTESTPATHSLE->hasFocus());
}

TEST_F(DigPageTest, EachSectionWritesItsLog) {
  // Fixes the date format for the whole test, so that "27.06.2026" below is read as day, month,
  // year and matches the 20260627 of the fixture rows.
  const xbase::DateFormatGuard format("DD.MM.YYYY");
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  testing::writeContestLog(folder / "contest.dbf", kContestLog);
  accept(*w, folder / "contest.dbf");
  w->CONTESTDATESLE->setText("27.06.2026");
  // Name, street and city hold letters outside ASCII, which makes the byte comparison below
  // sensitive to how they are encoded in the log.
  w->CONTESTNAMESLE->setText("Jürgen Müller");
  w->CONTESTSTREETSLE->setText("Hauptstraße 1");
  w->CONTESTZIPSLE->setText("50667");
  w->CONTESTCITYSLE->setText("Köln");
  w->CONTESTCOUNTRYSLE->setText("Germany");
  TABCONTESTDIG* p = page(*w);
  p->DIGCONTESTDIGSLE->setText("4711");
  // Ordered by section, since the loop takes files[section - 1]: section 3, for instance, is
  // button 103 and diglogvhf2Mixed.txt. A swapped entry would fail on both the message and the
  // contents.
  const char* files[] = {"diglogSwFone.txt", "diglogSwCW.txt",       "diglogvhf2Mixed.txt",
                         "diglogvhf2CW.txt", "diglogvhf70Mixed.txt", "diglogvhf70CW.txt"};
  for (int section = 1; section <= 6; ++section) {
    const char* name = files[section - 1];
    SCOPED_TRACE(name);
    // The first log before the locator and the certificate are given.
    if (section == 2) {
      // Runs once, and both settings then hold for sections 2 to 6. Clicking the certificate box
      // in each pass would switch it off again every second time.
      leaveLocator(*p, "JO31AB");
      p->DIGCERTIFICATECB->click();
    }
    button(*p, 100 + section)->click();
    // Set up before Start because the box appears during that call. Each section has its own file
    // name, so no overwrite question comes up in this loop.
    driver.expectMessageBox({"VELMAR Contest", "File " + contestFile(name) + " created."});
    p->DIGCONTESTSTARTPB();
    EXPECT_TRUE(driver.expectationsMet());
    // The expected files depend on kContestLog and on the header fields set above; a change to
    // either needs new expected files as well.
    EXPECT_EQ(read(contestFile(name)),
              read(std::string(VELMAR_SOURCE_DIR "/contest/tests/data/") + name));
  }
  // The work area used for the evaluation must be gone after the last Start, or it would still
  // hold its table. The call sign is not entered anywhere in this test and reaches the page from
  // outside it.
  EXPECT_EQ(table::findArea("dig_log"), nullptr);
  EXPECT_EQ(p->call(), "DL0FD");
  EXPECT_EQ(p->logFile(), folder / "contest.dbf");
}

TEST_F(DigPageTest, AnEmptyLogOrADeclinedOverwriteWritesNothing) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  testing::writeContestLog(folder / "empty.dbf", {});
  accept(*w, folder / "empty.dbf");
  TABCONTESTDIG* p = page(*w);
  // One short-wave and one VHF section, so that both kinds meet the empty log. The loop ends with
  // 103 chosen, and the overwrite part below relies on that.
  for (int id : {101, 103}) {
    button(*p, id)->click();
    driver.expectMessageBox({"Contest Evaluation", "No QSOs available!"});
    p->DIGCONTESTSTARTPB();
    EXPECT_TRUE(driver.expectationsMet());
  }
  // Even the folder must be absent, which shows that the QSOs are looked for before anything is
  // created. This has to stand before the test makes the folder itself.
  EXPECT_FALSE(fs::exists(program_ + "contest"));

  testing::writeContestLog(folder / "contest.dbf", kContestLog);
  accept(*w, folder / "contest.dbf");
  fs::create_directories(program_ + "contest");
  os::testing::ScratchFolder::writeFile(contestFile("diglogvhf2Mixed.txt"), "kept");
  // The count is taken just before Start so that exactly one further box, the question, can be
  // proved. A "created" message after the answer No would make it two.
  const std::size_t boxes = driver.messageBoxes().size();
  driver.expectMessageBox({"Contest Evaluation", "Overwrite ?"}, gui::IDNO);
  p->DIGCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(driver.messageBoxes().size(), boxes + 1);
  EXPECT_EQ(read(contestFile("diglogvhf2Mixed.txt")), "kept");
}

// Started by its letter with the cursor still in the locator: the locator just typed is checked
// and goes into the log; a refused one keeps the focus and writes nothing.
TEST_F(DigPageTest, StartByItsLetterTakesTheLocatorStillInTheField) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  testing::writeContestLog(folder / "contest.dbf", kContestLog);
  accept(*w, folder / "contest.dbf");
  TABCONTESTDIG* p = page(*w);
  button(*p, 103)->click();
  std::vector<std::string> warnings;
  // Collects the title of each box and answers OK, so the test can check how many warnings came
  // and not only that one did.
  const framework::MessageBoxGuard boxes([&](const framework::MessageBoxRequest& r) {
    warnings.push_back(r.title);
    return gui::IDOK;
  });
  p->DIGCONTESTLOCATORSLE->setFocus();
  // The focus stays in the field, so no check has run yet when the key is pressed. ZZ is refused
  // because the first two letters of a locator only run from A to R.
  p->DIGCONTESTLOCATORSLE->setText("ZZ31AB");
  EXPECT_TRUE(driver.pressKey('S', {.alt = true}));
  EXPECT_EQ(warnings, std::vector<std::string>{"LOCATOR"});
  EXPECT_TRUE(p->DIGCONTESTLOCATORSLE->hasFocus());
  EXPECT_FALSE(fs::exists(contestFile("diglogvhf2Mixed.txt")));

  p->DIGCONTESTLOCATORSLE->setText("JO31AB");
  driver.expectMessageBox({});
  EXPECT_TRUE(driver.pressKey('S', {.alt = true}));
  EXPECT_EQ(p->contestLocator(), "JO31AB");
  EXPECT_NE(read(contestFile("diglogvhf2Mixed.txt")).find("JO31AB"), std::string::npos);
}

// The cases run in order on one page, and the value kept by one is the starting point of the next.
// The empty text is accepted fourth, so the refused "JO3" and "ZZ31AB" must both leave the empty
// locator in place.
TEST_F(DigPageTest, TheContestLocatorIsKeptWhenItsCheckAcceptsIt) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  TABCONTESTDIG* p = page(*w);
  std::vector<std::string> warnings;
  const framework::MessageBoxGuard boxes([&](const framework::MessageBoxRequest& r) {
    warnings.push_back(r.title);
    return gui::IDOK;
  });
  struct Case {
    const char* typed;
    bool accepted;
  } cases[] = {{"JO31AB", true}, {"JO31", true}, {"EK12A", true},
               {"", true},       {"JO3", false}, {"ZZ31AB", false}};
  std::string kept = "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The handler only appends, so without this a warning from an earlier case would be counted
    // again.
    warnings.clear();
    leaveLocator(*p, c.typed);
    EXPECT_EQ(warnings,
              c.accepted ? std::vector<std::string>{} : std::vector<std::string>{"LOCATOR"});
    // Follows what the page should hold: an accepted text replaces it, a refused one leaves the
    // last accepted text.
    if (c.accepted) kept = c.typed;
    EXPECT_EQ(p->contestLocator(), kept);
    EXPECT_EQ(p->DIGCONTESTLOCATORSLE->hasFocus(), !c.accepted);
  }
  p->DIGCONTESTDIGSLE->setFocus();
  xbase::send(*p, Symbol("FOCUS2LOCATOR"));
  EXPECT_TRUE(p->DIGCONTESTLOCATORSLE->hasFocus());
  // The check by name, as the event reaches it.
  p->DIGCONTESTLOCATORSLE->setText("JN58");
  // The focus is still in the locator field here, so the message alone, with false as its second
  // argument, has to run the check and keep JN58. The qualified call picks the value() of
  // gui::Window even if the edit class declares its own.
  xbase::send(*p, Symbol("EDITFOCUSCHANGE"),
              {p->DIGCONTESTLOCATORSLE->gui::Window::value(), xbase::Value(false)});
  EXPECT_EQ(p->contestLocator(), "JN58");
}

}  // namespace
}  // namespace contest
