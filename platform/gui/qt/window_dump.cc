// Keys of a line: "kind" is "window" (a model window: "handle", "owner", "class", "name", "id",
// "text", "shown" (what its Qt widget shows, for edits), "visible", "enabled", "focus", "checked"
// (check boxes and radio buttons), "cells" (a grid's painted texts, top to bottom; a list view's
// shown item texts, row by row)), "dialog" (a Qt window without a model one: "class", "title",
// "text", "active": it has the keyboard, so a key sent now reaches it), "button" (in such a dialog:
// "text", "default"), "menu" (an entry of the menu bar or of an open menu: "text", "enabled").
// Every line but the first has the place on the screen: "x", "y", "w", "h" in pixels. The first
// is "input" with "clicks", the clicks taken so far, and "pointer", [x, y] of the last mouse move,
// press or release the program took ([-1, -1] before the first).
#include "platform/gui/qt/window_dump.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/qt/screen_impl.h"
#include "platform/gui/recording_canvas.h"

namespace gui::qt {
namespace {

std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += char(c);
        }
    }
  }
  return out + "\"";
}

std::string jsonString(const QString& s) {
  return jsonString(s.toStdString());
}

std::string place(const QRect& r) {
  std::ostringstream o;
  o << "\"x\":" << r.x() << ",\"y\":" << r.y() << ",\"w\":" << r.width() << ",\"h\":" << r.height();
  return o.str();
}

QRect globalRect(const QWidget& w) {
  return QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
}

std::string shownText(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return jsonString(e->text());
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return jsonString(e->toPlainText());
  if (auto* e = qobject_cast<QTextEdit*>(w)) return jsonString(e->toPlainText());
  return "";
}

// The texts a grid paints, in the order painted.
std::string gridCells(Window& w) {
  RecordingCanvas canvas(w.size());
  w.paintTo(canvas);
  std::string out = "[";
  for (const Op& op : canvas.ops()) {
    if (op.kind != OpKind::kTextOut && op.kind != OpKind::kDrawText) continue;
    if (out.size() > 1) out += ',';
    out += jsonString(op.text);
  }
  return out + "]";
}

// The texts a list view shows, row by row and column by column.
std::string listCells(const QTreeWidget& t) {
  std::string out = "[";
  for (int row = 0; row < t.topLevelItemCount(); ++row)
    for (int column = 0; column < t.columnCount(); ++column) {
      if (out.size() > 1) out += ',';
      out += jsonString(t.topLevelItem(row)->text(column));
    }
  return out + "]";
}

// On the screen: its window mapped by the X server and drawn (a widget shows before that, and a
// click sent in between reaches what lies below).
bool onScreen(QWidget& w) {
  QWindow* native = w.window()->windowHandle();
  return w.isVisible() && native && native->isExposed();
}

// A window's text as the file holds it: a password edit's as it shows it, never in the clear.
std::string dumpedText(const Window& w) {
  if (auto* edit = dynamic_cast<const Edit*>(&w); edit && edit->passwordChar())
    return edit->displayText();
  return w.caption();
}

void writeWindows(std::ostream& o, Screen::Impl& screen) {
  Window* focus = focusWindow();
  for (Window* w : allWindows()) {
    Mirror* m = screen.mirror(w->handle());
    if (!m || !m->widget || !w->isVisible() || !onScreen(*m->widget)) continue;
    o << "{\"kind\":\"window\",\"handle\":" << w->handle()
      << ",\"owner\":" << (w->owner() ? w->owner()->handle() : 0)
      << ",\"class\":" << jsonString(std::string(w->className().name()))
      << ",\"name\":" << jsonString(std::string(w->nameSymbol().name()))
      << ",\"id\":" << w->controlId() << ",\"text\":" << jsonString(dumpedText(*w));
    if (std::string shown = shownText(m->widget); !shown.empty()) o << ",\"shown\":" << shown;
    o << ",\"visible\":true,\"enabled\":" << (w->isEnabled() ? "true" : "false")
      << ",\"focus\":" << (w == focus ? "true" : "false");
    if (auto* b = qobject_cast<QAbstractButton*>(m->widget); b && b->isCheckable())
      o << ",\"checked\":" << (b->isChecked() ? "true" : "false");
    if (m->type == MirrorType::kGrid) o << ",\"cells\":" << gridCells(*w);
    if (auto* t = qobject_cast<QTreeWidget*>(m->widget)) o << ",\"cells\":" << listCells(*t);
    o << ',' << place(globalRect(*m->widget)) << "}\n";
  }
}

void writeMenus(std::ostream& o, QWidget& top) {
  for (QMenuBar* bar : top.findChildren<QMenuBar*>()) {
    if (!onScreen(*bar)) continue;
    for (QAction* a : bar->actions()) {
      const QRect r = bar->actionGeometry(a);
      if (r.isEmpty()) continue;
      o << "{\"kind\":\"menu\",\"text\":" << jsonString(a->text())
        << ",\"enabled\":" << (a->isEnabled() ? "true" : "false") << ','
        << place(QRect(bar->mapToGlobal(r.topLeft()), r.size())) << "}\n";
    }
  }
  if (auto* menu = qobject_cast<QMenu*>(&top)) {
    for (QAction* a : menu->actions()) {
      const QRect r = menu->actionGeometry(a);
      if (a->isSeparator() || r.isEmpty()) continue;
      o << "{\"kind\":\"menu\",\"text\":" << jsonString(a->text())
        << ",\"enabled\":" << (a->isEnabled() ? "true" : "false") << ','
        << place(QRect(menu->mapToGlobal(r.topLeft()), r.size())) << "}\n";
    }
  }
}

// Qt's own windows: message boxes, file dialogs and the like have no model window.
void writeDialog(std::ostream& o, QWidget& top) {
  if (top.property(kFrameProperty).isValid() || qobject_cast<QMenu*>(&top)) return;
  std::string text;
  if (auto* box = qobject_cast<QMessageBox*>(&top)) text = box->text().toStdString();
  o << "{\"kind\":\"dialog\",\"class\":" << jsonString(std::string(top.metaObject()->className()))
    << ",\"title\":" << jsonString(top.windowTitle()) << ",\"text\":" << jsonString(text)
    << ",\"active\":" << (top.isActiveWindow() ? "true" : "false") << ',' << place(globalRect(top))
    << "}\n";
  for (QAbstractButton* b : top.findChildren<QAbstractButton*>()) {
    if (!b->isVisible()) continue;
    auto* push = qobject_cast<QPushButton*>(b);
    o << "{\"kind\":\"button\",\"dialog\":" << jsonString(top.windowTitle())
      << ",\"text\":" << jsonString(b->text())
      << ",\"default\":" << (push && push->isDefault() ? "true" : "false") << ','
      << place(globalRect(*b)) << "}\n";
  }
}

}  // namespace

WindowDump::WindowDump(std::string path) : path_(std::move(path)) {
  timer_.setInterval(200);
  QObject::connect(&timer_, &QTimer::timeout, [this] { write(); });
  timer_.start();
  qApp->installEventFilter(&counter_);
}

bool WindowDump::ClickCounter::eventFilter(QObject* watched, QEvent* event) {
  // Mouse events reach the window first and its widgets after; each is taken once, at the
  // window. The file is written once the event has been handled, what it opened or closed shown.
  const QEvent::Type type = event->type();
  if (!watched->isWindowType() || (type != QEvent::MouseButtonRelease &&
                                   type != QEvent::MouseMove && type != QEvent::MouseButtonPress))
    return false;
  const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
  const bool moved = at != dump_.pointer_;
  dump_.pointer_ = at;
  if (type == QEvent::MouseButtonRelease) ++dump_.clicks_;
  if (moved || type == QEvent::MouseButtonRelease) dump_.writeSoon();
  return false;
}

void WindowDump::writeSoon() {
  if (writePending_) return;
  writePending_ = true;
  QTimer::singleShot(0, &timer_, [this] { write(); });
}

std::string WindowDump::requestedPath() {
  const char* p = std::getenv("VELMAR_WINDOW_DUMP");
  return p ? p : "";
}

void WindowDump::write() {
  writePending_ = false;
  Screen::Impl* screen = currentScreen();
  if (!screen) return;
  std::ostringstream o;
  o << "{\"kind\":\"input\",\"clicks\":" << clicks_ << ",\"pointer\":[" << pointer_.x() << ','
    << pointer_.y() << "]}\n";
  writeWindows(o, *screen);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!onScreen(*top)) continue;
    writeMenus(o, *top);
    writeDialog(o, *top);
  }
  const std::string temp = path_ + ".part";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f << o.str();
    if (!f) return;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path_, ec);
}

}  // namespace gui::qt
