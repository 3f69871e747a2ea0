/*
 * Exercises the window base class and its shell and dialog relatives: lifetime and handles,
 * upward-counted origins, sizes and frames, native messages turned into events, access by name,
 * and activation. Most tests create recording windows that append "name:number" to a shared log
 * for each message they watch, so comparing the log checks both who was told and in what order.
 * Posted messages run when the driver drains the queue, whereas messages sent through it are
 * handled at once. The frame test uses a driver of its own, because it needs margins around child
 * windows.
 */
#include "platform/gui/window.h"

#include <gtest/gtest.h>

#include "platform/gui/app_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/shell_window.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/recording_window.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/object_model.h"

namespace gui {
namespace {

using xbase::Symbol;
using xbase::Value;

class WindowTest : public ::testing::Test {
 protected:
  Log log_;  // outlives the driver, whose end destroys the windows that write to it
  test::Driver driver_;
};

TEST_F(WindowTest, DestroyTellsTheWindowFirstThenEndsWhatItOwnsAndForgetsTheHandles) {
  auto top = create<RecWindow>(log_, "top", nullptr);
  auto child = create<RecWindow>(log_, "child", top.get());
  auto popup = create<RecWindow>(log_, "popup", top.get(), Window::Kind::kTopLevel);
  for (auto* w : {top.get(), child.get(), popup.get()}) w->watch = {WM_DESTROY};
  // Copied while the windows live, so the lookups after destroy() can show that old handles find
  // nothing.
  Handle handles[] = {top->handle(), child->handle(), popup->handle()};
  EXPECT_EQ(findWindow(handles[1]), child.get());
  EXPECT_TRUE(child->isChild());
  EXPECT_FALSE(popup->isChild());
  // The popup has an owner but is still listed as a top-level window; the child is not.
  EXPECT_EQ(topLevelWindows(), (std::vector<Window*>{top.get(), popup.get()}));

  top->destroy();

  // 2 is WM_DESTROY: the window itself hears first, then its owned popup, then its child.
  EXPECT_EQ(log_, (Log{"top:2", "popup:2", "child:2"}));
  for (Handle h : handles) EXPECT_EQ(findWindow(h), nullptr);
  EXPECT_FALSE(child->alive());
  EXPECT_TRUE(topLevelWindows().empty());
  child->show(SW_SHOW);  // a destroyed window that is still held changes nothing
  EXPECT_FALSE(child->isVisible());
}

TEST_F(WindowTest, ACheckedReferenceReadsNilOnceTheWindowIsGone) {
  // The shared_ptr from create() is gone after this statement, yet the object is still found: a
  // window lives until it is destroyed, not until the last outside pointer goes.
  Value kept = create<Window>(nullptr)->value();
  auto* w = kept.objectAs<Window>();
  ASSERT_NE(w, nullptr);
  w->destroy();
  EXPECT_TRUE(kept.isNil());

  // A window ending itself inside its own handler reads NIL at once for the language, while the
  // C++ object stays valid until the handler returns.
  auto self = create<RecWindow>(log_, "self", nullptr);
  Value ref = self->value();
  bool nilInHandler = false;
  bool objectUsableInHandler = false;
  self->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg != WM_USER) return std::nullopt;
    Window* me = ref.objectAs<Window>();
    me->destroy();
    // Both the reference taken earlier and a fresh value() from the dying window must read NIL.
    nilInHandler = ref.isNil() && me->value().isNil();
    objectUsableInHandler = !me->isVisible();
    return 0;
  };
  postMessage(*self, WM_USER);
  // Gives up the test's own pointer before the posted message runs, so the object's validity
  // inside the handler cannot come from here.
  self.reset();
  driver_.drain();
  EXPECT_TRUE(nilInHandler);
  EXPECT_TRUE(objectUsableInHandler);
  EXPECT_TRUE(ref.isNil());
}

TEST_F(WindowTest, OriginCountsUpwardFromTheBottomOfTheContainingArea) {
  setScreenSize({1024, 768});
  auto top = create<Window>(nullptr);
  top->setRect({50, 50, 400, 300});
  auto child = create<Window>(top.get());
  struct Case {
    Rect rect;
    Point origin;
  } cases[] = {
      {{0, 0, 100, 50}, {0, 250}},    // at the top edge
      {{10, 250, 100, 50}, {10, 0}},  // on the bottom edge
      {{10, 20, 100, 50}, {10, 230}},
  };
  // Each pair is checked in both directions. With a parent 300 high, a child at y 20 and 50 high
  // has its lower edge at 70, so its origin is 300 - 70 = 230, and setting that origin must give
  // the same rectangle back.
  for (const Case& c : cases) {
    child->setRect(c.rect);
    EXPECT_EQ(child->origin(), c.origin);
    child->setOrigin(c.origin);
    EXPECT_EQ(child->rect(), c.rect);
  }
  // A top-level window is measured against the screen: its lower edge is at 50 + 300 = 350 from
  // the top of 768.
  EXPECT_EQ(top->origin(), (Point{50, 768 - 350}));
  // The parent growing moves a child's framework origin, not its top-left place.
  top->setSize({400, 400});
  // The child stays 20 below the parent's top, so its origin becomes 400 - 70 = 330.
  EXPECT_EQ(child->origin(), (Point{10, 330}));
}

TEST_F(WindowTest, SizeKeepsTheMinimumAndMaximiseRestoresTheSizeBefore) {
  setScreenSize({1024, 768});
  auto w = create<RecWindow>(log_, "w", nullptr);
  w->watch = {WM_SIZE};
  w->setRect({10, 10, 300, 200});
  w->setMinSize({250, 150});
  w->setSize({100, 100});
  // Both dimensions are raised to the minimum instead of the call being refused.
  EXPECT_EQ(w->size(), (Size{250, 150}));
  w->show(SW_SHOWMAXIMIZED);
  EXPECT_TRUE(w->zoomed());
  EXPECT_EQ(w->rect(), (Rect{0, 0, 1024, 768}));
  w->show(SW_SHOWNORMAL);
  EXPECT_FALSE(w->zoomed());
  // The size restored is the one held just before maximising, 250 by 150, not the 300 by 200 set
  // at first.
  EXPECT_EQ(w->rect(), (Rect{10, 10, 250, 150}));
  // 5 is WM_SIZE, once each for setRect, setSize, maximise and restore. Setting the minimum sends
  // none, as the window was already larger.
  EXPECT_EQ(log_, (Log{"w:5", "w:5", "w:5", "w:5"}));
}

TEST(WindowFrameTest, OriginAndFrameSizeAreTheFramesAndTheCanvasTakesWhatItLeaves) {
  // A back end that frames documents (title bar and borders) and tells the shell's bars later.
  class FramingDriver : public test::Driver {
   public:
    // The margins are left, top, right and bottom. A child canvas of 300 by 200 therefore gets a
    // frame of 308 by 228 and starts 4 to the right of and 24 below the frame's corner.
    Margins frameMargins(const Window& w) override {
      return w.isChild() ? Margins{4, 24, 4, 4} : Margins{};
    }
  };
  FramingDriver driver;
  setScreenSize({1024, 768});
  auto shell = create<ShellWindow>();
  shell->setRect({0, 0, 800, 600});
  shell->show(SW_SHOWNORMAL);
  class Document : public AppWindow {
   public:
    explicit Document(Window* shell) : AppWindow(shell, Kind::kChild) {}
  };
  auto doc = create<Document>(shell.get());
  doc->setRect({10, 20, 300, 200});  // the canvas its layout needs, placed at 10,20
  doc->show(SW_SHOWNORMAL);
  EXPECT_EQ(doc->frameRect(), (Rect{10, 20, 308, 228}));
  EXPECT_EQ(doc->rect(), (Rect{14, 44, 300, 200}));
  // A stored placement: the frame's lower-left origin and outer size.
  doc->setFrameSize({400, 300});
  doc->setOrigin({0, 0});
  // The frame's lower edge rests on the bottom of the shell's 600 high canvas, so its top is at
  // 300. The canvas is what the margins leave: 400 - 8 by 300 - 28.
  EXPECT_EQ(doc->frameRect(), (Rect{0, 300, 400, 300}));
  EXPECT_EQ(doc->size(), (Size{392, 272}));
  EXPECT_EQ(doc->origin(), (Point{0, 0}));
  // Maximised, the canvas fills the shell's; restoring brings the frame back.
  doc->show(SW_SHOWMAXIMIZED);
  EXPECT_EQ(doc->rect(), (Rect{0, 0, 800, 600}));
  doc->show(SW_SHOWNORMAL);
  EXPECT_EQ(doc->frameRect(), (Rect{0, 300, 400, 300}));

  // The shell learns its bars once shown: its frame stays, its canvas shrinks.
  shell->setFrameMargins({0, 50, 0, 30});
  EXPECT_EQ(shell->frameRect(), (Rect{0, 0, 800, 600}));
  // Top and bottom bars take 50 and 30 from the height of 600, leaving 520 that starts at 50.
  EXPECT_EQ(shell->rect(), (Rect{0, 50, 800, 520}));
  // The origin belongs to the frame: 768 - 600 = 168. Measured from the canvas, whose lower edge
  // is at 570, it would be 198.
  EXPECT_EQ(shell->origin(), (Point{0, 168}));
  destroyAllWindows();
}

TEST_F(WindowTest, CloseRequestIsVetoedByQueryClose) {
  auto w = create<RecWindow>(log_, "w", nullptr);
  w->allowClose = false;
  // close() tells whether the window went. A veto leaves it alive and able to accept a later
  // request.
  EXPECT_FALSE(driver_.close(*w));
  EXPECT_TRUE(w->alive());
  w->allowClose = true;
  EXPECT_TRUE(driver_.close(*w));
  EXPECT_FALSE(w->alive());
}

// Records the typed events the default procedure raises.
class EventProbe : public Window {
 public:
  using Window::Window;
  void timer(std::uint32_t id) override { events.push_back("timer " + std::to_string(id)); }
  void keyDown(const KeyEvent& e) override {
    events.push_back(std::string(e.withAlt() ? "alt " : "") + "keyDown " +
                     std::to_string(e.keyCode()));
  }
  void keyUp(const KeyEvent& e) override {
    events.push_back("keyUp " + std::to_string(e.keyCode()));
  }
  void mouseButtonDown(const MouseEvent& e) override {
    events.push_back(std::string(e.rightButton() ? "right " : "") + "down " +
                     std::to_string(e.point.x) + "," + std::to_string(e.point.y));
  }
  void mouseButtonDoubleClick(const MouseEvent& e) override {
    events.push_back("double " + std::to_string(e.point.x) + "," + std::to_string(e.point.y));
  }
  void command(int id, int code, Handle) override {
    events.push_back("command " + std::to_string(id) + "/" + std::to_string(code));
  }
  void resized() override { events.push_back("resized"); }
  std::vector<std::string> events;
};

TEST_F(WindowTest, TheDefaultProcedureTurnsNativeMessagesIntoEvents) {
  auto w = create<EventProbe>(nullptr);
  w->setRect({0, 0, 200, 100});
  // Drops what creating and sizing the window raised, before the cases begin.
  w->events.clear();
  // In a window 100 high a native y of 90 becomes 10, 0 becomes 100 and 100 becomes 0. For
  // WM_COMMAND the low word of wParam is the id and the high word the code, so MAKEWPARAM(2, 1)
  // reads "2/1".
  struct Case {
    Message message;
    std::string event;
  } cases[] = {
      {{WM_TIMER, 7, 0}, "timer 7"},
      {{WM_KEYDOWN, VK_F5, 1}, "keyDown 116"},
      {{WM_SYSKEYDOWN, VK_F4, 1}, "alt keyDown 115"},
      {{WM_KEYUP, VK_RETURN, 1}, "keyUp 13"},
      {{WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 90)}, "down 10,10"},  // y counted up
      {{WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(0, 0)}, "right down 0,100"},
      {{WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 100)}, "double 5,0"},
      {{WM_COMMAND, MAKEWPARAM(2, 0), 0}, "command 2/0"},
      {{WM_COMMAND, MAKEWPARAM(2, 1), 0}, "command 2/1"},
      {{WM_SIZE, 0, MAKELPARAM(10, 10)}, "resized"},
  };
  for (const Case& c : cases) {
    w->events.clear();
    driver_.send(*w, c.message.msg, c.message.wParam, c.message.lParam);
    // Comparing the whole list also fails when a message raises a second event besides the
    // expected one.
    EXPECT_EQ(w->events, std::vector<std::string>{c.event}) << "message " << c.message.msg;
  }
}

TEST_F(WindowTest, ADispatchOverrideSeesTheNativeMessageBeforeTheEvent) {
  auto w = create<RecWindow>(log_, "w", nullptr);
  // A returned value ends the handling with that result, while nullopt hands the message on to the
  // default procedure, which raises the event.
  w->onMessage = [](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg == WM_TIMER && m.wParam == 1) return 0;  // taken: no event
    return std::nullopt;
  };
  driver_.send(*w, WM_TIMER, 1);
  driver_.send(*w, WM_TIMER, 2);
  EXPECT_EQ(log_, Log{"w:timer 2"});
}

TEST_F(WindowTest, CaptionGoesThroughSetTextSoSubclassesSeeIt) {
  auto w = create<RecWindow>(log_, "w", nullptr);
  w->watch = {WM_SETTEXT};
  w->setCaption("VELMAR for Windows");
  EXPECT_EQ(w->caption(), "VELMAR for Windows");
  // 12 is WM_SETTEXT.
  EXPECT_EQ(log_, Log{"w:12"});
}

TEST_F(WindowTest, ClassesAreKnownByNameAndCallsByNameSkipMissingMethods) {
  auto shell = create<ShellWindow>(nullptr);
  // The arguments reach the constructor in order: the owner, then false for a modeless dialog.
  Value dialog = xbase::createInstance(Symbol("DIALOGWINDOW"), {shell->value(), false});
  auto* d = dialog.objectAs<DialogWindow>();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->isModal());
  EXPECT_EQ(d->owner(), shell.get());

  // Collects runtime errors from here on, so the test can tell a call that was skipped quietly
  // from one that failed and also gave NIL.
  xbase::ErrorRecorder errors;
  EXPECT_EQ(xbase::sendIfPresent(*d, Symbol("PSHCANCEL")), Value());
  EXPECT_TRUE(errors.empty()) << errors.summary();

  xbase::set(*d, Symbol("CAPTION"), "Prefix");
  EXPECT_EQ(d->caption(), "Prefix");
  EXPECT_EQ(xbase::get(*d, Symbol("OWNER")), shell->value());
  EXPECT_TRUE(xbase::isA(*shell, Symbol("APPWINDOW")));
  EXPECT_TRUE(xbase::isA(*shell, Symbol("WINDOW")));
  // isA() accepts ancestors, so the shell is also an APPWINDOW and a WINDOW; isExactly() accepts
  // just the object's own class.
  EXPECT_FALSE(xbase::isExactly(*shell, Symbol("APPWINDOW")));
  EXPECT_FALSE(xbase::isA(*d, Symbol("APPWINDOW")));

  xbase::send(*d, Symbol("SHOW"));
  EXPECT_TRUE(d->isVisible());
  xbase::send(*d, Symbol("ENDDIALOG"), {1});  // modeless: ends the window
  EXPECT_TRUE(dialog.isNil());
}

TEST_F(WindowTest, ActivationAndFocusFollowShowFocusAndDestroy) {
  auto a = create<RecWindow>(log_, "a", nullptr);
  auto b = create<RecWindow>(log_, "b", a.get(), Window::Kind::kTopLevel);
  auto field = create<RecWindow>(log_, "field", b.get());
  for (auto* w : {a.get(), b.get(), field.get()})
    w->watch = {WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS};
  a->show(SW_SHOWNORMAL);
  EXPECT_EQ(activeWindow(), a.get());
  EXPECT_EQ(focusWindow(), a.get());
  b->show(SW_SHOWNORMAL);
  field->show(SW_SHOW);
  field->setFocus();
  EXPECT_EQ(activeWindow(), b.get());
  EXPECT_EQ(focusWindow(), field.get());
  // 6 is WM_ACTIVATE, 7 WM_SETFOCUS and 8 WM_KILLFOCUS. Showing b deactivates a before b is
  // activated, and only then does the focus move. Showing the child field sends nothing;
  // setFocus() moves the focus without a new activation.
  EXPECT_EQ(log_, (Log{"a:6", "a:7", "a:6", "b:6", "a:8", "b:7", "b:8", "field:7"}));

  log_.clear();
  b->destroy();  // activation returns to the owner
  EXPECT_EQ(activeWindow(), a.get());
  EXPECT_EQ(focusWindow(), a.get());
  // The log holds only what a is told; b and its field report no loss of activation or focus while
  // they are destroyed.
  EXPECT_EQ(log_, (Log{"a:6", "a:7"}));
}

TEST_F(WindowTest, TheShellKeepsOneActiveChild) {
  auto shell = create<RecShell>(log_, "shell", nullptr);
  auto one = create<RecWindow>(log_, "one", shell.get());
  auto two = create<RecWindow>(log_, "two", shell.get());
  shell->watch = one->watch = two->watch = {WM_MDIACTIVATE};
  shell->show(SW_SHOWNORMAL);
  one->show(SW_SHOWNORMAL);
  two->show(SW_SHOWNORMAL);
  EXPECT_EQ(shell->activeChild(), two.get());
  EXPECT_EQ(shell->children(), (std::vector<Window*>{one.get(), two.get()}));
  one->activate();
  EXPECT_EQ(shell->activeChild(), one.get());
  // children() runs from bottom to top, so activating a child moves it to the end of the list.
  EXPECT_EQ(shell->children().back(), one.get());  // on top
  EXPECT_EQ(focusWindow(), one.get());
  // 546 is WM_MDIACTIVATE. Showing the first child tells that child alone; each later switch tells
  // the child losing its place first, then the one gaining it.
  EXPECT_EQ(log_, (Log{"one:546", "one:546", "two:546", "two:546", "one:546"}));

  log_.clear();
  one->destroy();
  // The remaining child takes over both the active place and the focus, and it alone is told.
  EXPECT_EQ(shell->activeChild(), two.get());
  EXPECT_EQ(focusWindow(), two.get());
  EXPECT_EQ(log_, Log{"two:546"});
  two->hide();
  // Hiding the last child leaves no active one, though that window still exists.
  EXPECT_EQ(shell->activeChild(), nullptr);
}

}  // namespace
}  // namespace gui
