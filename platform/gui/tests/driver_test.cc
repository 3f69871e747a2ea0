/*
 * Tests the driver that plays the user: it answers message boxes and modal dialogs from
 * expectations queued beforehand and sends keys to the focused window. Expectations come first,
 * then driver_.run executes the step in which the boxes appear, and whatever departs from the plan
 * becomes a test failure instead of a wait. As those failures are the subject here, they are
 * caught with EXPECT_NONFATAL_FAILURE and compared by their message.
 */
#include "platform/gui/test/driver.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/gui/keyboard.h"
#include "platform/gui/tests/recording_window.h"
#include "platform/os/sound.h"

namespace gui {
namespace {

using test::BoxMatch;
using xbase::Symbol;

// The close answer does not follow the default: MB_YESNO starts on Yes but closes as No, and a set
// with Cancel closes as Cancel. A default button number beyond the set falls back to the first
// button.
TEST(MessageBoxModel, ButtonSetsDefaultsAndClosing) {
  struct Case {
    std::uint32_t style;
    std::vector<int> buttons;
    int defaultAnswer;
    int closeAnswer;
  } cases[] = {
      {MB_OK | MB_ICONINFORMATION, {IDOK}, IDOK, IDOK},
      {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES, IDNO},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, IDNO},
      {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL, IDCANCEL},
      {MB_RETRYCANCEL | MB_ICONEXCLAMATION, {IDRETRY, IDCANCEL}, IDRETRY, IDCANCEL},
      {MB_RETRYCANCEL | MB_DEFBUTTON2, {IDRETRY, IDCANCEL}, IDCANCEL, IDCANCEL},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT, IDABORT},
      {MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK, IDOK},  // past the last button: the first
  };
  for (const Case& c : cases) {
    MessageBox box(kNoHandle, "text", "title", c.style);
    EXPECT_EQ(box.buttons(), c.buttons) << c.style;
    EXPECT_EQ(box.defaultAnswer(), c.defaultAnswer) << c.style;
    EXPECT_EQ(box.closeAnswer(), c.closeAnswer) << c.style;
  }
}

class DriverTest : public ::testing::Test {
 protected:
  Log log_;
  test::Driver driver_;
};

TEST_F(DriverTest, ExpectedBoxesAreAnsweredInOrderAndRecorded) {
  auto main = create<Window>(nullptr);
  // An expected text need only occur within the box's text. Without an explicit answer the box's
  // default button is taken.
  driver_.expectMessageBox({"VELMAR", "noch nicht implementiert"});
  driver_.expectMessageBox({"", "Aufgeschobene QSOs"});  // default button: No
  // The explicit answer wins over the default, which MB_DEFBUTTON2 makes IDCANCEL for this box.
  driver_.expectMessageBox({"1929", ""}, IDRETRY);
  std::vector<int> answers;
  driver_.run([&] {
    answers.push_back(messageBox(main.get(), "Option _FOO noch nicht implementiert.", "VELMAR",
                                 MB_OK | MB_ICONINFORMATION));
    answers.push_back(messageBox(nullptr, "Aufgeschobene QSOs in der Logdatei speichern?", "Velmar",
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    answers.push_back(
        messageBox(nullptr, "1734", "1929", MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
  });
  EXPECT_EQ(answers, (std::vector<int>{IDOK, IDNO, IDRETRY}));
  ASSERT_EQ(driver_.messageBoxes().size(), 3u);
  EXPECT_EQ(driver_.messageBoxes()[0].owner(), main->handle());
  EXPECT_EQ(driver_.messageBoxes()[2].defaultAnswer(), IDCANCEL);
  EXPECT_TRUE(driver_.failures().empty());
}

TEST_F(DriverTest, AnUnexpectedBoxFailsAtOnceWithItsTitleAndText) {
  bool after = false;
  // The macro wants exactly one failure containing this text, so the test also breaks if the
  // driver complains twice or not at all.
  EXPECT_NONFATAL_FAILURE(driver_.run([&] {
    messageBox(nullptr, "Import complete", "QSO Import", MB_OK);
    after = true;
  }),
                          "unexpected message box title \"QSO Import\" text \"Import complete\"");
  EXPECT_FALSE(after);  // the step was abandoned, nothing waits
  ASSERT_EQ(driver_.failures().size(), 1u);
}

TEST_F(DriverTest, AMismatchOrAnAnswerTheBoxDoesNotOfferFails) {
  driver_.expectMessageBox({"LOCATOR", ""});
  EXPECT_NONFATAL_FAILURE(driver_.run([] { messageBox(nullptr, "x", "Error", MB_OK); }),
                          "expected message box title \"LOCATOR\"");
  // The box matches this time, but it offers only OK, so IDYES cannot be given as its answer.
  driver_.expectMessageBox({"", ""}, IDYES);
  EXPECT_NONFATAL_FAILURE(driver_.run([] { messageBox(nullptr, "x", "Error", MB_OK); }),
                          "answer Yes is no button");
}

TEST_F(DriverTest, AnUnexpectedModalDialogFailsAndIsTakenDown) {
  auto main = create<Window>(nullptr);
  auto d = create<RecDialog>(log_, "d", main.get(), true);
  d->cls = Symbol("DLGPREFIX");
  d->setCaption("Prefix");
  d->watch = {0};
  EXPECT_NONFATAL_FAILURE(driver_.run([&] { d->show(SW_SHOWNORMAL); }),
                          "unexpected modal dialog DLGPREFIX \"Prefix\"");
  // Reporting is not enough: the dialog must also be ended, or the modal show would not return and
  // the owner would stay disabled.
  EXPECT_FALSE(d->alive());
  EXPECT_TRUE(main->isEnabled());
}

TEST_F(DriverTest, AModalLoopLeftWaitingFailsInsteadOfHanging) {
  auto d = create<RecDialog>(log_, "d", nullptr, true);
  d->cls = Symbol("DLGCOLORS");
  d->watch = {0};
  // The action leaves the dialog open, so its loop runs out of messages with nothing to end it.
  driver_.expectDialog(Symbol("DLGCOLORS"), [](DialogWindow&) {});
  EXPECT_NONFATAL_FAILURE(driver_.run([&] { d->show(SW_SHOWNORMAL); }),
                          "DLGCOLORS \"\" waits for input");
}

TEST(DriverEnd, AnExpectationNotMetFailsTheTest) {
  // The inner block ends the driver's life inside the macro, because an unmet expectation is
  // reported when the driver is destroyed.
  EXPECT_NONFATAL_FAILURE(
      {
        test::Driver driver;
        driver.expectMessageBox({"Log File", ""});
      },
      "expected message box title \"Log File\" text \"\" never came");
}

TEST_F(DriverTest, TypedKeysReachTheFocusWindowThroughDispatch) {
  auto main = create<RecWindow>(log_, "main", nullptr);
  auto field = create<RecWindow>(log_, "field", main.get());
  main->watch = {0};
  field->watch = {WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP};
  main->show(SW_SHOWNORMAL);
  field->show(SW_SHOW);
  field->setFocus();
  std::vector<std::string> seen;
  field->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == WM_KEYDOWN || m.msg == WM_SYSKEYDOWN || m.msg == WM_CHAR)
      seen.push_back(std::to_string(m.wParam) + (isKeyDown(VK_SHIFT) ? " shift" : "") +
                     (isKeyDown(VK_MENU) ? " alt" : ""));
    return std::nullopt;
  };
  EXPECT_TRUE(driver_.typeKeys("dL1"));
  EXPECT_TRUE(driver_.pressKey(VK_F4, {.alt = true}));
  // Each typed character gives down, char, up: 256, 258, 257. With Alt held the system messages
  // 260 and 261 come instead, without a char.
  EXPECT_EQ(log_, (Log{"field:256", "field:258", "field:257", "field:256", "field:258", "field:257",
                       "field:256", "field:258", "field:257", "field:260", "field:261"}));
  // Key messages carry the virtual key and WM_CHAR the character: "d" gives 68 then 100, while "L"
  // is typed with Shift down and gives 76 both times.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"68", "100", "76 shift", "76 shift", "49", "49", "115 alt"}));
  // Only the owner is disabled, yet its focused field takes no more keys either.
  main->disable();
  EXPECT_FALSE(driver_.typeKeys("x"));
}

TEST_F(DriverTest, BeepsGoToTheSoundSink) {
  os::RecordingSoundSink sink;
  // Declared after the sink, so the guard is destroyed first and does not outlive what it refers
  // to.
  os::SoundSinkGuard guard(sink);
  messageBeep(MB_ICONEXCLAMATION);
  messageBeep(0xFFFFFFFF);
  using Event = os::RecordingSoundSink::Event;
  EXPECT_EQ(sink.events(),
            (std::vector<Event>{{Event::Kind::kBeep, 48}, {Event::Kind::kBeep, 0xFFFFFFFF}}));
}

}  // namespace
}  // namespace gui
