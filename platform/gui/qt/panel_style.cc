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

QString faceKey(const char* kind, const QStyleOptionFrame& frame, const QPainter& painter,
                int extra) {
  QRgb base = 0, window = 0, highlight = 0;
  if (!plainColour(frame.palette.brush(QPalette::Base), base) ||
      !plainColour(frame.palette.brush(QPalette::Window), window) ||
      !plainColour(frame.palette.brush(QPalette::Highlight), highlight))
    return {};
  char key[160];
  std::snprintf(key, sizeof key, "velmar-%s %d %d %d %d %x %x %x %x %d %d %g", kind,
                frame.rect.width(), frame.rect.height(), frame.lineWidth, int(frame.features),
                uint(frame.state), base, window, highlight, int(frame.direction), extra,
                painter.device() ? painter.device()->devicePixelRatio() : 1.0);
  return QString::fromLatin1(key);
}

// The key of a line edit's or group box's frame, or empty where it is drawn each time. The group
// box's frame lies lower under a title or check box, by the title font's height.
QString frameKey(QStyle::PrimitiveElement element, const QStyleOptionFrame& frame,
                 const QPainter& painter, const QWidget* widget) {
  if (element == QStyle::PE_PanelLineEdit) {
    // A spin box's edit has its panel drawn by the spin box.
    if (widget && qobject_cast<const QAbstractSpinBox*>(widget->parentWidget())) return {};
    return faceKey("lineedit", frame, painter, 0);
  }
  if (element == QStyle::PE_FrameGroupBox) {
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const bool bare = box && !box->isCheckable() && box->title().isEmpty();
    return faceKey("groupbox", frame, painter, bare ? -1 : frame.fontMetrics.height());
  }
  return {};
}

QPointer<QProxyStyle>& frameStyleSlot() {
  static QPointer<QProxyStyle> style;
  return style;
}

}  // namespace

// The cache key of the frame `option` describes, or empty where it is drawn each time.
QString PanelCacheStyle::copyKey(PrimitiveElement element, const QStyleOption* option,
                                 const QPainter* painter, const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  // A large frame would push the style's own pictures out of the shared cache.
  constexpr qint64 kLargestCopy = 256 * 256;
  if (!frame || !painter || !baseStyle() || frame->rect.isEmpty() ||
      qint64(frame->rect.width()) * frame->rect.height() > kLargestCopy ||
      !copiesAsDrawn(*baseStyle(), *painter))
    return {};
  return frameKey(element, *frame, *painter, widget);
}

bool PanelCacheStyle::pieced(PrimitiveElement element, const QStyleOptionFrame& frame,
                             const QPainter& painter) {
  const int least = 2 * kCornerPixels + 1;
  return element == PE_PanelLineEdit && frame.rect.width() >= least &&
         frame.rect.height() >= least && painter.device() &&
         painter.device()->devicePixelRatio() == 1.0;
}

bool PanelCacheStyle::copies(PrimitiveElement element, const QStyleOption* option,
                             const QPainter* painter, const QWidget* widget) const {
  return !copyKey(element, option, painter, widget).isEmpty();
}

void PanelCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  const QString key = copyKey(element, option, painter, widget);
  if (key.isEmpty()) return QProxyStyle::drawPrimitive(element, option, painter, widget);
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  QPixmap face;
  if (!QPixmapCache::find(key, &face)) {
    face = pieced(element, *frame, *painter) ? piecedFace(element, *frame, *painter, widget)
                                             : drawnFace(element, *frame, *painter, widget);
    QPixmapCache::insert(key, face);
  }
  painter->drawPixmap(frame->rect.topLeft(), face);
}

QPixmap PanelCacheStyle::drawnFace(PrimitiveElement element, const QStyleOptionFrame& frame,
                                   const QPainter& painter, const QWidget* widget) const {
  const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
  QPixmap face(frame.rect.size() * ratio);
  face.setDevicePixelRatio(ratio);
  face.fill(Qt::transparent);
  QStyleOptionFrame at(frame);
  at.rect.moveTo(0, 0);
  QPainter p(&face);
  QProxyStyle::drawPrimitive(element, &at, &p, widget);
  return face;
}

// The face pieced from the face of the smallest size that has every column and row the frame
// has: its corners as they are, the columns and rows between them repeated over the frame's
// width and height (they are alike all along: straight edges and a plain fill).
QPixmap PanelCacheStyle::piecedFace(PrimitiveElement element, const QStyleOptionFrame& frame,
                                    const QPainter& painter, const QWidget* widget) const {
  const int corner = kCornerPixels;
  QStyleOptionFrame small(frame);
  small.rect.setSize(QSize(2 * corner + 1, 2 * corner + 1));
  const QString key = copyKey(element, &small, &painter, widget);
  QPixmap smallFace;
  if (!QPixmapCache::find(key, &smallFace)) {
    smallFace = drawnFace(element, small, painter, widget);
    QPixmapCache::insert(key, smallFace);
  }
  const QImage from = smallFace.toImage();
  if (from.depth() != 32) return drawnFace(element, frame, painter, widget);
  const int width = frame.rect.width(), height = frame.rect.height();
  QImage whole(width, height, from.format());
  for (int y = 0; y < height; ++y) {
    const int sy = y < corner ? y : y >= height - corner ? y - (height - 2 * corner - 1) : corner;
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
