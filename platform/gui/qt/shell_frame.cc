// The shell's frame: a main window with the model's menu, tool bars and status bar around an MDI
// area whose background the model paints and whose sub-windows hold the document windows.
#include <QAction>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPixmap>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>
#include <memory>
#include <vector>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/menus.h"
#include "platform/gui/qt/screen_impl.h"
#include "platform/gui/toolbar.h"
#include "platform/xbase/error_handler.h"

namespace gui::qt {
namespace {

class MdiArea : public QMdiArea {
 public:
  MdiArea(Handle shell, QWidget* parent) : QMdiArea(parent), shell_(shell) {}

 protected:
  // The model paints the area behind the documents (a gradient, a picture).
  void paintEvent(QPaintEvent* e) override { paintModelWindow(shell_, *viewport(), e->rect()); }

 private:
  Handle shell_;
};

class ShellFrame : public QMainWindow {
 public:
  explicit ShellFrame(Handle shell) : shell_(shell) {
    area_ = new MdiArea(shell, this);
    area_->viewport()->setProperty(kInputProperty, QVariant::fromValue<qulonglong>(shell));
    area_->viewport()->setMouseTracking(true);
    setCentralWidget(area_);
    shelf_ = new QWidget(this);
    shelf_->hide();
    message_ = new QLabel(this);
    statusBar()->addWidget(message_, 1);
    QObject::connect(area_, &QMdiArea::subWindowActivated, [this](QMdiSubWindow* sub) {
      Screen::Impl* screen = currentScreen();
      if (!sub || !screen || screen->syncing) return;
      const QVariant v = sub->property(kFrameProperty);
      Window* child = v.isValid() ? findWindow(Handle(v.toULongLong())) : nullptr;
      auto* shell = dynamic_cast<ShellWindow*>(findWindow(shell_));
      if (child && shell && shell->activeChild() != child)
        modelAction([child] { child->activate(); });
    });
  }

  MdiArea* area() const { return area_; }

  void update(ShellWindow& shell) {
    updateMenu(shell);
    updateStatusBar(shell);
    if (Window* child = shell.activeChild()) {
      Screen::Impl* screen = currentScreen();
      Mirror* m = screen ? screen->mirror(child->handle()) : nullptr;
      auto* sub = m ? qobject_cast<QMdiSubWindow*>(m->frame.data()) : nullptr;
      if (sub && area_->activeSubWindow() != sub && sub->isVisible())
        area_->setActiveSubWindow(sub);
    }
  }

 private:
  void updateMenu(ShellWindow& shell) {
    Window* owner = shell.menuOwner();
    std::shared_ptr<Menu> menu = owner ? owner->menu() : nullptr;
    const Handle ownerHandle = owner ? owner->handle() : kNoHandle;
    if (menu == menu_ && ownerHandle == menuOwner_) return;
    menu_ = menu;
    menuOwner_ = ownerHandle;
    // The window menu's document items belong to the bar shown until now.
    for (QAction* a : documentActions_) a->deleteLater();
    documentActions_.clear();
    showBar(signature(menu.get()));
  }

  // What a bar shows of a menu: its items' kinds, captions and commands.
  static QString signature(const Menu* menu) {
    QString s;
    if (!menu) return s;
    for (const auto& item : menu->bar())
      s += QStringLiteral("%1%2\t%3\n")
               .arg(item->isSeparator() ? 's'
                    : item->isPopup()   ? 'p'
                                        : 'c')
               .arg(qs(item->caption()))
               .arg(item->id());
    return s;
  }

  // Shows the bar of the menu with `signature`. The bars of the menus shown before are kept
  // hidden: a window opened again shows the same menu in a new menu object, and making a bar's
  // items costs more than the rest of the frame's update. A kept bar's pop-ups are made anew
  // from the menu shown when they open.
  void showBar(const QString& signature) {
    if (auto* shown = qobject_cast<QMenuBar*>(menuWidget())) {
      shown->hide();
      // Taken off the frame's layout first, which would delete it.
      shown->setParent(shelf_);
      kept_.push_back({barSignature_, shown});
    }
    QMenuBar* bar = nullptr;
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
      if (it->signature == signature && it->bar) {
        bar = it->bar;
        kept_.erase(it);
        break;
      }
    while (kept_.size() > kKeptBars) {
      if (kept_.front().bar) kept_.front().bar->deleteLater();
      kept_.erase(kept_.begin());
    }
    barSignature_ = signature;
    if (bar) {
      reuse(*bar);
    } else {
      bar = new QMenuBar;
      if (menu_) {
        int position = 0;
        for (const auto& item : menu_->bar()) addItem(bar, nullptr, *item, {position++});
      }
    }
    setMenuWidget(bar);
    bar->show();
  }

  // A kept bar for the menu shown now: the states of its items as this menu has them, its
  // pop-ups emptied.
  void reuse(QMenuBar& bar) {
    const QList<QAction*> actions = bar.actions();
    int i = 0;
    for (const auto& item : menu_->bar()) {
      if (item->isSeparator()) continue;
      if (i >= actions.size()) break;
      QAction* a = actions[i++];
      if (QMenu* popup = a->menu()) {
        popup->setEnabled(item->enabled());
        if (popup->property(kFilledProperty).toBool()) {
          for (QAction* inner : popup->actions())
            if (QMenu* sub = inner->menu(); sub && sub->parent() == popup) sub->deleteLater();
          popup->clear();
          popup->setProperty(kFilledProperty, false);
        }
      } else {
        a->setEnabled(item->available());
      }
    }
  }

  // Adds a model item under `bar` (a menu bar) or `into` (a pop-up); `path` is its place, the
  // positions from the bar down. A pop-up's own items are made when it first opens: a window's
  // menu holds a few hundred, most never opened, and each window brought forward makes its bar.
  void addItem(QMenuBar* bar, QMenu* into, const MenuItem& item, const std::vector<int>& path) {
    if (item.isSeparator()) {
      if (into) into->addSeparator();
      return;
    }
    if (item.isPopup()) {
      QMenu* sub = bar ? bar->addMenu(qs(item.caption())) : into->addMenu(qs(item.caption()));
      sub->setEnabled(item.enabled());
      const std::string plain = withoutMnemonic(item.caption());
      const bool windowMenu = plain == "Window" || plain == "Fenster";
      QObject::connect(sub, &QMenu::aboutToShow, [this, sub, bar, windowMenu, path] {
        // Opening a pop-up of the bar opens the menu: MENUINIT may grey or check items.
        if (bar) initMenu();
        if (!sub->property(kFilledProperty).toBool()) {
          sub->setProperty(kFilledProperty, true);
          fill(sub, path);
        }
        refresh(sub);
        if (windowMenu) listDocuments(sub);
      });
      return;
    }
    // A command may stand in the bar itself, beside the pop-ups.
    QAction* a = into ? into->addAction(qs(menu_->displayText(item)))
                      : bar->addAction(qs(menu_->displayText(item)));
    a->setData(item.id());
    if (!into) a->setEnabled(item.available());
    const int id = item.id();
    // A command of a kept bar goes to the window whose menu it shows now.
    QObject::connect(a, &QAction::triggered, [this, id] {
      deliverInput(menuOwner_, WM_COMMAND, MAKEWPARAM(std::uint32_t(id), 0), 0);
    });
  }

  // The items of the pop-up at `path` of the menu shown.
  void fill(QMenu* sub, const std::vector<int>& path) {
    MenuItem* popup = nullptr;
    for (int position : path)
      if (!menu_ || !(popup = menu_->at(popup, position))) return;
    if (!popup || !popup->isPopup()) return;
    std::vector<int> place = path;
    place.push_back(0);
    for (const auto& child : popup->items()) {
      addItem(nullptr, sub, *child, place);
      ++place.back();
    }
  }

  void initMenu() {
    std::shared_ptr<Menu> menu = menu_;
    const Handle owner = menuOwner_;
    xbase::callAtBoundary(
        [&] { sendMessage(owner, WM_INITMENU, reinterpret_cast<std::uint64_t>(menu.get())); });
  }

  // Shows the items' states as the model has them now.
  void refresh(QMenu* menu) {
    for (QAction* a : menu->actions()) {
      if (a->menu()) {
        refresh(a->menu());
        continue;
      }
      if (!a->data().isValid() || !menu_) continue;
      const MenuItem* item = menu_->findId(a->data().toInt());
      if (!item) continue;
      a->setEnabled(item->available());
      a->setCheckable(item->checked());
      a->setChecked(item->checked());
      a->setText(qs(menu_->displayText(*item)));
    }
  }

  // The document windows at the end of the window menu, the active one checked.
  void listDocuments(QMenu* menu) {
    for (QAction* a : documentActions_) {
      menu->removeAction(a);
      a->deleteLater();
    }
    documentActions_.clear();
    auto* shell = dynamic_cast<ShellWindow*>(findWindow(shell_));
    if (!shell) return;
    int n = 0;
    for (Window* child : shell->children()) {
      if (!child->isVisible()) continue;
      if (n == 0) documentActions_.push_back(menu->addSeparator());
      ++n;
      QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(n).arg(qs(child->caption())));
      a->setCheckable(true);
      a->setChecked(child == shell->activeChild());
      const Handle h = child->handle();
      QObject::connect(a, &QAction::triggered, [h] {
        if (Window* w = findWindow(h)) modelAction([w] { w->activate(); });
      });
      documentActions_.push_back(a);
    }
  }

  void updateStatusBar(ShellWindow& shell) {
    StatusBar* bar = shell.statusBar();
    statusBar()->setVisible(bar && bar->visible());
    if (!bar) return;
    if (message_->text() != qs(bar->message())) message_->setText(qs(bar->message()));
    const auto& items = bar->items();
    while (items_.size() > items.size()) {
      delete items_.back();
      items_.pop_back();
    }
    while (items_.size() < items.size()) {
      auto* label = new QLabel(this);
      statusBar()->addPermanentWidget(label);
      items_.push_back(label);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      QLabel* label = items_[i];
      label->setFixedWidth(items[i].width);
      // setFrameStyle repaints even to the same style: set at every sync, the status bar kept the
      // loop waking to paint it, a core busy while nothing happened.
      const int style =
          QFrame::Panel |
          (items[i].style == StatusBar::ItemStyle::kRaised ? QFrame::Raised : QFrame::Sunken);
      if (label->frameStyle() != style) label->setFrameStyle(style);
      const QString text = qs(bar->itemText(items[i].id));
      if (label->text() != text) label->setText(text);
    }
  }

  static constexpr const char* kFilledProperty = "velmarFilled";  // a pop-up's items are made
  static constexpr std::size_t kKeptBars = 8;
  struct KeptBar {
    QString signature;
    QPointer<QMenuBar> bar;
  };

  Handle shell_;
  MdiArea* area_;
  QWidget* shelf_;  // hidden; holds the kept bars
  std::vector<KeptBar> kept_;
  QString barSignature_;  // of the bar shown
  QLabel* message_;
  std::vector<QLabel*> items_;
  std::shared_ptr<Menu> menu_;
  Handle menuOwner_ = kNoHandle;
  std::vector<QAction*> documentActions_;
};

// The file of a strip entry's picture; empty when it has none.
std::string stripFile(const ImageList::Image& entry) {
  Screen::Impl* screen = currentScreen();
  return screen && screen->imagePath ? screen->imagePath(entry.source) : entry.source;
}

// A strip's file as decoded, once per file; a null image when it is not there.
const QImage& stripImage(const std::string& path) {
  // Images, not pixmaps: they need no application, and tests make several.
  static QHash<QString, QImage> loaded;
  auto it = loaded.find(qs(path));
  if (it == loaded.end()) it = loaded.insert(qs(path), QImage(qs(path)));
  return *it;
}

// The picture of a tool-bar button: its cell of the bar's strip when the strip's file is there.
// A window's bar is made at each opening: each file is read, and each cell masked, once.
QIcon stripIcon(const ToolBar& bar, int image) {
  const auto& strip = bar.strip();
  const ImageList::Image* entry = strip ? strip->at(image - 1) : nullptr;
  if (!entry) return {};
  const std::string path = stripFile(*entry);
  if (path.empty()) return {};
  const Size s = strip->imageSize();
  const QString key = QStringLiteral("%1|%2|%3x%4|%5")
                          .arg(qs(path))
                          .arg(entry->cell)
                          .arg(s.width)
                          .arg(s.height)
                          .arg(strip->maskColor());
  static QHash<QString, QImage> cells;
  if (auto it = cells.constFind(key); it != cells.constEnd()) return QIcon(QPixmap::fromImage(*it));
  if (!QFile::exists(qs(path))) return {};
  const QImage& all = stripImage(path);
  if (all.isNull()) return {};
  QImage cell = entry->cell < 0 ? all : all.copy(entry->cell * s.width, 0, s.width, s.height);
  cell = cell.convertToFormat(QImage::Format_ARGB32);
  const QRgb mask = qRgb(GetRValue(strip->maskColor()), GetGValue(strip->maskColor()),
                         GetBValue(strip->maskColor()));
  for (int y = 0; y < cell.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(cell.scanLine(y));
    for (int x = 0; x < cell.width(); ++x)
      if ((row[x] & 0xFFFFFF) == (mask & 0xFFFFFF)) row[x] = 0;
  }
  return QIcon(QPixmap::fromImage(*cells.insert(key, cell)));
}

}  // namespace

QWidget* makeShellFrame(ShellWindow& shell) {
  return new ShellFrame(shell.handle());
}

QMdiArea* mdiAreaOf(QWidget* frame) {
  auto* f = dynamic_cast<ShellFrame*>(frame);
  return f ? f->area() : nullptr;
}

void updateShellFrame(QWidget* frame, ShellWindow& shell) {
  if (auto* f = dynamic_cast<ShellFrame*>(frame)) f->update(shell);
}

Margins Screen::frameMargins(const Window& w) {
  if (!w.isChild() || !dynamic_cast<const ShellWindow*>(w.owner()) ||
      dynamic_cast<const ToolBar*>(&w))
    return {};
  // The shell's bars are known once its frame is shown; a document placed before then would lie
  // in a canvas as high as the whole frame.
  if (w.owner()->isVisible() && w.owner()->frameMargins() == Margins{}) impl_->sync();
  return documentFrameMargins();
}

Margins documentFrameMargins() {
  // The style draws every sub-window alike: one, measured once.
  static const Margins document = [] {
    QMdiArea area;
    const QMargins m = area.addSubWindow(new QWidget)->contentsMargins();
    return Margins{m.left(), m.top(), m.right(), m.bottom()};
  }();
  return document;
}

void warmUpToolBarStrip() {
  // A document's tool bar decodes its strip at its first button.
  const std::shared_ptr<ImageList> strip = ToolBar::standardStrip();
  if (const ImageList::Image* entry = strip ? strip->at(0) : nullptr)
    if (const std::string path = stripFile(*entry); !path.empty() && QFile::exists(qs(path)))
      stripImage(path);
}

void warmUpDocumentFrame(const QString& title) {
  documentFrameMargins();
  // A sub-window's first paint decodes its title bar's buttons and lays out its title.
  QMdiArea area;
  area.resize(400, 120);
  QMdiSubWindow* sub = area.addSubWindow(new QWidget);
  sub->setWindowTitle(title);
  sub->setGeometry(0, 0, 400, 120);
  sub->show();
  QPixmap canvas(area.size());
  area.render(&canvas);
}

bool isToolBar(Window& w) {
  return dynamic_cast<ToolBar*>(&w) != nullptr;
}

QToolBar* makeShellToolBar(QWidget* frame, Handle bar) {
  auto* f = dynamic_cast<ShellFrame*>(frame);
  if (!f) return nullptr;
  QToolBar* t = makeToolBar(f, bar);
  f->addToolBar(t);
  return t;
}

QToolBar* makeToolBar(QWidget* parent, Handle bar) {
  auto* t = new QToolBar(parent);
  t->setMovable(false);
  t->setIconSize(QSize(16, 16));
  t->setProperty("velmarBar", QVariant::fromValue<qulonglong>(bar));
  return t;
}

void updateToolBar(QToolBar* t, Window& model) {
  auto* bar = dynamic_cast<ToolBar*>(&model);
  if (!t || !bar) return;
  QList<QAction*> actions = t->actions();
  if (actions.size() != bar->buttonCount()) {
    t->clear();
    for (int i = 0; i < bar->buttonCount(); ++i) {
      const ToolBar::Button& b = bar->button(i);
      if (b.separator) {
        t->addSeparator();
        continue;
      }
      QAction* a = t->addAction(stripIcon(*bar, b.image), qs(b.tooltip));
      a->setToolTip(qs(b.tooltip));
      const Handle h = bar->handle();
      QObject::connect(a, &QAction::triggered, [h, i] {
        if (auto* live = dynamic_cast<ToolBar*>(findWindow(h)))
          modelAction([live, i] { live->click(i); });
      });
    }
    actions = t->actions();
  }
  for (int i = 0; i < bar->buttonCount() && i < actions.size(); ++i) {
    const ToolBar::Button& b = bar->button(i);
    actions[i]->setEnabled(bar->buttonEnabled(i));
    actions[i]->setCheckable(b.checked);
    actions[i]->setChecked(b.checked);
    actions[i]->setVisible(!b.hidden);
  }
}

}  // namespace gui::qt
