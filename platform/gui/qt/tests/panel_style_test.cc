// The line edits' frame copied from the pixmap cache paints the pixels the desktop style draws,
// over a background that differs at every pixel, in every look a frame has (the antialiased
// corners within one step of a channel); where a copy could differ more (a scaled painter, a
// gradient) the style draws it itself, and the pixels are exactly the same.
#include "platform/gui/qt/panel_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/gui/qt/testing/offscreen_application.h"

namespace gui::qt {
namespace {

class PanelStyleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::ensureOffscreenApplication(); }
  PanelStyleTest() { QPixmapCache::clear(); }

  // Every pixel its own colour, half of them translucent where the format holds alpha, so that
  // any difference in blending the frame's edge shows.
  QImage background() const {
    QImage image(140, 60, format);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        image.setPixelColor(x, y,
                            QColor((x * 37) % 256, (y * 53) % 256, (x * y) % 256,
                                   (x + y) % 2 ? 255 : 128 + x % 100));
    return image;
  }

  QImage paint(QStyle& style, const QStyleOption& option, const QTransform& t = {},
               QStyle::PrimitiveElement element = QStyle::PE_PanelLineEdit,
               const QWidget* widget = nullptr) {
    QImage image = background();
    QPainter p(&image);
    p.setTransform(t);
    style.drawPrimitive(element, &option, &p, widget);
    return image;
  }

  // Offscreen windows paint into images with alpha, windows on an X server into opaque ones.
  static constexpr QImage::Format kFormats[] = {QImage::Format_ARGB32_Premultiplied,
                                                QImage::Format_RGB32};
  QImage::Format format = QImage::Format_ARGB32_Premultiplied;
  std::unique_ptr<QStyle> fusion{QStyleFactory::create("fusion")};
  PanelCacheStyle cached{QStringLiteral("fusion")};
};

// Where the copy may differ from the drawing: by one step of a colour channel where the frame is
// translucent (a line edit's antialiased corners, a group box's shadow), blended once over the
// background when drawn and twice (into the copy, the copy over the background) when copied.
// Empty when nothing else differs: `frame`'s corners may differ by one step, the rest by
// `anywhere`.
std::string difference(const QImage& a, const QImage& b, QRect frame, int anywhere = 0) {
  std::string found;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      int most = 0;
      for (int shift : {0, 8, 16, 24})
        most = std::max(most, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
      const bool corner = (x - frame.left() < 3 || frame.right() - x < 3) &&
                          (y - frame.top() < 3 || frame.bottom() - y < 3);
      if (most > std::max(corner ? 1 : 0, anywhere) && found.empty())
        found = "differs by " + std::to_string(most) + " at " + std::to_string(x) + "," +
                std::to_string(y);
    }
  return found;
}

QStyleOptionFrame frameOption(QRect rect, QStyle::State state, const QPalette& palette,
                              int lineWidth = 1) {
  QStyleOptionFrame o;
  o.rect = rect;
  o.state = state;
  o.palette = palette;
  o.lineWidth = lineWidth;
  return o;
}

TEST_F(PanelStyleTest, CopiedFramePaintsWhatTheStyleDraws) {
  QPalette plain = QApplication::palette();
  QPalette coloured = plain;
  coloured.setColor(QPalette::Base, QColor(255, 255, 160));
  coloured.setColor(QPalette::Window, QColor(90, 140, 200));
  coloured.setColor(QPalette::Highlight, QColor(200, 40, 40));
  QPalette disabled = plain;
  disabled.setCurrentColorGroup(QPalette::Disabled);
  const QStyle::State on = QStyle::State_Enabled | QStyle::State_Sunken;
  struct Case {
    QRect rect;
    QStyle::State state;
    QPalette palette;
    int lineWidth;
  } cases[] = {
      {{7, 5, 100, 21}, on, plain, 1},
      {{7, 5, 100, 21}, on | QStyle::State_HasFocus, plain, 1},
      {{3, 30, 37, 13}, on | QStyle::State_ReadOnly, plain, 1},
      {{7, 5, 100, 21}, QStyle::State_Sunken, disabled, 1},
      {{20, 9, 61, 24}, on, coloured, 1},
      {{20, 9, 61, 24}, on | QStyle::State_HasFocus, coloured, 1},
      {{1, 1, 4, 3}, on, plain, 1},
      {{7, 5, 100, 21}, on, plain, 0},  // no frame
  };
  for (QImage::Format f : kFormats)
    for (const Case& c : cases) {
      format = f;
      const QStyleOptionFrame o = frameOption(c.rect, c.state, c.palette, c.lineWidth);
      const QImage drawn = paint(*fusion, o);
      EXPECT_EQ(difference(paint(cached, o), drawn, c.rect), "")
          << "first, made " << c.rect.width() << "x" << c.rect.height() << " state "
          << uint(c.state);
      EXPECT_EQ(difference(paint(cached, o), drawn, c.rect), "")
          << "copied " << c.rect.width() << "x" << c.rect.height() << " state " << uint(c.state);
    }
}

// A line edit's frame is pieced from one small drawing per look: at every width and height,
// each look, the pixels the style draws at that size.
TEST_F(PanelStyleTest, PiecedFramePaintsWhatTheStyleDrawsAtEverySize) {
  QPalette coloured = QApplication::palette();
  coloured.setColor(QPalette::Base, QColor(255, 255, 160));
  coloured.setColor(QPalette::Window, QColor(90, 140, 200));
  coloured.setColor(QPalette::Highlight, QColor(200, 40, 40));
  QPalette disabled = QApplication::palette();
  disabled.setCurrentColorGroup(QPalette::Disabled);
  const QStyle::State on = QStyle::State_Enabled | QStyle::State_Sunken;
  struct Look {
    QStyle::State state;
    QPalette palette;
  } looks[] = {{on, QApplication::palette()},
               {on | QStyle::State_HasFocus, QApplication::palette()},
               {on | QStyle::State_ReadOnly, QApplication::palette()},
               {QStyle::State_Sunken, disabled},
               {on | QStyle::State_HasFocus, coloured}};
  for (QImage::Format f : kFormats)
    for (const Look& look : looks)
      for (int height : {13, 14, 20, 21, 27, 50})
        for (int width = 13; width <= 130; width += width < 20 ? 1 : 9) {
          format = f;
          const QRect rect(4, 3, width, height);
          const QStyleOptionFrame o = frameOption(rect, look.state, look.palette);
          EXPECT_EQ(difference(paint(cached, o), paint(*fusion, o), rect), "")
              << width << "x" << height << " state " << uint(look.state);
        }
}

// A push button's panel is pieced from one drawing per height and look: at every width, the
// pixels the style draws.
TEST_F(PanelStyleTest, PiecedButtonPanelPaintsWhatTheStyleDrawsAtEveryWidth) {
  QPalette disabled = QApplication::palette();
  disabled.setCurrentColorGroup(QPalette::Disabled);
  const QStyle::State on = QStyle::State_Enabled | QStyle::State_Raised;
  struct Look {
    QStyle::State state;
    QStyleOptionButton::ButtonFeatures features;
    QPalette palette;
  } looks[] = {
      {on, QStyleOptionButton::None, QApplication::palette()},
      {on, QStyleOptionButton::DefaultButton | QStyleOptionButton::AutoDefaultButton,
       QApplication::palette()},
      {QStyle::State_Enabled | QStyle::State_Sunken, QStyleOptionButton::None,
       QApplication::palette()},
      {on | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange, QStyleOptionButton::None,
       QApplication::palette()},
      {on | QStyle::State_MouseOver, QStyleOptionButton::None, QApplication::palette()},
      {QStyle::State_Raised, QStyleOptionButton::None, disabled},
  };
  for (QImage::Format f : kFormats)
    for (const Look& look : looks)
      for (int height : {8, 20, 23, 30})
        for (int width = 13; width <= 130; width += width < 20 ? 1 : 9) {
          format = f;
          QStyleOptionButton o;
          o.rect = QRect(4, 3, width, height);
          o.state = look.state;
          o.features = look.features;
          o.palette = look.palette;
          EXPECT_EQ(difference(paint(cached, o, {}, QStyle::PE_PanelButtonCommand),
                               paint(*fusion, o, {}, QStyle::PE_PanelButtonCommand), o.rect),
                    "")
              << width << "x" << height << " state " << uint(look.state);
        }
}

TEST_F(PanelStyleTest, MovedPainterCopiesAndScaledOrGradientDraws) {
  QPalette gradient = QApplication::palette();
  QLinearGradient ramp(0, 0, 100, 0);
  ramp.setColorAt(0, Qt::white);
  ramp.setColorAt(1, Qt::yellow);
  gradient.setBrush(QPalette::Base, QBrush(ramp));
  const QStyle::State on = QStyle::State_Enabled | QStyle::State_Sunken;
  const QStyleOptionFrame plain = frameOption({5, 5, 90, 20}, on, QApplication::palette());
  const QStyleOptionFrame ramped = frameOption({5, 5, 90, 20}, on, gradient);
  // Moved by whole pixels it is copied; scaled or moved by part of a pixel it is drawn.
  const QTransform moved = QTransform::fromTranslate(11, 7);
  EXPECT_EQ(difference(paint(cached, plain, moved), paint(*fusion, plain, moved),
                       moved.mapRect(plain.rect)),
            "");
  for (const QTransform& t :
       {QTransform::fromScale(1.5, 1.5), QTransform::fromTranslate(0.5, 0.25)})
    EXPECT_EQ(difference(paint(cached, plain, t), paint(*fusion, plain, t), {}), "");
  const QImage drawn = paint(*fusion, ramped);
  EXPECT_EQ(difference(paint(cached, ramped), drawn, {}), "");
  EXPECT_EQ(difference(paint(cached, ramped, QTransform::fromTranslate(9, 3)),
                       paint(*fusion, ramped, QTransform::fromTranslate(9, 3)), {}),
            "");
}

// A group box's frame is a picture stretched over its sides, translucent at its shadow. It lies
// lower under a title, by the title font's height, than in a box with neither title nor check
// box.
TEST_F(PanelStyleTest, CopiedGroupBoxFramePaintsWhatTheStyleDraws) {
  QGroupBox titled("Mode");
  QGroupBox bare;
  QFont large = QApplication::font();
  large.setPointSize(large.pointSize() * 2);
  for (QImage::Format f : kFormats)
    for (const QFont& font : {QApplication::font(), large})
      for (const QGroupBox* box : {&titled, &bare}) {
        format = f;
        QStyleOptionFrame o =
            frameOption({4, 2, 120, 50}, QStyle::State_Enabled, QApplication::palette());
        o.fontMetrics = QFontMetrics(font);
        const QImage drawn = paint(*fusion, o, {}, QStyle::PE_FrameGroupBox, box);
        EXPECT_EQ(difference(paint(cached, o, {}, QStyle::PE_FrameGroupBox, box), drawn, {}, 1),
                  "");
        EXPECT_EQ(difference(paint(cached, o, {}, QStyle::PE_FrameGroupBox, box), drawn, {}, 1),
                  "");
      }
}

// What is copied and what drawn each time: a frame too large for the shared cache, another
// style's, a scaled painter's or a gradient's are drawn.
TEST_F(PanelStyleTest, OnlyFramesThatCopyAsDrawnAndFitTheCacheAreCopied) {
  const QStyle::State on = QStyle::State_Enabled | QStyle::State_Sunken;
  QPalette gradient = QApplication::palette();
  gradient.setBrush(QPalette::Base, QBrush(QLinearGradient(0, 0, 100, 0)));
  QImage one(10, 10, QImage::Format_ARGB32_Premultiplied), other = one;
  QPainter moved(&one);
  moved.translate(3, 4);
  QPainter scaled(&other);
  scaled.scale(2, 2);
  PanelCacheStyle windows(QStringLiteral("windows"));
  struct Case {
    const QStyle& style;
    QStyle::PrimitiveElement element;
    QRect rect;
    QPalette palette;
    const QPainter& painter;
    bool copied;
  } cases[] = {
      {cached, QStyle::PE_PanelLineEdit, {0, 0, 120, 22}, QApplication::palette(), moved, true},
      {cached, QStyle::PE_FrameGroupBox, {0, 0, 256, 256}, QApplication::palette(), moved, true},
      {cached, QStyle::PE_FrameGroupBox, {0, 0, 257, 256}, QApplication::palette(), moved, false},
      {cached, QStyle::PE_PanelLineEdit, {0, 0, 120, 22}, QApplication::palette(), scaled, false},
      {cached, QStyle::PE_PanelLineEdit, {0, 0, 120, 22}, gradient, moved, false},
      {cached,
       QStyle::PE_PanelButtonCommand,
       {0, 0, 120, 22},
       QApplication::palette(),
       moved,
       false},
      {windows, QStyle::PE_PanelLineEdit, {0, 0, 120, 22}, QApplication::palette(), moved, false},
  };
  for (const Case& c : cases) {
    const QStyleOptionFrame o = frameOption(c.rect, on, c.palette);
    EXPECT_EQ(static_cast<const PanelCacheStyle&>(c.style).copies(c.element, &o, &c.painter),
              c.copied)
        << int(c.element) << " " << c.rect.width() << "x" << c.rect.height();
  }
}

}  // namespace
}  // namespace gui::qt
