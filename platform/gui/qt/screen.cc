#include "platform/gui/qt/screen.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QToolBar>
#include <QWheelEvent>
#include <algorithm>
#include <clocale>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/gui/combobox.h"
#include "platform/gui/descriptor_watch.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_manager.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/idle_preparation.h"
#include "platform/gui/keyboard.h"
#include "platform/gui/menus.h"
#include "platform/gui/qt/fonts.h"
#include "platform/gui/qt/kept_widgets.h"
#include "platform/gui/qt/keys.h"
#include "platform/gui/qt/painted_widget.h"
#include "platform/gui/qt/painter_canvas.h"
#include "platform/gui/qt/screen_impl.h"
#include "platform/gui/timers.h"
#include "platform/xbase/clock.h"
#include "platform/xbase/error_handler.h"

namespace gui::qt {
namespace {

Screen::Impl* current = nullptr;

// Hands Qt's input to the screen before the widgets see it.
class InputFilter : public QObject {
 public:
  explicit InputFilter(Screen::Impl& impl) : impl_(impl) {}
  bool eventFilter(QObject* receiver, QEvent* event) override {
    return impl_.input(receiver, event);
  }

 private:
  Screen::Impl& impl_;
};

// The handle a widget property holds; kNoHandle when it has none.
Handle handleProperty(const QObject* o, const char* name) {
  const QVariant v = o->property(name);
  return v.isValid() ? Handle(v.toULongLong()) : kNoHandle;
}

// The window whose canvas a widget lies in: the nearest widget up the tree that shows one,
// unless a frame (title bar, menu bar, tool bar) or a window of Qt's own (a message box over the
// model's window, a file dialog) comes first.
Handle inputWindowOf(QWidget* w) {
  for (; w; w = w->parentWidget()) {
    if (Handle h = handleProperty(w, kInputProperty)) return h;
    if (handleProperty(w, kFrameProperty) || w->isWindow()) return kNoHandle;
  }
  return kNoHandle;
}

// The frame a widget belongs to: true when its window is one of the screen's.
// The character of a letter or digit key (virtual keys are their upper-case characters); 0 for
// other keys.
char32_t mnemonicKey(int vk) {
  return (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') ? char32_t(vk) : 0;
}

bool inModelFrame(QWidget* w) {
  QWidget* top = w ? w->window() : nullptr;
  return top && (handleProperty(top, kFrameProperty) || handleProperty(top, kInputProperty));
}

std::uint32_t mouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  std::uint32_t k = 0;
  if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
  if (buttons & Qt::RightButton) k |= MK_RBUTTON;
  if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
  if (mods & Qt::ControlModifier) k |= MK_CONTROL;
  return k;
}

void runAtBoundary(const std::function<void()>& f) {
  xbase::callAtBoundary(f);
}

void setModifiers(Qt::KeyboardModifiers mods) {
  setModifiersDown(mods & Qt::ShiftModifier, mods & Qt::ControlModifier, mods & Qt::AltModifier);
}

// The model's key state follows the keyboard through every event the application gets, also
// those for menus and Qt's own dialogs: a release that goes there must not leave the key held
// for the model (a held Alt makes digits tab accelerators).
void trackKeyboard(const QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto& e = static_cast<const QKeyEvent&>(event);
      const bool press = event.type() == QEvent::KeyPress;
      Qt::KeyboardModifiers mods = e.modifiers();
      // Desktops differ in whether a modifier key's own event counts it; the event says best.
      if (e.key() == Qt::Key_Shift) mods.setFlag(Qt::ShiftModifier, press);
      if (e.key() == Qt::Key_Control) mods.setFlag(Qt::ControlModifier, press);
      if (e.key() == Qt::Key_Alt) mods.setFlag(Qt::AltModifier, press);
      setModifiers(mods);
      if (!press && !e.isAutoRepeat())
        setKeyDown(virtualKey(e.key(), e.modifiers() & Qt::KeypadModifier), false);
      return;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
      setModifiers(static_cast<const QInputEvent&>(event).modifiers());
      return;
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
      // Back from a pop-up or another window: releases may have gone where no event reached us.
      setModifiers(QGuiApplication::queryKeyboardModifiers());
      return;
    case QEvent::ApplicationDeactivate:
      // Another program has the keyboard; no release will come here.
      releaseKeys();
      return;
    case QEvent::ApplicationStateChange:
      if (static_cast<const QApplicationStateChangeEvent&>(event).applicationState() !=
          Qt::ApplicationActive)
        releaseKeys();
      return;
    default:
      return;
  }
}

}  // namespace

Screen::Impl* currentScreen() {
  return current;
}

void deliverInput(Handle target, std::uint32_t msg, std::uint64_t wParam, std::int64_t lParam) {
  postMessage(target, msg, wParam, lParam);
  processPending();
  if (current) current->sync();
}

// --- The screen ---

Screen::Impl::Impl(Screen& s) : screen(s), kept(std::make_unique<KeptWidgets>()) {}
Screen::Impl::~Impl() = default;

Screen::Screen(int& argc, char** argv) : impl_(std::make_unique<Impl>(*this)), guard_(*this) {
  if (!QApplication::instance()) {
    new QApplication(argc, argv);
    impl_->ownApp = true;
    // The application takes the desktop's locale for every category; numbers written and read
    // with the C library (ADIF, rig commands, map commands, expressions) keep the point a ham's
    // files and peers expect under a locale with the decimal comma. Texts keep the locale.
    std::setlocale(LC_NUMERIC, "C");
  }
  current = impl_.get();
  impl_->pumper = std::make_unique<QObject>();
  impl_->soundGuard.emplace(impl_->sound);
  impl_->filter = std::make_unique<InputFilter>(*impl_);
  qApp->installEventFilter(impl_->filter.get());
  qApp->setFont(toQFont(Font()));
  impl_->nativeStyle = QApplication::style()->name();
  if (QScreen* s = QGuiApplication::primaryScreen())
    setScreenSize({s->geometry().width(), s->geometry().height()});
  impl_->modelTimer.setSingleShot(true);
  QObject::connect(&impl_->modelTimer, &QTimer::timeout, [this] { impl_->pump(); });
  impl_->clockTimer.setInterval(1000);
  // The status bars' clocks read the model clock each time they are shown.
  QObject::connect(&impl_->clockTimer, &QTimer::timeout, [this] {
    for (auto& [h, m] : impl_->mirrors)
      if (auto* shell =
              m.type == MirrorType::kShell ? dynamic_cast<ShellWindow*>(findWindow(h)) : nullptr)
        updateShellFrame(m.frame, *shell);
  });
  impl_->clockTimer.start();
  if (std::string path = WindowDump::requestedPath(); !path.empty())
    impl_->dump = std::make_unique<WindowDump>(std::move(path));
}

Screen::~Screen() {
  for (auto& [fd, n] : impl_->notifiers) delete n.release();
  impl_->notifiers.clear();
  impl_->modelTimer.stop();
  impl_->clockTimer.stop();
  impl_->dump.reset();
  for (auto& [h, m] : impl_->mirrors)
    if (m.frame && !m.frame->parentWidget()) delete m.frame.data();
  impl_->mirrors.clear();
  impl_->kept->clear();
  if (impl_->cursor != CursorShape::kArrow) QGuiApplication::restoreOverrideCursor();
  qApp->removeEventFilter(impl_->filter.get());
  impl_->filter.reset();
  current = nullptr;
  if (impl_->ownApp) delete qApp;
}

void Screen::setImageResolver(std::function<std::string(const std::string&)> resolve) {
  impl_->imagePath = std::move(resolve);
}

void Screen::sync() {
  impl_->sync();
}

void Screen::processEvents() {
  QCoreApplication::processEvents();
  impl_->pump();
}

void Screen::runWaiting() {
  // The model changed since the last sync (a bar moved): the widgets show it before Qt paints.
  impl_->sync();
  processEvents();
}

void Screen::Impl::pump() {
  pumpQueued = false;
  runAtBoundary([] { processPending(); });
  sync();
  armModelTimer();
}

void Screen::Impl::LaterDelete::operator()(QSocketNotifier* n) const {
  n->setEnabled(false);
  n->deleteLater();
}

void Screen::Impl::syncNotifiers() {
  std::vector<int> fds = watchedDescriptors();
  std::erase_if(notifiers, [&](const auto& entry) {
    return std::find(fds.begin(), fds.end(), entry.first) == fds.end();
  });
  for (int fd : fds) {
    if (notifiers.count(fd)) continue;
    auto* n = new QSocketNotifier(fd, QSocketNotifier::Read);
    QObject::connect(n, &QSocketNotifier::activated, [this] {
      serviceWatches();
      pump();
    });
    notifiers.emplace(fd, std::unique_ptr<QSocketNotifier, LaterDelete>(n));
  }
  if (!watchQueued && watchesPending()) {
    watchQueued = true;
    QMetaObject::invokeMethod(
        pumper.get(),
        [this] {
          watchQueued = false;
          serviceWatches();
          pump();
        },
        Qt::QueuedConnection);
  }
}

void Screen::Impl::armModelTimer() {
  auto due = nextTimerDue();
  if (!due) {
    modelTimer.stop();
    return;
  }
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*due - xbase::clock().now());
  modelTimer.start(int(std::clamp<long long>(left.count(), 0, 24 * 3600 * 1000)));
}

void Screen::wake() {
  // Any thread: only a queued call to the GUI thread, never the model.
  if (impl_->pumpQueued.exchange(true)) return;
  QObject* pumper = impl_->pumper.get();
  Impl* impl = impl_.get();
  QMetaObject::invokeMethod(
      pumper, [impl] { impl->pump(); }, Qt::QueuedConnection);
}

void Screen::atNextIdle(std::function<void()> f) {
  impl_->atIdle = std::move(f);
}

void Screen::whenPrepared(std::function<void()> f) {
  impl_->whenPrepared = std::move(f);
}

void Screen::idle(const LoopInfo&) {
  impl_->sync();
  if (impl_->warmUpDue) {
    // The shell paints first; the loop comes back here before it waits.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    impl_->warmUp();
    return;
  }
  if (impl_->atIdle) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    std::exchange(impl_->atIdle, nullptr)();
    return;
  }
  if (impl_->prepare()) return;
  impl_->armModelTimer();
  // Widgets of windows the model ended outside a Qt event wait for a Qt loop to return, which the
  // program's own loop never does: the outermost loop, with no Qt event on the stack, lets them go.
  if (loopDepth() == 1) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
}

void Screen::modalLoopStarting(Window& dialog) {
  impl_->sync();
  if (Mirror* m = impl_->mirror(dialog.handle()); m && m->frame) {
    if (m->frame->windowModality() != Qt::ApplicationModal) {
      // Modality takes effect when a window is shown.
      m->frame->hide();
      m->frame->setWindowModality(Qt::ApplicationModal);
    }
    m->frame->show();
    m->frame->raise();
    m->frame->activateWindow();
  }
}

void Screen::Impl::warmUp() {
  warmUpDue = false;
  warmedUp = true;
  Font bold;
  bold.weight = FW_BOLD;
  warmUpControls(commonCharacters(), {shownFont(Font()).font, shownFont(bold).font});
  warmUpDocumentFrame(commonCharacters());
  warmUpToolBarStrip();
}

bool Screen::Impl::prepare() {
  // Only after the shell showed, and in the outermost loop: a dialog's loop waits for its user.
  if (!warmedUp || loopDepth() != 1) return false;
  std::function<void()> step = takePreparation();
  if (!step && !whenPrepared) return false;
  // What the user did first: a step waits for it, never it for more than one step.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (step)
    runAtBoundary(step);
  else
    std::exchange(whenPrepared, nullptr)();
  return true;
}

void Screen::prepareFont(const Font& font) {
  QPixmap canvas(64, 32);
  QPainter painter(&canvas);
  warmUpGlyphs(painter, shownFont(font).font, commonCharacters());
}

// --- Mirrors ---

Mirror* Screen::Impl::mirror(Handle h) {
  auto it = mirrors.find(h);
  return it == mirrors.end() ? nullptr : &it->second;
}

QWidget* Screen::Impl::widgetOf(Handle h) {
  Mirror* m = mirror(h);
  return m ? m->widget.data() : nullptr;
}

QWidget* Screen::Impl::containerOf(Window& w) {
  Mirror* m = mirror(w.handle());
  if (!m) return nullptr;
  if (m->type == MirrorType::kShell) return mdiAreaOf(m->frame);
  return m->widget;
}

namespace {

// Windows with no widget of their own: the edit part of a combo box shows in the combo's.
bool hasOwnWidget(const Window& w) {
  return !(w.owner() && dynamic_cast<const ComboBox*>(w.owner()));
}

// Whether sibling widgets lie in their parent bottom to top as listed.
bool stackedInOrder(const std::vector<QWidget*>& widgets) {
  if (widgets.empty()) return true;
  QWidget* parent = widgets.front()->parentWidget();
  if (!parent) return false;
  const QObjectList& children = parent->children();
  qsizetype at = 0;
  for (QWidget* w : widgets) {
    while (at < children.size() && children[at] != w) ++at;
    if (at == children.size()) return false;
    ++at;
  }
  return true;
}

// A child window inside another window (not a document of the shell, not a tool bar).
bool isControl(Window& w) {
  return w.isChild() && w.owner() && !dynamic_cast<const ShellWindow*>(w.owner()) && !isToolBar(w);
}

}  // namespace

void Screen::Impl::create(Window& w) {
  const Handle h = w.handle();
  Mirror m;
  auto frameProperty = [h](QWidget* f) {
    f->setProperty(kFrameProperty, QVariant::fromValue<qulonglong>(h));
  };
  if (auto* shell = dynamic_cast<ShellWindow*>(&w)) {
    m.type = MirrorType::kShell;
    warmUpDue = !warmedUp;
    m.frame = makeShellFrame(*shell);
    m.widget = mdiAreaOf(m.frame)->viewport();
    frameProperty(m.frame);
  } else if (!w.isChild()) {
    QWidget* owner = nullptr;
    if (Mirror* om = w.owner() ? mirror(w.owner()->topLevel()->handle()) : nullptr)
      owner = om->frame;
    QWidget* f;
    if (auto* d = dynamic_cast<DialogWindow*>(&w)) {
      m.type = MirrorType::kDialog;
      f = new Painted<QDialog>(h, owner);
      if (d->isModal()) f->setWindowModality(Qt::ApplicationModal);
    } else {
      m.type = MirrorType::kTopLevel;
      f = new Painted<QWidget>(h, owner);
      f->setWindowFlags(Qt::Window);
    }
    f->setFont(toQFont(Font()));
    f->setMouseTracking(true);
    f->setFocusPolicy(Qt::StrongFocus);
    f->setProperty(kInputProperty, QVariant::fromValue<qulonglong>(h));
    frameProperty(f);
    m.frame = m.widget = f;
  } else if (auto* shell = w.owner() ? dynamic_cast<ShellWindow*>(w.owner()) : nullptr) {
    Mirror* sm = mirror(shell->handle());
    if (!sm) return;
    if (isToolBar(w)) {
      m.type = MirrorType::kToolBar;
      m.frame = m.widget = makeShellToolBar(sm->frame, h);
    } else if (!kept->takeDocument(w, *mdiAreaOf(sm->frame), m)) {
      m.type = MirrorType::kDocument;
      auto* content = new Painted<QWidget>(h, nullptr);
      content->setFont(toQFont(Font()));
      content->setMouseTracking(true);
      content->setFocusPolicy(Qt::StrongFocus);
      content->setProperty(kInputProperty, QVariant::fromValue<qulonglong>(h));
      content->resize(w.rect().width, w.rect().height);
      QMdiSubWindow* sub = mdiAreaOf(sm->frame)->addSubWindow(content);
      sub->setAttribute(Qt::WA_DeleteOnClose, false);
      QPixmap noIcon(16, 16);
      noIcon.fill(Qt::transparent);
      sub->setWindowIcon(QIcon(noIcon));
      frameProperty(sub);
      frameProperty(content);
      m.frame = sub;
      m.widget = content;
    }
  } else {
    QWidget* parent = w.owner() ? containerOf(*w.owner()) : nullptr;
    if (!parent) return;
    if (isToolBar(w)) {
      // A tool bar on another window lies where the model puts it.
      m.type = MirrorType::kToolBar;
      m.frame = m.widget = makeToolBar(parent, h);
    } else if (!kept->takeControl(w, parent, m)) {
      m = makeControlMirror(w, parent);
    }
  }
  mirrors[h] = m;
  kept->noteMade(w, m);
}

namespace {

// A fixed-size frame, the maximise box, staying on top and popups, as the model says; a window left
// as made keeps the back end's defaults. A document's sub-window follows the size limits of its
// content. Changing the flags of a shown window hides it, so it is shown again.
void applyFrameStyle(const Window& w, Mirror& m) {
  QWidget* frame = m.frame;
  QWidget* sized = m.type == MirrorType::kDocument ? m.widget.data() : frame;
  const QSize size(w.rect().width, w.rect().height);
  if (!w.resizable() && sized && sized->size() != size) sized->setFixedSize(size);
  const int style = (w.resizable() ? 1 : 0) | (w.maximizeBox() ? 2 : 0) | (w.topmost() ? 4 : 0) |
                    (w.popup() ? 8 : 0);
  if (style == m.frameStyle || !sized) return;
  m.frameStyle = style;
  if (w.resizable()) {
    sized->setMinimumSize(0, 0);
    sized->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    sized->setFixedSize(size);
  }
  Qt::WindowFlags flags = frame->windowFlags();
  // A resizable window keeps the back end's own buttons.
  if (!w.resizable()) flags.setFlag(Qt::WindowMaximizeButtonHint, w.maximizeBox());
  flags.setFlag(Qt::WindowStaysOnTopHint, w.topmost() && !w.isChild());
  flags.setFlag(Qt::FramelessWindowHint, w.popup() && !w.isChild());
  if (flags == frame->windowFlags()) return;
  const bool shown = frame->isVisible();
  frame->setWindowFlags(flags);
  if (shown) frame->show();
}

}  // namespace

void Screen::Impl::update(Window& w, Mirror& m) {
  QWidget* frame = m.frame;
  if (!frame) return;
  const Rect r = w.rect();
  const bool top = !w.isChild();
  if (!m.applied || !(r == m.rect)) {
    m.rect = r;
    m.applied = true;
    switch (m.type) {
      case MirrorType::kShell:
        // Its frame is the main window: bars and MDI area inside, the desktop's decoration out.
        if (!frame->isVisible()) {
          const Rect f = w.frameRect();
          frame->setGeometry(f.left, f.top, f.width, f.height);
        }
        break;
      case MirrorType::kToolBar:
        // The shell's frame places its tool bars itself.
        if (!qobject_cast<QMainWindow*>(frame->parentWidget()))
          frame->setGeometry(r.left, r.top, r.width, r.height);
        break;
      case MirrorType::kDocument: {
        m.widget->resize(r.width, r.height);
        frame->adjustSize();
        const Rect f = w.frameRect();
        frame->move(f.left, f.top);
        break;
      }
      case MirrorType::kComboBox:
        // The model's height includes the dropped-down list.
        frame->setGeometry(r.left, r.top, r.width,
                           std::min(r.height, std::max(frame->sizeHint().height(), 20)));
        break;
      default:
        frame->setGeometry(r.left, r.top, r.width, r.height);
    }
  }
  if (top || m.type == MirrorType::kDocument) {
    const QString title = QString::fromStdString(w.caption());
    if (m.type == MirrorType::kDocument && !frame->isVisible())
      m.title = title;
    else if (frame->windowTitle() != title)
      frame->setWindowTitle(title);
    if (m.icon != w.icon().shared()) {
      m.icon = w.icon().shared();
      frame->setWindowIcon(m.icon ? QIcon(QPixmap::fromImage(toQImage(*m.icon))) : QIcon());
    }
  }
  if (m.type == MirrorType::kTopLevel || m.type == MirrorType::kDialog ||
      m.type == MirrorType::kDocument)
    applyFrameStyle(w, m);
  if (m.type == MirrorType::kShell) updateShellFrame(frame, static_cast<ShellWindow&>(w));
  if (m.type == MirrorType::kToolBar) updateToolBar(qobject_cast<QToolBar*>(frame), w);
  if (m.type == MirrorType::kTopLevel || m.type == MirrorType::kDialog ||
      m.type == MirrorType::kDocument || m.type == MirrorType::kShell) {
    if (m.widget && w.invalidRect().width > 0 && w.invalidRect().height > 0) m.widget->update();
  } else {
    updateControl(w, m);
  }
  if (frame->isEnabled() != w.isEnabled() && !top) frame->setEnabled(w.isEnabled());
  const bool visible = w.isVisible();
  if (frame->isVisibleTo(frame->parentWidget()) != visible || m.visible != visible) {
    m.visible = visible;
    frame->setVisible(visible);
  }
}

void Screen::Impl::remove(Handle, Mirror& m) {
  if (m.frame) {
    m.frame->hide();
    m.frame->setProperty(kFrameProperty, QVariant());
    m.frame->deleteLater();
  }
}

void Screen::Impl::sync() {
  syncNotifiers();
  ++syncing;
  std::unordered_set<Handle> live;
  std::unordered_set<Handle> skipped;
  std::unordered_set<Window*> grown;  // windows with a new child widget
  for (Window* w : allWindows()) {
    const Handle h = w->handle();
    if (!hasOwnWidget(*w) || (w->owner() && skipped.count(w->owner()->handle()))) {
      skipped.insert(h);
      continue;
    }
    if (!mirror(h) && !w->isVisible() && isControl(*w)) {
      // A hidden control gets its widget when it is first shown: a window's pages and panels
      // that stay hidden cost nothing on the desktop.
      skipped.insert(h);
      continue;
    }
    live.insert(h);
    if (!mirror(h)) {
      create(*w);
      if (w->isChild() && w->owner() && mirror(h)) grown.insert(w->owner());
    }
    if (Mirror* m = mirror(h)) update(*w, *m);
  }
  for (auto it = mirrors.begin(); it != mirrors.end();) {
    if (live.count(it->first) && it->second.frame) {
      ++it;
      continue;
    }
    if (!kept->keep(it->first, it->second)) remove(it->first, it->second);
    it = mirrors.erase(it);
  }
  // Sibling controls stack as the model orders them (a group box under its buttons); widgets
  // that stack so already (kept ones) are left as they are.
  for (Window* w : grown) {
    if (!w->alive()) continue;
    std::vector<QWidget*> stack;
    for (Window* c : w->ownedWindows()) {
      Mirror* m = c->isChild() ? mirror(c->handle()) : nullptr;
      if (m && m->frame && m->type != MirrorType::kDocument && m->type != MirrorType::kToolBar)
        stack.push_back(m->frame);
    }
    if (!stackedInOrder(stack))
      for (QWidget* f : stack) f->raise();
  }
  // The model's active window becomes the desktop's when it changes there.
  Window* active = activeWindow();
  if (active && active->handle() != lastActive) {
    lastActive = active->handle();
    if (Mirror* m = mirror(lastActive); m && m->frame && m->frame->isVisible())
      m->frame->activateWindow();
  }
  kept->settle();
  titleNewDocuments();
  syncFocus();
  syncCursor();
  --syncing;
  // Showing a shell lays out its frame: its canvas is what the MDI area got.
  for (auto& [h, m] : mirrors)
    if (m.type == MirrorType::kShell) fitShellCanvas(m);
}

// A sub-window lays its title out again (the caption cut to its title bar) at every change of its
// content's layout, which a window's first showing makes many of; its caption is set when they are
// done, before the first paint.
void Screen::Impl::titleNewDocuments() {
  for (auto& [h, m] : mirrors) {
    if (!m.title || !m.frame) continue;
    if (m.frame->isVisible()) {
      if (m.widget) QCoreApplication::sendPostedEvents(m.widget, QEvent::LayoutRequest);
      QCoreApplication::sendPostedEvents(m.frame, QEvent::LayoutRequest);
      if (m.frame->windowTitle() != *m.title) m.frame->setWindowTitle(*m.title);
    }
    m.title.reset();
  }
}

void Screen::Impl::fitShellCanvas(Mirror& m) {
  auto* shell = dynamic_cast<ShellWindow*>(findWindow(handleProperty(m.frame, kFrameProperty)));
  QWidget* area = m.widget;
  if (!shell || !area || !m.frame->isVisible()) return;
  const QRect frame = m.frame->geometry();
  const QPoint at = area->mapTo(m.frame, QPoint(0, 0));
  const Margins margins{at.x(), at.y(), frame.width() - at.x() - area->width(),
                        frame.height() - at.y() - area->height()};
  const Rect canvas{frame.x() + at.x(), frame.y() + at.y(), area->width(), area->height()};
  if (shell->frameMargins() == margins && shell->rect() == canvas) return;
  runAtBoundary([&] {
    shell->setFrameMargins(margins);
    shell->setRect(canvas);
  });
  m.rect = shell->rect();
  runAtBoundary([] { processPending(); });
}

void Screen::Impl::syncFocus() {
  // An open pop-up (a combo box's list, a menu) or a Qt dialog (message box, file dialog) keeps
  // the keyboard while it is there.
  if (QApplication::activePopupWidget()) return;
  if (QWidget* modal = QApplication::activeModalWidget();
      modal && !handleProperty(modal, kFrameProperty))
    return;
  Window* f = focusWindow();
  while (f && !widgetOf(f->handle())) f = f->owner();
  QWidget* w = f ? widgetOf(f->handle()) : nullptr;
  if (w && QApplication::focusWidget() != w && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

void Screen::Impl::syncCursor() {
  const CursorShape shape = cursorShape();
  if (shape == cursor) return;
  if (cursor != CursorShape::kArrow) QGuiApplication::restoreOverrideCursor();
  cursor = shape;
  switch (shape) {
    case CursorShape::kHourglass:
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      break;
    case CursorShape::kCross:
      QGuiApplication::setOverrideCursor(Qt::CrossCursor);
      break;
    case CursorShape::kIBeam:
      QGuiApplication::setOverrideCursor(Qt::IBeamCursor);
      break;
    case CursorShape::kHand:
      QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
      break;
    case CursorShape::kArrow:
      break;
  }
}

// --- Input ---

bool Screen::Impl::input(QObject* receiver, QEvent* event) {
  trackKeyboard(*event);
  auto* widget = qobject_cast<QWidget*>(receiver);
  if (!widget) return false;
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // Qt's own shortcuts (a menu bar's, a sub-window's) would take a key before the model sees
      // it; the model's accelerators come first, as on the desktop the program was made for.
      if (!inModelFrame(widget)) return false;
      auto* e = static_cast<QKeyEvent*>(event);
      Window* target = focusWindow();
      if (!target) target = activeWindow();
      const Qt::KeyboardModifiers mods = e->modifiers();
      const KeyChord chord{virtualKey(e->key(), mods & Qt::KeypadModifier),
                           bool(mods & Qt::AltModifier), bool(mods & Qt::ControlModifier),
                           bool(mods & Qt::ShiftModifier)};
      if (target && chord.key && isAccelerator(*target, chord)) e->accept();
      // An access key of the model's dialog: its controls act on it, not the widgets' own.
      if (target && chord.alt && !chord.control && mnemonicKey(chord.key) &&
          hasMnemonic(*target, mnemonicKey(chord.key)))
        e->accept();
      return false;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      if (!inModelFrame(widget)) return false;
      auto* e = static_cast<QKeyEvent*>(event);
      Window* target = focusWindow();
      if (!target) target = activeWindow();
      if (!target || !target->acceptsInput()) return true;
      const bool press = event->type() == QEvent::KeyPress;
      const bool alt = e->modifiers() & Qt::AltModifier;
      const int vk = virtualKey(e->key(), e->modifiers() & Qt::KeypadModifier);
      KeyBits bits{!press, press && e->isAutoRepeat(), alt, isExtendedKey(vk)};
      const Handle h = target->handle();
      if (press) {
        if (!e->isAutoRepeat()) setKeyDown(vk, true);
        postMessage(h, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, std::uint64_t(vk), keyParam(bits));
        const QList<uint> text = e->text().toUcs4();
        std::uint32_t c =
            typedChar(vk, text.isEmpty() ? 0 : text.front(), e->modifiers() & Qt::ControlModifier);
        // X gives no text with Alt held: the access key is the key's own character.
        if (alt && !c) c = mnemonicKey(vk);
        // Translated at once, so the character runs before what the key-down handler posts.
        if (c) postMessage(h, alt ? WM_SYSCHAR : WM_CHAR, c, keyParam(bits));
        runAtBoundary([] { processPending(); });
      } else {
        postMessage(h, alt ? WM_SYSKEYUP : WM_KEYUP, std::uint64_t(vk), keyParam(bits));
        runAtBoundary([] { processPending(); });
      }
      sync();
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      Handle h = inputWindowOf(widget);
      if (!h) return false;
      auto* e = static_cast<QMouseEvent*>(event);
      const QPoint global = e->globalPosition().toPoint();
      setCursorPos({global.x(), global.y()});
      Window* w = captureWindow() ? captureWindow() : findWindow(h);
      if (!w) return true;
      QWidget* area = widgetOf(w->handle());
      const QPoint p = area ? area->mapFromGlobal(global) : e->position().toPoint();
      const bool right = e->button() == Qt::RightButton;
      std::uint32_t msg = WM_MOUSEMOVE;
      if (event->type() == QEvent::MouseButtonPress) msg = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
      if (event->type() == QEvent::MouseButtonRelease) msg = right ? WM_RBUTTONUP : WM_LBUTTONUP;
      if (event->type() == QEvent::MouseButtonDblClick)
        msg = right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
      if (msg != WM_MOUSEMOVE && e->button() != Qt::LeftButton && !right) return true;
      if (msg != WM_MOUSEMOVE && !w->acceptsInput()) return true;
      const std::uint32_t keys = mouseKeys(e->buttons(), e->modifiers());
      if (area && controlMouse(*w, *area, msg, keys, p)) return true;
      deliverInput(w->handle(), msg, keys, MAKELPARAM(std::uint32_t(p.x()), std::uint32_t(p.y())));
      return true;
    }
    case QEvent::Wheel: {
      // The window under the pointer turns (as desktops scroll what the mouse is over): the
      // distance in the high word of wParam, 120 a notch, positive away from the user; the key
      // flags in the low word; the pointer in screen pixels.
      Handle h = inputWindowOf(widget);
      if (!h) return false;
      auto* e = static_cast<QWheelEvent*>(event);
      const int delta = e->angleDelta().y();
      Window* w = findWindow(h);
      if (delta == 0 || !w || !w->acceptsInput()) return true;
      const QPoint global = e->globalPosition().toPoint();
      setCursorPos({global.x(), global.y()});
      const std::uint32_t keys = mouseKeys(e->buttons(), e->modifiers());
      deliverInput(h, WM_MOUSEWHEEL, MAKEWPARAM(keys, std::uint16_t(std::int16_t(delta))),
                   MAKELPARAM(std::uint16_t(std::int16_t(global.x())),
                              std::uint16_t(std::int16_t(global.y()))));
      return true;
    }
    case QEvent::Close: {
      Handle h = handleProperty(widget, kFrameProperty);
      if (!h || syncing) return false;
      static_cast<QCloseEvent*>(event)->ignore();
      // The close box: the model asks QUERYCLOSE and decides.
      if (findWindow(h)) deliverInput(h, WM_SYSCOMMAND, std::uint64_t(SC_CLOSE), 0);
      return true;
    }
    case QEvent::Resize:
    case QEvent::Move: {
      if (syncing) return false;
      Handle h = handleProperty(widget, kFrameProperty);
      if (!h) {
        // The shell's canvas is the MDI area, which its frame lays out after the frame's resize.
        Mirror* shell = mirror(handleProperty(widget, kInputProperty));
        if (shell && shell->type == MirrorType::kShell && shell->widget == widget)
          fitShellCanvas(*shell);
        return false;
      }
      Mirror* m = h ? mirror(h) : nullptr;
      Window* w = h ? findWindow(h) : nullptr;
      if (!m || !w || m->type == MirrorType::kToolBar) return false;
      if (m->type == MirrorType::kShell) {
        fitShellCanvas(*m);
        return false;
      }
      Rect r = w->rect();
      if (m->type == MirrorType::kDocument) {
        // The sub-window is the frame, its content the canvas.
        if (widget == m->frame)
          r.left = widget->x() + w->frameMargins().left,
          r.top = widget->y() + w->frameMargins().top;
        else
          r.width = widget->width(), r.height = widget->height();
      } else if (widget == m->frame) {
        const QRect g = widget->geometry();  // the canvas, without the title bar
        r = {g.x(), g.y(), g.width(), g.height()};
      }
      if (r == w->rect()) return false;
      runAtBoundary([&] { w->setRect(r); });
      m->rect = w->rect();
      runAtBoundary([] { processPending(); });
      return false;
    }
    case QEvent::WindowActivate: {
      if (syncing) return false;
      Handle h = handleProperty(widget, kFrameProperty);
      Window* w = h ? findWindow(h) : nullptr;
      if (!w || w->isChild() || activeWindow() == w || !w->isVisible()) return false;
      runAtBoundary([&] { w->activate(); });
      runAtBoundary([] { processPending(); });
      return false;
    }
    default:
      return false;
  }
}

// --- Clipboard ---

void Screen::applyVisualThemes(bool on) {
  const QString wanted = on ? impl_->nativeStyle : QStringLiteral("fusion");
  if (QApplication::style()->name().compare(wanted, Qt::CaseInsensitive) == 0) return;
  if (QStyle* style = QStyleFactory::create(wanted)) {
    QApplication::setStyle(style);
    followApplicationStyle();
  }
}

std::string Screen::clipboardText() const {
  return QGuiApplication::clipboard()->text().toStdString();
}

void Screen::setClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace gui::qt
