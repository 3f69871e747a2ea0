// Common dialogs, help, printing, the clipboard, mouse capture, the application object, the
// status bar and placement, as the driver answers and records them.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/gui/application.h"
#include "platform/gui/clipboard.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/screen.h"
#include "platform/gui/status_bar.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/recording_window.h"
#include "platform/xbase/error.h"

namespace gui {
namespace {

using xbase::Symbol;

class ServicesTest : public ::testing::Test {
 protected:
  Log log_;
  test::Driver driver_;
};

// A set without Cancel or No falls back on another button: OK alone answers IDOK, and
// Abort/Retry/Ignore is expected to answer IDABORT.
TEST_F(ServicesTest, EveryButtonSetAnswersEscOrTheCloseBoxWithCancelElseNo) {
  struct Case {
    std::uint32_t style;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDCANCEL},
      {MB_YESNO, IDNO},
      {MB_YESNOCANCEL, IDCANCEL},
      {MB_RETRYCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE, IDABORT},
  };
  for (const Case& c : cases) {
    driver_.expectMessageBox({}, test::kCloseBox);
    // Zero is none of the expected ids, so a box that never answered cannot pass.
    int answer = 0;
    driver_.run([&] { answer = messageBox(nullptr, "text", "title", c.style); });
    EXPECT_EQ(answer, c.answer) << c.style;
  }
}

TEST_F(ServicesTest, CommonDialogsAreAnsweredAsScriptedAndCancelKeepsTheStart) {
  auto main = create<Window>(nullptr);
  // Answers are queued before the dialogs open and used in order: the first colour dialog gets the
  // cancel, the second gets 0x0000FF.
  driver_.expectFileDialog({"/log/a.dbf", "/log/b.dbf"});
  driver_.expectColorDialog(std::nullopt);
  driver_.expectColorDialog(0x0000FF);
  driver_.expectFontDialog(FontChoice{"Arial", 12, true, false});
  driver_.expectFolderDialog("/data");
  driver_.expectPrintDialog(false);
  driver_.run([&] {
    FileDialog open(main.get(), false, "Open log file");
    open.filters = {{"*.DBF", "Databases"}, {"*.*", "All Files"}};
    open.multiSelect = true;
    EXPECT_TRUE(open.show());
    EXPECT_EQ(open.fileNames, (std::vector<std::string>{"/log/a.dbf", "/log/b.dbf"}));
    ColorDialog cancelled(main.get(), 0x123456);
    EXPECT_FALSE(cancelled.show());
    EXPECT_EQ(cancelled.color, 0x123456u);
    ColorDialog chosen(main.get(), 0x123456);
    EXPECT_TRUE(chosen.show());
    EXPECT_EQ(chosen.color, 0x0000FFu);
    FontDialog font(nullptr, {"Courier New", 10, false, true});
    EXPECT_TRUE(font.show());
    // The whole choice is replaced, bold and italic flags included, not just the name and size.
    EXPECT_EQ(font.font, (FontChoice{"Arial", 12, true, false}));
    FolderDialog folder(nullptr, "Choose folder", "*.*");
    EXPECT_TRUE(folder.show());
    EXPECT_EQ(folder.folderName, "/data");
    PrintDialog print(main.get());
    EXPECT_FALSE(print.show());
  });
  // Shows that each scripted answer was used; a dialog that never opened would leave one over.
  EXPECT_TRUE(driver_.expectationsMet());
}

TEST_F(ServicesTest, AnUnexpectedOrDifferentCommonDialogFailsWithItsKindAndCaption) {
  EXPECT_NONFATAL_FAILURE(driver_.run([] {
    FileDialog save(nullptr, true, "Output File Name");
    save.show();
  }),
                          "unexpected file save dialog \"Output File Name\"");
  // Here an answer is waiting, but for another kind of dialog, so the message names the kind that
  // was expected.
  driver_.expectFileDialog({"/x.dbf"});
  EXPECT_NONFATAL_FAILURE(driver_.run([] { ColorDialog(nullptr, 0).show(); }),
                          "expected file open dialog");
}

TEST_F(ServicesTest, HelpPrintAndTheClipboardAreRecordedInTheModel) {
  auto w = create<Window>(nullptr);
  w->setCaption("Map");
  showHelp({"VELMARUK.htm", "Callsign"});
  printWindow(*w);
  EXPECT_EQ(driver_.helpRequests(), (std::vector<HelpRequest>{{"VELMARUK.htm", "Callsign"}}));
  // A printed window is recorded as its class name followed by the caption in quotes.
  EXPECT_EQ(driver_.printedWindows(), std::vector<std::string>{"WINDOW \"Map\""});
  EXPECT_EQ(clipboardText(), "");
  setClipboardText("DL1ABC ÄÖ");
  EXPECT_EQ(clipboardText(), "DL1ABC ÄÖ");
}

TEST_F(ServicesTest, ARunTimeErrorInAHandlerFailsTheTestWithItsText) {
  auto w = create<RecWindow>(log_, "w", nullptr);
  w->onMessage = [](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == WM_USER)
      xbase::raiseError({.kind = xbase::ErrorKind::kArgument, .description = "Bad locator"});
    return std::nullopt;
  };
  // Posted, so the error is raised while the driver drains the queue, and it is there that it
  // becomes a test failure.
  driver_.post(*w, WM_USER);
  EXPECT_NONFATAL_FAILURE(driver_.drain(), "run-time error: Bad locator");
}

TEST_F(ServicesTest, TheCaptureTakesTheMouseAndHearsWhenItIsLost) {
  auto main = create<RecWindow>(log_, "main", nullptr);
  auto a = create<RecWindow>(log_, "a", main.get());
  auto b = create<RecWindow>(log_, "b", main.get());
  for (auto* w : {main.get(), a.get(), b.get()})
    w->watch = {WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_CAPTURECHANGED};
  main->setRect({100, 100, 400, 300});
  a->setRect({0, 0, 100, 100});
  b->setRect({200, 0, 100, 100});
  for (auto* w : {main.get(), a.get(), b.get()}) w->show(SW_SHOW);
  std::int64_t where = 0;
  a->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == WM_MOUSEMOVE) where = m.lParam;
    return std::nullopt;
  };
  setCapture(*a);
  // Points in a window count y from the bottom edge. The screen point is x = 100 + 200 + 10 = 310
  // and y = 100 + (100 - 90) = 110. Seen from the top left corner of a, at (100, 100), that is
  // (210, 10), the pair the message carries.
  driver_.moveMouse(*b, {10, 90});  // over b: goes to a, in a's canvas
  EXPECT_EQ(where, MAKELPARAM(210, 10));
  EXPECT_EQ(cursorPos(), (Point{310, 110}));
  setCapture(*b);
  releaseCapture();
  EXPECT_EQ(captureWindow(), nullptr);
  // 512 is WM_MOUSEMOVE and 533 is WM_CAPTURECHANGED: a hears of its loss when b takes the
  // capture, and b when it is released.
  EXPECT_EQ(log_, (Log{"a:512", "a:533", "b:533"}));
}

// Quits from within start with a message still in the queue, to show what exec leaves behind. The
// window it creates outlives the temporary pointer and is asked again in the end-session part of
// the test.
class StartingApp : public Application {
 public:
  explicit StartingApp(Log& log) : log_(log) {}
  void start() override {
    log_.push_back("start");
    postMessage(*create<RecWindow>(log_, "main", nullptr), WM_USER);
    quit();
  }
  Log& log_;
};

TEST_F(ServicesTest, TheApplicationStartsOnceRunsItsLoopAndQuits) {
  StartingApp app(log_);
  // Constructing the object does not yet make it the current application.
  EXPECT_EQ(Application::current(), nullptr);
  EXPECT_EQ(app.exec(), 0);
  // Quit ends the loop once the current message is done; what was posted stays queued.
  EXPECT_EQ(log_, Log{"start"});
  // The request is cleared by the time exec has returned, so the drain below can deliver the
  // message left over.
  EXPECT_FALSE(quitRequested());
  driver_.drain();
  EXPECT_EQ(log_, (Log{"start", "main:1024"}));

  auto shell = create<RecShell>(log_, "shell", nullptr);
  shell->watch = {WM_QUERYENDSESSION};
  log_.clear();
  EXPECT_TRUE(app.queryEndSession());
  shell->onMessage = [](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == WM_QUERYENDSESSION) return 0;
    return std::nullopt;
  };
  EXPECT_FALSE(app.queryEndSession());
  // In the first round both windows agree. In the second the shell answers 0, and main is no
  // longer asked.
  EXPECT_EQ(log_, (Log{"shell:17", "main:17", "shell:17"}));  // asked until one refuses
}

TEST(StatusBarModel, ItemsInOrderTextsByIdAndTheClock) {
  test::Driver driver;
  StatusBar bar;
  EXPECT_TRUE(bar.addItem(Symbol("IDS_CALLSIGN"), 80, StatusBar::ItemStyle::kRaised));
  EXPECT_TRUE(bar.addItem(Symbol("IDS_QSOS"), 100));
  // A second item with the same id is refused, and the first stays; with the clock that makes the
  // three items counted below.
  EXPECT_FALSE(bar.addItem(Symbol("IDS_QSOS"), 120));
  bar.addClock();
  EXPECT_TRUE(bar.setItemText(Symbol("IDS_QSOS"), "QSOs: 0"));
  // The clock item writes its own text, so setting it is refused just like an unknown id.
  EXPECT_FALSE(bar.setItemText(Symbol("CLOCK"), "x"));
  EXPECT_FALSE(bar.setItemText(Symbol("IDS_NONE"), "x"));
  // 3,723,000 ms are 3600 + 120 + 3 seconds; the expected 01:02:03 also shows that the driver's
  // clock starts at midnight.
  driver.advance(3723000);
  EXPECT_EQ(bar.itemText(Symbol("IDS_QSOS")), "QSOs: 0");
  EXPECT_EQ(bar.itemText(Symbol("CLOCK")), "01:02:03");
  ASSERT_EQ(bar.items().size(), 3u);
  EXPECT_EQ(bar.items()[0].width, 80);
}

TEST(StatusBarModel, AUtcClockShowsUtcWhateverTheLocalTime) {
  test::Driver driver;
  // Local time an hour and a half ahead of UTC.
  xbase::FixedClock local({2026, 1, 15, 10, 47, 5}, 5400);
  xbase::ClockGuard guard(local);
  StatusBar utc, plain;
  utc.addClock(96, StatusBar::ClockZone::kUtc);
  plain.addClock();
  EXPECT_EQ(utc.itemText(Symbol("CLOCK")), "09:17:05 UTC");
  EXPECT_EQ(plain.itemText(Symbol("CLOCK")), "10:47:05");
  EXPECT_EQ(utc.items()[0].width, 96);
}

// Half the spare room goes before the window: (1024 - 200) / 2 = 412 and (768 - 100) / 2 = 334. A
// negative half is raised to the edge of the area, as with (1024 - 2000) / 2 = -488, which becomes
// 0. The offset of the area is added: 50 + (300 - 100) / 2 = 150.
TEST(Placement, CentringNeverPutsTheTopLeftCornerOffTheArea) {
  struct Case {
    Size size;
    Rect area;
    Point topLeft;
  } cases[] = {
      {{200, 100}, {0, 0, 1024, 768}, {412, 334}},
      {{2000, 100}, {0, 0, 1024, 768}, {0, 334}},  // wider than the screen
      {{100, 100}, {50, 50, 300, 200}, {150, 100}},
  };
  for (const Case& c : cases) EXPECT_EQ(centeredIn(c.size, c.area), c.topLeft);
  test::Driver driver;
  setScreenSize({800, 600});
  EXPECT_EQ(systemMetric(SM_CXSCREEN), 800);
  auto w = create<Window>(nullptr);
  w->setSize({900, 100});
  centerWindow(*w);
  // Across, (800 - 900) / 2 would be -50 and is held at 0; down, (600 - 100) / 2 = 250. The size
  // is left as it was, though wider than the screen.
  EXPECT_EQ(w->rect(), (Rect{0, 250, 900, 100}));
  setScreenSize({1280, 1024});
}

}  // namespace
}  // namespace gui
