// The widgets of the standard controls and how they show the model's state.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/layout.h"
#include "platform/gui/listbox.h"
#include "platform/gui/listview.h"
#include "platform/gui/multiline_edit.h"
#include "platform/gui/progressbar.h"
#include "platform/gui/qt/fonts.h"
#include "platform/gui/qt/painted_widget.h"
#include "platform/gui/qt/panel_style.h"
#include "platform/gui/qt/screen_impl.h"
#include "platform/gui/scrollbar.h"
#include "platform/gui/spinner.h"

namespace gui::qt {

void paintModelWindow(Handle h, QWidget& widget, const QRect& area) {
  Window* w = findWindow(h);
  if (!w) return;
  QPainter painter(&widget);
  PainterCanvas canvas(painter, {widget.width(), widget.height()});
  // Qt says what is to be painted; the model paints exactly that.
  w->invalidate({area.x(), area.y(), area.width(), area.height()}, true);
  xbase::callAtBoundary([&] { w->paintTo(canvas); });
}

namespace {

// Model character positions of a multi-line text (lines end in CR LF) as positions in the
// widget's text (lines end in LF).
int widgetPosition(const std::u32string& text, int pos) {
  int crs = 0;
  for (int i = 0; i < pos && i < int(text.size()); ++i)
    if (text[std::size_t(i)] == U'\r' && i + 1 < int(text.size()) &&
        text[std::size_t(i) + 1] == U'\n')
      ++crs;
  return pos - crs;
}

void showSelection(QLineEdit& line, const Edit::Selection& s, int caret) {
  if (s.start == s.finish) {
    if (line.hasSelectedText()) line.deselect();
    if (line.cursorPosition() != caret) line.setCursorPosition(caret);
    return;
  }
  const int anchor = caret == s.start ? s.finish : s.start;
  if (line.selectionStart() != s.start || line.selectionLength() != s.finish - s.start ||
      line.cursorPosition() != caret)
    line.setSelection(anchor, caret - anchor);
}

void setLineText(QLineEdit& line, const QString& text) {
  if (line.text() != text) line.setText(text);
}

// Mouse input belongs to the model: the widget must not act on clicks itself.
void modelDriven(QWidget& w) {
  w.setFocusPolicy(Qt::StrongFocus);
  w.setMouseTracking(true);
}

// Check boxes and radio buttons with the room Windows gives their captions: a 13-pixel box or
// circle and 3 pixels before the text (the desktop style takes 14 and 6).
class WindowsIndicatorStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return 13;
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing:
        return 3;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

QPointer<QProxyStyle>& indicatorStyleSlot() {
  static QPointer<QProxyStyle> style;
  return style;
}

QStyle* indicatorStyle() {
  // One style for the application's life; a later application (tests make several) makes its own.
  QPointer<QProxyStyle>& style = indicatorStyleSlot();
  if (!style) {
    style = new WindowsIndicatorStyle(QApplication::style()->name());
    style->setParent(qApp);
  }
  return style;
}

// `text` cut to `room` pixels in `font`, ending in "...". Kept per font, room and text: the same
// captions are painted at every opening of a window, and cutting one lays it out.
QString elidedCaption(const QWidget& widget, const QString& text, int room) {
  static QHash<QString, QString> kept;
  const QString key =
      widget.font().key() + QChar(0x1F) + QString::number(room) + QChar(0x1F) + text;
  if (auto it = kept.constFind(key); it != kept.constEnd()) return *it;
  if (kept.size() >= 4096) kept.clear();
  return *kept.insert(key, widget.fontMetrics().elidedText(text, Qt::ElideRight, room));
}

// A check box or radio button whose caption, where it is wider than the control leaves it,
// ends in "..." inside the control instead of running under its neighbour.
template <class Base, QStyle::ControlElement kControl, QStyle::SubElement kContents>
class CaptionButton : public Base {
 public:
  explicit CaptionButton(QWidget* parent) : Base(parent) { this->setStyle(indicatorStyle()); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionButton option;
    this->initStyleOption(&option);
    const int room = this->style()->subElementRect(kContents, &option, this).width();
    option.text = elidedCaption(*this, option.text, room);
    painter.drawControl(kControl, option);
  }
};
using CaptionCheckBox = CaptionButton<QCheckBox, QStyle::CE_CheckBox, QStyle::SE_CheckBoxContents>;
using CaptionRadioButton =
    CaptionButton<QRadioButton, QStyle::CE_RadioButton, QStyle::SE_RadioButtonContents>;

// A label whose font may be turned (escapement): Qt's label draws upright text only.
class ModelLabel : public QLabel {
 public:
  using QLabel::QLabel;
  void setEscapement(int tenths) {
    if (tenths == escapement_) return;
    escapement_ = tenths;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (escapement_ % 3600 == 0) {
      QLabel::paintEvent(e);
      return;
    }
    QPainter p(this);
    p.setFont(font());
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // Turned about the centre; a quarter turn swaps the box the text is laid out in.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(-escapement_ / 10.0);
    const bool quarter = (escapement_ / 900) % 2 != 0;
    const int w = quarter ? height() : width(), h = quarter ? width() : height();
    p.drawText(QRect(-w / 2, -h / 2, w, h), int(alignment()), text());
  }

 private:
  int escapement_ = 0;
};

// Set on a combo box once its list has dropped down: Qt makes the list's view at its first
// asking, and a box whose list never showed has none to look at.
constexpr const char* kListMadeProperty = "velmarListMade";

// The combo box's list drops down when the model says so; a choice in it is the user's
// selection in the model, and closing it closes the model's list.
class ModelComboBox : public QComboBox {
 public:
  ModelComboBox(Handle h, QWidget* parent) : QComboBox(parent), handle_(h) {
    QObject::connect(this, &QComboBox::activated, [this](int index) { choose(index); });
  }
  void showPopup() override {
    setProperty(kListMadeProperty, true);
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    auto* c = dynamic_cast<ComboBox*>(findWindow(handle_));
    if (c && c->droppedDown()) modelAction([c] { c->showDropDown(false); });
  }

 private:
  void choose(int index) {
    auto* c = dynamic_cast<ComboBox*>(findWindow(handle_));
    if (!c || index == c->selectedIndex() || !c->owner()) return;
    modelAction([c, index] {
      c->selectItem(index);
      // As the control tells its owner of a user's selection.
      sendMessage(*c->owner(), WM_COMMAND, MAKEWPARAM(std::uint32_t(c->controlId()), CBN_SELCHANGE),
                  std::int64_t(c->handle()));
    });
  }
  Handle handle_;
};

// A control's own text and background colours; the style's where it has none. Set again only
// when they or the palette they are set over changed: making and comparing palettes at every
// sync cost more than the rest of the control's update.
void showColours(const Control& c, Mirror& m, QWidget& widget) {
  const bool own = c.textColor() || c.background();
  if (!own && !widget.testAttribute(Qt::WA_SetPalette)) return;
  const QPalette parent = widget.parentWidget() ? widget.parentWidget()->palette() : QPalette();
  auto shown = std::make_tuple(c.textColor(), c.background(), parent.cacheKey());
  if (m.colours == shown) return;
  m.colours = shown;
  QPalette palette = parent;
  if (auto text = c.textColor()) {
    palette.setColor(QPalette::WindowText, toQColor(Color{*text}));
    palette.setColor(QPalette::Text, toQColor(Color{*text}));
    palette.setColor(QPalette::ButtonText, toQColor(Color{*text}));
  }
  if (auto back = c.background()) {
    palette.setColor(QPalette::Window, toQColor(Color{*back}));
    palette.setColor(QPalette::Base, toQColor(Color{*back}));
  }
  if (widget.palette() != palette) widget.setPalette(palette);
  widget.setAutoFillBackground(c.background().has_value());
}

class SpinnerWidget : public QWidget {
 public:
  explicit SpinnerWidget(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
      auto* b = new QToolButton(this);
      b->setArrowType(arrow);
      b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      layout->addWidget(b);
    }
  }
};

}  // namespace

Mirror makeControlMirror(Window& w, QWidget* parent) {
  Mirror m;
  QWidget* widget = nullptr;
  const Handle h = w.handle();
  if (auto* b = dynamic_cast<Button*>(&w); b && b->ownerDrawn()) {
    widget = new Painted<QWidget>(h, parent);
  } else if (dynamic_cast<PushButton*>(&w)) {
    m.type = MirrorType::kPushButton;
    widget = new QPushButton(parent);
    widget->setStyle(framedControlStyle());
  } else if (dynamic_cast<CheckBox*>(&w)) {
    m.type = MirrorType::kCheckBox;
    widget = new CaptionCheckBox(parent);
  } else if (dynamic_cast<RadioButton*>(&w)) {
    m.type = MirrorType::kRadioButton;
    auto* r = new CaptionRadioButton(parent);
    r->setAutoExclusive(false);  // the model releases the others of the group
    widget = r;
  } else if (dynamic_cast<GroupBox*>(&w)) {
    m.type = MirrorType::kGroupBox;
    widget = new QGroupBox(parent);
    widget->setStyle(framedControlStyle());
    // A frame lets clicks through to the controls it surrounds, also those made before it.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  } else if (dynamic_cast<FixedText*>(&w)) {
    m.type = MirrorType::kLabel;
    auto* l = new ModelLabel(parent);
    l->setTextFormat(Qt::PlainText);
    widget = l;
  } else if (dynamic_cast<MultiLineEdit*>(&w)) {
    m.type = MirrorType::kTextEdit;
    auto* t = new QPlainTextEdit(parent);
    t->setUndoRedoEnabled(false);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widget = t;
  } else if (dynamic_cast<Edit*>(&w)) {
    m.type = MirrorType::kLineEdit;
    widget = new QLineEdit(parent);
    widget->setStyle(framedControlStyle());
  } else if (dynamic_cast<ComboBox*>(&w)) {
    m.type = MirrorType::kComboBox;
    widget = new ModelComboBox(h, parent);
  } else if (dynamic_cast<ListBox*>(&w)) {
    m.type = MirrorType::kListBox;
    auto* l = new QListWidget(parent);
    l->setUniformItemSizes(true);
    widget = l;
  } else if (dynamic_cast<ListView*>(&w)) {
    m.type = MirrorType::kListView;
    auto* t = new QTreeWidget(parent);
    t->setRootIsDecorated(false);
    t->setUniformRowHeights(true);
    t->header()->setFixedHeight(ListView::kHeaderHeight);
    // Columns keep their own widths: a width of 0 hides one, the last one does not stretch.
    t->header()->setStretchLastSection(false);
    t->header()->setMinimumSectionSize(0);
    widget = t;
  } else if (isTabControl(w)) {
    m.type = MirrorType::kTabBar;
    widget = makeTabBar(parent);
  } else if (auto* s = dynamic_cast<ScrollBar*>(&w)) {
    m.type = MirrorType::kScrollBar;
    widget = new QScrollBar(s->horizontal() ? Qt::Horizontal : Qt::Vertical, parent);
  } else if (dynamic_cast<ProgressBar*>(&w)) {
    m.type = MirrorType::kProgressBar;
    auto* p = new QProgressBar(parent);
    p->setTextVisible(false);
    widget = p;
  } else if (dynamic_cast<VerticalSpinner*>(&w)) {
    m.type = MirrorType::kSpinner;
    widget = new SpinnerWidget(parent);
  } else if (isGrid(w)) {
    m.type = MirrorType::kGrid;
    widget = makeGridWidget(w, parent);
  } else {
    widget = new Painted<QWidget>(h, parent);
  }
  // A control's or list view's own font is set at its first update.
  if (!dynamic_cast<Control*>(&w) && !dynamic_cast<ListView*>(&w))
    widget->setFont(shownFont(Font()).font);
  m.font = ~std::uint64_t(0);
  widget->setProperty(kInputProperty, QVariant::fromValue<qulonglong>(h));
  modelDriven(*widget);
  // A label that may take the focus keeps a text document to lay its text out (Qt gives one to
  // every focusable label), several times the cost of the plain one; the model gives it no focus.
  if (m.type == MirrorType::kLabel) widget->setFocusPolicy(Qt::NoFocus);
  m.widget = widget;
  m.frame = widget;
  return m;
}

void modelAction(const std::function<void()>& f) {
  xbase::callAtBoundary(f);
  xbase::callAtBoundary([] { processPending(); });
  if (Screen::Impl* s = currentScreen()) s->sync();
}

BarHit hitScrollBar(QScrollBar& q, QPoint p) {
  // Where on the bar the mouse is decides the scroll action, as the native bar does.
  QStyleOptionSlider option;
  option.initFrom(&q);
  option.orientation = q.orientation();
  option.minimum = q.minimum();
  option.maximum = q.maximum();
  option.sliderPosition = q.value();
  option.sliderValue = q.value();
  option.pageStep = q.pageStep();
  option.singleStep = 1;
  option.subControls = QStyle::SC_All;
  QStyle* style = q.style();
  const auto part = style->hitTestComplexControl(QStyle::CC_ScrollBar, &option, p, &q);
  const QRect groove =
      style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &q);
  const QRect slider =
      style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &q);
  const bool horizontal = q.orientation() == Qt::Horizontal;
  BarHit hit;
  if (part == QStyle::SC_ScrollBarAddLine) hit.code = SB_LINEDOWN;
  if (part == QStyle::SC_ScrollBarSubLine) hit.code = SB_LINEUP;
  if (part == QStyle::SC_ScrollBarAddPage) hit.code = SB_PAGEDOWN;
  if (part == QStyle::SC_ScrollBarSubPage) hit.code = SB_PAGEUP;
  if (part == QStyle::SC_ScrollBarSlider) hit.code = SB_THUMBTRACK;
  const int span = horizontal ? groove.width() - slider.width() : groove.height() - slider.height();
  const int pos = horizontal ? p.x() - groove.x() - slider.width() / 2
                             : p.y() - groove.y() - slider.height() / 2;
  hit.thumbValue =
      QStyle::sliderValueFromPosition(q.minimum(), q.maximum(), pos, std::max(span, 1));
  return hit;
}

bool controlMouse(Window& w, QWidget& widget, std::uint32_t msg, std::uint64_t keys, QPoint p) {
  const bool press = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDOWN ||
                     msg == WM_RBUTTONDBLCLK;
  // A click on a row reaches the model at that row in the model's own row metrics, whatever
  // height the style gives the row.
  auto atY = [&](int y) {
    deliverInput(w.handle(), msg, keys, MAKELPARAM(std::uint32_t(p.x()), std::uint32_t(y)));
    return true;
  };
  if (auto* list = dynamic_cast<ListBox*>(&w); list && press) {
    auto* q = qobject_cast<QListWidget*>(&widget);
    QListWidgetItem* item = q ? q->itemAt(q->viewport()->mapFrom(&widget, p)) : nullptr;
    if (item)
      return atY((q->row(item) - list->topIndex()) * ListBox::kItemHeight +
                 ListBox::kItemHeight / 2);
  }
  if (auto* view = dynamic_cast<ListView*>(&w); view && press) {
    auto* q = qobject_cast<QTreeWidget*>(&widget);
    QTreeWidgetItem* item = q ? q->itemAt(q->viewport()->mapFrom(&widget, p)) : nullptr;
    if (item)
      return atY(ListView::kHeaderHeight +
                 (q->indexOfTopLevelItem(item) - view->topRow()) * ListView::kRowHeight +
                 ListView::kRowHeight / 2);
  }
  if (isTabControl(w) && press) {
    if (auto at = tabClickPoint(w, widget, p)) {
      deliverInput(w.handle(), msg, keys,
                   MAKELPARAM(std::uint32_t(at->x()), std::uint32_t(at->y())));
      return true;
    }
  }
  if (auto* c = dynamic_cast<ComboBox*>(&w); c && msg == WM_LBUTTONDOWN) {
    // The model takes the click (focus), then the list drops down or closes.
    deliverInput(w.handle(), msg, keys, MAKELPARAM(std::uint32_t(p.x()), std::uint32_t(p.y())));
    if (c->alive()) modelAction([c] { c->showDropDown(!c->droppedDown()); });
    return true;
  }
  if (isGrid(w)) return gridMouse(w, widget, msg, keys, p);
  auto* bar = dynamic_cast<ScrollBar*>(&w);
  auto* q = qobject_cast<QScrollBar*>(&widget);
  if (!bar || !q) return false;
  const BarHit hit = hitScrollBar(*q, p);
  const Handle h = w.handle();
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const int code = hit.code;
      if (code == SB_THUMBTRACK) widget.setProperty("velmarDragging", true);
      if (code >= 0 && code != SB_THUMBTRACK) modelAction([bar, code] { bar->scroll(code); });
      break;
    }
    case WM_MOUSEMOVE:
      if (widget.property("velmarDragging").toBool()) {
        const int v = hit.thumbValue;
        modelAction([bar, v] { bar->scroll(SB_THUMBTRACK, v); });
      }
      break;
    case WM_LBUTTONUP:
      if (widget.property("velmarDragging").toBool()) {
        widget.setProperty("velmarDragging", false);
        const int v = hit.thumbValue;
        modelAction([h, v] {
          if (auto* live = dynamic_cast<ScrollBar*>(findWindow(h)))
            live->scroll(SB_THUMBPOSITION, v);
        });
      }
      break;
    default:
      break;
  }
  return true;
}

namespace {

// A control's font, set on the widget when its handle changes. A handle whose font has gone
// (its layout ended) shows the default font rather than reading freed memory. A font the widget
// has already, from its parent, is not set: setting it lays the widget out anew (a combo box
// makes its drop-down list for it). A font taken from the parent follows the parent's, so it is
// looked at again at each sync.
void showFont(FontHandle font, Mirror& m, QWidget& widget) {
  if (font == m.font) {
    if (!m.fontFromParent || widget.font() == *m.fontFromParent) return;
    widget.setFont(*m.fontFromParent);
    m.fontFromParent = nullptr;
    return;
  }
  m.font = font;
  const std::shared_ptr<const Font> f = fontOfHandle(m.font);
  const QFont& wanted = shownFont(f ? *f : Font()).font;
  m.fontFromParent = nullptr;
  if (widget.font() == wanted) {
    if (!widget.testAttribute(Qt::WA_SetFont)) m.fontFromParent = &wanted;
    return;
  }
  widget.setFont(wanted);
}

// Whether a list widget shows the model's item texts already; refilling it would lose its
// scroll position and selection.
template <typename Shown, typename Model>
bool sameItems(int shownCount, Shown shown, int count, Model model) {
  if (shownCount != count) return false;
  for (int i = 0; i < count; ++i)
    if (shown(i) != model(i)) return false;
  return true;
}

void updateLabel(const FixedText& t, ModelLabel& l) {
  const std::shared_ptr<const Font> f = fontOfHandle(t.font());
  l.setEscapement(f ? f->escapement : 0);
  if (l.text() != qs(t.displayText())) l.setText(qs(t.displayText()));
  Qt::Alignment a = t.alignment() == FixedText::Alignment::kCenter  ? Qt::AlignHCenter
                    : t.alignment() == FixedText::Alignment::kRight ? Qt::AlignRight
                                                                    : Qt::AlignLeft;
  // Each of these lays the label out anew and repaints it, even when nothing changes: set at
  // every sync, a label kept the loop waking to paint it.
  if (l.alignment() != (a | Qt::AlignTop)) l.setAlignment(a | Qt::AlignTop);
  if (l.wordWrap() != t.wordWrap()) l.setWordWrap(t.wordWrap());
}

void updateLineEdit(const Edit& e, QLineEdit& line) {
  setLineText(line, qs(e.displayText()));
  showSelection(line, e.selection(), e.caret());
}

void updateTextEdit(const MultiLineEdit& e, QPlainTextEdit& t) {
  const QString model = qs(e.displayText());
  QString shown = model;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (t.toPlainText() != shown) t.setPlainText(shown);
  const std::u32string chars = model.toStdU32String();
  const auto s = e.selection();
  const int caret = widgetPosition(chars, e.caret());
  const int anchor = widgetPosition(chars, e.caret() == s.start ? s.finish : s.start);
  QTextCursor c = t.textCursor();
  if (c.anchor() != anchor || c.position() != caret) {
    c.setPosition(anchor);
    c.setPosition(caret, QTextCursor::KeepAnchor);
    t.setTextCursor(c);
  }
}

void updatePushButton(const PushButton& b, QPushButton& p) {
  if (p.text() != qs(b.caption())) p.setText(qs(b.caption()));
  p.setDefault(b.isDefault());
  p.setDown(b.pushed());
}

void updateCheckBox(const CheckBox& b, QCheckBox& c) {
  if (c.text() != qs(b.caption())) c.setText(qs(b.caption()));
  const bool third = b.checkState() == BST_INDETERMINATE;
  if (third) c.setTristate(true);
  // Qt repaints a check box at every setCheckState, even to its own state: set alike at every
  // sync, a box kept the loop waking to paint it, a core busy while a dialog waited.
  const Qt::CheckState state = third         ? Qt::PartiallyChecked
                               : b.checked() ? Qt::Checked
                                             : Qt::Unchecked;
  if (c.checkState() != state) c.setCheckState(state);
}

void updateRadioButton(const RadioButton& b, QRadioButton& r) {
  if (r.text() != qs(b.caption())) r.setText(qs(b.caption()));
  r.setChecked(b.checked());
}

void updateGroupBox(const Window& w, QGroupBox& g) {
  if (g.title() != qs(w.caption())) g.setTitle(qs(w.caption()));
}

void updateComboBox(ComboBox& c, QComboBox& q) {
  if (q.isEditable() != c.hasEdit()) q.setEditable(c.hasEdit());
  if (!sameItems(
          q.count(), [&](int i) { return q.itemText(i); }, c.itemCount(),
          [&](int i) { return qs(c.itemText(i)); })) {
    q.clear();
    for (int i = 0; i < c.itemCount(); ++i) q.addItem(qs(c.itemText(i)));
  }
  if (q.currentIndex() != c.selectedIndex()) q.setCurrentIndex(c.selectedIndex());
  // The list's view is made at its first asking; a box whose list never dropped down has none
  // to hide, and making it for every box of a window took more than the rest of their update.
  const bool listMade = q.property(kListMadeProperty).toBool();
  if (c.droppedDown() && (!listMade || !q.view()->isVisible()) && q.isVisible()) q.showPopup();
  if (!c.droppedDown() && listMade && q.view()->isVisible()) q.hidePopup();
  if (Edit* e = c.edit(); e && q.lineEdit()) updateLineEdit(*e, *q.lineEdit());
}

void updateListBox(const ListBox& l, QListWidget& q) {
  q.setSelectionMode(l.multiSelect() ? QAbstractItemView::MultiSelection
                                     : QAbstractItemView::SingleSelection);
  if (!sameItems(
          q.count(), [&](int i) { return q.item(i)->text(); }, l.itemCount(),
          [&](int i) { return qs(l.itemText(i)); })) {
    q.clear();
    for (int i = 0; i < l.itemCount(); ++i) {
      q.addItem(qs(l.itemText(i)));
      q.item(i)->setSizeHint(QSize(1, ListBox::kItemHeight));
    }
  }
  for (int i = 0; i < l.itemCount(); ++i)
    if (q.item(i)->isSelected() != l.isSelected(i)) q.item(i)->setSelected(l.isSelected(i));
  if (l.topIndex() >= 0 && l.topIndex() < q.count())
    q.scrollToItem(q.item(l.topIndex()), QAbstractItemView::PositionAtTop);
}

void showListViewColumns(const ListView& v, QTreeWidget& t) {
  if (t.columnCount() != v.columnCount()) t.setColumnCount(v.columnCount());
  QStringList headers;
  for (int c = 0; c < v.columnCount(); ++c) headers << qs(v.column(c).caption);
  if (t.headerItem()->text(0) != (headers.isEmpty() ? QString() : headers.front()) ||
      t.topLevelItemCount() == 0)
    t.setHeaderLabels(headers);
  // A width counts in characters of the list's font: as the desktop's font draws callsigns,
  // figures and names (never narrower than the model's own measure), plus the margins the view
  // draws beside a cell's text beyond the model's two pixels a side. A width of 0 still hides.
  const QFontMetrics metrics(t.font());
  static const QString kSample = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const int unit = std::max(
      v.averageCharWidth(),
      (metrics.horizontalAdvance(kSample) + int(kSample.size()) - 1) / int(kSample.size()));
  const int margins =
      std::max(0, 2 * (t.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &t) + 1) - 4);
  for (int c = 0; c < v.columnCount(); ++c) {
    const int chars = v.column(c).widthChars;
    const int width = chars > 0 ? chars * unit + margins : 0;
    if (t.columnWidth(c) != width) t.setColumnWidth(c, width);
  }
}

// The rows' texts, alignment and selection; true when what the rows show has changed.
bool showListViewRows(const ListView& v, QTreeWidget& t) {
  bool changed = t.topLevelItemCount() != v.rowCount();
  while (t.topLevelItemCount() > v.rowCount()) delete t.takeTopLevelItem(t.topLevelItemCount() - 1);
  while (t.topLevelItemCount() < v.rowCount()) {
    auto* item = new QTreeWidgetItem;
    item->setSizeHint(0, QSize(1, ListView::kRowHeight));
    t.addTopLevelItem(item);
  }
  for (int r = 0; r < v.rowCount(); ++r) {
    QTreeWidgetItem* item = t.topLevelItem(r);
    for (int c = 0; c < v.columnCount(); ++c) {
      const QString text = qs(v.text(r, v.column(c).id));
      if (item->text(c) != text) {
        item->setText(c, text);
        changed = true;
      }
      const Qt::Alignment a = v.column(c).align == ListView::Align::kRight    ? Qt::AlignRight
                              : v.column(c).align == ListView::Align::kCenter ? Qt::AlignHCenter
                                                                              : Qt::AlignLeft;
      item->setTextAlignment(c, a | Qt::AlignVCenter);
    }
    if (item->isSelected() != (r == v.selectedRow())) {
      item->setSelected(r == v.selectedRow());
      changed = true;
    }
  }
  return changed;
}

// Scrolls the view to the model's top row; true when it moved.
bool showListViewTop(const ListView& v, QTreeWidget& t) {
  if (t.property("velmarTop").toInt() == v.topRow()) return false;
  t.setProperty("velmarTop", v.topRow());
  if (QTreeWidgetItem* top = t.topLevelItem(v.topRow()))
    t.scrollToItem(top, QAbstractItemView::PositionAtTop);
  return true;
}

// The rows in view take the colours the owner gives them in custom draw.
void showListViewColours(ListView& v, QTreeWidget& t) {
  t.setProperty("velmarPainted", true);
  xbase::callAtBoundary([&] { v.paint(); });
  for (const ListView::PaintedRow& row : v.paintedRows()) {
    QTreeWidgetItem* item = t.topLevelItem(row.row);
    if (!item) continue;
    const bool plain = row.textColor == kDefaultTextColor && row.backColor == kDefaultBackColor;
    for (int c = 0; c < v.columnCount(); ++c) {
      item->setForeground(c, plain ? QBrush() : QBrush(toQColor(Color{row.textColor})));
      item->setBackground(c, plain ? QBrush() : QBrush(toQColor(Color{row.backColor})));
    }
  }
}

void updateListView(ListView& v, QTreeWidget& t) {
  showListViewColumns(v, t);
  // Custom draw runs again only when what the rows show has changed.
  bool changed = !t.property("velmarPainted").toBool();
  changed |= showListViewRows(v, t);
  changed |= showListViewTop(v, t);
  if (v.isVisible() && changed) showListViewColours(v, t);
}

void updateScrollBar(const ScrollBar& s, QScrollBar& q) {
  q.setRange(s.rangeMin(), s.rangeMax());
  q.setPageStep(s.pageSize());
  q.setValue(s.value());
}

void updateProgressBar(const ProgressBar& p, QProgressBar& q) {
  q.setRange(p.rangeMin(), p.rangeMax());
  q.setValue(p.position());
  QPalette pal = q.palette();
  pal.setColor(QPalette::Highlight, toQColor(Color{p.barColor()}));
  pal.setColor(QPalette::Base, toQColor(Color{p.backgroundColor()}));
  q.setPalette(pal);
}

void updateCanvas(const Window& w, Mirror& m, QWidget& widget) {
  // A control asked to redraw itself counts it rather than invalidating an area.
  auto* c = dynamic_cast<const Control*>(&w);
  const bool redraw = c && c->repaints() != m.repaints;
  if (c) m.repaints = c->repaints();
  if (redraw || (w.invalidRect().width > 0 && w.invalidRect().height > 0)) widget.update();
}

}  // namespace

void updateControl(Window& w, Mirror& m) {
  QWidget* widget = m.widget;
  if (!widget) return;
  if (widget->isEnabled() != w.isEnabled()) widget->setEnabled(w.isEnabled());
  if (auto* c = dynamic_cast<Control*>(&w)) {
    showColours(*c, m, *widget);
    showFont(c->font(), m, *widget);
  } else if (auto* list = dynamic_cast<ListView*>(&w)) {
    showFont(list->font(), m, *widget);
  }
  switch (m.type) {
    case MirrorType::kLabel:
      return updateLabel(static_cast<FixedText&>(w), static_cast<ModelLabel&>(*widget));
    case MirrorType::kLineEdit:
      return updateLineEdit(static_cast<Edit&>(w), static_cast<QLineEdit&>(*widget));
    case MirrorType::kTextEdit:
      return updateTextEdit(static_cast<MultiLineEdit&>(w), static_cast<QPlainTextEdit&>(*widget));
    case MirrorType::kPushButton:
      return updatePushButton(static_cast<PushButton&>(w), static_cast<QPushButton&>(*widget));
    case MirrorType::kCheckBox:
      return updateCheckBox(static_cast<CheckBox&>(w), static_cast<QCheckBox&>(*widget));
    case MirrorType::kRadioButton:
      return updateRadioButton(static_cast<RadioButton&>(w), static_cast<QRadioButton&>(*widget));
    case MirrorType::kGroupBox:
      return updateGroupBox(w, static_cast<QGroupBox&>(*widget));
    case MirrorType::kComboBox:
      return updateComboBox(static_cast<ComboBox&>(w), static_cast<QComboBox&>(*widget));
    case MirrorType::kListBox:
      return updateListBox(static_cast<ListBox&>(w), static_cast<QListWidget&>(*widget));
    case MirrorType::kListView:
      return updateListView(static_cast<ListView&>(w), static_cast<QTreeWidget&>(*widget));
    case MirrorType::kTabBar:
      return updateTabBar(w, widget);
    case MirrorType::kScrollBar:
      return updateScrollBar(static_cast<ScrollBar&>(w), static_cast<QScrollBar&>(*widget));
    case MirrorType::kProgressBar:
      return updateProgressBar(static_cast<ProgressBar&>(w), static_cast<QProgressBar&>(*widget));
    case MirrorType::kCanvas:
      return updateCanvas(w, m, *widget);
    case MirrorType::kGrid:
      return updateGridWidget(w, widget);
    default:
      return;
  }
}

void warmUpControls(const QString& text, const std::vector<QFont>& fonts) {
  QWidget sample;
  int y = 0;
  auto place = [&](QWidget* w, const QFont& font) {
    w->setFont(font);
    w->setGeometry(0, y, 900, 24);
    y += 24;
  };
  const QString caption = QStringLiteral("Ag");
  for (const QFont& font : fonts) {
    // Each kind of control once, for the style's first drawing of it.
    auto* label = new ModelLabel(caption, &sample);
    label->setTextFormat(Qt::PlainText);
    place(label, font);
    auto* group = new QGroupBox(caption, &sample);
    group->setStyle(framedControlStyle());
    place(group, font);
    auto* line = new QLineEdit(caption, &sample);
    line->setStyle(framedControlStyle());
    place(line, font);
    auto* button = new QPushButton(caption, &sample);
    button->setStyle(framedControlStyle());
    place(button, font);
    auto* check = new CaptionCheckBox(&sample);
    check->setText(caption);
    place(check, font);
    auto* radio = new CaptionRadioButton(&sample);
    radio->setText(caption);
    place(radio, font);
    auto* combo = new QComboBox(&sample);
    combo->addItem(caption);
    place(combo, font);
  }
  sample.resize(900, std::max(y, 1));
  QPixmap canvas(sample.size());
  sample.render(&canvas);
  QPainter painter(&canvas);
  for (const QFont& font : fonts) warmUpGlyphs(painter, font, text);
}

void warmUpGlyphs(QPainter& painter, const QFont& font, const QString& text) {
  painter.setFont(font);
  for (int quarter = 0; quarter < 4; ++quarter) painter.drawText(QPointF(quarter / 4.0, 20), text);
}

const QString& commonCharacters() {
  static const QString text = [] {
    QString t;
    for (char16_t c = 0x21; c < 0x7F; ++c) t += QChar(c);
    return t;
  }();
  return text;
}

void followApplicationStyle() {
  if (QPointer<QProxyStyle>& style = indicatorStyleSlot(); style)
    style->setBaseStyle(QStyleFactory::create(QApplication::style()->name()));
  followApplicationStyleInFrames();
}

}  // namespace gui::qt
