// Documents whose widgets are kept between openings: the second window of the class shows on the
// first one's widgets, and looks and behaves as a fresh window would, whatever the first left in
// them (texts, undo history, colours, fonts, check and push states, tabs, a maximised frame,
// pages shown).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <sstream>
#include <string>

#include "platform/gui/app_window.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/message_queue.h"
#include "platform/gui/qt/screen_impl.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/gui/shell_window.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/widget_keeping.h"

namespace gui::qt {
namespace {

using xbase::Symbol;

// A small form: fields, captions, buttons and a page of its own with a field, as documents hold
// them; a second page starts hidden.
class KeptForm : public AppWindow {
 public:
  explicit KeptForm(Window* shell) : AppWindow(shell, Kind::kChild) {}
  Symbol className() const override {
    static const Symbol name("KEPTFORM");
    return name;
  }

  void build() {
    setCaption("QSO");
    setRect({10, 10, 420, 260});
    int y = 8;
    auto place = [&](Window& w, int height = 22) {
      w.setRect({8, y, 200, height});
      w.show(SW_SHOW);
      y += height + 4;
    };
    call = create<Edit>(this, 101).get();
    place(*call);
    name = create<Edit>(this, 102).get();
    name->setText("Hans");
    place(*name);
    caption = create<FixedText>(this, 103, "Call").get();
    place(*caption);
    save = create<PushButton>(this, 104, "Save").get();
    place(*save);
    card = create<CheckBox>(this, 105, "Card").get();
    place(*card);
    direct = create<RadioButton>(this, 106, "Direct").get();
    place(*direct);
    tabs = create<TabControl>(this, 108).get();
    tabs->setRect({8, 190, 200, 60});
    for (const char* tab : {"One", "Two", "Three"}) tabs->appendTab(Symbol(tab), tab);
    tabs->show(SW_SHOW);
    group = create<GroupBox>(this, 107, "QSL").get();
    group->setRect({220, 8, 190, 100});
    group->show(SW_SHOW);
    page = create<Window>(this, Kind::kChild).get();
    page->setRect({220, 120, 190, 60});
    page->show(SW_SHOW);
    note = create<Edit>(page, 201).get();
    note->setRect({4, 4, 180, 22});
    note->show(SW_SHOW);
    hiddenPage = create<Window>(this, Kind::kChild).get();
    hiddenPage->setRect({220, 190, 190, 60});
    hiddenField = create<Edit>(hiddenPage, 301).get();
    hiddenField->setRect({4, 4, 180, 22});
    hiddenField->show(SW_SHOW);
    show(SW_SHOW);
    call->setFocus();
  }

  Edit* call = nullptr;
  Edit* name = nullptr;
  FixedText* caption = nullptr;
  PushButton* save = nullptr;
  CheckBox* card = nullptr;
  RadioButton* direct = nullptr;
  GroupBox* group = nullptr;
  TabControl* tabs = nullptr;
  Window* page = nullptr;
  Edit* note = nullptr;
  Window* hiddenPage = nullptr;
  Edit* hiddenField = nullptr;
};

class KeptTestShell : public ShellWindow {};

std::string colours(const QPalette& p) {
  std::ostringstream o;
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Text, QPalette::Window,
                                   QPalette::WindowText, QPalette::Button, QPalette::ButtonText})
    o << p.color(role).name().toStdString() << ' ';
  return o.str();
}

// Everything the desktop shows of the form and what its widgets hold that a user could reach:
// the frame, then each shown widget in stacking order with the model window it stands for.
std::string shownState(Screen::Impl& impl, const Window& form) {
  std::ostringstream o;
  Mirror* m = impl.mirror(form.handle());
  if (!m || !m->frame || !m->widget) return "no widgets";
  auto* sub = qobject_cast<QMdiSubWindow*>(m->frame.data());
  const QRect g = sub->geometry();
  o << "frame " << sub->windowTitle().toStdString() << ' ' << g.x() << ',' << g.y() << ' '
    << g.width() << 'x' << g.height() << " state " << int(sub->windowState()) << " active "
    << (sub->mdiArea()->activeSubWindow() == sub) << '\n';
  for (QWidget* w : m->widget->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(m->widget)) continue;
    const QVariant input = w->property(kInputProperty);
    const Window* model = input.isValid() ? findWindow(Handle(input.toULongLong())) : nullptr;
    const QRect r = w->geometry();
    o << w->metaObject()->className() << " of " << (model ? model->controlId() : -1) << ' ' << r.x()
      << ',' << r.y() << ' ' << r.width() << 'x' << r.height() << " enabled " << w->isEnabled()
      << " focus " << w->hasFocus() << " font " << w->font().toString().toStdString() << " own "
      << w->testAttribute(Qt::WA_SetFont) << " palette " << colours(w->palette()) << "own "
      << w->testAttribute(Qt::WA_SetPalette) << " filled " << w->autoFillBackground();
    if (auto* l = qobject_cast<QLineEdit*>(w))
      o << " text '" << l->text().toStdString() << "' caret " << l->cursorPosition()
        << " selected '" << l->selectedText().toStdString() << "' modified " << l->isModified()
        << " undo " << l->isUndoAvailable() << " redo " << l->isRedoAvailable();
    if (auto* l = qobject_cast<QLabel*>(w))
      o << " text '" << l->text().toStdString() << "' align " << int(l->alignment());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      o << " text '" << b->text().toStdString() << "' down " << b->isDown() << " checked "
        << b->isChecked();
    if (auto* b = qobject_cast<QPushButton*>(w)) o << " default " << b->isDefault();
    if (auto* b = qobject_cast<QCheckBox*>(w))
      o << " tristate " << b->isTristate() << " state " << int(b->checkState());
    if (auto* b = qobject_cast<QGroupBox*>(w)) o << " title '" << b->title().toStdString() << "'";
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
      o << " current " << t->currentIndex();
      for (int i = 0; i < t->count(); ++i)
        o << " tab '" << t->tabText(i).toStdString() << "' " << t->isTabEnabled(i) << " '"
          << t->tabToolTip(i).toStdString() << "'";
    }
    o << '\n';
  }
  return o.str();
}

QImage pictureOf(Screen::Impl& impl, const Window& form) {
  Mirror* m = impl.mirror(form.handle());
  return m && m->frame ? m->frame->grab().toImage() : QImage();
}

class KeptWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    screen_ = std::make_unique<Screen>(argc_, argv_);
    keepWidgetsOfClass(Symbol("KEPTFORM"));
    shell_ = create<KeptTestShell>();
    shell_->setCaption("Velmar");
    shell_->setRect({0, 0, 700, 500});
    shell_->show(SW_SHOW);
    // The caret does not blink, so pictures of a focused field compare.
    QApplication::setCursorFlashTime(0);
  }
  void TearDown() override {
    destroyAllWindows();
    processPending();
    messageQueue().clear();
    screen_.reset();
  }

  KeptForm& open() {
    auto form = create<KeptForm>(shell_.get());
    form->build();
    screen_->processEvents();
    return *form;
  }

  int argc_ = 1;
  char* argv0_ = nullptr;
  char** argv_ = &argv0_;
  std::unique_ptr<Screen> screen_;
  std::shared_ptr<KeptTestShell> shell_;
};

TEST_F(KeptWidgetsTest, AReopenedFormShowsOnTheKeptWidgetsAsAFreshOne) {
  Screen::Impl& impl = screen_->impl();
  KeptForm& first = open();
  const std::string fresh = shownState(impl, first);
  const QImage freshPicture = pictureOf(impl, first);
  ASSERT_FALSE(freshPicture.isNull());
  QPointer<QWidget> sub = impl.mirror(first.handle())->frame.data();
  QPointer<QWidget> callWidget = impl.widgetOf(first.call->handle());

  // What a session leaves in the widgets: texts typed with their undo history, colours and a
  // font of its own, a tristate box, a default and pushed button, a disabled field, a page
  // shown, a changed caption, another tab chosen, a maximised frame.
  first.call->setText("DL1ABC");
  first.call->setTextColor(RGB(255, 0, 0).value);
  first.call->setBackground(RGB(255, 255, 0).value);
  const SharedFont big(Font("Courier New", 14, FW_BOLD));
  first.name->setFont(big.handle());
  first.note->enable(false);
  first.caption->setCaption("Callsign");
  first.caption->setAlignment(FixedText::Alignment::kRight);
  first.card->setCheckState(BST_INDETERMINATE);
  first.save->setDefault(true);
  first.save->setPushed(true);
  first.hiddenPage->show(SW_SHOW);
  first.tabs->selectIndex(2);
  first.tabs->setTabEnabled(1, false);
  first.tabs->addTipText(Symbol("One"), "the first");
  first.name->setFocus();
  screen_->processEvents();
  // Typed and taken back: the text is the model's again, the field's undo history is not.
  auto* typed = qobject_cast<QLineEdit*>(impl.widgetOf(first.name->handle()));
  typed->insert("x");
  typed->backspace();
  ASSERT_TRUE(typed->isUndoAvailable());
  qobject_cast<QMdiSubWindow*>(sub.data())->showMaximized();
  ASSERT_NE(shownState(impl, first), fresh);
  first.destroy();
  screen_->processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(sub.isNull());  // kept, not deleted
  EXPECT_FALSE(sub->isVisible());

  KeptForm& second = open();
  EXPECT_EQ(impl.mirror(second.handle())->frame.data(), sub.data());
  EXPECT_EQ(impl.widgetOf(second.call->handle()), callWidget.data());
  EXPECT_EQ(shownState(impl, second), fresh);
  const QImage reopenedPicture = pictureOf(impl, second);
  EXPECT_TRUE(reopenedPicture == freshPicture);
  gui::qt::testing::keepScreenshot(reopenedPicture, "kept_form_reopened.png");
  // The hidden page's field, shown by the first form, stays hidden until the second shows it.
  EXPECT_EQ(impl.widgetOf(second.hiddenField->handle()), nullptr);
  second.hiddenPage->show(SW_SHOW);
  screen_->processEvents();
  ASSERT_NE(impl.widgetOf(second.hiddenField->handle()), nullptr);
  EXPECT_TRUE(impl.widgetOf(second.hiddenField->handle())->isVisible());
}

TEST_F(KeptWidgetsTest, InputOnAKeptWidgetReachesTheNewWindow) {
  Screen::Impl& impl = screen_->impl();
  open().destroy();
  screen_->processEvents();
  KeptForm& second = open();
  QWidget* field = impl.widgetOf(second.name->handle());
  ASSERT_NE(field, nullptr);
  // A click on the kept field gives the new window's field the focus.
  QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(focusWindow(), second.name);
}

TEST_F(KeptWidgetsTest, OtherDocumentsLoseTheirWidgetsWhenTheyClose) {
  class Plain : public AppWindow {
   public:
    explicit Plain(Window* shell) : AppWindow(shell, Kind::kChild) {}
  };
  auto plain = create<Plain>(shell_.get());
  plain->setRect({10, 10, 200, 100});
  plain->show(SW_SHOW);
  screen_->processEvents();
  QPointer<QWidget> sub = screen_->impl().mirror(plain->handle())->frame.data();
  ASSERT_FALSE(sub.isNull());
  plain->destroy();
  screen_->processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(sub.isNull());
}

}  // namespace
}  // namespace gui::qt
