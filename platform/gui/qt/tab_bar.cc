#include <QTabBar>

#include "platform/gui/qt/screen_impl.h"
#include "platform/gui/tabcontrol.h"

namespace gui::qt {

bool isTabControl(Window& w) {
  return dynamic_cast<TabControl*>(&w) != nullptr;
}

QWidget* makeTabBar(QWidget* parent) {
  auto* t = new QTabBar(parent);
  t->setDrawBase(true);
  t->setExpanding(false);
  return t;
}

void updateTabBar(Window& w, QWidget* widget) {
  auto* tc = dynamic_cast<TabControl*>(&w);
  auto* bar = qobject_cast<QTabBar*>(widget);
  if (!tc || !bar) return;
  bar->setShape(tc->style() & TCS_BOTTOM ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
  while (bar->count() > tc->tabCount()) bar->removeTab(bar->count() - 1);
  while (bar->count() < tc->tabCount()) bar->addTab(QString());
  for (int i = 0; i < tc->tabCount(); ++i) {
    const QString text = QString::fromStdString(tc->tabText(i));
    if (bar->tabText(i) != text) bar->setTabText(i, text);
    bar->setTabToolTip(i, QString::fromStdString(tc->tipText(tc->tabName(i))));
  }
  if (bar->currentIndex() != tc->selectedIndex()) bar->setCurrentIndex(tc->selectedIndex());
}

}  // namespace gui::qt
