#include "platform/gui/qt/panel_style.h"

#include <algorithm>
#include <cstdio>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include "platform/gui/qt/screen_impl.h"

namespace gui::qt {

namespace {

// The palette entries the desktop style's line-edit frame is drawn from, each only where the
// brush is a plain colour: a gradient or texture would be drawn relative to where it lies.
bool plainColour(const QBrush& brush, QRgb& rgba) {
  if (brush.style() != Qt::SolidPattern) return false;
  rgba = brush.color().rgba();
  return true;
}

// Whether a face copied to `painter` lands on the pixels drawing it would: only the style whose
// frames are known to depend on what the keys hold, painting moved by whole pixels, opaque.
bool copiesAsDrawn(const QStyle& base, const QPainter& painter) {
  if (base.name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) return false;
  const QTransform& t = painter.worldTransform();
  return t.type() <= QTransform::TxTranslate && t.dx() == qRound(t.dx()) &&
         t.dy() == qRound(t.dy()) && painter.opacity() == 1.0 &&
         painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// The key of a face of `size` for `option`: its kind, the state and the palette's plain colours
// it is drawn from, and `a`, `b`, `extra`, what else of the option it depends on.
QString faceKey(const char* kind, QSize size, const QStyleOption& option, int a, int b, int extra,
                const QPainter& painter) {
  QRgb base = 0, window = 0, highlight = 0, button = 0;
  if (!plainColour(option.palette.brush(QPalette::Base), base) ||
      !plainColour(option.palette.brush(QPalette::Window), window) ||
      !plainColour(option.palette.brush(QPalette::Highlight), highlight) ||
      !plainColour(option.palette.brush(QPalette::Button), button))
    return {};
  char key[176];
  std::snprintf(key, sizeof key, "velmar-%s %d %d %d %d %x %x %x %x %x %d %d %g", kind,
                size.width(), size.height(), a, b, uint(option.state), base, window, highlight,
                button, int(option.direction), extra,
                painter.device() ? painter.device()->devicePixelRatio() : 1.0);
  return QString::fromLatin1(key);
}

// The key of a line edit's or group box's frame or a push button's panel at `size`, or empty
// where it is drawn each time. The group box's frame lies lower under a title or check box, by
// the title font's height; a flat button draws its panel only when down.
QString faceKey(QStyle::PrimitiveElement element, const QStyleOption& option, QSize size,
                const QPainter& painter, const QWidget* widget) {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option);
  if (element == QStyle::PE_PanelLineEdit && frame) {
    // A spin box's edit has its panel drawn by the spin box.
    if (widget && qobject_cast<const QAbstractSpinBox*>(widget->parentWidget())) return {};
    return faceKey("lineedit", size, *frame, frame->lineWidth, int(frame->features), 0, painter);
  }
  if (element == QStyle::PE_FrameGroupBox && frame) {
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const bool bare = box && !box->isCheckable() && box->title().isEmpty();
    return faceKey("groupbox", size, *frame, frame->lineWidth, int(frame->features),
                   bare ? -1 : frame->fontMetrics.height(), painter);
  }
  const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
  if (element == QStyle::PE_PanelButtonCommand && button &&
      !(button->features & (QStyleOptionButton::Flat | QStyleOptionButton::CommandLinkButton)))
    return faceKey("button", size, *button, int(button->features), 0, 0, painter);
  return {};
}

QPointer<QProxyStyle>& frameStyleSlot() {
  static QPointer<QProxyStyle> style;
  return style;
}

}  // namespace

// The cache key of the face `option` describes at `size`, or empty where it is drawn each time.
QString PanelCacheStyle::copyKey(PrimitiveElement element, const QStyleOption* option, QSize size,
                                 const QPainter* painter, const QWidget* widget) const {
  // A large face would push the style's own pictures out of the shared cache.
  constexpr qint64 kLargestCopy = 256 * 256;
  if (!option || !painter || !baseStyle() || size.isEmpty() ||
      qint64(size.width()) * size.height() > kLargestCopy || !copiesAsDrawn(*baseStyle(), *painter))
    return {};
  return faceKey(element, *option, size, *painter, widget);
}

bool PanelCacheStyle::pieced(PrimitiveElement element, const QStyleOption& option,
                             const QPainter& painter) {
  const int least = 2 * kCornerPixels + 1;
  const bool across = element == PE_PanelLineEdit || element == PE_PanelButtonCommand;
  return across && option.rect.width() >= least &&
         (element != PE_PanelLineEdit || option.rect.height() >= least) && painter.device() &&
         painter.device()->devicePixelRatio() == 1.0;
}

bool PanelCacheStyle::copies(PrimitiveElement element, const QStyleOption* option,
                             const QPainter* painter, const QWidget* widget) const {
  return option && !copyKey(element, option, option->rect.size(), painter, widget).isEmpty();
}

void PanelCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  const QString key =
      option ? copyKey(element, option, option->rect.size(), painter, widget) : QString();
  if (key.isEmpty()) return QProxyStyle::drawPrimitive(element, option, painter, widget);
  QPixmap face;
  if (!QPixmapCache::find(key, &face)) {
    face = pieced(element, *option, *painter)
               ? piecedFace(element, *option, *painter, widget)
               : drawnFace(element, *option, option->rect.size(), *painter, widget);
    QPixmapCache::insert(key, face);
  }
  painter->drawPixmap(option->rect.topLeft(), face);
}

QPixmap PanelCacheStyle::drawnFace(PrimitiveElement element, const QStyleOption& option, QSize size,
                                   const QPainter& painter, const QWidget* widget) const {
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
  QPixmap face(size * ratio);
  face.setDevicePixelRatio(ratio);
  face.fill(Qt::transparent);
  QPainter p(&face);
  auto draw = [&](auto at) {
    at.rect = QRect(QPoint(0, 0), size);
    QProxyStyle::drawPrimitive(element, &at, &p, widget);
  };
  if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option))
    draw(*frame);
  else if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option))
    draw(*button);
  return face;
}

// The face pieced from the face of the smallest size that has every column (and for a line
// edit every row) it has: its corners as they are, the columns and rows between them repeated
// over its width and height (they are alike all along: straight edges, a plain fill, a button's
// gradient from top to bottom).
QPixmap PanelCacheStyle::piecedFace(PrimitiveElement element, const QStyleOption& option,
                                    const QPainter& painter, const QWidget* widget) const {
  const int corner = kCornerPixels;
  const int width = option.rect.width(), height = option.rect.height();
  const bool down = element == PE_PanelLineEdit;
  const QSize least(2 * corner + 1, down ? 2 * corner + 1 : height);
  const QString key = copyKey(element, &option, least, &painter, widget);
  QPixmap small;
  if (!QPixmapCache::find(key, &small)) {
    small = drawnFace(element, option, least, painter, widget);
    QPixmapCache::insert(key, small);
  }
  const QImage from = small.toImage();
  if (from.depth() != 32) return drawnFace(element, option, option.rect.size(), painter, widget);
  QImage whole(width, height, from.format());
  for (int y = 0; y < height; ++y) {
    const int sy = !down || y < corner    ? y
                   : y >= height - corner ? y - (height - 2 * corner - 1)
                                          : corner;
    const auto* in = reinterpret_cast<const QRgb*>(from.constScanLine(sy));
    auto* out = reinterpret_cast<QRgb*>(whole.scanLine(y));
    std::copy(in, in + corner, out);
    std::fill(out + corner, out + width - corner, in[corner]);
    std::copy(in + corner + 1, in + 2 * corner + 1, out + width - corner);
  }
  return QPixmap::fromImage(std::move(whole));
}

QStyle* framedControlStyle() {
  QPointer<QProxyStyle>& style = frameStyleSlot();
  if (!style) {
    style = new PanelCacheStyle(QApplication::style()->name());
    style->setParent(qApp);
  }
  return style;
}

void followApplicationStyleInFrames() {
  if (QPointer<QProxyStyle>& style = frameStyleSlot(); style)
    style->setBaseStyle(QStyleFactory::create(QApplication::style()->name()));
}

}  // namespace gui::qt
