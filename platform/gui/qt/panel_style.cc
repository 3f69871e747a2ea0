#include "platform/gui/qt/panel_style.h"

#include <QAbstractSpinBox>
#include <QApplication>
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

// A key for the frame's look, or empty where copying could differ from drawing: another style
// than the one whose frame is known to use only these colours, or a painter that does more than
// move by whole pixels.
QString panelKey(const QStyle& base, const QStyleOptionFrame& frame, const QPainter& painter) {
  if (base.name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) return {};
  const QTransform& t = painter.worldTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != qRound(t.dx()) || t.dy() != qRound(t.dy()))
    return {};
  if (painter.opacity() != 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
    return {};
  QRgb baseColour = 0, window = 0, highlight = 0;
  if (!plainColour(frame.palette.brush(QPalette::Base), baseColour) ||
      !plainColour(frame.palette.brush(QPalette::Window), window) ||
      !plainColour(frame.palette.brush(QPalette::Highlight), highlight))
    return {};
  return QStringLiteral("velmar-lineedit %1 %2 %3 %4 %5 %6 %7 %8 %9")
      .arg(frame.rect.width())
      .arg(frame.rect.height())
      .arg(frame.lineWidth)
      .arg(uint(frame.state), 0, 16)
      .arg(baseColour, 0, 16)
      .arg(window, 0, 16)
      .arg(highlight, 0, 16)
      .arg(int(frame.direction))
      .arg(painter.device() ? painter.device()->devicePixelRatio() : 1.0);
}

QPointer<QProxyStyle>& lineEditStyleSlot() {
  static QPointer<QProxyStyle> style;
  return style;
}

}  // namespace

void PanelCacheStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
  const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  // A spin box's edit has its panel drawn by the spin box.
  const bool plain = element == PE_PanelLineEdit && frame && painter && baseStyle() &&
                     !(widget && qobject_cast<const QAbstractSpinBox*>(widget->parentWidget())) &&
                     !frame->rect.isEmpty();
  const QString key = plain ? panelKey(*baseStyle(), *frame, *painter) : QString();
  if (key.isEmpty()) return QProxyStyle::drawPrimitive(element, option, painter, widget);
  QPixmap face;
  if (!QPixmapCache::find(key, &face)) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    face = QPixmap(frame->rect.size() * ratio);
    face.setDevicePixelRatio(ratio);
    face.fill(Qt::transparent);
    QStyleOptionFrame at(*frame);
    at.rect.moveTo(0, 0);
    QPainter p(&face);
    QProxyStyle::drawPrimitive(element, &at, &p, widget);
    p.end();
    QPixmapCache::insert(key, face);
  }
  painter->drawPixmap(frame->rect.topLeft(), face);
}

QStyle* lineEditStyle() {
  QPointer<QProxyStyle>& style = lineEditStyleSlot();
  if (!style) {
    style = new PanelCacheStyle(QApplication::style()->name());
    style->setParent(qApp);
  }
  return style;
}

void followApplicationStyleInLineEdits() {
  if (QPointer<QProxyStyle>& style = lineEditStyleSlot(); style)
    style->setBaseStyle(QStyleFactory::create(QApplication::style()->name()));
}

}  // namespace gui::qt
