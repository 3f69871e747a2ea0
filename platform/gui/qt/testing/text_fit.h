// Texts the desktop's fonts do not fit into their controls, for the offscreen tests (gtest): what
// an operator would see cut off or wrapped at the default font.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/screen_impl.h"
#include "platform/gui/window.h"

namespace gui::qt::testing {

struct CutText {
  std::string control;  // the control's name symbol
  std::string text;
  int needed = 0;  // pixels the text takes
  int width = 0;   // pixels it has
};

inline std::ostream& operator<<(std::ostream& out, const CutText& c) {
  return out << c.control << " \"" << c.text << "\" needs " << c.needed << " of " << c.width;
}

namespace detail {

inline void collectCut(Screen& screen, const Window& w, std::vector<CutText>& cut) {
  for (const Window* c : w.ownedWindows()) {
    if (!c->alive() || !c->isVisible() || !c->isChild()) continue;
    collectCut(screen, *c, cut);
    Mirror* m = screen.impl().mirror(c->handle());
    QWidget* widget = m ? m->widget.data() : nullptr;
    if (!widget) continue;
    auto report = [&](const QString& text, int needed, int width) {
      if (needed > width)
        cut.push_back({std::string(c->nameSymbol().name()), text.toStdString(), needed, width});
    };
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
      const QFontMetrics metrics(label->font());
      const QRect room = label->contentsRect();
      // One line high: the text must fit on the line; higher: wrapped, it must fit the height.
      if (room.height() < 2 * metrics.height())
        report(label->text(), metrics.horizontalAdvance(label->text()), room.width());
      else
        report(
            label->text(),
            metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text())
                .height(),
            room.height());
    } else if (qobject_cast<QRadioButton*>(widget) || qobject_cast<QCheckBox*>(widget)) {
      auto* button = static_cast<QAbstractButton*>(widget);
      if (!button->text().isEmpty())
        report(button->text(), button->sizeHint().width(), button->width());
    } else if (auto* push = qobject_cast<QPushButton*>(widget);
               push && !push->text().isEmpty() && !push->text().contains('\n')) {
      QString shown = push->text();
      shown.remove('&');
      // The bevel takes a few pixels on each side.
      report(push->text(), QFontMetrics(push->font()).horizontalAdvance(shown) + 8, push->width());
    }
  }
}

}  // namespace detail

// The labels, radio buttons, check boxes and one-line push buttons shown in `w` (at any depth)
// whose text is wider (a label higher than one line: taller) than the control, after a sync.
inline std::vector<CutText> cutTexts(Screen& screen, const Window& w) {
  screen.sync();
  std::vector<CutText> cut;
  detail::collectCut(screen, w, cut);
  return cut;
}

}  // namespace gui::qt::testing
