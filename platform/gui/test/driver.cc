/*
 * Plays both the user and the screen for the window model. Input calls post the messages of a key,
 * a mouse button or a menu choice and run the queue at once; while they run, the model calls back
 * through the Host methods for a box, a dialog, a pop-up menu or an idle wait. Those that need an
 * answer take it from the front of expected_, which the test fills beforehand. A mismatch goes to
 * fail(), which records it and throws Abandon through the model's frames until the outermost
 * step() swallows it.
 */
#include "platform/gui/test/driver.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/classes.h"
#include "platform/gui/descriptor_watch.h"
#include "platform/gui/dialog_manager.h"
#include "platform/gui/error_box.h"
#include "platform/gui/keyboard.h"
#include "platform/gui/message_queue.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/timers.h"
#include "platform/os/testing/time_scale.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/error_handler.h"

namespace gui::test {
namespace {

// Unwinds a step the driver abandoned. Not a std::exception, so the event-loop boundary lets it
// pass instead of reporting it as a run-time error.
struct Abandon {};

// An empty part matches everything, so a BoxMatch that gives a title and no text accepts whatever
// text the box has.
bool contains(std::string_view haystack, std::string_view part) {
  return part.empty() || haystack.find(part) != std::string_view::npos;
}

std::string inQuotes(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

std::string describeBox(const MessageBox& box) {
  return "message box title " + inQuotes(box.title()) + " text " + inQuotes(box.text());
}

std::string describeWindow(const Window& w) {
  return std::string(w.className().name()) + " " + inQuotes(w.caption());
}

// The virtual key of a typed character and whether Shift is needed.
std::pair<int, bool> keyOf(char32_t c) {
  // Letter keys have the upper-case code as their virtual key: 'a' gives {'A', no Shift}, 'A'
  // gives {'A', Shift}.
  if (c >= 'a' && c <= 'z') return {int(c - 'a' + 'A'), false};
  if (c >= 'A' && c <= 'Z') return {int(c), true};
  if (c >= '0' && c <= '9') return {int(c), false};
  switch (c) {
    case ' ':
      return {VK_SPACE, false};
    // Both line ends press Return, but typeKeys() sends the character itself in WM_CHAR: '\n'
    // arrives as 10, '\r' as 13, and "\r\n" is two strokes.
    case '\r':
    case '\n':
      return {VK_RETURN, false};
    case '\t':
      return {VK_TAB, false};
    case '\b':
      return {VK_BACK, false};
    case 27:
      return {VK_ESCAPE, false};
    default:
      return {0, false};  // no key of its own on the model keyboard: WM_CHAR carries it
  }
}

// The character a key stroke types, 0 for none.
std::uint32_t charOf(int vk, Modifiers m) {
  // Control wins over Shift: Ctrl+C and Ctrl+Shift+C both type 3. Without Control, the letter is
  // upper case with Shift and lower case otherwise.
  if (vk >= 'A' && vk <= 'Z') {
    if (m.control) return std::uint32_t(vk - 'A' + 1);
    return std::uint32_t(m.shift ? vk : vk - 'A' + 'a');
  }
  // Digits ignore the modifiers, so Shift+1 still types '1'.
  if (vk >= '0' && vk <= '9') return std::uint32_t(vk);
  switch (vk) {
    // These virtual keys have the same number as their control character or space, for example
    // VK_RETURN 13 and VK_TAB 9.
    case VK_SPACE:
    case VK_RETURN:
    case VK_TAB:
    case VK_BACK:
    case VK_ESCAPE:
      return std::uint32_t(vk);
    default:
      return 0;
  }
}

// lParam of a key message: repeat count 1; key-up messages have the previous-state and
// transition bits set, Alt messages the context bit.
std::int64_t keyParam(bool up, bool alt = false) {
  // The shifts are done in 64 bits so that bit 31 stays a positive value: a plain key-up is
  // 0xC0000001, an Alt key-down 0x20000001.
  return (up ? (1 | (1LL << 30) | (1LL << 31)) : 1) | (alt ? (1LL << 29) : 0);
}

std::string joinPath(const std::vector<std::string>& path) {
  std::string out;
  for (const auto& p : path) out += (out.empty() ? "" : " > ") + p;
  return out;
}

// The event is looked at before the path, the same precedence trackPopupMenu() uses when it
// resolves the pick.
std::string describePick(const MenuPick& pick) {
  if (!pick.event.empty()) return "item " + std::string(pick.event.name());
  if (!pick.path.empty()) return "item " + inQuotes(joinPath(pick.path));
  return "no item";
}

// Tests a child before its own children, and not the root itself. An owned window that is not a
// child, such as a dialog, is skipped with all it contains.
Window* findChildWhere(Window& root, const std::function<bool(Window&)>& match) {
  for (Window* c : root.ownedWindows()) {
    if (!c->isChild()) continue;
    if (match(*c)) return c;
    if (Window* found = findChildWhere(*c, match)) return found;
  }
  return nullptr;
}

}  // namespace

std::string Driver::Expectation::describe() const {
  switch (kind) {
    case Kind::kDialog:
      return "modal dialog " + std::string(className.name());
    case Kind::kContextMenu:
      return "context menu (" + describePick(pick) + ")";
    case Kind::kCommonDialog:
      return kindName(dialogKind);
    case Kind::kBox:
      break;
  }
  return "message box title " + inQuotes(match.title) + " text " + inQuotes(match.text);
}

// Members are built in declaration order: the clock must exist before its guard installs it. The
// guards are destroyed after the destructor body, so windows destroyed there still find this host
// and clock.
Driver::Driver()
    : clock_(xbase::LocalDateTime{2024, 1, 1, 0, 0, 0}),
      clockGuard_(clock_),
      hostGuard_(*this),
      screen_(screenSize()) {
  registerClasses();
  // The hook records the failure and returns instead of calling fail(), so the model carries on
  // after the error. It captures this, which is why the destructor must remove it.
  xbase::setErrorBoxHook([this](const xbase::Error& e) {
    // A test that states the error box next sees it as the user does; any other run-time error
    // that reaches the box fails the test.
    if (!expected_.empty() && expected_.front().kind == Expectation::Kind::kBox &&
        expected_.front().match.title == kErrorBoxTitle) {
      // The expectation is left in the queue here; next() takes it when the box asks for its
      // answer.
      showErrorBox(e);
      return;
    }
    std::string text = e.description.empty() ? std::string(xbase::describe(e.kind)) : e.description;
    if (!e.operation.empty()) text += " (" + e.operation + ")";
    failures_.push_back("run-time error: " + text);
    ADD_FAILURE() << failures_.back();
  });
}

Driver::~Driver() {
  for (const Expectation& e : expected_) {
    failures_.push_back("expected " + e.describe() + " never came");
    ADD_FAILURE() << failures_.back();
  }
  // Emptied before the windows go, so a box opened during teardown counts as unexpected instead of
  // being answered by a leftover expectation. The step around the teardown keeps that abandonment
  // from leaving the destructor, which would end the program.
  expected_.clear();
  step([] {
    destroyAllWindows();
    processPending();
  });
  // The queue, quit flag, keyboard and screen size outlive the driver, so they are reset for the
  // next test.
  messageQueue().clear();
  clearQuit();
  resetKeyboard();
  setScreenSize(screen_);
  xbase::setErrorBoxHook(nullptr);
}

// Does not return, and callers rely on that for their preconditions. It must run beneath a step(),
// or Abandon goes up into the test itself.
void Driver::fail(const std::string& message) {
  failures_.push_back(message);
  ADD_FAILURE() << message;
  throw Abandon{};
}

// depth_ counts nested steps. With two running, an Abandon in the inner one lowers it to 1 and is
// thrown again; the outer one lowers it to 0 and returns normally, so the test goes on after the
// call. Other exceptions restore the count and pass through at every level.
void Driver::step(const std::function<void()>& f) {
  ++depth_;
  try {
    f();
  } catch (const Abandon&) {
    // An inner step hands the abandonment on to the step that called into the model.
    if (--depth_ > 0) throw;
    return;
  } catch (...) {
    --depth_;
    throw;
  }
  --depth_;
}

Window* Driver::find(xbase::Symbol className) const {
  for (Window* w : allWindows())
    if (w->className() == className) return w;
  return nullptr;
}

Window* Driver::findByCaption(std::string_view caption) const {
  for (Window* w : allWindows())
    if (w->caption() == caption) return w;
  return nullptr;
}

Window* Driver::findChild(Window& root, xbase::Symbol name) {
  return findChildWhere(root, [&](Window& w) { return w.nameSymbol() == name; });
}

Window* Driver::findChild(Window& root, int id) {
  return findChildWhere(root, [&](Window& w) { return w.controlId() == id; });
}

// The result stays 0 when the step is abandoned.
std::int64_t Driver::send(Window& w, std::uint32_t msg, std::uint64_t wParam, std::int64_t lParam) {
  std::int64_t result = 0;
  step([&] { result = sendMessage(w, msg, wParam, lParam); });
  return result;
}

void Driver::post(Window& w, std::uint32_t msg, std::uint64_t wParam, std::int64_t lParam) {
  postMessage(w, msg, wParam, lParam);
}

void Driver::drain() {
  step([] { processPending(); });
}

// With a 30 ms timer, advance(100) stops at 30, 60 and 90, sees the next due at 120, and finishes
// at 100.
void Driver::advance(std::int64_t ms) {
  step([&] {
    const auto target = clock_.now() + std::chrono::milliseconds(ms);
    // Pending work runs before the next due time is asked for, because a handler may start or stop
    // timers.
    for (;;) {
      processPending();
      auto next = nextTimerDue();
      if (!next || *next > target) break;
      // A timer already overdue leaves the clock where it is and is run on the next turn.
      if (*next > clock_.now()) clock_.advance(*next - clock_.now());
    }
    // A nested advance (from a handler) may have gone further; the clock never goes back.
    if (target > clock_.now()) clock_.advance(target - clock_.now());
    processPending();
  });
}

void Driver::run(const std::function<void()>& f) {
  step(f);
}

// idle() reads waitBudget_ and grants it anew at each idle wait, so the whole call may take longer
// than the timeout as long as something keeps arriving.
void Driver::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto previous = waitBudget_;
  waitBudget_ = os::testing::scaled(timeout);
  step([&] { runUntil(done); });
  waitBudget_ = previous;
}

// --- Input ---

Window* Driver::keyTarget() const {
  Window* w = focusWindow();
  return w ? w : activeWindow();
}

void Driver::sendKey(Window& target, int vk, std::uint32_t character, bool alt) {
  // By handle: the window may end while its keys are handled.
  Handle h = target.handle();
  postMessage(h, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, std::uint64_t(vk), keyParam(false, alt));
  // Translated at once, so the character runs before anything the key-down handler posts.
  if (character) postMessage(h, alt ? WM_SYSCHAR : WM_CHAR, character, keyParam(false, alt));
  // Runs the key-down and its character while the key still counts as pressed; the state is
  // cleared before WM_KEYUP, so that handler sees the key up.
  processPending();
  setKeyDown(vk, false);
  postMessage(h, alt ? WM_SYSKEYUP : WM_KEYUP, std::uint64_t(vk), keyParam(true, alt));
  processPending();
}

// The target is looked up again for each character, since a Tab or a handler may move the focus.
// Typing stops with false at the first character nobody can take; those before it stay typed.
bool Driver::typeKeys(std::string_view text) {
  bool ok = true;
  step([&] {
    std::size_t pos = 0;
    while (pos < text.size()) {
      char32_t c = xbase::nextChar(text, pos);
      Window* target = keyTarget();
      if (!target || !target->acceptsInput()) {
        ok = false;
        return;
      }
      // A character without a key, such as 'é', sends WM_KEYDOWN with key 0 and then WM_CHAR with
      // 0xE9. Shift is set as key state, without messages of its own.
      auto [vk, shift] = keyOf(c);
      if (shift) setKeyDown(VK_SHIFT, true);
      setKeyDown(vk, true);
      sendKey(*target, vk, std::uint32_t(c), false);
      if (shift) setKeyDown(VK_SHIFT, false);
    }
  });
  return ok;
}

// Modifiers are set as key state, with no key messages of their own. The result says that the
// target could take the key, not that its handling finished.
bool Driver::pressKey(int vk, Modifiers modifiers) {
  Window* target = keyTarget();
  if (!target || !target->acceptsInput()) return false;
  step([&] {
    if (modifiers.shift) setKeyDown(VK_SHIFT, true);
    if (modifiers.control) setKeyDown(VK_CONTROL, true);
    if (modifiers.alt) setKeyDown(VK_MENU, true);
    setKeyDown(vk, true);
    sendKey(*target, vk, charOf(vk, modifiers), modifiers.alt);
  });
  // Placed after the step so that the modifiers are also released when an outermost step was
  // abandoned.
  setKeyDown(VK_SHIFT, false);
  setKeyDown(VK_CONTROL, false);
  setKeyDown(VK_MENU, false);
  return true;
}

bool Driver::click(Window& w, Point point, bool right) {
  if (!w.acceptsInput()) return false;
  // From y-up canvas coordinates to top-left ones, then to the screen, the common ground from
  // which the point can be converted for a capturing window.
  Point screen = w.clientToScreen(flipY(point, w.canvasArea().height));
  setCursorPos(screen);
  // While a window holds the capture, the mouse's messages go to it.
  Window& to = captureWindow() ? *captureWindow() : w;
  Point p = to.screenToClient(screen);
  // With the mouse captured, the point may lie outside the window and be negative; it travels in
  // 16-bit halves, -5 as 0xFFFB.
  auto lParam = MAKELPARAM(std::uint32_t(p.x), std::uint32_t(p.y));
  Handle h = to.handle();
  step([&] {
    postMessage(h, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON,
                lParam);
    processPending();
    // The release goes to the window and point chosen before the press, whatever the press did to
    // the capture.
    postMessage(h, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, lParam);
    processPending();
  });
  return true;
}

bool Driver::moveMouse(Window& w, Point point) {
  // Under capture w may be disabled, as it then serves just to locate the point.
  if (!w.acceptsInput() && !captureWindow()) return false;
  Point screen = w.clientToScreen(flipY(point, w.canvasArea().height));
  setCursorPos(screen);
  Window& to = captureWindow() ? *captureWindow() : w;
  Point p = to.screenToClient(screen);
  // Carries Shift and Control, but no button bits, even during a capture.
  std::uint32_t keys =
      (isKeyDown(VK_SHIFT) ? MK_SHIFT : 0) | (isKeyDown(VK_CONTROL) ? MK_CONTROL : 0);
  Handle h = to.handle();
  step([&] {
    postMessage(h, WM_MOUSEMOVE, keys, MAKELPARAM(std::uint32_t(p.x), std::uint32_t(p.y)));
    processPending();
  });
  return true;
}

bool Driver::close(Window& w) {
  // Handling the close may free the window, so w is not touched again after the step; the weak
  // pointer tells whether it is still there.
  std::weak_ptr<Window> watch = w.weak_from_this();
  Handle h = w.handle();
  step([&] {
    postMessage(h, WM_SYSCOMMAND, std::uint64_t(SC_CLOSE));
    processPending();
  });
  auto held = watch.lock();
  if (!held || !held->alive()) return true;
  // A modal dialog that has ended can still be alive until its loop returns, so ended() counts as
  // closed too. False means that the close was refused or had no effect.
  auto* dialog = dynamic_cast<DialogWindow*>(held.get());
  return dialog && dialog->ended();
}

// --- Menus ---

bool Driver::choose(Window& w, const std::function<MenuItem*(const Menu&)>& find) {
  Window* owner = w.menuOwner();
  if (!owner || !owner->acceptsInput()) return false;
  // Shared ownership keeps the menu valid for the lookup even if WM_INITMENU replaces it or ends
  // its window.
  std::shared_ptr<Menu> menu = owner->menu();
  Handle h = owner->handle();
  bool chosen = false;
  step([&] {
    sendMessage(h, WM_INITMENU, reinterpret_cast<std::uint64_t>(menu.get()));
    // Looked up after MENUINIT, which may grey or enable items.
    const MenuItem* item = find(*menu);
    if (!item || item->isPopup() || !item->available()) return;
    chosen = true;
    // A zero high word and a zero lParam mark the command as coming from a menu, not from a
    // control.
    postMessage(h, WM_COMMAND, MAKEWPARAM(std::uint32_t(item->id()), 0), 0);
    processPending();
  });
  return chosen;
}

bool Driver::chooseMenuItem(Window& w, xbase::Symbol event) {
  return choose(w, [&](const Menu& m) { return m.findEvent(event); });
}

bool Driver::chooseMenuPath(Window& w, const std::vector<std::string>& captions) {
  return choose(w, [&](const Menu& m) { return m.findPath(captions); });
}

// --- Expectations ---

void Driver::expectMessageBox(BoxMatch match, int answer) {
  Expectation e;
  e.match = std::move(match);
  e.answer = answer;
  expected_.push_back(std::move(e));
}

void Driver::expectDialog(xbase::Symbol className, DialogAction action) {
  Expectation e;
  e.kind = Expectation::Kind::kDialog;
  e.className = className;
  e.action = std::move(action);
  expected_.push_back(std::move(e));
}

void Driver::expectContextMenu(MenuPick pick) {
  Expectation e;
  e.kind = Expectation::Kind::kContextMenu;
  e.pick = std::move(pick);
  expected_.push_back(std::move(e));
}

void Driver::expectCommonDialog(CommonDialog::Kind kind, CommonDialogAnswer answer) {
  Expectation e;
  e.kind = Expectation::Kind::kCommonDialog;
  e.dialogKind = kind;
  e.dialogAnswer = std::move(answer);
  expected_.push_back(std::move(e));
}

void Driver::expectFileDialog(std::vector<std::string> paths, bool save) {
  auto kind = save ? CommonDialog::Kind::kSaveFile : CommonDialog::Kind::kOpenFile;
  expectCommonDialog(kind, [paths = std::move(paths)](CommonDialog& d) {
    if (paths.empty()) return false;
    // The cast relies on runCommonDialog() having compared the kind before it calls the answer.
    auto& f = static_cast<FileDialog&>(d);
    // For paths {a, b}, a multi-select dialog gets both and a single-select one just a; fileName
    // is a either way.
    f.fileNames = f.multiSelect ? paths : std::vector<std::string>{paths.front()};
    f.fileName = paths.front();
    return true;
  });
}

void Driver::expectFolderDialog(std::string folder) {
  expectCommonDialog(CommonDialog::Kind::kFolder, [folder = std::move(folder)](CommonDialog& d) {
    if (folder.empty()) return false;
    static_cast<FolderDialog&>(d).folderName = folder;
    return true;
  });
}

// Optional because 0 is a colour too (black); an absent value is what cancels.
void Driver::expectColorDialog(std::optional<std::uint32_t> color) {
  expectCommonDialog(CommonDialog::Kind::kColor, [color](CommonDialog& d) {
    if (!color) return false;
    static_cast<ColorDialog&>(d).color = *color;
    return true;
  });
}

void Driver::expectFontDialog(std::optional<FontChoice> font) {
  expectCommonDialog(CommonDialog::Kind::kFont, [font = std::move(font)](CommonDialog& d) {
    if (!font) return false;
    static_cast<FontDialog&>(d).font = *font;
    return true;
  });
}

void Driver::expectPrintDialog(bool confirm) {
  expectCommonDialog(CommonDialog::Kind::kPrint, [confirm](CommonDialog&) { return confirm; });
}

DialogAction Driver::endWith(int result) {
  return [result](DialogWindow& d) { d.endDialog(result); };
}

// Posted rather than sent: the action runs just before the modal loop, which then handles the
// close like any other message.
DialogAction Driver::postClose() {
  return [](DialogWindow& d) { postMessage(d, WM_CLOSE); };
}

// --- Host ---

Driver::Expectation Driver::next(Expectation::Kind kind, const std::string& what) {
  // fail() does not return, so front() below is not reached with an empty queue.
  if (expected_.empty()) fail("unexpected " + what);
  // Taken even when it does not match, so one mismatch is reported once.
  Expectation e = std::move(expected_.front());
  expected_.pop_front();
  if (e.kind != kind) fail("unexpected " + what + "; expected " + e.describe());
  return e;
}

int Driver::showMessageBox(const MessageBox& box) {
  // Recorded before it is matched, so messageBoxes() also holds a box that fails the test.
  boxes_.push_back(box);
  Expectation e = next(Expectation::Kind::kBox, describeBox(box));
  if (!contains(box.title(), e.match.title) || !contains(box.text(), e.match.text))
    fail("unexpected " + describeBox(box) + "; expected " + e.describe());
  // The two negative constants are no button ids; they are turned into the box's own default or
  // close answer first, and the result must still be a button it offers. IDYES for a box with just
  // OK fails.
  int answer = e.answer == kDefaultButton ? box.defaultAnswer()
               : e.answer == kCloseBox    ? box.closeAnswer()
                                          : e.answer;
  if (!box.offers(answer))
    fail("answer " + std::string(answerName(answer)) + " is no button of " + describeBox(box));
  return answer;
}

void Driver::modalLoopStarting(Window& dialog) {
  std::string what = "modal dialog " + describeWindow(dialog);
  Expectation e = next(Expectation::Kind::kDialog, what);
  // Exact class: a dialog of a derived class does not match.
  if (dialog.className() != e.className) fail("unexpected " + what + "; expected " + e.describe());
  auto* d = dynamic_cast<DialogWindow*>(&dialog);
  // The dialog's expectation is already off the queue, so boxes opened by the action are matched
  // against those stated after it.
  if (d && e.action) step([&] { e.action(*d); });
}

void Driver::idle(const LoopInfo& loop) {
  if (waitBudget_.count() > 0) {
    // Waits in real time, since other threads and descriptors do not follow the model clock.
    // Outside waitUntil() the budget is 0 and an idle loop fails at once.
    if (waitForInput(std::chrono::steady_clock::now() + waitBudget_)) return;
    fail("nothing was posted within " + std::to_string(waitBudget_.count()) + " ms");
  }
  if (loop.modal)
    fail("modal dialog " + describeWindow(*loop.modal) +
         " waits for input and nothing scripted ends it");
  fail("a message loop waits for input and nothing scripted ends it");
}

int Driver::trackPopupMenu(const PopupMenuRequest& request) {
  std::string what = "context menu of " + describeWindow(request.owner);
  Expectation e = next(Expectation::Kind::kContextMenu, what);
  // 0 means that the menu was dismissed without a choice.
  if (e.pick.event.empty() && e.pick.path.empty()) return 0;
  const MenuItem* item = nullptr;
  if (!e.pick.event.empty()) {
    item = request.menu.findEvent(e.pick.event);
  } else {
    // Captions from the pop-up shown.
    std::vector<std::string> path;
    // Prepends the captions from the pop-up up to the top: for a pop-up Edit and the pick {Paste},
    // the path becomes {Edit, Paste}.
    for (const MenuItem* p = request.popup; p; p = p->parent())
      path.insert(path.begin(), p->caption());
    path.insert(path.end(), e.pick.path.begin(), e.pick.path.end());
    item = request.menu.findPath(path);
  }
  // Without a pop-up the whole menu is shown and any item found will do. Otherwise the parents are
  // climbed until the pop-up is met, because findEvent() searches the whole menu and may find an
  // item elsewhere.
  bool shown = item && !request.popup;
  for (const MenuItem* p = item ? item->parent() : nullptr; p && !shown; p = p->parent())
    shown = p == request.popup;
  if (!shown) fail(what + " has no " + describePick(e.pick));
  if (item->isPopup() || !item->available())
    fail(what + ": " + describePick(e.pick) + " cannot be chosen");
  return item->id();
}

bool Driver::runCommonDialog(CommonDialog& dialog) {
  std::string what = kindName(dialog.kind()) + " " + inQuotes(dialog.caption());
  Expectation e = next(Expectation::Kind::kCommonDialog, what);
  if (e.dialogKind != dialog.kind()) fail("unexpected " + what + "; expected " + e.describe());
  // An expectation without an answer cancels the dialog.
  return e.dialogAnswer ? e.dialogAnswer(dialog) : false;
}

void Driver::showHelp(const HelpRequest& request) {
  help_.push_back(request);
}

void Driver::printWindow(Window& w) {
  printed_.push_back(describeWindow(w));
}

bool Driver::printPages(const std::string& title, const PageJob& job) {
  if (!printer_ || job.pageCount <= 0) return false;
  for (int i = 0; i < job.pageCount; ++i) {
    // Each page gets a new canvas, dropped after painting; pages are numbered from 0. The document
    // is noted after the last page, so an abandoned print leaves no record.
    RecordingCanvas canvas(job.pageSize);
    job.paint(canvas, i);
  }
  documents_.push_back({title, job.pageCount});
  return true;
}

}  // namespace gui::test
