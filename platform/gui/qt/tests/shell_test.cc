// The shell on the desktop: menu bar, tool bar, status bar and a document in the MDI area, with
// the area's background painted by the model. Kept apart from screen_test.cc: the tool bar's
// image lists and the canvas's bitmaps cannot be declared in one file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <string>
#include <vector>

#include "platform/gui/app_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/idle_preparation.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_queue.h"
#include "platform/gui/qt/screen_impl.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/gui/qt/tests/demo_window.h"
#include "platform/gui/shell_window.h"
#include "platform/gui/toolbar.h"

namespace gui::qt {
namespace {

using xbase::Symbol;

class Shell : public ShellWindow {
 public:
  bool menuCommand(const MenuCommandEvent& e) override {
    commands.push_back(e.id);
    return true;
  }
  std::vector<int> commands;
};

class Document : public AppWindow {
 public:
  explicit Document(Window* shell) : AppWindow(shell, Kind::kChild) {}
};

TEST(ShellFrameTest, MenusToolBarStatusBarAndDocumentsShowAndCommandTheModel) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char* argv[] = {nullptr};
  Screen screen(argc, argv);
  screen.setImageResolver([](const std::string& name) {
    return std::string(VELMAR_SOURCE_DIR "/resources/images/") + name + ".png";
  });
  testing::registerDemoClasses();

  auto shell = create<Shell>();
  shell->setCaption("Velmar");
  shell->setRect({0, 0, 800, 560});
  shell->setBackground(Brush(RGB(0, 64, 128)));
  auto menu = std::make_shared<Menu>();
  MenuItem& file = menu->addPopup(nullptr, 10, Symbol("_FILE"), {0, "&File"});
  menu->addItem(&file, 100, Symbol("NEWQSO"), {0, "&New QSO"});
  menu->addItem(&file, 101, Symbol("_EXIT"), {0, "E&xit"});
  menu->addItem(nullptr, 102, Symbol("_MARK"), {0, "&Mark"});  // a command in the bar itself
  menu->addPopup(nullptr, 11, Symbol("_WINDOW"), {0, "&Window"});
  shell->setMenu(menu);
  auto bar = std::make_unique<StatusBar>();
  bar->addItem(Symbol("CALL"), 90);
  bar->setItemText(Symbol("CALL"), "DL1ABC");
  bar->addClock();
  bar->setMessage("Ready");
  shell->setStatusBar(std::move(bar));
  auto tools = create<ToolBar>(shell.get());
  tools->appendButton(1, 100, "New QSO", ToolBar::ImageSource::kStrip);
  tools->show(SW_SHOW);
  auto doc = create<Document>(shell.get());
  doc->setCaption("Log");
  doc->setRect({20, 20, 300, 200});
  shell->show(SW_SHOW);
  doc->show(SW_SHOW);
  screen.processEvents();

  auto* frame = qobject_cast<QMainWindow*>(screen.impl().mirror(shell->handle())->frame.data());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle(), "Velmar");
  QStringList bar_entries;
  for (QAction* a : frame->menuBar()->actions()) bar_entries << a->text();
  EXPECT_EQ(bar_entries, (QStringList{"&File", "&Mark", "&Window"}));
  QStringList texts;
  for (QLabel* l : frame->statusBar()->findChildren<QLabel*>()) texts << l->text();
  EXPECT_TRUE(texts.contains("Ready"));
  EXPECT_TRUE(texts.contains("DL1ABC"));
  auto* area = qobject_cast<QMdiArea*>(frame->centralWidget());
  ASSERT_NE(area, nullptr);
  // The shell's canvas is the area between the bars, also after the user resizes the frame.
  EXPECT_EQ(shell->size(), (Size{area->viewport()->width(), area->viewport()->height()}));
  frame->resize(900, 600);
  EXPECT_EQ(shell->size(), (Size{area->viewport()->width(), area->viewport()->height()}));
  EXPECT_GT(shell->size().width, 850);
  ASSERT_EQ(area->subWindowList().size(), 1);
  EXPECT_EQ(area->subWindowList().front()->windowTitle(), "Log");
  // The model paints the area behind the documents.
  const QImage picture = frame->grab().toImage();
  const QPoint corner = area->viewport()->mapTo(
      frame, QPoint(area->viewport()->width() - 5, area->viewport()->height() - 5));
  EXPECT_EQ(picture.pixelColor(corner), QColor(0, 64, 128));
  gui::qt::testing::keepScreenshot(picture, "desktop_frame.png");

  // The menu item and the tool-bar button reach the model as its menu command.
  QMenu* fileMenu = frame->menuBar()->actions().front()->menu();
  ASSERT_NE(fileMenu, nullptr);
  Q_EMIT fileMenu->aboutToShow();  // a pop-up's items are made as it opens
  fileMenu->actions().front()->trigger();
  auto* toolBar = frame->findChild<QToolBar*>();
  ASSERT_NE(toolBar, nullptr);
  ASSERT_EQ(toolBar->actions().size(), 1);
  EXPECT_FALSE(toolBar->actions().front()->icon().isNull());  // the strip's first cell
  toolBar->actions().front()->trigger();
  frame->menuBar()->actions().at(1)->trigger();
  EXPECT_EQ(shell->commands, (std::vector<int>{100, 100, 102}));

  // A menu replaced and shown again leaves no pop-ups of the one before behind the bar.
  const auto popups = [&] {
    return frame->menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size();
  };
  const auto before = popups();
  auto other = std::make_shared<Menu>();
  other->addPopup(nullptr, 12, Symbol("_EDIT"), {0, "&Edit"});
  for (const auto& shown : {other, menu, other, menu}) {
    shell->setMenu(shown);
    screen.processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(popups(), before);

  destroyAllWindows();
  processPending();
  messageQueue().clear();
}

// Notes a widget's title at each of its paints.
class TitleAtPaint : public QObject {
 public:
  explicit TitleAtPaint(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) titles << static_cast<QWidget*>(o)->windowTitle();
    return false;
  }
  QStringList titles;
};

TEST(ShellFrameTest, DocumentsShowTheirCaptionFromTheirFirstPaint) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char* argv[] = {nullptr};
  Screen screen(argc, argv);
  testing::registerDemoClasses();
  auto shell = create<Shell>();
  shell->setRect({0, 0, 800, 560});
  shell->show(SW_SHOW);
  screen.processEvents();
  // One shown at once, one made hidden and shown later, each with controls of its own.
  std::vector<std::shared_ptr<Document>> docs;
  std::vector<std::unique_ptr<TitleAtPaint>> seen;
  for (const char* caption : {"Log search", "QSL cards to send"}) {
    auto doc = create<Document>(shell.get());
    doc->setCaption(caption);
    doc->setRect({20, 20, 300, 200});
    for (int i = 0; i < 4; ++i) {
      auto edit = create<Edit>(doc.get(), 100 + i);
      edit->setRect({10, 10 + 30 * i, 120, 22});
      edit->show(SW_SHOW);
    }
    docs.push_back(doc);
  }
  docs[0]->show(SW_SHOW);
  for (auto& doc : docs) {
    screen.processEvents();
    Mirror* m = screen.impl().mirror(doc->handle());
    ASSERT_NE(m, nullptr);
    seen.push_back(std::make_unique<TitleAtPaint>(m->frame));
  }
  docs[1]->show(SW_SHOW);
  screen.processEvents();
  QCoreApplication::processEvents();
  for (std::size_t i = 0; i < docs.size(); ++i) {
    ASSERT_FALSE(seen[i]->titles.isEmpty()) << i;
    EXPECT_EQ(seen[i]->titles.front(), QString::fromStdString(docs[i]->caption()));
  }
  // A caption changed while shown follows at once.
  docs[1]->setCaption("QSL cards received");
  screen.processEvents();
  EXPECT_EQ(screen.impl().mirror(docs[1]->handle())->frame->windowTitle(), "QSL cards received");

  docs.clear();
  destroyAllWindows();
  processPending();
  messageQueue().clear();
}

// What a window's placement stores: its frame's origin and outer size.
struct Placement {
  Point origin;
  Size size;
  bool operator==(const Placement&) const = default;
};

Placement placementOf(const Window& w) {
  return {w.origin(), w.frameSize()};
}

void place(Window& w, const Placement& p) {
  w.setFrameSize(p.size);
  w.setOrigin(p.origin);
}

TEST(ShellFrameTest, PlacementsRestoredAtStartAreSavedUnchangedAtTheEnd) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char* argv[] = {nullptr};
  Screen screen(argc, argv);
  const Placement shellAt{{40, 30}, {700, 520}};
  Placement documentAt{{0, 0}, {420, 300}};  // at the bottom of the shell's canvas
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE(start);
    auto shell = create<Shell>();
    auto menu = std::make_shared<Menu>();
    menu->addPopup(nullptr, 10, Symbol("_FILE"), {0, "&File"});
    shell->setMenu(menu);
    auto bar = std::make_unique<StatusBar>();
    bar->setMessage("Ready");
    shell->setStatusBar(std::move(bar));
    auto tools = create<ToolBar>(shell.get());
    tools->appendButton(1, 100, "New QSO", ToolBar::ImageSource::kStrip);
    tools->show(SW_SHOW);
    place(*shell, shellAt);
    shell->show(SW_SHOWNORMAL);
    // At the second start the document is placed before the shell's frame was ever shown.
    if (start != 2) screen.processEvents();
    // The document's canvas is as its layout made it; the stored frame sizes it once shown.
    auto doc = create<Document>(shell.get());
    doc->setSize({300, 200});
    doc->show(SW_SHOWNORMAL);
    place(*doc, documentAt);
    screen.processEvents();

    auto* frame = qobject_cast<QMainWindow*>(screen.impl().mirror(shell->handle())->frame.data());
    ASSERT_NE(frame, nullptr);
    const Rect f = shell->frameRect();
    EXPECT_EQ(frame->geometry(), QRect(f.left, f.top, f.width, f.height));
    QWidget* area = screen.impl().mirror(shell->handle())->widget;
    EXPECT_EQ(shell->size(), (Size{area->width(), area->height()}));
    EXPECT_EQ(area->mapToGlobal(QPoint(0, 0)), QPoint(shell->rect().left, shell->rect().top));
    // The document's frame is its sub-window, its canvas the content, all inside the area.
    Mirror* dm = screen.impl().mirror(doc->handle());
    ASSERT_NE(dm, nullptr);
    const Rect d = doc->frameRect();
    EXPECT_EQ(dm->frame->geometry(), QRect(d.left, d.top, d.width, d.height));
    EXPECT_EQ(dm->widget->size(), QSize(doc->size().width, doc->size().height));
    EXPECT_EQ(dm->frame->geometry().bottom() + 1, area->height());

    EXPECT_EQ(placementOf(*shell), shellAt);
    EXPECT_EQ(placementOf(*doc), documentAt);
    destroyAllWindows();
    processPending();
    messageQueue().clear();
  }
}

// Work prepared ahead waits until a shell has shown, then runs one step at each idle pass in the
// order given, the desktop's events running between two steps (a step named again replaces the
// one waiting); what waits for their end runs after the last.
TEST(ShellFrameTest, StepsPreparedAheadRunOneAtEachIdleOnceTheShellShows) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char* argv[] = {nullptr};
  Screen screen(argc, argv);
  std::vector<std::string> ran;
  bool waited = false;
  QObject scope;  // the test's Qt timers end with it, before what they write to
  prepareWhenIdle("one", [&] { ran.push_back("replaced"); });
  prepareWhenIdle("two", [&] { ran.push_back("two"); });
  prepareWhenIdle("one", [&] {
    ran.push_back("one");
    QTimer::singleShot(0, &scope, [&] { ran.push_back("event"); });
  });
  bool prepared = false;
  screen.whenPrepared([&] {
    prepared = true;
    ran.push_back("prepared");
  });
  QTimer::singleShot(20, &scope, [&] { waited = true; });
  EXPECT_TRUE(runUntil([&] { return waited; }));
  EXPECT_TRUE(ran.empty());

  auto shell = create<Shell>();
  shell->setRect({0, 0, 600, 400});
  shell->show(SW_SHOWNORMAL);
  EXPECT_TRUE(runUntil([&] { return prepared; }));
  EXPECT_EQ(ran, (std::vector<std::string>{"one", "event", "two", "prepared"}));
  destroyAllWindows();
  processPending();
  messageQueue().clear();
}

}  // namespace
}  // namespace gui::qt
