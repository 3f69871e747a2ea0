// What the model runs on: the screen (the Qt back end), the test driver, or, without either, a
// plain headless host. The host shows message boxes, is told when a modal loop starts, and is
// asked to wait when a loop has nothing to run. One host is installed at a time.
#pragma once

#include <functional>
#include <string>

#include "platform/gui/geometry.h"

namespace gui {

class Canvas;
class CommonDialog;
class Font;
class Menu;
class MenuItem;
class MessageBox;
class Window;
struct HelpRequest;

// A context menu to track.
struct PopupMenuRequest {
  Menu& menu;
  const MenuItem* popup;  // the pop-up whose items show; null: the menu's top entries
  Window& owner;
  Point screenPoint;
};

// Pages to write as a PDF file: `pageCount` pages of `pageSize` units, each unit
// `millimetresPerUnit` on paper; `paint` draws page `index` (0-based) in those units.
struct PageJob {
  Size pageSize;
  double millimetresPerUnit = 0.1;
  int pageCount = 0;
  std::function<void(Canvas&, int index)> paint;
};

// The loop that asks the host to wait.
struct LoopInfo {
  Window* modal = nullptr;  // the dialog whose modal loop it is; null for other loops
};

class Host {
 public:
  virtual ~Host() = default;
  // Shows `box` until the user answers; returns the answer (IDOK, IDCANCEL, IDYES, ...).
  // GUI thread.
  virtual int showMessageBox(const MessageBox& box) = 0;
  // `dialog` is shown and its modal loop is about to run. GUI thread.
  virtual void modalLoopStarting(Window& /*dialog*/) {}
  // The frame the back end will draw around `w`'s canvas, asked once as `w` is first shown; a
  // frame that only the shown window can tell the back end sets later (Window::setFrameMargins).
  virtual Margins frameMargins(const Window& /*w*/) { return {}; }
  // A loop has nothing to run and is not done: wait for input or a posted message, or until the
  // next timer is due, then return. May throw to abandon the loop. GUI thread.
  virtual void idle(const LoopInfo& loop) = 0;
  // Runs, without waiting, what waits now: the desktop's input and repaints as well as the
  // model's posted messages and due timers. A long job's progress step calls it, so that its
  // dialog is drawn and its Cancel button heard while the job runs. The base runs the model's
  // messages (processPending). GUI thread; not from the host's own event handlers.
  virtual void runWaiting();
  // A message was posted. Any thread; must not call into the model.
  virtual void wake() {}

  // Tracks a context menu until the user chooses; the chosen command id, 0 for none. GUI thread.
  virtual int trackPopupMenu(const PopupMenuRequest& /*request*/) { return 0; }
  // Runs a common dialog (common_dialogs.h); true when the user confirmed. GUI thread.
  virtual bool runCommonDialog(CommonDialog& /*dialog*/) { return false; }
  // Opens help; prints a window's image. GUI thread.
  virtual void showHelp(const HelpRequest& /*request*/) {}
  virtual void printWindow(Window& /*w*/) {}
  // Writes `job` as a PDF file at `path` (native); false when the host has no PDF writer (the
  // headless model) or the file cannot be written. GUI thread.
  virtual bool writePdf(const std::string& /*path*/, const PageJob& /*job*/) { return false; }
  // Whether the system has a default printer to print on without asking (never the headless
  // model). GUI thread.
  virtual bool hasDefaultPrinter() { return false; }
  // Prints `job` on the default printer as the document `title`; false when there is none or it
  // failed. GUI thread.
  virtual bool printPages(const std::string& /*title*/, const PageJob& /*job*/) { return false; }
  // Shows every window in the desktop's own look (on) or the plain one (visual_style.h). GUI
  // thread.
  virtual void applyVisualThemes(bool /*on*/) {}
  // Makes what drawing text in `font` first needs (its font engine, its common glyphs) while the
  // program waits, so that the first window drawing with it does not (idle_preparation.h). The
  // headless model needs nothing. GUI thread.
  virtual void prepareFont(const Font& /*font*/) {}

  // The clipboard's text (UTF-8). The base keeps it in the host; the screen uses the system's.
  virtual std::string clipboardText() const { return clipboard_; }
  virtual void setClipboardText(const std::string& text) { clipboard_ = text; }

 private:
  std::string clipboard_;
};

// The installed host; the plain headless host when none is installed. The plain host answers
// every message box with its default button, cancels common dialogs and context menus, and
// waits on the message queue.
Host& host();

// Installs `h` (not owned) for the lifetime of the guard.
class HostGuard {
 public:
  explicit HostGuard(Host& h);
  ~HostGuard();
  HostGuard(const HostGuard&) = delete;
  HostGuard& operator=(const HostGuard&) = delete;

 private:
  Host* previous_;
};

}  // namespace gui
