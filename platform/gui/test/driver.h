// The test driver: acts on the window model as a user would, through the same messages, and
// stands in for the screen as the model's host.
//
// While a Driver exists it is the host and the model clock is a fixed clock it advances. Message
// boxes and modal dialogs are stated in advance, in the order they will come: an unexpected one,
// a mismatch, or a modal loop left waiting with nothing scripted to end it fails the test at
// once, naming the box's title and text or the dialog's class and caption, and abandons the
// driver step that led to it (the model unwinds; nothing hangs). Each driver call is such a step;
// code that may open a box or a dialog and is called directly belongs in run().
//
// Context menus and common dialogs are stated in advance the same way. A run-time error that
// reaches the error box while the driver exists fails the test with its text, unless the test
// states the error box (title kErrorBoxTitle, error_box.h) next: then the box is shown to it.
//
// One Driver at a time, on the GUI thread. Its end destroys every window, drops queued messages
// and fails the test for expectations that were not met.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/host.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/window.h"
#include "platform/xbase/clock.h"
#include "platform/xbase/symbol.h"

namespace gui::test {

// Matches a message box: each non-empty part must occur in the box's title / text.
struct BoxMatch {
  std::string title = {};
  std::string text = {};
};

// Answer a box with its default button; close it with its close box (Esc).
constexpr int kDefaultButton = -1;
constexpr int kCloseBox = -2;

// Picks a menu item: by event name when `event` is not empty, else by captions from the top of
// the menu (compared without "&"). An empty pick dismisses a context menu.
struct MenuPick {
  xbase::Symbol event;
  std::vector<std::string> path;
};

// Answers a common dialog: true confirms (after filling in the answer), false cancels.
using CommonDialogAnswer = std::function<bool(CommonDialog&)>;

// What to do with an expected modal dialog once it is shown and its loop is about to run.
using DialogAction = std::function<void(DialogWindow&)>;

struct Modifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

class Driver : public Host {
 public:
  // Starts at 2024-01-01 00:00:00 UTC on the model clock; registers the window classes.
  Driver();
  ~Driver() override;
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  xbase::FixedClock& clock() { return clock_; }

  // --- Finding windows ---
  // The first live window of exactly class `className` (top-level windows topmost first, each
  // before what it owns); null when none.
  Window* find(xbase::Symbol className) const;
  // The first live window whose caption is `caption`.
  Window* findByCaption(std::string_view caption) const;
  // The first control within `root` (depth first, in creation order) with the name symbol /
  // control id; null when none.
  static Window* findChild(Window& root, xbase::Symbol name);
  static Window* findChild(Window& root, int id);

  // --- Messages and time ---
  std::int64_t send(Window& w, std::uint32_t msg, std::uint64_t wParam = 0,
                    std::int64_t lParam = 0);
  void post(Window& w, std::uint32_t msg, std::uint64_t wParam = 0, std::int64_t lParam = 0);
  // Runs posted messages (and timers due now) until none is left.
  void drain();
  // Moves the clock on by `ms`, stopping at each timer due on the way, in time order, and runs
  // what is due and posted at each stop.
  void advance(std::int64_t ms);
  // Runs `f` as a driver step (see the top of this file).
  void run(const std::function<void()>& f);
  // Runs the loop until `done`, letting it wait up to `timeout` at a time for messages posted
  // by other threads or a watched descriptor (descriptor_watch.h); fails when nothing arrives
  // within it.
  void waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

  // --- Input, as the user gives it; false when the window cannot take it ---
  // Types `text` (UTF-8) key by key to the focus window (else the active window): per character
  // WM_KEYDOWN and WM_CHAR (wParam the code point) posted together, run, then WM_KEYUP.
  bool typeKeys(std::string_view text);
  // Presses and releases virtual key `vk` with modifiers (Alt: the WM_SYS... messages).
  bool pressKey(int vk, Modifiers modifiers = {});
  // A left (or right) click at `point` of w's canvas, framework coordinates (y up).
  bool click(Window& w, Point point, bool right = false);
  // A mouse move to `point` of w's canvas (framework coordinates); the cursor follows.
  bool moveMouse(Window& w, Point point);
  // Clicks w's close box (WM_SYSCOMMAND SC_CLOSE, which does nothing while the system menu's
  // Close is grey or gone) and runs it; true when w has ended (a modal dialog: its loop will end).
  bool close(Window& w);

  // --- Menus: the menu in force for w (Window::menuOwner) ---
  // Opens the menu (WM_INITMENU) and chooses the item: its command is posted and run. False
  // when there is no menu, no such item, or the item is a pop-up or not available.
  bool chooseMenuItem(Window& w, xbase::Symbol event);
  bool chooseMenuPath(Window& w, const std::vector<std::string>& captions);

  // --- Expectations, in the order they will happen ---
  // The next box matches `match`; it is answered with `answer` (IDYES, ..., kDefaultButton).
  // A box or dialog that does not match the next expectation uses it up as it fails.
  void expectMessageBox(BoxMatch match, int answer = kDefaultButton);
  // The next modal dialog is exactly of class `className`; `action` runs when its loop starts.
  void expectDialog(xbase::Symbol className, DialogAction action);
  // Standard actions: end the dialog with a result; post WM_CLOSE to it.
  static DialogAction endWith(int result);
  static DialogAction postClose();
  // The next context menu: the pick is chosen (it must be an available item of the pop-up
  // shown); an empty pick dismisses it.
  void expectContextMenu(MenuPick pick);
  // The next common dialog is of `kind`; `answer` fills it in.
  void expectCommonDialog(CommonDialog::Kind kind, CommonDialogAnswer answer);
  // The usual answers; an empty path / folder or no colour / font cancels.
  void expectFileDialog(std::vector<std::string> paths, bool save = false);
  void expectFolderDialog(std::string folder);
  void expectColorDialog(std::optional<std::uint32_t> color);
  void expectFontDialog(std::optional<FontChoice> font);
  void expectPrintDialog(bool confirm);
  bool expectationsMet() const { return expected_.empty(); }

  // Every box shown so far, oldest first; every failure reported so far.
  const std::vector<MessageBox>& messageBoxes() const { return boxes_; }
  const std::vector<std::string>& failures() const { return failures_; }
  // Help requests and printed windows (class and caption) so far, oldest first.
  const std::vector<HelpRequest>& helpRequests() const { return help_; }
  const std::vector<std::string>& printedWindows() const { return printed_; }
  // A pretended default printer (none at first): documents printed on it are painted page by
  // page on a recording canvas and noted, oldest first.
  struct PrintedDocument {
    std::string title;
    int pages = 0;
  };
  void setDefaultPrinter(bool present) { printer_ = present; }
  const std::vector<PrintedDocument>& printedDocuments() const { return documents_; }

  // --- Host ---
  int showMessageBox(const MessageBox& box) override;
  void modalLoopStarting(Window& dialog) override;
  void idle(const LoopInfo& loop) override;
  int trackPopupMenu(const PopupMenuRequest& request) override;
  bool runCommonDialog(CommonDialog& dialog) override;
  void showHelp(const HelpRequest& request) override;
  void printWindow(Window& w) override;
  bool hasDefaultPrinter() override { return printer_; }
  bool printPages(const std::string& title, const PageJob& job) override;

 private:
  struct Expectation {
    enum class Kind { kBox, kDialog, kContextMenu, kCommonDialog } kind = Kind::kBox;
    BoxMatch match;
    int answer = kDefaultButton;
    xbase::Symbol className;
    DialogAction action;
    MenuPick pick;
    CommonDialog::Kind dialogKind = CommonDialog::Kind::kOpenFile;
    CommonDialogAnswer dialogAnswer;
    std::string describe() const;
  };

  // Reports a failure and abandons the current step.
  [[noreturn]] void fail(const std::string& message);
  // The next expectation, which must be of `kind`; fails naming `what` otherwise.
  Expectation next(Expectation::Kind kind, const std::string& what);
  bool choose(Window& w, const std::function<MenuItem*(const Menu&)>& find);
  void step(const std::function<void()>& f);
  Window* keyTarget() const;
  void sendKey(Window& target, int vk, std::uint32_t character, bool alt);

  xbase::FixedClock clock_;
  xbase::ClockGuard clockGuard_;
  HostGuard hostGuard_;
  Size screen_;  // the screen before the test: a test that sets its own leaves the next this one
  std::deque<Expectation> expected_;  // oldest first
  std::vector<MessageBox> boxes_;     // shown so far
  std::vector<std::string> failures_;
  std::vector<HelpRequest> help_;
  std::vector<std::string> printed_;
  bool printer_ = false;
  std::vector<PrintedDocument> documents_;
  int depth_ = 0;                            // driver steps running inside each other
  std::chrono::milliseconds waitBudget_{0};  // how long an idle loop may wait for posts
};

}  // namespace gui::test
