/*
 * Builds a window's controls from a static table and later moves them as the window changes size.
 * The constructor converts dialog units to pixels, creates each control through the class
 * registry, applies its row and records an entry with its handle and designed rectangle. Lookups
 * go from entry to live window by handle, and align computes new places from the designed
 * rectangles. A separate registry finds tables by name.
 */
#include "platform/gui/layout.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/layout_registry.h"
#include "platform/gui/listview.h"
#include "platform/gui/lookup_misses.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"

namespace gui {

namespace {

// a * num / den rounded half up, for any sign of a.
int scaleHalfUp(long long a, long long num, long long den) {
  // Adds one half before a floor division, all in doubled integers. For -1 * 13 / 8 = -1.625,
  // twice is -18 and d is 16; C++ truncates to -1, and the correction makes it -2.
  long long twice = 2 * a * num + den;
  long long d = 2 * den;
  long long q = twice / d;
  if (twice % d != 0 && (twice < 0) != (d < 0)) --q;  // floor
  return static_cast<int>(q);
}

// Text number 0 means the row has none, so the fallback is used without a lookup.
std::string textOf(int id, std::string_view fallback) {
  return id ? lang::textOr(id, fallback) : std::string(fallback);
}

std::unordered_map<xbase::Symbol, const LayoutSpec*>& registry() {
  static std::unordered_map<xbase::Symbol, const LayoutSpec*> layouts;
  return layouts;
}

// Tables windows build straight from, listed for the checks only (ListedLayouts).
std::vector<const LayoutSpec*>& listedTables() {
  static std::vector<const LayoutSpec*> tables;
  return tables;
}

// The class's kind bits that a row's own kind bits replace.
std::uint32_t kindMask(const Control& c) {
  // Kind bits form a number, not separate flags, so they have to be replaced as a whole. Other
  // classes get 0 and only gain bits.
  if (dynamic_cast<const Button*>(&c)) return BS_TYPEMASK;
  if (dynamic_cast<const FixedText*>(&c)) return SS_TYPEMASK;
  if (dynamic_cast<const ComboBox*>(&c)) return 3;
  return 0;
}

void applyStyle(Control& c, std::uint32_t specStyle) {
  std::uint32_t own = specStyle & 0xFFFF;
  std::uint32_t mask = kindMask(c);
  std::uint32_t style = c.style();
  // If the row gives no kind, the class's own stays. For a combo box of kind 2, a row's 1 gives 1,
  // where a plain OR would give 3.
  if (own & mask) style &= ~mask;
  c.setStyle(style | own);
  if (auto* e = dynamic_cast<Edit*>(&c)) {
    if (own & ES_READONLY) e->setReadOnly(true);
    if (own & ES_PASSWORD) e->setPasswordChar(U'*');
  }
  // Read from the full value, since only the low sixteen bits were passed on as style.
  c.setGroupStart((specStyle & WS_GROUP) != 0);
}

Font fontOf(const FontSpec& f) {
  // A size of zero or less means unset and becomes 8 points.
  Font font(std::string(f.face), f.points > 0 ? f.points : 8, f.weight);
  font.italic = f.italic;
  font.escapement = f.escapement;
  return font;
}

SharedFont makeFont(const FontSpec& f) {
  return SharedFont(fontOf(f));
}

}  // namespace

// Four horizontal units are 6 pixels and eight vertical ones 13: 7 across is 10.5, rounded to 11,
// and 14 down is 22.75, rounded to 23.
int dluToPixelsX(int dlu) {
  return scaleHalfUp(dlu, 6, 4);
}

int dluToPixelsY(int dlu) {
  return scaleHalfUp(dlu, 13, 8);
}

Rect dluToPixels(Rect dlu) {
  // Width is rounded by itself, not taken from the edges: left 1 and width 1 become 2 and 2,
  // ending at 4, though a position of 2 would convert to 3.
  return {dluToPixelsX(dlu.left), dluToPixelsY(dlu.top), dluToPixelsX(dlu.width),
          dluToPixelsY(dlu.height)};
}

Size dluToPixels(Size dlu) {
  return {dluToPixelsX(dlu.width), dluToPixelsY(dlu.height)};
}

OwnerAlignment decodeOwnerAlignment(std::uint16_t code) {
  // Without 0x80 in the low byte the code carries no alignment. Otherwise the high byte holds four
  // two-bit fields from the top down: 0x1080 gives 0, 1, 0, 0.
  if ((code & 0xFF) != 0x80) return {};
  const int high = code >> 8;
  return {(high >> 6) & 3, (high >> 4) & 3, (high >> 2) & 3, high & 3};
}

Rect alignRect(Rect design, std::uint16_t code, Size designCanvas, Size canvas) {
  const OwnerAlignment a = decodeOwnerAlignment(code);
  const int dx = canvas.width - designCanvas.width;
  const int dy = canvas.height - designCanvas.height;
  // Field 1 follows the change in canvas size, 3 scales with it, and other values stay put. With a
  // canvas going from 200 to 300, a value of 50 becomes 150, 75 or 50.
  auto place = [](int value, int field, int delta, int designExtent, int extent) {
    if (field == 1) return value + delta;
    if (field == 3 && designExtent > 0) return scaleHalfUp(value, extent, designExtent);
    return value;
  };
  Rect r;
  r.left = place(design.left, a.left, dx, designCanvas.width, canvas.width);
  r.top = place(design.top, a.top, dy, designCanvas.height, canvas.height);
  // A canvas smaller than designed can push an extent below zero: width 40 with a change of -60
  // would be -20.
  r.width = std::max(0, place(design.width, a.width, dx, designCanvas.width, canvas.width));
  r.height = std::max(0, place(design.height, a.height, dy, designCanvas.height, canvas.height));
  return r;
}

void registerLayout(const LayoutSpec& spec) {
  // Only the address is stored, so the table must outlive the registry's use of it. A later table
  // of the same name takes its place.
  registry()[xbase::Symbol(spec.name)] = &spec;
}

ListedLayouts::ListedLayouts(std::initializer_list<const LayoutSpec*> tables) {
  listedTables().insert(listedTables().end(), tables.begin(), tables.end());
}

std::vector<const LayoutSpec*> registeredLayouts() {
  std::vector<const LayoutSpec*> all;
  all.reserve(registry().size() + listedTables().size());
  for (const auto& [name, spec] : registry()) all.push_back(spec);
  // Leaves out tables already present, including ones listed twice. The registered part comes in
  // no fixed order, being a hash map.
  for (const LayoutSpec* spec : listedTables())
    if (std::find(all.begin(), all.end(), spec) == all.end()) all.push_back(spec);
  return all;
}

const LayoutSpec* findLayout(std::string_view name) {
  auto it = registry().find(xbase::Symbol(name));
  return it == registry().end() ? nullptr : it->second;
}

Layout::Layout(Window& owner, const LayoutSpec& spec)
    : spec_(&spec), designSize_(dluToPixels(spec.dlu)) {
  noteLayoutBuilt(spec);
  std::vector<const ControlSpec*> order;
  order.reserve(spec.controls.size());
  for (const ControlSpec& c : spec.controls) order.push_back(&c);
  // Controls are created and entered in order of id; rows sharing an id keep their table order.
  std::stable_sort(order.begin(), order.end(),
                   [](const ControlSpec* a, const ControlSpec* b) { return a->id < b->id; });

  FontHandle windowFont = kDefaultFont;
  if (!spec.font.face.empty()) {
    // The layout keeps the SharedFont in fonts_, while controls are given just its handle.
    fonts_.push_back(makeFont(spec.font));
    windowFont = fonts_.back().handle();
  }

  entries_.reserve(order.size());
  const xbase::Value ownerValue = owner.value();
  for (const ControlSpec* c : order) {
    const xbase::Symbol className(c->className);
    xbase::Value made = xbase::createInstance(className, {ownerValue, xbase::Value(c->id)});
    auto* w = made.isObject() ? dynamic_cast<Window*>(made.asObject()) : nullptr;
    if (!w)
      throw std::invalid_argument("layout " + std::string(spec.name) + ": class " +
                                  std::string(c->className) + " makes no control");
    // Named before the hyper label is made below, which takes its name from the window.
    if (!c->name.empty()) w->setNameSymbol(xbase::Symbol(c->name));
    std::string caption = textOf(c->textId, c->caption);
    if (!caption.empty()) w->setCaption(caption);
    const Rect design = dluToPixels(c->dlu);
    w->setRect(design);
    w->setTabStop((c->style & WS_TABSTOP) != 0);
    FontHandle font = windowFont;
    if (!c->font.face.empty()) {
      fonts_.push_back(makeFont(c->font));
      font = fonts_.back().handle();
    }
    if (auto* list = dynamic_cast<ListView*>(w); list && font != kDefaultFont) list->setFont(font);
    if (auto* control = dynamic_cast<Control*>(w)) {
      applyStyle(*control, c->style);
      if (font != kDefaultFont) control->setFont(font, false);
      // Zero stands for "not set" here, as it does for the background, field type and text limit,
      // so the control keeps its own value.
      if (c->textColor) control->setTextColor(c->textColor);
      if (c->background) control->setBackground(c->background);
    }
    if (auto* edit = dynamic_cast<Edit*>(w)) {
      if (c->field.type) edit->setFieldSpec(c->field.type, c->field.width, c->field.decimals);
      if (!c->picture.empty()) edit->setPicture(fieldPicture(c->field.type, c->picture));
      if (c->textLimit > 0) edit->setTextLimit(c->textLimit);
    }
    if (!c->description.empty() || !c->helpContext.empty())
      w->setHyperLabel(std::make_shared<HyperLabel>(
          w->nameSymbol(), caption, std::string(c->description), std::string(c->helpContext)));
    if (c->style & WS_DISABLED) w->disable();
    // Shown last, once text, place, style and enabled state are settled; SW_SHOWNA shows it
    // without activating it.
    if (!c->hidden) w->show(SW_SHOWNA);
    // Stores the handle instead of a pointer, so a control destroyed later is found missing, not
    // dereferenced.
    entries_.push_back(Entry{w->handle(), c->id, w->nameSymbol(), className, design,
                             c->ownerAlignment, textOf(c->tooltipId, c->tooltip),
                             std::string(c->description), std::string(c->helpContext)});
  }
}

// Uses the same conversion as the constructor, so the list names the fonts a build will ask for,
// each once; rows without a face add nothing.
std::vector<Font> layoutFonts(const LayoutSpec& spec) {
  std::vector<Font> fonts;
  auto add = [&](const FontSpec& f) {
    if (f.face.empty()) return;
    Font font = fontOf(f);
    if (std::find(fonts.begin(), fonts.end(), font) == fonts.end()) fonts.push_back(font);
  };
  add(spec.font);
  for (const ControlSpec& c : spec.controls) add(c.font);
  return fonts;
}

std::string Layout::caption() const {
  return spec_ ? textOf(spec_->textId, spec_->caption) : std::string();
}

std::vector<Window*> Layout::controls() const {
  std::vector<Window*> live;
  live.reserve(entries_.size());
  for (const Entry& e : entries_)
    if (Window* w = findWindow(e.control)) live.push_back(w);
  return live;
}

Window* Layout::control(xbase::Symbol name) const {
  // An entry whose window is gone is passed over, so a live control of the same name further on is
  // still found.
  for (const Entry& e : entries_)
    if (e.name == name)
      if (Window* w = findWindow(e.control)) return w;
  // A miss is noted only if no entry bears the name; a control that existed and was destroyed does
  // not count.
  if (lookupMissesRecorded() && std::none_of(entries_.begin(), entries_.end(),
                                             [&](const Entry& e) { return e.name == name; }))
    noteLookupMiss(spec_ ? spec_->name : std::string_view(), std::string(name.name()));
  return nullptr;
}

Window* Layout::control(int id) const {
  for (const Entry& e : entries_)
    if (e.id == id)
      if (Window* w = findWindow(e.control)) return w;
  if (lookupMissesRecorded() &&
      std::none_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id; }))
    noteLookupMiss(spec_ ? spec_->name : std::string_view(), "#" + std::to_string(id));
  return nullptr;
}

const Layout::Entry* Layout::entry(const Window& control) const {
  for (const Entry& e : entries_)
    if (e.control == control.handle()) return &e;
  return nullptr;
}

void Layout::align(Size canvas) const {
  for (const Entry& e : entries_) {
    // Fixed controls are left alone, so a place set elsewhere survives. The others start from the
    // design each time, so rounding does not build up over repeated resizing.
    if (decodeOwnerAlignment(e.ownerAlignment) == OwnerAlignment{}) continue;
    if (Window* w = findWindow(e.control))
      w->setRect(alignRect(e.design, e.ownerAlignment, designSize_, canvas));
  }
}

void Layout::addAligned(Window& control, std::uint16_t code) {
  // A control already entered keeps its designed rectangle and changes only its code.
  for (Entry& e : entries_)
    if (e.control == control.handle()) {
      e.ownerAlignment = code;
      return;
    }
  // Its current place, in the owner's current canvas, taken back to the designed canvas.
  const Size now = control.owner() ? control.owner()->size() : designSize_;
  const OwnerAlignment a = decodeOwnerAlignment(code);
  // Undoes alignRect's placement: designed at 200 and now 300, a left of 150 under field 1 goes
  // back to 50, and 75 under field 3 also to 50. Aligning to the same canvas then leaves the
  // control where it is, apart from rounding.
  auto back = [](int value, int field, int designExtent, int extent) {
    if (field == 1) return value - (extent - designExtent);
    if (field == 3 && extent > 0) return scaleHalfUp(value, designExtent, extent);
    return value;
  };
  const Rect r = control.rect();
  Entry e;
  e.control = control.handle();
  e.id = control.controlId();
  e.name = control.nameSymbol();
  e.className = control.className();
  e.design = {back(r.left, a.left, designSize_.width, now.width),
              back(r.top, a.top, designSize_.height, now.height),
              back(r.width, a.width, designSize_.width, now.width),
              back(r.height, a.height, designSize_.height, now.height)};
  e.ownerAlignment = code;
  entries_.push_back(std::move(e));
}

}  // namespace gui
