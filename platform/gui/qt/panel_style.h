// The line edits' style: the desktop style, except that the frame of a line edit, the same few
// sizes at every opening of a window, is drawn once per look and then copied. Drawing it anew
// strokes a rounded outline with antialiasing, the larger part of a line edit's paint.
#pragma once

#include <QProxyStyle>

namespace gui::qt {

class PanelCacheStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  // The frame of a line edit from the pixmap cache where the copy paints the same pixels as
  // drawing it; anything else as the base style draws it.
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// The style the desktop's line edits take: one for the application's life, its base following
// the application's style (followApplicationStyle).
QStyle* lineEditStyle();
void followApplicationStyleInLineEdits();

}  // namespace gui::qt
