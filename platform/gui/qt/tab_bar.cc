// Tab controls: Qt's tab widget with empty pages draws the tabs and the page frame; the pages
// themselves are the model's windows, placed over it by the model.
#include <QTabBar>
#include <QTabWidget>

#include "platform/gui/qt/screen_impl.h"
#include "platform/gui/tabcontrol.h"

namespace gui::qt {

bool isTabControl(Window& w) {
  return dynamic_cast<TabControl*>(&w) != nullptr;
}

QWidget* makeTabBar(QWidget* parent) {
  auto* t = new QTabWidget(parent);
  t->setDocumentMode(false);
  return t;
}

std::optional<QPoint> tabClickPoint(Window& w, QWidget& widget, QPoint p) {
  auto* tc = dynamic_cast<TabControl*>(&w);
  auto* tabs = qobject_cast<QTabWidget*>(&widget);
  if (!tc || !tabs) return std::nullopt;
  const int i = tabs->tabBar()->tabAt(tabs->tabBar()->mapFrom(&widget, p));
  const Rect r = tc->itemRect(i);
  if (i < 0 || r.width <= 0) return std::nullopt;
  return QPoint(r.left + r.width / 2, r.top + r.height / 2);
}

void updateTabBar(Window& w, QWidget* widget) {
  auto* tc = dynamic_cast<TabControl*>(&w);
  auto* tabs = qobject_cast<QTabWidget*>(widget);
  if (!tc || !tabs) return;
  // Each setter lays the tabs out anew, even to the value they have: set only what changed.
  const QTabWidget::TabPosition position =
      tc->style() & TCS_BOTTOM ? QTabWidget::South : QTabWidget::North;
  if (tabs->tabPosition() != position) tabs->setTabPosition(position);
  while (tabs->count() > tc->tabCount()) {
    QWidget* page = tabs->widget(tabs->count() - 1);
    tabs->removeTab(tabs->count() - 1);
    delete page;
  }
  while (tabs->count() < tc->tabCount()) {
    auto* page = new QWidget;
    // Input on the empty page goes to the tab control.
    page->setProperty(kInputProperty, QVariant::fromValue<qulonglong>(w.handle()));
    tabs->addTab(page, QString());
  }
  for (int i = 0; i < tc->tabCount(); ++i) {
    const QString text = QString::fromStdString(tc->tabText(i));
    if (tabs->tabText(i) != text) tabs->setTabText(i, text);
    const QString tip = QString::fromStdString(tc->tipText(tc->tabName(i)));
    if (tabs->tabToolTip(i) != tip) tabs->setTabToolTip(i, tip);
    if (tabs->isTabEnabled(i) != tc->tabEnabled(i)) tabs->setTabEnabled(i, tc->tabEnabled(i));
  }
  if (tabs->currentIndex() != tc->selectedIndex()) tabs->setCurrentIndex(tc->selectedIndex());
}

}  // namespace gui::qt
