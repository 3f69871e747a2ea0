// The desktop: the window model shown in Qt widgets, as the model's host (host.h).
//
// The screen keeps one widget per live window and brings them in line with the model after
// every piece of input and every batch of messages it runs (sync): widgets appear for new
// windows, go with ended ones, and show the model's geometry, texts, states and focus. Widgets
// never change themselves: keys, mouse buttons, closing, resizing, moving and activation become
// the model's messages, and the model's answer is what the widgets show next.
//
// Qt events and the model's posted messages and timers run in one loop on the GUI thread: the
// model's loops (event_loop.h) ask the screen to wait (idle), which runs Qt's events. Messages
// posted from other threads wake it. Message boxes, modal dialogs and the common dialogs are
// real modal windows. With QT_QPA_PLATFORM=offscreen all of it runs without a display.
//
// One screen at a time, made and used on the GUI thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/gui/geometry.h"
#include "platform/gui/host.h"
#include "platform/gui/window.h"

namespace gui {
class Canvas;
}  // namespace gui

namespace gui::qt {

class Screen : public Host {
 public:
  // Makes the Qt application when none exists yet (`argc` and `argv` must outlive the screen),
  // sets the model's screen size and installs the screen as the host for its lifetime.
  Screen(int& argc, char** argv);
  ~Screen() override;
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Brings the widgets in line with the model (see above). Call it after changing the model
  // outside a message the screen ran.
  void sync();
  // Runs what waits (Qt events, posted messages, due timers) without waiting, then syncs.
  void processEvents();

  // Writes the window's picture as shown (its frame's content) to a PNG file; false when the
  // window has no widget or the file cannot be written.
  bool grab(const Window& w, const std::string& path);
  // Prints the window's picture on one A4 page of a PDF file, scaled to fit; false when the
  // window has no widget or the file cannot be written.
  bool printToPdf(const Window& w, const std::string& path);

  // Finds the file of a picture resource an image list names ("VELMARRIBBON"): its native path,
  // or "" when there is none. Without a resolver a name is taken as a path.
  void setImageResolver(std::function<std::string(const std::string&)> resolve);
  // Runs `f` once, the next time a loop has nothing to run, after the widgets are in line with
  // the model and the desktop's waiting events ran (how long a start takes to become idle).
  void atNextIdle(std::function<void()> f);
  // Runs `f` once at the first idle after every step prepared ahead has run
  // (idle_preparation.h): when the program has nothing left to do before its user's first input.
  void whenPrepared(std::function<void()> f);

  // --- Host ---
  int showMessageBox(const MessageBox& box) override;
  void modalLoopStarting(Window& dialog) override;
  // A document's sub-window frame (title bar and borders); none for other windows, the shell
  // setting its own once shown.
  Margins frameMargins(const Window& w) override;
  void idle(const LoopInfo& loop) override;
  // Brings the widgets in line with the model, runs the Qt events that wait, then the model's.
  void runWaiting() override;
  void wake() override;
  int trackPopupMenu(const PopupMenuRequest& request) override;
  bool runCommonDialog(CommonDialog& dialog) override;
  void showHelp(const HelpRequest& request) override;
  void printWindow(Window& w) override;
  bool writePdf(const std::string& path, const PageJob& job) override;
  bool hasDefaultPrinter() override;
  bool printPages(const std::string& title, const PageJob& job) override;
  std::string clipboardText() const override;
  void applyVisualThemes(bool on) override;
  void prepareFont(const Font& font) override;
  void setClipboardText(const std::string& text) override;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
  HostGuard guard_;
};

// Draws `paint` on a canvas of `size` pixels printed on one A4 page of a PDF file, scaled to
// fit; false when the file cannot be written.
bool printCanvasToPdf(Size size, const std::function<void(Canvas&)>& paint,
                      const std::string& path);

}  // namespace gui::qt
