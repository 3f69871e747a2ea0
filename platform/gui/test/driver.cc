#include "platform/gui/test/driver.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/classes.h"
#include "platform/gui/keyboard.h"
#include "platform/gui/message_queue.h"
#include "platform/gui/timers.h"
#include "platform/xbase/codepage.h"

namespace gui::test {
namespace {

// Unwinds a step the driver abandoned. Not a std::exception, so the event-loop boundary lets it
// pass instead of reporting it as a run-time error.
struct Abandon {};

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
  if (c >= 'a' && c <= 'z') return {int(c - 'a' + 'A'), false};
  if (c >= 'A' && c <= 'Z') return {int(c), true};
  if (c >= '0' && c <= '9') return {int(c), false};
  switch (c) {
    case ' ':
      return {VK_SPACE, false};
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
  if (vk >= 'A' && vk <= 'Z') {
    if (m.control) return std::uint32_t(vk - 'A' + 1);
    return std::uint32_t(m.shift ? vk : vk - 'A' + 'a');
  }
  if (vk >= '0' && vk <= '9') return std::uint32_t(vk);
  switch (vk) {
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
// transition bits set.
std::int64_t keyParam(bool up) {
  return up ? (1 | (1LL << 30) | (1LL << 31)) : 1;
}

}  // namespace

std::string Driver::Expectation::describe() const {
  if (kind == Kind::kDialog) return "modal dialog " + std::string(className.name());
  return "message box title " + inQuotes(match.title) + " text " + inQuotes(match.text);
}

Driver::Driver()
    : clock_(xbase::LocalDateTime{2024, 1, 1, 0, 0, 0}), clockGuard_(clock_), hostGuard_(*this) {
  registerClasses();
}

Driver::~Driver() {
  for (const Expectation& e : expected_) {
    failures_.push_back("expected " + e.describe() + " never came");
    ADD_FAILURE() << failures_.back();
  }
  expected_.clear();
  step([] {
    destroyAllWindows();
    processPending();
  });
  messageQueue().clear();
  clearQuit();
  resetKeyboard();
}

void Driver::fail(const std::string& message) {
  failures_.push_back(message);
  ADD_FAILURE() << message;
  throw Abandon{};
}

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

void Driver::advance(std::int64_t ms) {
  step([&] {
    const auto target = clock_.now() + std::chrono::milliseconds(ms);
    for (;;) {
      processPending();
      auto next = nextTimerDue();
      if (!next || *next > target) break;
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

void Driver::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto previous = waitBudget_;
  waitBudget_ = timeout;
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
  postMessage(h, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, std::uint64_t(vk), keyParam(false));
  // Translated at once, so the character runs before anything the key-down handler posts.
  if (character) postMessage(h, alt ? WM_SYSCHAR : WM_CHAR, character, keyParam(false));
  processPending();
  setKeyDown(vk, false);
  postMessage(h, alt ? WM_SYSKEYUP : WM_KEYUP, std::uint64_t(vk), keyParam(true));
  processPending();
}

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
      auto [vk, shift] = keyOf(c);
      if (shift) setKeyDown(VK_SHIFT, true);
      setKeyDown(vk, true);
      sendKey(*target, vk, std::uint32_t(c), false);
      if (shift) setKeyDown(VK_SHIFT, false);
    }
  });
  return ok;
}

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
  setKeyDown(VK_SHIFT, false);
  setKeyDown(VK_CONTROL, false);
  setKeyDown(VK_MENU, false);
  return true;
}

bool Driver::click(Window& w, Point point, bool right) {
  if (!w.acceptsInput()) return false;
  Point p = flipY(point, w.canvasArea().height);
  auto lParam = MAKELPARAM(std::uint32_t(p.x), std::uint32_t(p.y));
  Handle h = w.handle();
  step([&] {
    postMessage(h, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON,
                lParam);
    processPending();
    postMessage(h, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, lParam);
    processPending();
  });
  return true;
}

bool Driver::close(Window& w) {
  std::weak_ptr<Window> watch = w.weak_from_this();
  Handle h = w.handle();
  step([&] {
    postMessage(h, WM_CLOSE);
    processPending();
  });
  auto held = watch.lock();
  if (!held || !held->alive()) return true;
  auto* dialog = dynamic_cast<DialogWindow*>(held.get());
  return dialog && dialog->ended();
}

// --- Expectations ---

void Driver::expectMessageBox(BoxMatch match, int answer) {
  expected_.push_back({Expectation::Kind::kBox, std::move(match), answer, {}, {}});
}

void Driver::expectDialog(xbase::Symbol className, DialogAction action) {
  expected_.push_back({Expectation::Kind::kDialog, {}, 0, className, std::move(action)});
}

DialogAction Driver::endWith(int result) {
  return [result](DialogWindow& d) { d.endDialog(result); };
}

DialogAction Driver::postClose() {
  return [](DialogWindow& d) { postMessage(d, WM_CLOSE); };
}

// --- Host ---

int Driver::showMessageBox(const MessageBox& box) {
  boxes_.push_back(box);
  if (expected_.empty()) fail("unexpected " + describeBox(box));
  // Taken even when it does not match, so one mismatch is reported once.
  Expectation e = std::move(expected_.front());
  expected_.pop_front();
  if (e.kind != Expectation::Kind::kBox || !contains(box.title(), e.match.title) ||
      !contains(box.text(), e.match.text))
    fail("unexpected " + describeBox(box) + "; expected " + e.describe());
  int answer = e.answer == kDefaultButton ? box.defaultAnswer() : e.answer;
  if (!box.offers(answer))
    fail("answer " + std::string(answerName(answer)) + " is no button of " + describeBox(box));
  return answer;
}

void Driver::modalLoopStarting(Window& dialog) {
  std::string what = "modal dialog " + describeWindow(dialog);
  if (expected_.empty()) fail("unexpected " + what);
  Expectation e = std::move(expected_.front());
  expected_.pop_front();
  if (e.kind != Expectation::Kind::kDialog || dialog.className() != e.className)
    fail("unexpected " + what + "; expected " + e.describe());
  auto* d = dynamic_cast<DialogWindow*>(&dialog);
  if (d && e.action) step([&] { e.action(*d); });
}

void Driver::idle(const LoopInfo& loop) {
  if (waitBudget_.count() > 0) {
    if (messageQueue().waitUntil(std::chrono::steady_clock::now() + waitBudget_)) return;
    fail("nothing was posted within " + std::to_string(waitBudget_.count()) + " ms");
  }
  if (loop.modal)
    fail("modal dialog " + describeWindow(*loop.modal) +
         " waits for input and nothing scripted ends it");
  fail("a message loop waits for input and nothing scripted ends it");
}

}  // namespace gui::test
