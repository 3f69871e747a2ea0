// The style of line edits and group boxes: the desktop style, except that their frames, the same
// few sizes at every opening of a window, are drawn once per look and then copied. Drawing a line
// edit's frame strokes a rounded outline with antialiasing, the larger part of its paint: it is
// drawn once per look at the smallest size that has all its parts and pieced together at any
// size (a window's first opening has a dozen widths). A group box's stretches a picture over its
// sides.
#pragma once

#include <QPixmap>
#include <QProxyStyle>

class QStyleOptionFrame;

namespace gui::qt {

class PanelCacheStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  // The frame of a line edit or group box from the pixmap cache where the copy paints what
  // drawing it would (its translucent edge within one step of a colour channel: it is blended
  // into the copy, then the copy over the window); anything else as the base style draws it.
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  // Whether drawPrimitive copies this frame: a line edit's or group box's of the desktop style,
  // painted moved by whole pixels, opaque, with plain colours, of 256 x 256 pixels or less.
  bool copies(PrimitiveElement element, const QStyleOption* option, const QPainter* painter,
              const QWidget* widget = nullptr) const;

 private:
  // The columns and rows at each side of a line edit's frame that its rounded corners reach.
  static constexpr int kCornerPixels = 6;
  QString copyKey(PrimitiveElement element, const QStyleOption* option, const QPainter* painter,
                  const QWidget* widget) const;
  // Whether the frame is pieced from the face of the smallest size (a line edit's, large enough,
  // on a device of one pixel per unit) rather than drawn at its size.
  static bool pieced(PrimitiveElement element, const QStyleOptionFrame& frame,
                     const QPainter& painter);
  QPixmap drawnFace(PrimitiveElement element, const QStyleOptionFrame& frame,
                    const QPainter& painter, const QWidget* widget) const;
  QPixmap piecedFace(PrimitiveElement element, const QStyleOptionFrame& frame,
                     const QPainter& painter, const QWidget* widget) const;
};

// The style the desktop's line edits and group boxes take: one for the application's life, its
// base following the application's style (followApplicationStyle).
QStyle* framedControlStyle();
void followApplicationStyleInFrames();

}  // namespace gui::qt
