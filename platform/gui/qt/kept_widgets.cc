#include "platform/gui/qt/kept_widgets.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <algorithm>

#include "platform/gui/buttons.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/font_handle.h"
#include "platform/gui/qt/fonts.h"
#include "platform/gui/qt/painted_widget.h"
#include "platform/gui/scrollbar.h"
#include "platform/gui/widget_keeping.h"

namespace gui::qt {

namespace {

// The kinds whose widget holds nothing of the window it showed but what a fresh one is given
// back: these are kept; others are made anew each time.
bool keptKind(MirrorType type) {
  switch (type) {
    case MirrorType::kCanvas:
    case MirrorType::kLabel:
    case MirrorType::kLineEdit:
    case MirrorType::kPushButton:
    case MirrorType::kCheckBox:
    case MirrorType::kRadioButton:
    case MirrorType::kGroupBox:
    case MirrorType::kTabBar:
      return true;
    default:
      return false;
  }
}

// A window's place below its owner: its position among the owner's windows and what decides its
// widget's kind (its class and face), so the same control of the next window finds it.
std::string placeKey(const Window& w, const std::string& ownerKey) {
  const std::vector<Window*>& siblings = w.owner()->ownedWindows();
  const auto at = std::find(siblings.begin(), siblings.end(), &w) - siblings.begin();
  std::string key = ownerKey + '/' + std::to_string(at) + ':' + std::string(w.className().name());
  if (auto* b = dynamic_cast<const Button*>(&w); b && b->ownerDrawn()) key += "+drawn";
  if (auto* s = dynamic_cast<const ScrollBar*>(&w); s && s->horizontal()) key += "+across";
  return key;
}

// Gives a kept widget back what a new one of its kind has: nothing of the window it showed last
// (text, undo history, colours, font, enable state, check state) stays. What the sync sets on a
// new widget anyway (text, own colours, own font) is left to it where the widget has it already.
void makeFresh(QWidget& widget, MirrorType type, Window& w) {
  const Handle h = w.handle();
  widget.setProperty(kInputProperty, QVariant::fromValue<qulonglong>(h));
  auto* control = dynamic_cast<Control*>(&w);
  if (!control || !(control->textColor() || control->background())) {
    if (widget.testAttribute(Qt::WA_SetPalette)) widget.setPalette(QPalette());
    if (widget.autoFillBackground()) widget.setAutoFillBackground(false);
  }
  if (!control) {
    widget.setFont(shownFont(Font()).font);
  } else if (widget.testAttribute(Qt::WA_SetFont) && widget.parentWidget()) {
    // A new widget takes a font that is its parent's from the parent, not as its own.
    const std::shared_ptr<const Font> f = fontOfHandle(control->font());
    if (widget.parentWidget()->font() == shownFont(f ? *f : Font()).font) widget.setFont(QFont());
  }
  if (widget.testAttribute(Qt::WA_Disabled)) widget.setEnabled(true);
  switch (type) {
    case MirrorType::kCanvas:
      static_cast<Painted<QWidget>&>(widget).setHandle(h);
      break;
    case MirrorType::kLineEdit: {
      // Setting the text also clears the undo history and the modified mark.
      auto& line = static_cast<QLineEdit&>(widget);
      if (!line.text().isEmpty() || line.isModified() || line.isUndoAvailable() ||
          line.isRedoAvailable())
        line.setText(QString());
      break;
    }
    case MirrorType::kCheckBox:
      static_cast<QCheckBox&>(widget).setTristate(false);
      break;
    case MirrorType::kTabBar:
      // The empty pages under the tabs stand for the new control; the first tab is current, as
      // in a new tab control, before the sync selects the model's.
      if (auto* tabs = qobject_cast<QTabWidget*>(&widget)) {
        for (int i = 0; i < tabs->count(); ++i)
          tabs->widget(i)->setProperty(kInputProperty, QVariant::fromValue<qulonglong>(h));
        if (tabs->count() > 0) tabs->setCurrentIndex(0);
      }
      break;
    default:
      break;
  }
}

}  // namespace

KeptWidgets::~KeptWidgets() {
  clear();
}

void KeptWidgets::clear() {
  for (auto& [name, tree] : kept_) delete tree.frame.data();
  kept_.clear();
  spare_.clear();
  nodes_.clear();
}

void KeptWidgets::noteMade(Window& w, const Mirror& m) {
  const Handle h = w.handle();
  if (nodes_.count(h)) return;
  if (m.type == MirrorType::kDocument) {
    if (keepsWidgets(w)) nodes_[h] = Node{{}, h, std::string(w.className().name())};
    return;
  }
  if (!w.isChild() || !w.owner()) return;
  auto owner = nodes_.find(w.owner()->handle());
  if (owner == nodes_.end()) return;
  const Node& o = owner->second;
  nodes_[h] = Node{placeKey(w, o.key), o.document, o.documentClass};
}

bool KeptWidgets::takeDocument(Window& w, QMdiArea& area, Mirror& m) {
  if (!keepsWidgets(w)) return false;
  const std::string name(w.className().name());
  auto it = kept_.find(name);
  if (it == kept_.end()) return false;
  Tree tree = std::move(it->second);
  kept_.erase(it);
  auto* sub = qobject_cast<QMdiSubWindow*>(tree.frame.data());
  auto* content = dynamic_cast<Painted<QWidget>*>(tree.content.data());
  if (!sub || !content || sub->widget() != content) {
    delete tree.frame.data();
    return false;
  }
  const Handle h = w.handle();
  const QVariant handle = QVariant::fromValue<qulonglong>(h);
  content->setHandle(h);
  content->setProperty(kInputProperty, handle);
  content->setProperty(kFrameProperty, handle);
  sub->setProperty(kFrameProperty, handle);
  // As a new sub-window: its normal state, its content at the model's size without limits (the
  // frame style sets those again).
  constexpr Qt::WindowStates kShapes =
      Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
  if (sub->windowState() & kShapes) sub->setWindowState(sub->windowState() & ~kShapes);
  content->setMinimumSize(0, 0);
  content->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  content->resize(w.rect().width, w.rect().height);
  // Kept hidden in its area, it comes back on top of the others as a new one would.
  if (sub->mdiArea() != &area) area.addSubWindow(sub);
  sub->raise();
  m.type = MirrorType::kDocument;
  m.frame = sub;
  m.widget = content;
  spare_[h] = std::move(tree.widgets);
  unsettled_.push_back(h);
  nodes_[h] = Node{{}, h, name};
  return true;
}

bool KeptWidgets::takeControl(Window& w, QWidget* parent, Mirror& m) {
  if (!w.owner() || !parent) return false;
  auto owner = nodes_.find(w.owner()->handle());
  if (owner == nodes_.end()) return false;
  auto spare = spare_.find(owner->second.document);
  if (spare == spare_.end()) return false;
  auto it = spare->second.find(placeKey(w, owner->second.key));
  if (it == spare->second.end()) return false;
  const Widget kept = it->second;
  spare->second.erase(it);
  if (!kept.widget || kept.widget->parentWidget() != parent) return false;
  makeFresh(*kept.widget, kept.type, w);
  // Own colours stay on the widget (makeFresh): the sync need not make them again.
  if (auto* c = dynamic_cast<Control*>(&w); c && (c->textColor() || c->background()))
    m.colours = kept.colours;
  m.type = kept.type;
  m.widget = m.frame = kept.widget;
  m.font = ~std::uint64_t(0);  // the control's own font is shown at its first update
  return true;
}

void KeptWidgets::settle() {
  for (Handle h : unsettled_) {
    auto spare = spare_.find(h);
    if (spare == spare_.end()) continue;
    for (auto& [key, kept] : spare->second)
      if (kept.widget && !kept.widget->isHidden()) kept.widget->hide();
  }
  unsettled_.clear();
}

KeptWidgets::Tree& KeptWidgets::closing(const Node& node) {
  Tree& tree = kept_[node.documentClass];
  if (tree.closed == node.document) return tree;
  delete tree.frame.data();
  tree = Tree{};
  tree.closed = node.document;
  // What the document had not taken is kept with the rest.
  if (auto spare = spare_.find(node.document); spare != spare_.end()) {
    tree.widgets = std::move(spare->second);
    spare_.erase(spare);
  }
  return tree;
}

bool KeptWidgets::keep(Handle h, Mirror& m) {
  auto it = nodes_.find(h);
  if (it == nodes_.end()) return false;
  const Node node = std::move(it->second);
  nodes_.erase(it);
  QWidget* frame = m.frame;
  if (!frame) return false;
  if (node.key.empty()) {
    spare_.erase(h);
    auto* sub = qobject_cast<QMdiSubWindow*>(frame);
    if (!sub || !m.widget) return false;
    Tree& tree = closing(node);
    sub->hide();
    sub->setProperty(kFrameProperty, QVariant());
    m.widget->setProperty(kFrameProperty, QVariant());
    m.widget->setProperty(kInputProperty, QVariant());
    tree.frame = sub;
    tree.content = m.widget;
    return true;
  }
  // A control destroyed while its document stays goes as before.
  if (findWindow(node.document) || !keptKind(m.type)) return false;
  Tree& tree = closing(node);
  // The sub-window hides; the control keeps its shown state, so a control that shows again in
  // the next window is not shown anew (what no control takes is hidden then, settle()).
  for (QWidget* up = frame->parentWidget(); up; up = up->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(up)) {
      if (sub->isVisible()) sub->hide();
      break;
    }
  frame->setProperty(kInputProperty, QVariant());
  Widget& slot = tree.widgets[node.key];
  if (slot.widget && slot.widget != frame) delete slot.widget.data();
  slot = Widget{frame, m.type, m.colours};
  return true;
}

}  // namespace gui::qt
