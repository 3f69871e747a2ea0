#include "platform/gui/qt/screen.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/edit.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/font_handle.h"
#include "platform/gui/keyboard.h"
#include "platform/gui/listbox.h"
#include "platform/gui/listview.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_queue.h"
#include "platform/gui/qt/fonts.h"
#include "platform/gui/qt/keys.h"
#include "platform/gui/qt/painter_canvas.h"
#include "platform/gui/qt/screen_impl.h"
#include "platform/gui/qt/sound.h"
#include "platform/gui/qt/testing/modal_watch.h"
#include "platform/gui/qt/testing/offscreen_application.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/gui/qt/tests/demo_window.h"
#include "platform/gui/qt/window_dump.h"
#include "platform/gui/scrollbar.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/comma_locale.h"
#include "platform/os/testing/scratch_folder.h"

namespace gui::qt {
namespace {

using testing::buildDemo;
using testing::registerDemoClasses;
using testing::tabSelected;

class ScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::ensureOffscreenApplication(); }
  ScreenTest() { registerDemoClasses(); }
  ~ScreenTest() override {
    destroyAllWindows();
    processPending();
    messageQueue().clear();
    clearQuit();
  }

  QWidget* widget(const Window& w) { return screen_.impl().widgetOf(w.handle()); }

  // Runs `act` on the modal window Qt shows next, once it is there. A poll that never acted ends
  // with its test, so it never answers a later test's window.
  void whenModal(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer(&scope_);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
      if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
        poll->stop();
        poll->deleteLater();
        act(modal);
      }
    });
    poll->start(10);
  }

  os::testing::ScratchFolder scratch_;
  int argc = 1;
  char* argv[1] = {nullptr};
  Screen screen_{argc, argv};
  // The Qt timers of one test (its polls and its guards against a hang) go with it: one fired in
  // a later test would quit that test's loop or write to a finished test's variables.
  QObject scope_;
  // A dialog nothing answered fails the test instead of hanging the whole run.
  testing::ModalWatch watch_;
};

// A Qt click (press and release) at `at` in a widget, by default in its middle.
void clickWidget(QWidget* w, std::optional<QPoint> at = std::nullopt) {
  const QPointF local = at ? QPointF(*at) : QPointF(w->width() / 2.0, w->height() / 2.0);
  const QPointF global = w->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Chooses `path` in a file dialog as the user does: in the active dialog, typed in the file name
// box, then Open clicked. (selectFile leaves that box alone once it has the focus, which it takes
// as the dialog becomes active: chosen after that, nothing was chosen and Open did nothing.)
void chooseFile(QFileDialog* files, const std::string& path) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(files));
  auto* name = files->findChild<QLineEdit*>("fileNameEdit");
  auto* buttons = files->findChild<QDialogButtonBox*>("buttonBox");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(buttons, nullptr);
  name->setText(QString::fromStdString(path));
  QPushButton* open = buttons->button(QDialogButtonBox::Open);
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(open->isEnabled());
  QTest::mouseClick(open, Qt::LeftButton);
}

// Types lower-case letters, digits, '-' and Latin-1 letters through Qt key events to `w`.
void typeThroughQt(QWidget* w, const std::string& text) {
  for (QChar c : QString::fromStdString(text)) {
    const char16_t u = c.unicode();
    int key = u >= 'a' && u <= 'z'   ? Qt::Key_A + (u - 'a')
              : u >= '0' && u <= '9' ? Qt::Key_0 + (u - '0')
              : u == '-'             ? Qt::Key_Minus
                                     : int(c.toUpper().unicode());  // Qt::Key_Odiaeresis, ...
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}

// Counts the distinct colours of a picture (a blank one has one).
int colourCount(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

// Marks the list view's second row, as the log windows mark rows by custom draw.
class MarkingForm : public DialogWindow {
 public:
  MarkingForm() : DialogWindow(nullptr, false) {}
  std::int64_t dispatch(const Message& m) override {
    if (m.msg == WM_NOTIFY) {
      auto* header = reinterpret_cast<NotifyHeader*>(m.lParam);
      if (header->code == NM_CUSTOMDRAW) {
        auto* draw = reinterpret_cast<ListViewCustomDraw*>(m.lParam);
        if (draw->stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (draw->stage == CDDS_ITEMPREPAINT && draw->row == 1) {
          draw->backColor = RGB(255, 255, 176).value;
          return CDRF_NEWFONT;
        }
        return CDRF_DODEFAULT;
      }
    }
    return DialogWindow::dispatch(m);
  }
};

TEST_F(ScreenTest, DemoFormWithEveryControlRendersToAPicture) {
  auto form = create<MarkingForm>();
  Layout layout = buildDemo(*form);
  form->show(SW_SHOW);
  layout.control(testing::kCallId)->setFocus();
  screen_.processEvents();

  // Every control has its widget at the model's pixel geometry.
  for (Window* c : layout.controls()) {
    QWidget* w = widget(*c);
    ASSERT_NE(w, nullptr) << c->className().name();
    // A combo box's model height includes its dropped-down list.
    const int height = qobject_cast<QComboBox*>(w) ? w->height() : c->rect().height;
    EXPECT_EQ(w->geometry(), QRect(c->rect().left, c->rect().top, c->rect().width, height))
        << c->className().name();
  }
  auto* tree = qobject_cast<QTreeWidget*>(widget(*layout.control(117)));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->topLevelItem(1)->background(0).color(), QColor(255, 255, 176));
  EXPECT_EQ(tree->topLevelItem(2)->background(0).style(), Qt::NoBrush);

  const std::string path = scratch_ / "controls.png";
  ASSERT_TRUE(screen_.grab(*form, path));
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(form->rect().width, form->rect().height));
  EXPECT_GT(colourCount(image), 20);
  // Set to a folder, the picture is kept there too (docs/screenshots).
  gui::qt::testing::keepScreenshot(image, "controls.png");
}

class NotedForm : public DialogWindow {
 public:
  NotedForm() : DialogWindow(nullptr, false) {}
  void listBoxSelect(Window& list) override { selected.push_back(list.controlId()); }
  std::int64_t dispatch(const Message& m) override {
    if (m.msg == WM_HSCROLL) scrolls.push_back(int(LOWORD(m.wParam)));
    return DialogWindow::dispatch(m);
  }
  std::vector<int> selected;
  std::vector<int> scrolls;
};

TEST_F(ScreenTest, ComboListAndScrollBarTakeTheMouseThroughTheModel) {
  auto form = create<NotedForm>();
  Layout layout = buildDemo(*form);
  form->show(SW_SHOW);
  screen_.processEvents();

  auto* combo = static_cast<ComboBox*>(layout.control(103));
  auto* q = qobject_cast<QComboBox*>(widget(*combo));
  ASSERT_NE(q, nullptr);
  // Qt makes a box's list at its first asking: not for a box shown only.
  EXPECT_EQ(q->findChild<QAbstractItemView*>(), nullptr);
  clickWidget(q);
  EXPECT_TRUE(combo->droppedDown());
  screen_.sync();
  EXPECT_TRUE(q->view()->isVisible());
  EXPECT_TRUE(combo->hasFocus());
  emit q->activated(2);  // the user picks "FT8" in the list
  q->hidePopup();
  EXPECT_EQ(combo->selectedIndex(), 2);
  EXPECT_EQ(form->selected, std::vector<int>{103});
  EXPECT_FALSE(combo->droppedDown());
  EXPECT_EQ(q->currentText(), "FT8");
  // The model drops the list down and closes it again.
  combo->showDropDown(true);
  screen_.sync();
  EXPECT_TRUE(q->view()->isVisible());
  combo->showDropDown(false);
  screen_.sync();
  EXPECT_FALSE(q->view()->isVisible());

  auto* bar = static_cast<ScrollBar*>(layout.control(114));
  QWidget* b = widget(*bar);
  clickWidget(b, QPoint(b->width() - 4, b->height() / 2));  // the right arrow
  EXPECT_EQ(bar->value(), 31);
  clickWidget(b, QPoint(b->width() - 30, b->height() / 2));  // the page right of the thumb
  EXPECT_EQ(bar->value(), 41);
  EXPECT_EQ(form->scrolls, (std::vector<int>{SB_LINEDOWN, SB_PAGEDOWN}));

  // Rows and tabs are hit where Qt draws them, whatever the model's own metrics are.
  auto* bands = static_cast<ListBox*>(layout.control(115));
  auto* list = qobject_cast<QListWidget*>(widget(*bands));
  ASSERT_NE(list, nullptr);
  clickWidget(list->viewport(), list->visualItemRect(list->item(4)).center());
  EXPECT_EQ(bands->selectedIndex(), 4);
  auto* qsos = static_cast<ListView*>(layout.control(117));
  auto* tree = qobject_cast<QTreeWidget*>(widget(*qsos));
  ASSERT_NE(tree, nullptr);
  clickWidget(tree->viewport(), tree->visualItemRect(tree->topLevelItem(2)).center());
  EXPECT_EQ(qsos->selectedRow(), 2);
  auto* tabs = qobject_cast<QTabWidget*>(widget(*layout.control(118)));
  ASSERT_NE(tabs, nullptr);
  clickWidget(tabs->tabBar(), tabs->tabBar()->tabRect(2).center());
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_EQ(tabSelected(*layout.control(118)), 2);
}

// A call-sign field whose DISPATCH refuses '-' and writes down each key message it gets.
class CallField : public SingleLineEdit {
 public:
  CallField(Window* owner, int id, std::vector<Message>& log)
      : SingleLineEdit(owner, id, WS_TABSTOP), log_(log) {}
  std::int64_t dispatch(const Message& m) override {
    if (m.msg == WM_KEYDOWN || m.msg == WM_CHAR || m.msg == WM_KEYUP) log_.push_back(m);
    if (m.msg == WM_CHAR && m.wParam == '-') return 0;
    return SingleLineEdit::dispatch(m);
  }

 private:
  std::vector<Message>& log_;
};

std::shared_ptr<CallField> makeCallForm(std::vector<Message>& log) {
  auto form = create<DialogWindow>(nullptr, false);
  form->setRect({50, 50, 240, 80});
  auto field = create<CallField>(form.get(), 101, log);
  field->setRect({10, 10, 150, 20});
  field->show(SW_SHOW);
  form->show(SW_SHOW);
  field->setFocus();
  return field;
}

TEST_F(ScreenTest, QtKeysGiveTheModelTheDriversMessages) {
  const std::string typed = "dl-1\u00f6abc";
  std::vector<Message> byDriver, byQt;
  std::string driverText;
  {
    test::Driver driver;
    auto field = makeCallForm(byDriver);
    ASSERT_TRUE(driver.typeKeys(typed));
    driverText = field->currentText();
  }
  auto field = makeCallForm(byQt);
  screen_.processEvents();
  QWidget* line = widget(*field);
  ASSERT_NE(line, nullptr);
  typeThroughQt(line, typed);

  EXPECT_EQ(driverText, "dl1\u00f6abc");
  EXPECT_EQ(field->currentText(), driverText);
  ASSERT_EQ(byDriver.size(), 3 * 8u);  // down, character, up per key
  ASSERT_EQ(byQt.size(), byDriver.size());
  for (std::size_t i = 0; i < byQt.size(); ++i) {
    EXPECT_EQ(byQt[i].msg, byDriver[i].msg) << i;
    EXPECT_EQ(byQt[i].wParam, byDriver[i].wParam) << i;
    EXPECT_EQ(byQt[i].lParam, byDriver[i].lParam) << i;
  }
  // The widget shows the model's text and caret.
  auto* edit = qobject_cast<QLineEdit*>(line);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text().toStdString(), "dl1\u00f6abc");
  EXPECT_EQ(edit->cursorPosition(), 7);
}

// A Qt key stroke (press and release) with modifiers to `w`.
void pressThroughQt(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
                    const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &release);
}

TEST_F(ScreenTest, KeyStateFollowsReleasesThatGoToMenusAndOtherPrograms) {
  std::vector<Message> log;
  auto field = makeCallForm(log);
  // Alt+1 is an accelerator of the form's menu, as the tab pages' are.
  auto menu = std::make_shared<Menu>();
  menu->addItem(nullptr, 501, xbase::Symbol("TAB1"), {0, "Tab &1"});
  menu->accelerators().add({'1', true, false, false}, 501);
  field->owner()->setMenu(menu);
  screen_.processEvents();
  QWidget* line = widget(*field);
  ASSERT_NE(line, nullptr);

  // Alt goes down in the form; the menu Alt+letter opened gets its release.
  QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
  QApplication::sendEvent(line, &altDown);
  EXPECT_TRUE(isKeyDown(VK_MENU));
  QMenu popup;
  QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
  QApplication::sendEvent(&popup, &altUp);
  EXPECT_FALSE(isKeyDown(VK_MENU));
  typeThroughQt(line, "dl1abc");
  EXPECT_EQ(field->currentText(), "dl1abc");

  // A modifier the event reports is held, one it does not report is not.
  QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  QApplication::sendEvent(line, &shiftDown);
  EXPECT_TRUE(isKeyDown(VK_SHIFT));
  QMouseEvent move(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                   Qt::LeftButton, Qt::ControlModifier);
  QApplication::sendEvent(&popup, &move);
  EXPECT_FALSE(isKeyDown(VK_SHIFT));
  EXPECT_TRUE(isKeyDown(VK_CONTROL));
  // Another program takes the keyboard: nothing stays held.
  QKeyEvent xDown(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier, "\x18");
  QApplication::sendEvent(line, &xDown);
  EXPECT_TRUE(isKeyDown('X'));
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QApplication::sendEvent(qApp, &deactivate);
  EXPECT_FALSE(isKeyDown('X'));
  EXPECT_FALSE(isKeyDown(VK_CONTROL));
  QApplication::sendEvent(line, &xDown);
  QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
  QApplication::sendEvent(qApp, &inactive);
  EXPECT_FALSE(isKeyDown('X'));
}

TEST_F(ScreenTest, TheModelsAcceleratorsComeBeforeQtsShortcuts) {
  std::vector<Message> log;
  auto field = makeCallForm(log);
  auto menu = std::make_shared<Menu>();
  menu->addItem(nullptr, 507, xbase::Symbol("TAB7"), {0, "Tab &7"});
  menu->accelerators().add({'7', true, false, false}, 507);
  field->owner()->setMenu(menu);
  screen_.processEvents();
  QWidget* line = widget(*field);
  ASSERT_NE(line, nullptr);
  // Qt asks the focus widget before it runs a shortcut of its own (a menu bar's, a sub-window's)
  // on the keys; an accepted override delivers the key instead.
  auto overridden = [&](Qt::Key key) {
    QKeyEvent ask(QEvent::ShortcutOverride, key, Qt::AltModifier);
    ask.ignore();
    QApplication::sendEvent(line, &ask);
    return ask.isAccepted();
  };
  EXPECT_TRUE(overridden(Qt::Key_7));
  EXPECT_FALSE(overridden(Qt::Key_8));  // no accelerator: Qt's shortcuts keep it
  pressThroughQt(line, Qt::Key_7, Qt::AltModifier, "7");
  // The accelerator took Alt+7: the field never typed it.
  EXPECT_EQ(field->currentText(), "");
}

TEST_F(ScreenTest, EditingKeysFromQtEditTheModelsText) {
  // Delete carries the text DEL on desktops; it deletes and types nothing.
  EXPECT_EQ(typedChar(VK_DELETE, 0x7F, false), 0u);
  std::vector<Message> log;
  auto field = makeCallForm(log);
  screen_.processEvents();
  QWidget* line = widget(*field);
  ASSERT_NE(line, nullptr);
  typeThroughQt(line, "xy");
  pressThroughQt(line, Qt::Key_Left);
  pressThroughQt(line, Qt::Key_Left);
  pressThroughQt(line, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
  EXPECT_EQ(field->currentText(), "y");
  pressThroughQt(line, Qt::Key_End);
  typeThroughQt(line, "z");
  QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
  QApplication::sendEvent(line, &shift);
  pressThroughQt(line, Qt::Key_Home, Qt::ShiftModifier);
  QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
  QApplication::sendEvent(line, &shiftUp);
  EXPECT_EQ(field->selection(), (Edit::Selection{0, 2}));
  EXPECT_EQ(field->caret(), 0);
  pressThroughQt(line, Qt::Key_End);
  pressThroughQt(line, Qt::Key_A, Qt::ControlModifier, "\x01");
  EXPECT_EQ(field->selection(), (Edit::Selection{0, 2}));
  pressThroughQt(line, Qt::Key_C, Qt::ControlModifier, "\x03");
  EXPECT_EQ(screen_.clipboardText(), "yz");
  pressThroughQt(line, Qt::Key_End);
  pressThroughQt(line, Qt::Key_V, Qt::ControlModifier, "\x16");
  EXPECT_EQ(field->currentText(), "yzyz");
  pressThroughQt(line, Qt::Key_Backspace, Qt::NoModifier, "\b");
  EXPECT_EQ(field->currentText(), "yzy");
}

// The window dump for tests that drive the program from outside writes a password edit as it
// shows it, never in the clear.
TEST_F(ScreenTest, TheWindowDumpHoldsAPasswordOnlyAsItsStars) {
  auto form = create<DialogWindow>(nullptr, false);
  form->setRect({50, 50, 240, 80});
  auto password = create<SingleLineEdit>(form.get(), 101, WS_TABSTOP);
  password->setRect({10, 10, 150, 20});
  password->setPasswordChar(U'*');
  password->setText("Geheim7");
  password->show(SW_SHOW);
  form->show(SW_SHOW);
  screen_.processEvents();
  const std::string path = scratch_ / "dump.json";
  WindowDump dump(path);
  std::string text;
  for (QDeadlineTimer deadline(5000);
       !deadline.hasExpired() && text.find("\"*******\"") == std::string::npos;) {
    QTest::qWait(20);
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_NE(text.find("\"text\":\"*******\""), std::string::npos) << text;
  EXPECT_EQ(text.find("Geheim7"), std::string::npos) << text;
}

TEST_F(ScreenTest, TheWindowIconShowsInTheFrameAndF1AsksTheWindowForHelp) {
  class HelpDialog : public DialogWindow {
   public:
    HelpDialog() : DialogWindow(nullptr, false) {}
    bool helpRequest(const HelpRequestEvent& e) override {
      asked = e.window == this;
      return true;
    }
    bool asked = false;
  };
  auto w = create<HelpDialog>();
  w->setRect({10, 10, 200, 100});
  w->setIcon(Icon(Bitmap(Image(16, 16, 0xFF0000FF))));
  w->show(SW_SHOW);
  w->setFocus();
  screen_.processEvents();
  QWidget* frame = widget(*w);
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->window()->windowIcon().isNull());
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(frame, &press);
  EXPECT_TRUE(w->asked);
}

// A dialog that ends with the id of the button clicked.
class AskDialog : public DialogWindow {
 public:
  using DialogWindow::DialogWindow;
  void buttonClick(Window& button) override { endDialog(button.controlId()); }
};

class AskForm : public DialogWindow {
 public:
  AskForm() : DialogWindow(nullptr, false) {}
  void buttonClick(Window& button) override {
    if (button.controlId() != testing::kAskId) return;
    auto ask = create<AskDialog>(this, true);
    ask->setCaption("Details");
    ask->setRect({200, 200, 200, 90});
    for (int id : {IDYES, IDNO}) {
      auto b = create<PushButton>(ask.get(), id, id == IDYES ? "&Yes" : "&No");
      b->setRect({10 + (id - IDYES) * 90, 40, 80, 24});
      b->show(SW_SHOW);
    }
    ask->show(SW_SHOW);  // runs until a button ends it
    result = ask->result();
  }
  int result = 0;
};

TEST_F(ScreenTest, ButtonOpensAModalDialogThatReturnsItsResult) {
  auto form = create<AskForm>();
  Layout layout = buildDemo(*form);
  form->show(SW_SHOW);
  screen_.processEvents();
  whenModal([](QWidget* modal) {
    for (auto* b : modal->findChildren<QPushButton*>())
      if (b->text() == "&Yes") clickWidget(b);
  });
  QTimer::singleShot(5000, &scope_, [] { postQuitMessage(); });  // never hang the test
  clickWidget(widget(*layout.control(testing::kAskId)));
  EXPECT_EQ(form->result, IDYES);
  EXPECT_FALSE(quitRequested());
  EXPECT_EQ(findWindow(form->handle()), form.get());
}

TEST_F(ScreenTest, MessageBoxAndFileDialogAreRealDialogs) {
  whenModal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Velmar");
    EXPECT_EQ(box->text(), "Delete the QSO?");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(
      messageBox(nullptr, "Delete the QSO?", "Velmar", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2),
      IDNO);

  scratch_.write("LOG.DBF", "x");
  const std::string log = scratch_ / "LOG.DBF";
  FileDialog open(nullptr, false, "Open log");
  open.initialFolder = scratch_.str();
  open.filters = {{"*.DBF", "Logs"}};
  whenModal([&](QWidget* modal) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(files, nullptr);
    EXPECT_TRUE(files->nameFilters().front().contains("*.dbf"));
    chooseFile(files, log);
  });
  ASSERT_TRUE(open.show());
  EXPECT_EQ(open.fileName, log);

  // A folder with a mask: the dialog starts in the folder with the mask as the filter.
  FileDialog spec(nullptr, false, "Select report file");
  spec.fileName = scratch_.str() + "/LOG*.DBF";
  whenModal([&](QWidget* modal) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->directory().absolutePath().toStdString(),
              std::filesystem::canonical(scratch_.path()).string());
    EXPECT_EQ(files->nameFilters(), QStringList{"LOG*.DBF"});
    static_cast<QDialog*>(modal)->reject();
  });
  EXPECT_FALSE(spec.show());

  // Folders kept the Windows way, in other letters than on disk: the dialogs start in them.
  std::filesystem::create_directory(scratch_.path() / "Logs");
  const std::string logs = std::filesystem::canonical(scratch_.path() / "Logs").string();
  const std::string kept = scratch_.str() + "\\LOGS\\";
  const auto startsIn = [&](const std::string& folder) {
    whenModal([folder](QWidget* modal) {
      auto* files = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(files, nullptr);
      EXPECT_EQ(files->directory().absolutePath().toStdString(), folder);
      static_cast<QDialog*>(modal)->reject();
    });
  };
  FileDialog inKept(nullptr, false, "Open log");
  inKept.initialFolder = kept;
  startsIn(logs);
  EXPECT_FALSE(inKept.show());
  FileDialog maskKept(nullptr, false, "Select report file");
  maskKept.fileName = kept + "LOG*.DBF";
  startsIn(logs);
  EXPECT_FALSE(maskKept.show());
  FolderDialog folderKept(nullptr, "Image folder", kept);
  startsIn(logs);
  EXPECT_FALSE(folderKept.show());
  EXPECT_EQ(folderKept.folderName, kept);

  FileDialog cancelled(nullptr, true, "Save as");
  cancelled.fileName = "keep.adi";
  whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(cancelled.show());
  EXPECT_EQ(cancelled.fileName, "keep.adi");
}

TEST_F(ScreenTest, AMouseClickOnAMessageBoxButtonAnswersItAndTheProgramGoesOn) {
  // A passing window (a splash) is active as a box no window owns opens, and ends while the box
  // is up, as its timer says.
  auto splash = create<DialogWindow>(nullptr, false);
  splash->setRect({60, 60, 200, 100});
  splash->show(SW_SHOW);
  screen_.processEvents();
  bool clicked = false;
  whenModal([&](QWidget* modal) {
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(modal);
    ASSERT_FALSE(box.isNull());
    splash->destroy();
    QTimer::singleShot(50, [&clicked, box] {
      if (!box) return;
      clicked = true;
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
  });
  QTimer neverHang;  // a box nobody clicked goes after a while (as cancelled)
  neverHang.setInterval(5000);
  QObject::connect(&neverHang, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  neverHang.start();
  EXPECT_EQ(
      messageBox(nullptr, "The current Logfile is VELMARW!", "Velmar", MB_OK | MB_ICONINFORMATION),
      IDOK);
  EXPECT_TRUE(clicked);

  // A box over a model window takes its own clicks; the window goes on.
  auto form = create<DialogWindow>(nullptr, false);
  form->setRect({60, 60, 200, 100});
  form->show(SW_SHOW);
  screen_.processEvents();
  whenModal([](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  EXPECT_EQ(messageBox(form.get(), "Save the QSO?", "Velmar", MB_OKCANCEL), IDOK);
  EXPECT_TRUE(form->alive());
  screen_.processEvents();
  EXPECT_TRUE(widget(*form)->isVisible());
}

TEST_F(ScreenTest, WindowsAndCanvasesPrintToPdf) {
  auto form = create<DialogWindow>(nullptr, false);
  Layout layout = buildDemo(*form);
  form->show(SW_SHOW);
  screen_.processEvents();
  auto startsAsPdf = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    in.seekg(0, std::ios::end);
    return head == "%PDF-" && in.tellg() > 1000;
  };
  const std::string window = scratch_ / "window.pdf";
  ASSERT_TRUE(screen_.printToPdf(*form, window));
  EXPECT_TRUE(startsAsPdf(window));

  const std::string canvas = scratch_ / "canvas.pdf";
  ASSERT_TRUE(printCanvasToPdf(
      {400, 300},
      [](Canvas& c) {
        c.setBrush(Brush(RGB(0, 128, 255)));
        c.ellipse({20, 20, 200, 120});
        c.textOut({30, 200}, "Printed");
      },
      canvas));
  EXPECT_TRUE(startsAsPdf(canvas));
  EXPECT_FALSE(printCanvasToPdf(
      {10, 10}, [](Canvas&) {}, scratch_ / "no/such/folder/x.pdf"));
}

// A control's colours and font change after it is first shown (a field marked while typing) and
// go back to the style's; the widget shows each state, also when the form's palette changes under
// the control's own colours.
TEST_F(ScreenTest, AShownControlFollowsItsColoursAndFontBackToTheStyles) {
  auto form = create<DialogWindow>(nullptr, false);
  Layout layout = buildDemo(*form);
  form->show(SW_SHOW);
  screen_.processEvents();
  auto* call = static_cast<Control*>(layout.control(testing::kCallId));
  QWidget* line = widget(*call);
  ASSERT_NE(line, nullptr);
  const QColor styleText = line->palette().color(QPalette::Text);
  const QFont styleFont = line->font();

  call->setTextColor(RGB(200, 0, 0).value);
  call->setBackground(RGB(255, 255, 0).value);
  SharedFont bold(Font("Arial", 12, FW_BOLD));
  call->setFont(bold.handle());
  screen_.processEvents();
  EXPECT_EQ(line->palette().color(QPalette::Text), QColor(200, 0, 0));
  EXPECT_EQ(line->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_TRUE(line->font().bold());

  // The form's palette changes: the control's own colours stay, over the new palette.
  QPalette dark = widget(*form)->palette();
  dark.setColor(QPalette::Button, QColor(10, 20, 30));
  widget(*form)->setPalette(dark);
  screen_.processEvents();
  EXPECT_EQ(line->palette().color(QPalette::Button), QColor(10, 20, 30));
  EXPECT_EQ(line->palette().color(QPalette::Base), QColor(255, 255, 0));

  call->setTextColor(std::nullopt);
  call->setBackground(std::nullopt);
  call->setFont(kDefaultFont);
  screen_.processEvents();
  EXPECT_EQ(line->palette().color(QPalette::Text), styleText);
  EXPECT_NE(line->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(line->font(), styleFont);
}

// The canvas measures with the real font, the same width each time a text comes again, in each
// font apart; upright and turned text both draw.
TEST_F(ScreenTest, TheCanvasMeasuresTextsAsQtsFontMetricsDo) {
  QImage image(200, 80, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PainterCanvas canvas(painter, {200, 80});
  const Font plain;
  const Font big("Arial", 14, FW_BOLD);
  for (int round = 0; round < 2; ++round)
    for (const Font* font : {&plain, &big})
      for (const char* text : {"", "DL1ABC", "20m SSB", "\u00c4rger \u00fc"}) {
        const QFontMetrics metrics(toQFont(*font));
        const Size size = canvas.measure(*font, text);
        EXPECT_EQ(size.width, metrics.horizontalAdvance(QString::fromUtf8(text))) << text;
        EXPECT_EQ(size.height, metrics.height()) << text;
      }
  EXPECT_GT(canvas.measure(big, "DL1ABC").width, canvas.measure(plain, "DL1ABC").width);

  canvas.setTextColor(RGB(0, 0, 0));
  canvas.save();
  canvas.intersectClip({0, 0, 100, 40});
  canvas.textOut({4, 4}, "WWWWWWWWWWWWWWWWWWWW");  // runs past the clip
  canvas.restore();
  Font turned = big;
  turned.escapement = 900;  // upward from its origin
  canvas.setFont(turned);
  canvas.textOut({150, 78}, "DL1");
  painter.end();
  auto darkIn = [&](QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += qGray(image.pixel(x, y)) < 128;
    return n;
  };
  EXPECT_GT(darkIn({0, 0, 100, 40}), 20);
  EXPECT_EQ(darkIn({101, 0, 45, 40}), 0);    // the clip held
  EXPECT_GT(darkIn({140, 42, 50, 37}), 10);  // the turned text, after the clip was restored
}

// The canvas draws the glyphs it keeps per font and text; they must come out as Qt's own
// drawText draws the text, on the backing store's kind of surface and on a grab's.
TEST_F(ScreenTest, KeptTextGlyphsDrawAsQtsDrawText) {
  Font bold("MS Sans Serif", 8, FW_BOLD);
  Font big("Arial", 14);
  Font underlined;
  underlined.underline = true;
  Font mono("Courier New", 10);
  const char* texts[] = {"DL1ABC",
                         "20m SSB 14.205",
                         "\u00c4rger \u00fc\u00df \u00b0 \u00e9",
                         "a\tb",
                         "\u4e2d\u6587 mixed",
                         "\u05e9\u05dc\u05d5\u05dd DL1",
                         "  lead and trail  ",
                         "W"};
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
    for (const Font& font : {Font(), bold, big, underlined, mono})
      for (const char* text : texts)
        for (int round = 0; round < 2; ++round) {  // laid out, then kept
          QImage ours(240, 40, format), qts(240, 40, format);
          ours.fill(Qt::white);
          qts.fill(Qt::white);
          {
            QPainter painter(&ours);
            PainterCanvas canvas(painter, {240, 40});
            canvas.setFont(font);
            canvas.setTextColor(RGB(10, 20, 200));
            canvas.textOut({3, 5}, text);
          }
          {
            QPainter painter(&qts);
            const ShownFont& shown = shownFont(font);
            painter.setFont(shown.font);
            painter.setPen(QColor(10, 20, 200));
            painter.drawText(QPoint(3, 5 + shown.metrics.ascent()), QString::fromUtf8(text));
          }
          QImage blank(240, 40, format);
          blank.fill(Qt::white);
          EXPECT_FALSE(ours == blank) << text;
          EXPECT_TRUE(ours == qts) << text << " in " << font.face << " " << font.pointSize;
        }
}

class Ticking : public DialogWindow {
 public:
  Ticking() : DialogWindow(nullptr, false) {}
  void timer(std::uint32_t id) override { ticks.push_back(id); }
  std::vector<std::uint32_t> ticks;
};

TEST_F(ScreenTest, TimersTickAndPostsFromOtherThreadsArrive) {
  auto w = create<Ticking>();
  w->setRect({0, 0, 100, 60});
  w->show(SW_SHOW);
  ASSERT_TRUE(w->setTimer(7, 20));
  QTimer::singleShot(5000, &scope_, [] { postQuitMessage(); });
  ASSERT_TRUE(runUntil([&] { return w->ticks.size() >= 2; }));
  EXPECT_EQ(w->ticks.front(), 7u);
  w->killTimer(7);

  std::vector<std::uint64_t> got;
  class Receiver : public DialogWindow {
   public:
    explicit Receiver(std::vector<std::uint64_t>& got) : DialogWindow(nullptr, false), got_(got) {}
    std::int64_t dispatch(const Message& m) override {
      if (m.msg == WM_USER + 1) got_.push_back(m.wParam);
      return DialogWindow::dispatch(m);
    }
    std::vector<std::uint64_t>& got_;
  };
  auto r = create<Receiver>(got);
  const Handle h = r->handle();
  std::thread poster([h] {
    for (std::uint64_t i = 1; i <= 50; ++i) postMessage(h, WM_USER + 1, i);
  });
  EXPECT_TRUE(runUntil([&] { return got.size() >= 50; }));
  poster.join();
  ASSERT_EQ(got.size(), 50u);
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], i + 1);  // in order
}

TEST_F(ScreenTest, ResizingAndTheCloseBoxGoToTheModel) {
  class Guarded : public DialogWindow {
   public:
    Guarded() : DialogWindow(nullptr, false) {}
    bool queryClose() override { return allow; }
    void resized() override { ++resizes; }
    bool allow = false;
    int resizes = 0;
  };
  auto w = create<Guarded>();
  w->setRect({10, 10, 200, 100});
  w->show(SW_SHOW);
  screen_.processEvents();
  QWidget* frame = widget(*w);
  ASSERT_NE(frame, nullptr);
  const int before = w->resizes;
  frame->resize(260, 140);  // the user drags the frame
  EXPECT_EQ(w->size(), (Size{260, 140}));
  EXPECT_EQ(w->resizes, before + 1);
  QCloseEvent refused;
  QApplication::sendEvent(frame, &refused);
  EXPECT_TRUE(w->alive());
  EXPECT_TRUE(frame->isVisible());
  w->allow = true;
  QCloseEvent agreed;
  QApplication::sendEvent(frame, &agreed);
  EXPECT_FALSE(w->alive());
  // The ended window's widgets go once the loop waits again.
  QPointer<QWidget> gone = frame;
  bool posted = false;
  QTimer::singleShot(20, &scope_, [&] { posted = true; });
  EXPECT_TRUE(runUntil([&] { return posted; }));
  EXPECT_TRUE(gone.isNull());
}

// A window the program ends itself (a timer, a menu command the model ran) loses its widgets
// once the outermost loop waits again, not only at the program's end.
TEST_F(ScreenTest, AWindowTheProgramEndsLosesItsWidgetsWhenTheLoopWaits) {
  auto w = create<DialogWindow>(nullptr, false);
  w->setRect({10, 10, 200, 100});
  w->show(SW_SHOW);
  screen_.processEvents();
  QPointer<QWidget> gone = widget(*w);
  ASSERT_FALSE(gone.isNull());
  w->destroy();  // outside any Qt event, as the model's own loop ends windows
  bool posted = false;
  QTimer::singleShot(20, &scope_, [&] { posted = true; });
  EXPECT_TRUE(runUntil([&] { return posted; }));
  EXPECT_TRUE(gone.isNull());
}

TEST_F(ScreenTest, TheDesktopPlaysBeepsAndTonesWhileItLives) {
  os::defaultSoundSink().clear();
  EXPECT_NE(dynamic_cast<DesktopSoundSink*>(&os::soundSink()), nullptr);
  os::tone(500, os::kToneTickMs);
  os::messageBeep(os::kBeepDefault);
  EXPECT_TRUE(os::defaultSoundSink().events().empty());
}

// A dialog nobody placed opens on the desktop centred on its owner, not in the screen's corner.
TEST_F(ScreenTest, ADialogOpensCentredOnItsOwner) {
  auto owner = create<Window>(nullptr);
  owner->setRect({100, 100, 600, 400});
  owner->show(SW_SHOWNORMAL);
  auto dialog = create<DialogWindow>(owner.get(), false);
  dialog->setSize({200, 100});
  dialog->show(SW_SHOWNORMAL);
  screen_.processEvents();
  QWidget* shown = widget(*dialog);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->geometry(), QRect(300, 250, 200, 100));
}

// A desktop whose locale writes the decimal comma: the screen's application takes the locale, the
// numbers the program writes and reads with the C library keep their point.
TEST(ScreenLocaleTest, NumbersKeepTheirPointUnderALocaleWithTheDecimalComma) {
  // The locale is taken when the application is made: only a process of its own, as ctest runs
  // each test, makes it here.
  if (QApplication::instance()) GTEST_SKIP() << "an application is already made in this process";
  os::testing::CommaLocale locale;
  if (!locale.made()) GTEST_SKIP() << "no locale with the decimal comma can be made here";
  const QByteArray oldAll = qgetenv("LC_ALL");
  qputenv("LC_ALL", os::testing::CommaLocale::kName);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  {
    int argc = 1;
    char* argv[] = {nullptr};
    Screen screen(argc, argv);
    EXPECT_STREQ(std::setlocale(LC_MONETARY, nullptr), os::testing::CommaLocale::kName);
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", 14.074);
    EXPECT_STREQ(text, "14.074");
    EXPECT_DOUBLE_EQ(std::strtod("5.3515", nullptr), 5.3515);
  }
  if (oldAll.isNull())
    qunsetenv("LC_ALL");
  else
    qputenv("LC_ALL", oldAll);
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace gui::qt
