// What the desktop shows, written to a file for tests that drive the real program from outside
// (keys and clicks through the X server): every shown window and control of the model with its
// class, name, text and place on the screen, the texts a grid paints, and the Qt windows the
// model has none for (message boxes, menus) with their buttons and entries.
//
// Off unless the environment names a file (VELMAR_WINDOW_DUMP); then the file is rewritten, as
// a whole by rename, five times a second (Qt's menus and message boxes open without the model
// knowing). One JSON object a line; see window_dump.cc for the keys. The first line counts the
// mouse clicks the program has taken, so that a test knows a dump was written after its click
// had its effect and not before, and tells where the program last saw the pointer, so that a
// test presses a button only once the program has taken the pointer's move (an open menu that
// the move closes would take the click otherwise); a click or a move also has the file written
// again at once.
#pragma once

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <string>

namespace gui::qt {

class WindowDump {
 public:
  // REQUIRES: a Screen exists for the dump's lifetime (its mirrors are read).
  explicit WindowDump(std::string path);
  WindowDump(const WindowDump&) = delete;
  WindowDump& operator=(const WindowDump&) = delete;

  // The file named by VELMAR_WINDOW_DUMP, "" when none.
  static std::string requestedPath();

 private:
  // Counts the button releases Qt delivers to the program's windows and keeps where the pointer
  // was last seen.
  class ClickCounter : public QObject {
   public:
    explicit ClickCounter(WindowDump& dump) : dump_(dump) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

   private:
    WindowDump& dump_;
  };

  void write();
  // Has the file written once the event being delivered has been handled.
  void writeSoon();

  std::string path_;
  QTimer timer_;
  long clicks_ = 0;
  QPoint pointer_{-1, -1};  // global, in pixels; none seen yet
  bool writePending_ = false;
  ClickCounter counter_{*this};
};

}  // namespace gui::qt
