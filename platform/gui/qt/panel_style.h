// The style of line edits, group boxes and push buttons: the desktop style, except that their
// frames and panels, the same few sizes at every opening of a window, are drawn once per look and
// then copied. Drawing a line edit's frame or a button's panel strokes rounded outlines with
// antialiasing, the larger part of its paint: it is drawn once per look at the smallest size that
// has all its parts and pieced together at any width (and a line edit's at any height; a window's
// first opening has a dozen sizes). A group box's stretches a picture over its sides.
#pragma once

#include <QPixmap>
#include <QProxyStyle>

namespace gui::qt {

class PanelCacheStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  // The frame of a line edit or group box, a push button's panel, from the pixmap cache where
  // the copy paints what
  // drawing it would (its translucent edge within one step of a colour channel: it is blended
  // into the copy, then the copy over the window); anything else as the base style draws it.
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  // Whether drawPrimitive copies this face: a line edit's or group box's frame or a push
  // button's panel (not a flat one) of the desktop style, painted moved by whole pixels, opaque,
  // with plain colours, of 256 x 256 pixels or less.
  bool copies(PrimitiveElement element, const QStyleOption* option, const QPainter* painter,
              const QWidget* widget = nullptr) const;

 private:
  // The columns and rows at each side of a line edit's frame or a button's panel that its
  // rounded corners reach.
  static constexpr int kCornerPixels = 6;
  QString copyKey(PrimitiveElement element, const QStyleOption* option, QSize size,
                  const QPainter* painter, const QWidget* widget) const;
  // Whether the face is pieced from the face of the smallest size (a line edit's or push
  // button's, large enough, on a device of one pixel per unit) rather than drawn at its size.
  static bool pieced(PrimitiveElement element, const QStyleOption& option, const QPainter& painter);
  QPixmap drawnFace(PrimitiveElement element, const QStyleOption& option, QSize size,
                    const QPainter& painter, const QWidget* widget) const;
  QPixmap piecedFace(PrimitiveElement element, const QStyleOption& option, const QPainter& painter,
                     const QWidget* widget) const;
};

// The style the desktop's line edits, group boxes and push buttons take: one for the application's
// life, its base following the application's style (followApplicationStyle).
QStyle* framedControlStyle();
void followApplicationStyleInFrames();

}  // namespace gui::qt
