#include "framework/controls/slebackground.h"

#include <gtest/gtest.h>

#include "framework/global_store.h"
#include "framework/windows/dlgwindow.h"
#include "framework/windows/tests/form_fixture.h"
#include "platform/gui/status_bar.h"
#include "platform/xbase/class_registry.h"

namespace framework::testing {
namespace {

using xbase::Symbol;
using xbase::Value;
using Colors = SLEBACKGROUND::Colors;

constexpr int kF2 = 113;
constexpr int kF3 = 114;
constexpr int kF4 = 115;
constexpr int kF5 = 116;

// The QSO entry window's fields: the callsign and the end time, and its new-callsign state.
constexpr gui::ControlSpec kSleEntryControls[] = {
    {.className = "SLEBACKGROUND",
     .name = "QSO_CALL_VAR",
     .id = 101,
     .dlu = {4, 4, 60, 12},
     .style = gui::WS_TABSTOP},
    {.className = "SLEBACKGROUND",
     .name = "QSO_EZEIT_VAR",
     .id = 102,
     .dlu = {4, 20, 60, 12},
     .style = gui::WS_TABSTOP},
    {.className = "SLEBACKGROUND",
     .name = "QSO_NAME_VAR",
     .id = 103,
     .dlu = {4, 36, 60, 12},
     .style = gui::WS_TABSTOP,
     .textLimit = 10},
};
constexpr gui::LayoutSpec kSleEntryLayout{
    .name = "Entry_vo", .dlu = {120, 60}, .caption = "QSO", .controls = kSleEntryControls};

class SleEntryWindow : public DTAWINDOW {
 public:
  explicit SleEntryWindow(gui::Window* owner) : DTAWINDOW(owner, &kSleEntryLayout) {}
  Symbol className() const override {
    static const Symbol name("TESTSLEENTRY");
    return name;
  }
  bool firstCallState() const { return newCall; }
  SLEBACKGROUND& field(const char* name) const {
    return dynamic_cast<SLEBACKGROUND&>(*layout().control(Symbol(name)));
  }
  bool newCall = false;
};

class SleBackgroundTest : public FormTest {
 protected:
  SleBackgroundTest() {
    xbase::defineClass<SleEntryWindow>("TESTSLEENTRY")
        .inherits("DTAWINDOW")
        .access("GETFIRSTCALLSTATE", &SleEntryWindow::firstCallState);
    // The configured colours: each state its own background and text colour.
    const char* names[] = {"NOFOCUS", "FOCUS", "NEWCALL", "CLOCK", "DISABLED"};
    for (int i = 0; i < 5; ++i) {
      SETGLOBAL(Symbol(std::string("BRUSH") + names[i] + "H"),
                Value(std::make_shared<gui::Brush>(gui::RGB(10 * (i + 1), 0, 0))));
      SETGLOBAL(Symbol(std::string("BRUSH") + names[i] + "V"),
                Value(std::make_shared<gui::ColorObject>(gui::RGB(0, 10 * (i + 1), 0))));
    }
    shell_->setStatusBar(std::make_unique<gui::StatusBar>());
    window_ = gui::create<SleEntryWindow>(shell_.get());
    window_->show(gui::SW_SHOWNORMAL);
  }
  ~SleBackgroundTest() override {
    AXITGLOBAL();
    SLEBACKGROUND::setEndTimeAutoSource(nullptr);
  }

  static std::uint32_t background(Colors state) {
    return gui::RGB(10 * (int(state) + 1), 0, 0).value;
  }
  static void expectColors(const SLEBACKGROUND& f, Colors state) {
    EXPECT_EQ(f.colors(), state) << f.nameSymbol().name();
    EXPECT_EQ(f.background(), background(state));
    EXPECT_EQ(f.textColor(), gui::RGB(0, 10 * (int(state) + 1), 0).value);
  }

  std::shared_ptr<SleEntryWindow> window_;
};

TEST_F(SleBackgroundTest, ColoursFollowFocusNewCallsignClockAndDisabling) {
  SLEBACKGROUND& call = window_->field("QSO_CALL_VAR");
  SLEBACKGROUND& end = window_->field("QSO_EZEIT_VAR");
  SLEBACKGROUND& name = window_->field("QSO_NAME_VAR");
  expectColors(name, Colors::kNoFocus);
  name.setFocus();
  expectColors(name, Colors::kFocus);

  window_->newCall = true;
  call.setFocus();
  expectColors(name, Colors::kNoFocus);
  expectColors(call, Colors::kNewCall);
  name.setFocus();
  expectColors(call, Colors::kNewCall);  // stays while the callsign is new
  window_->newCall = false;
  call.setFocus();
  expectColors(call, Colors::kFocus);

  end.setFocus();
  expectColors(end, Colors::kFocus);  // automatic end time off
  SLEBACKGROUND::setEndTimeAutoSource([] { return true; });
  name.setFocus();
  expectColors(end, Colors::kClock);
  end.setFocus();
  expectColors(end, Colors::kClock);

  end.disable();
  expectColors(end, Colors::kDisabled);
  end.enable();
  expectColors(end, Colors::kNoFocus);
}

TEST_F(SleBackgroundTest, MissingStoreColoursLeaveTheSystemsColours) {
  AXITGLOBAL();
  SLEBACKGROUND& name = window_->field("QSO_NAME_VAR");
  name.setFocus();
  EXPECT_EQ(name.background(), std::nullopt);
  EXPECT_EQ(name.textColor(), std::nullopt);
}

TEST_F(SleBackgroundTest, InsertKeyFlipsEachFieldsOwnFlagIntoTheStatusBar) {
  SLEBACKGROUND& call = window_->field("QSO_CALL_VAR");
  SLEBACKGROUND& name = window_->field("QSO_NAME_VAR");
  EXPECT_TRUE(call.insertFlag());
  call.setFocus();
  driver_.pressKey(gui::VK_INSERT);
  EXPECT_FALSE(call.insertFlag());
  EXPECT_FALSE(shell_->statusBar()->insertMode());
  EXPECT_TRUE(name.insertFlag());
  name.setFocus();
  driver_.pressKey(gui::VK_INSERT);
  EXPECT_FALSE(name.insertFlag());
  EXPECT_FALSE(shell_->statusBar()->insertMode());

  // Without a shell the key changes no flag.
  auto loose = gui::create<DLGWINDOW>(nullptr, false);
  auto field = gui::create<SLEBACKGROUND>(loose.get(), 10);
  loose->show(gui::SW_SHOW);
  field->show(gui::SW_SHOW);
  field->setFocus();
  driver_.pressKey(gui::VK_INSERT);
  EXPECT_TRUE(field->insertFlag());
}

TEST_F(SleBackgroundTest, KeyActionsComeFromTheFieldThenItsWindow) {
  std::vector<std::string> ran;
  auto action = [&ran](std::string tag) {
    return Value(xbase::makeBlock([&ran, tag](std::span<const Value> args) {
      ran.push_back(tag + ":" + std::string(args[0].objectAs<gui::Window>()->nameSymbol().name()));
      return Value();
    }));
  };
  SLEBACKGROUND& call = window_->field("QSO_CALL_VAR");
  SLEBACKGROUND& name = window_->field("QSO_NAME_VAR");
  call.SETKEY(kF2, action("field"));
  window_->SETKEY(kF2, action("window-first"));
  window_->SETKEY(kF3, action("window-first"));
  window_->SETKEY(kF3, action("window-second"));
  call.setFocus();
  driver_.pressKey(kF2);
  driver_.pressKey(kF3);
  driver_.pressKey(kF4);  // nobody's key
  name.setFocus();
  driver_.pressKey(kF2);
  EXPECT_EQ(ran, (std::vector<std::string>{"field:QSO_CALL_VAR", "window-first:QSO_CALL_VAR",
                                           "window-first:QSO_NAME_VAR"}));

  // A dialog's key list serves its fields the same way; a window without one is skipped.
  auto dialog = gui::create<DLGWINDOW>(shell_.get(), false);
  auto field = gui::create<SLEBACKGROUND>(dialog.get(), 10);
  dialog->SETKEY(kF5, action("dialog"));
  dialog->show(gui::SW_SHOW);
  field->show(gui::SW_SHOW);
  field->setNameSymbol(Symbol("DLGFIELD"));
  field->setFocus();
  driver_.pressKey(kF5);
  EXPECT_EQ(ran.back(), "dialog:DLGFIELD");
}

TEST_F(SleBackgroundTest, ClickBehindTheTextPutsTheCaretAtItsEnd) {
  SLEBACKGROUND& name = window_->field("QSO_NAME_VAR");
  name.setFocus();
  struct Case {
    const char* text;
    int click;
    int caret;
  };
  const Case cases[] = {
      {"DL1AB     ", 8, 5}, {"DL1AB     ", 2, 2}, {"", 0, 0}, {"DL1AB     ", 5, 5}};
  for (const Case& c : cases) {
    name.setText(c.text);
    name.setSelection({c.click, c.click});
    driver_.send(name, gui::WM_LBUTTONUP, 0, gui::MAKELPARAM(1, 1));
    EXPECT_EQ(name.selection(), (gui::Edit::Selection{c.caret, c.caret})) << c.text << c.click;
  }
  name.setText("DL1AB     ");
  name.setSelection({1, 3});
  driver_.send(name, gui::WM_LBUTTONUP, 0, gui::MAKELPARAM(1, 1));
  EXPECT_EQ(name.selection(), (gui::Edit::Selection{1, 3}));
}

TEST_F(SleBackgroundTest, ReadOnlyReallyLocksTheField) {
  SLEBACKGROUND& name = window_->field("QSO_NAME_VAR");
  name.setText("OLD");
  name.SETREADONLY();
  name.setFocus();
  driver_.typeKeys("X");
  EXPECT_EQ(name.currentText(), "OLD");
  name.SETREADWRITE();
  name.setSelection({3, 3});
  driver_.typeKeys("X");
  EXPECT_EQ(name.currentText(), "OLDX");
}

TEST_F(SleBackgroundTest, SaveDescribesTheField) {
  SLEBACKGROUND& name = window_->field("QSO_NAME_VAR");
  const xbase::Array saved = name.save();
  ASSERT_EQ(saved.size(), 13u);
  EXPECT_EQ(saved.at(1), Value(Symbol("PNTSLE")));
  EXPECT_EQ(saved.at(2), Value(Symbol("QSO_NAME_VAR")));
  EXPECT_EQ(saved.at(8), Value(name.size().width + 2));
  EXPECT_EQ(saved.at(10), Value(10));
  EXPECT_EQ(name.focusSelect(), gui::Edit::FocusSelect::kHome);
}

}  // namespace
}  // namespace framework::testing
