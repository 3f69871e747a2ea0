// The screen's inside, shared by its source files: the widgets that mirror the model's windows.
#pragma once

#include <QMainWindow>
#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/gui/desktop.h"
#include "platform/gui/font_handle.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/sound.h"
#include "platform/gui/qt/window_dump.h"
#include "platform/gui/shell_window.h"

class QScrollBar;
class QToolBar;

namespace gui::qt {

class KeptWidgets;

// Properties on widgets: the handle of the window whose canvas a widget shows (input to it or
// its children goes to that window), and the handle of the window a frame holds.
inline constexpr const char* kInputProperty = "velmarInput";
inline constexpr const char* kFrameProperty = "velmarFrame";

// Which widget stands for a window.
enum class MirrorType {
  kCanvas,  // painted by the model (plain and custom windows, owner-drawn buttons)
  kTopLevel,
  kDialog,
  kShell,
  kDocument,  // a shell's child in a sub-window
  kToolBar,
  kLabel,
  kLineEdit,
  kTextEdit,
  kPushButton,
  kCheckBox,
  kRadioButton,
  kGroupBox,
  kComboBox,
  kListBox,
  kListView,
  kTabBar,  // a tab control: tabs and the page frame
  kScrollBar,
  kProgressBar,
  kSpinner,
  kGrid,  // painted by the model's grid, with a line edit over the cell being edited
};

struct Mirror {
  MirrorType type = MirrorType::kCanvas;
  QPointer<QWidget> widget;  // shows the window's canvas
  QPointer<QWidget> frame;   // the window on the desktop or the sub-window; may be `widget`
  Rect rect;                 // the model geometry last applied
  bool visible = false;
  bool applied = false;            // geometry applied at least once
  FontHandle font = kDefaultFont;  // the control's font handle last shown
  // The font shown when it is the parent's, not set on the widget (kept fonts live as long as
  // the application); null otherwise.
  const QFont* fontFromParent = nullptr;
  // The control's own colours last shown (text, background, the parent's palette they were
  // set over); nothing shown yet while `colours` is empty.
  std::optional<std::tuple<std::optional<std::uint32_t>, std::optional<std::uint32_t>, qint64>>
      colours;
  int repaints = -1;                  // the control's repaint count last shown
  std::shared_ptr<const Image> icon;  // the window icon last shown
  int frameStyle = 3;  // resizable (1), maximise box (2), topmost (4), popup (8) as applied
  // A document's caption waiting for the end of the sync that first shows its sub-window.
  std::optional<QString> title;
};

struct Screen::Impl {
  explicit Impl(Screen& screen);
  ~Impl();

  Screen& screen;
  std::unique_ptr<QObject> pumper;   // receives wake-ups on the GUI thread
  std::unique_ptr<QObject> filter;   // hands Qt's input to the model
  QTimer modelTimer;                 // due time of the model's next timer
  QTimer clockTimer;                 // refreshes the status bars' clocks
  std::unique_ptr<WindowDump> dump;  // what is shown, for outside tests; null unless asked for
  std::unordered_map<Handle, Mirror> mirrors;
  std::unique_ptr<KeptWidgets> kept;  // the widgets of closed documents that keep them
  // One per watched descriptor (descriptor_watch.h); deleted later, as one may be emitting.
  struct LaterDelete {
    void operator()(QSocketNotifier* n) const;
  };
  std::unordered_map<int, std::unique_ptr<QSocketNotifier, LaterDelete>> notifiers;
  std::atomic<bool> pumpQueued{false};
  bool watchQueued = false;  // a call of the watches with pending work is queued
  // Qt's first uses for documents are due at the next idle: set when a shell is first shown.
  bool warmUpDue = false;
  bool warmedUp = false;
  int syncing = 0;  // geometry changes made by sync are no user's
  bool ownApp = false;
  QString nativeStyle;  // the style Qt chose for the desktop, the look with themes on
  Handle lastActive = kNoHandle;
  CursorShape cursor = CursorShape::kArrow;                  // the shape the desktop shows
  std::function<std::string(const std::string&)> imagePath;  // resource name -> file
  std::function<void()> atIdle;        // runs once, the next time a loop waits
  std::function<void()> whenPrepared;  // runs once, when no step prepared ahead is left
  DesktopSoundSink sound;              // plays the model's beeps and tones while the screen lives
  std::optional<os::SoundSinkGuard> soundGuard;

  // Runs posted messages and due timers, then syncs.
  void pump();
  void sync();
  void armModelTimer();
  // The notifiers follow the watched descriptors as they come and go.
  void syncNotifiers();

  Mirror* mirror(Handle h);
  QWidget* widgetOf(Handle h);
  // The widget the window's children lie in.
  QWidget* containerOf(Window& w);
  void create(Window& w);
  void update(Window& w, Mirror& m);
  void remove(Handle h, Mirror& m);
  void syncFocus();
  // The model's mouse-pointer shape over the whole application.
  void syncCursor();
  // What Qt makes at the first use of a font, control or sub-window, made once while the program
  // waits after its shell showed, so that the first document opened does not wait for it.
  void warmUp();
  // One step prepared ahead (idle_preparation.h), or what waits for their end; false when
  // neither was due.
  bool prepare();
  // The shell's canvas size becomes its MDI area's.
  void fitShellCanvas(Mirror& m);
  void titleNewDocuments();

  // Input from Qt; true when the event was taken for the model.
  bool input(QObject* receiver, QEvent* event);
};

// A model text (UTF-8) as Qt's.
inline QString qs(const std::string& s) {
  return QString::fromStdString(s);
}

// The screen's implementation, for the back end's own files; null when no screen exists.
Screen::Impl* currentScreen();

// Sends the model a user's message and runs it with what it posts, then syncs.
void deliverInput(Handle target, std::uint32_t msg, std::uint64_t wParam, std::int64_t lParam);

// Paints the area Qt asks for through the model window `h` (widgets.cc).
void paintModelWindow(Handle h, QWidget& widget, const QRect& area);

// Shell frames (shell_frame.cc).
QWidget* makeShellFrame(ShellWindow& shell);
// The area the shell's children lie in.
QMdiArea* mdiAreaOf(QWidget* frame);
void updateShellFrame(QWidget* frame, ShellWindow& shell);
// The margins the style draws around every document's sub-window.
Margins documentFrameMargins();
// Draws a sub-window titled `title` once, out of sight: what Qt makes at a sub-window's first
// paint is made then.
void warmUpDocumentFrame(const QString& title);
// Decodes the strip tool bars start with.
void warmUpToolBarStrip();
// Draws a control of each common kind once, out of sight, with `text` in each of `fonts`: the
// style's first drawing of each and the fonts' glyphs are made then (widgets.cc).
void warmUpControls(const QString& text, const std::vector<QFont>& fonts);
// Draws `text` in `font` at each quarter-pixel place text lands on, with `painter`: the font's
// engine and these glyphs are made then (widgets.cc).
void warmUpGlyphs(QPainter& painter, const QFont& font, const QString& text);
// The characters of most captions and fields: printable ASCII.
const QString& commonCharacters();
// Tool bars: the shell's lie in its frame, others in their window's canvas. The buttons show
// the model's and click it.
bool isToolBar(Window& w);
QToolBar* makeShellToolBar(QWidget* frame, Handle bar);
QToolBar* makeToolBar(QWidget* parent, Handle bar);
void updateToolBar(QToolBar* bar, Window& model);

// Tab controls (tab_bar.cc; apart, as their image lists are not the canvas's).
bool isTabControl(Window& w);
QWidget* makeTabBar(QWidget* parent);
void updateTabBar(Window& w, QWidget* widget);
// Where in the model's own tab metrics a click at `p` on the widget's tab lies; nothing off
// the tabs.
std::optional<QPoint> tabClickPoint(Window& w, QWidget& widget, QPoint p);

// Grids (grid_widget.cc).
bool isGrid(Window& w);
QWidget* makeGridWidget(Window& w, QWidget* parent);
void updateGridWidget(Window& w, QWidget* widget);
// Mouse input on the grid's scroll bar (the grid takes it as WM_VSCROLL) and on a combo edit's
// choice button; false elsewhere.
bool gridMouse(Window& w, QWidget& widget, std::uint32_t msg, std::uint64_t keys, QPoint p);

// Where `p` (in the bar's pixels) lies on a Qt scroll bar: the SB_* code of the part
// (SB_THUMBTRACK on the thumb, -1 off the parts), and the value the thumb would have if centred
// at `p`.
struct BarHit {
  int code = -1;
  int thumbValue = 0;
};
BarHit hitScrollBar(QScrollBar& bar, QPoint p);

// The widget of a control or plain window (widgets.cc): made for w's class, within `parent`.
Mirror makeControlMirror(Window& w, QWidget* parent);
void updateControl(Window& w, Mirror& m);
// Mouse input the model's control does not read itself (the combo box's list, the parts of a
// scroll bar), at `p` in the control's widget; true when it was taken.
bool controlMouse(Window& w, QWidget& widget, std::uint32_t msg, std::uint64_t keys, QPoint p);
// Check boxes and radio buttons take the application's current style (after a switch of look).
void followApplicationStyle();
// Runs `f` on the model as a user's action, then what it posted, then syncs.
void modelAction(const std::function<void()>& f);

}  // namespace gui::qt
