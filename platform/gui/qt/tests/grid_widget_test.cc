// A grid on the desktop: it paints the rows it shows from a generated log, Qt keys move its
// current record and edit a cell through the model, the wheel reaches it as the model's wheel
// message, and a caption drag moves a column.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <set>

#include "platform/grid/grid.h"
#include "platform/grid/tests/grid_fixture.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/message_queue.h"
#include "platform/gui/qt/screen_impl.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/strings.h"

namespace gui::qt {
namespace {

using xbase::Symbol;
using xbase::Value;

// A grid that notes the wheel messages it gets.
class WheelGrid : public grid::Grid {
 public:
  using grid::Grid::Grid;
  std::int64_t dispatch(const Message& m) override {
    if (m.msg == WM_MOUSEWHEEL) wheels.push_back(m.wParam);
    return grid::Grid::dispatch(m);
  }
  std::vector<std::uint64_t> wheels;
};

// Collects what Qt has a widget paint.
class PaintedArea : public QObject {
 public:
  explicit PaintedArea(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) area += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
  QRegion area;
};

class GridWidgetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    grid::registerGridClasses();
  }
  ~GridWidgetTest() override {
    grid_.reset();
    destroyAllWindows();
    processPending();
    messageQueue().clear();
  }

  // A log of 200 records shown by a grid of 12 rows in a top-level window, the first column
  // frozen and the EQSL column coloured by conditions.
  void open() {
    grid::testing::makeLog(dir_ / "log.dbf", 200);
    server_.init(Value(dir_ / "log.dbf"));
    ASSERT_TRUE(server_.used());
    window_ = create<Window>(nullptr);
    window_->setCaption("Log");
    window_->setRect({40, 40, 560, 0});
    grid_ = create<WheelGrid>(window_.get(), 100);
    ASSERT_TRUE(grid_->use(server_));
    grid_->setRect({0, 0, 560, grid_->captionHeight() + 12 * grid_->rowHeight()});
    window_->setRect({40, 40, 560, grid_->rect().height});
    grid_->findColumn(Symbol("NR"))->width = 50;
    grid_->findColumn(Symbol("EQSL"))->width = 50;
    grid_->findColumn(Symbol("NOTE"))->width = 160;
    grid::Column& eqsl = *grid_->findColumn(Symbol("EQSL"));
    eqsl.conditions.push_back(std::make_shared<grid::ColorCondition>(
        "Server:eqsl='E' .or. Server:eqsl='R'", RGB(255, 255, 255), Brush(RGB(0, 140, 0))));
    eqsl.conditions.push_back(std::make_shared<grid::ColorCondition>(
        "Server:eqsl='N'", RGB(0, 0, 0), Brush(RGB(255, 220, 120))));
    grid_->setFreeze(1);
    grid_->refresh();
    window_->show(SW_SHOW);
    grid_->show(SW_SHOW);
    grid_->setFocus();
    screen_.processEvents();
  }

  QWidget* gridWidget() { return screen_.impl().widgetOf(grid_->handle()); }

  // A key press and release through Qt, as the user gives them.
  void press(int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(gridWidget(), &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(gridWidget(), &up);
  }

  std::int64_t currentNumber() const {
    return std::int64_t(server_.fieldGet(Value("NR")).asNumber());
  }

  os::testing::ScratchFolder dir_;
  int argc_ = 1;
  char* argv_[1] = {nullptr};
  Screen screen_{argc_, argv_};
  table::DbServer server_;
  std::shared_ptr<Window> window_;
  std::shared_ptr<WheelGrid> grid_;
};

// A Qt mouse event at `at` in `w`.
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)),
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST_F(GridWidgetTest, PaintsTheShownRowsAndPageDownMovesTheCurrentRecord) {
  open();
  QWidget* w = gridWidget();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->geometry(), QRect(0, 0, grid_->rect().width, grid_->rect().height));

  const std::string path = dir_ / "grid.png";
  ASSERT_TRUE(screen_.grab(*window_, path));
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  EXPECT_GT(colours.size(), 10u);
  // The cursor row in the selected colours, a condition's colour in the EQSL column.
  const std::vector<grid::ColumnSpan> spans = grid_->visibleColumns();
  const int row1 = grid_->captionHeight() + grid_->rowHeight() / 2;
  EXPECT_EQ(image.pixelColor(spans[2].x + spans[2].width - 4, row1), QColor(0, 0, 128));
  bool green = false;
  for (std::size_t r = 1; r < grid_->rows().size(); ++r) {
    const int y = grid_->captionHeight() + int(r) * grid_->rowHeight() + grid_->rowHeight() / 2;
    green |= image.pixelColor(spans[3].x + spans[3].width - 4, y) == QColor(0, 140, 0);
  }
  EXPECT_TRUE(green);
  gui::qt::testing::keepScreenshot(image, "grid.png");

  // Page Down through Qt moves the model's current record a page on, and the widget repaints.
  const std::int64_t first = currentNumber();
  const grid::RowId record = grid_->currentRecord();
  QCoreApplication::processEvents();  // what showing the window painted
  PaintedArea painted(w);
  press(Qt::Key_PageDown);
  EXPECT_NE(grid_->currentRecord(), record);
  EXPECT_NE(currentNumber(), first);
  QCoreApplication::processEvents();
  EXPECT_TRUE(painted.area.contains(QPoint(4, grid_->captionHeight() + 4)));
  const QImage after = w->grab().toImage();
  EXPECT_NE(after, image.copy(w->geometry()));
  press(Qt::Key_PageUp);
  EXPECT_EQ(grid_->currentRecord(), record);

  // The bar at the right edge: a dropped thumb positions, a click above the thumb pages up.
  auto* bar = w->findChild<QScrollBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->geometry().right(), w->width() - 1);
  EXPECT_EQ(bar->value(), 0);
  const QPoint top = bar->geometry().topLeft() + QPoint(bar->width() / 2, bar->width() + 4);
  const QPoint bottom = bar->geometry().bottomLeft() + QPoint(bar->width() / 2, -4);
  mouse(w, QEvent::MouseButtonPress, top, Qt::LeftButton);
  mouse(w, QEvent::MouseMove, bottom, Qt::LeftButton);
  mouse(w, QEvent::MouseButtonRelease, bottom, Qt::NoButton);
  const std::int64_t dropped = currentNumber();
  EXPECT_GT(dropped, 180);
  EXPECT_GT(bar->value(), 80);
  mouse(w, QEvent::MouseButtonPress, top, Qt::LeftButton);
  mouse(w, QEvent::MouseButtonRelease, top, Qt::NoButton);
  EXPECT_LT(currentNumber(), dropped);
}

TEST_F(GridWidgetTest, CellEditWheelAndCaptionDragGoThroughTheModel) {
  open();
  grid_->setCurrentColumn(5);  // NOTE
  press(Qt::Key_Return);
  ASSERT_TRUE(grid_->editing());
  screen_.processEvents();
  auto* line = gridWidget()->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isVisible());
  EXPECT_EQ(line->text().toStdString(), grid_->editor()->text());
  EXPECT_EQ(std::size_t(line->cursorPosition()), grid_->editor()->selectionEnd());
  // Keys typed on the line edit go to the grid's editor; the line edit only shows it.
  QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QApplication::sendEvent(line, &x);
  EXPECT_EQ(xbase::RTRIM(grid_->editor()->text()).back(), 'x');
  EXPECT_EQ(line->text().toStdString(), grid_->editor()->text());
  press(Qt::Key_Return);
  EXPECT_FALSE(grid_->editing());
  EXPECT_FALSE(line->isVisible());
  EXPECT_EQ(xbase::RTRIM(server_.fieldGet(Value("NOTE")).asString()).back(), 'x');

  // A combo edit's choice button opens its choice in the model.
  grid_->editControlFactory = [](grid::Column&) {
    auto combo = std::make_shared<grid::ComboEdit>();
    combo->onChoiceOpen = [](grid::ComboEdit& e) { e.setText("40M"); };
    return combo;
  };
  grid_->setCurrentColumn(3);  // BAND
  press(Qt::Key_Return);
  ASSERT_TRUE(grid_->editing());
  auto* button = gridWidget()->findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible());
  EXPECT_EQ(button->geometry().left(), line->geometry().right() + 1);
  mouse(gridWidget(), QEvent::MouseButtonPress, button->geometry().center(), Qt::LeftButton);
  mouse(gridWidget(), QEvent::MouseButtonRelease, button->geometry().center(), Qt::NoButton);
  EXPECT_EQ(grid_->editor()->text(), "40M");
  EXPECT_EQ(line->text(), "40M");
  press(Qt::Key_Escape);
  EXPECT_FALSE(button->isVisible());

  // One notch away from the user, Control held: the distance in the high word.
  const QPointF at(100, 60);
  QWheelEvent wheel(at, gridWidget()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(gridWidget(), &wheel);
  ASSERT_EQ(grid_->wheels.size(), 1u);
  EXPECT_EQ(HIWORD(grid_->wheels[0]), 120u);
  EXPECT_EQ(LOWORD(grid_->wheels[0]), std::uint32_t(MK_CONTROL));

  // Dragging the BAND caption onto CALLSIGN's moves the column in the model; the pointer shows
  // where a drag would resize instead.
  const std::vector<grid::ColumnSpan> spans = grid_->visibleColumns();
  const int y = grid_->captionHeight() / 2;
  mouse(gridWidget(), QEvent::MouseMove, QPoint(spans[1].x + spans[1].width - 1, y), Qt::NoButton);
  EXPECT_EQ(gridWidget()->cursor().shape(), Qt::SplitHCursor);
  mouse(gridWidget(), QEvent::MouseMove, QPoint(spans[1].x + 10, y), Qt::NoButton);
  EXPECT_EQ(gridWidget()->cursor().shape(), Qt::ArrowCursor);
  const QPoint from(spans[2].x + spans[2].width / 2, y), to(spans[1].x + 10, y);
  mouse(gridWidget(), QEvent::MouseButtonPress, from, Qt::LeftButton);
  mouse(gridWidget(), QEvent::MouseMove, to, Qt::LeftButton);
  mouse(gridWidget(), QEvent::MouseButtonRelease, to, Qt::NoButton);
  EXPECT_EQ(grid_->getOpenColumn(2)->fieldSym(), Symbol("BAND"));
  EXPECT_EQ(grid_->getOpenColumn(3)->fieldSym(), Symbol("CALLSIGN"));
}

}  // namespace
}  // namespace gui::qt
