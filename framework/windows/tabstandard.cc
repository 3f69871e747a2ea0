/*
 * Extends the platform's tab control with pages built on demand, disabled tabs and keyboard
 * movement. SELECTTAB and createPage both lead to CREATEPAGE, which instantiates the window class
 * named like the tab. A new page waits in made_ as a handle until createPage hands it to the
 * platform, and GETPAGESYM searches both places so that no page is built twice. Disabled tabs are
 * held by name in disabled_, and showDisabled copies that state to the tabs. dispatch filters keys
 * and clicks against it before the base class sees them.
 */
#include "framework/windows/tabstandard.h"

#include <algorithm>

#include "framework/windows/form_owner.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace framework {

namespace {

constexpr int kVkEnd = 35;
constexpr int kVkHome = 36;
constexpr int kVkLeft = 37;
constexpr int kVkRight = 39;

bool isName(const xbase::Value& v) {
  return v.isSymbol();
}

}  // namespace

TABSTANDARD::TABSTANDARD(gui::Window* owner, int id, std::uint32_t style)
    : gui::TabControl(owner, id, style),
      keyMap_{{kVkHome, kFirst}, {kVkEnd, kLast}, {kVkRight, kNext}, {kVkLeft, kPrevious}} {}

xbase::Symbol TABSTANDARD::className() const {
  static const xbase::Symbol name("TABSTANDARD");
  return name;
}

bool TABSTANDARD::SELECTTAB(xbase::Symbol name) {
  // The page is built, and pageMade_ told of it, before the tab changes.
  CHECKPAGE(name);
  currentTab_ = name;
  return selectTab(name);
}

void TABSTANDARD::CHECKPAGE(xbase::Symbol name) {
  if (tabIndex(name) >= 0 && !GETPAGESYM(name)) CREATEPAGE(name, owner());
}

void TABSTANDARD::CREATEPAGE(xbase::Symbol name, gui::Window* owner) {
  if (tabIndex(name) < 0 || GETPAGESYM(name)) return;
  // Only a window class can be a page; any other name leaves the tab without one.
  if (!xbase::isClassName(name)) return;
  // The page gets the owner, or NIL without one, and control id 0 as its constructor arguments.
  xbase::Value made = xbase::createInstance(name, {owner ? owner->value() : xbase::Value(), 0});
  auto* page = made.objectAs<gui::Window>();
  if (!page) return;
  placePage(*page);
  page->hide();
  // A handle is stored instead of a pointer, so a page destroyed in the meantime is looked up as
  // null and does not dangle.
  made_.emplace_back(name, page->handle());
  // Called last, when the page is placed, hidden and already found by GETPAGESYM.
  if (pageMade_) pageMade_(name, *page);
}

gui::Window* TABSTANDARD::GETPAGESYM(xbase::Symbol name) const {
  if (gui::Window* page = tabPage(tabIndex(name))) return page;
  for (const auto& [tab, handle] : made_)
    if (tab == name) return gui::findWindow(handle);
  return nullptr;
}

gui::Window* TABSTANDARD::createPage(int index) {
  const xbase::Symbol name = tabName(index);
  CREATEPAGE(name, owner());
  // The platform keeps the page from now on.
  for (auto it = made_.begin(); it != made_.end(); ++it) {
    if (it->first != name) continue;
    // Fetched before the erase, which invalidates `it`; the loop must not go on after that.
    gui::Window* page = gui::findWindow(it->second);
    made_.erase(it);
    return page;
  }
  // Reached when CREATEPAGE made nothing, for instance because the tab's name is no window class.
  return nullptr;
}

void TABSTANDARD::placePage(gui::Window& page) const {
  const gui::Rect r = rect();
  const int strip = kTabHeight + 2;
  // The page leaves the strip free, at the top or with TCS_BOTTOM at the bottom.
  const int top = (style() & gui::TCS_BOTTOM) ? r.top + 2 : r.top + strip;
  // With a height of 200 and a strip of 22, the page is 176 high: from 22 to 198 below a top
  // strip, or from 2 to 178 above a bottom one. The max keeps a very small control from giving
  // negative sizes.
  page.setRect({r.left + 2, top, std::max(0, r.width - 4), std::max(0, r.height - strip - 2)});
  page.toTop();
}

void TABSTANDARD::placePages() const {
  for (int i = 0; i < tabCount(); ++i)
    if (gui::Window* page = tabPage(i)) placePage(*page);
  // Pages not yet handed to the platform must follow a move or resize as well.
  for (const auto& made : made_)
    if (gui::Window* page = gui::findWindow(made.second)) placePage(*page);
}

// --- Disabled tabs ---

void TABSTANDARD::DISABLE(const xbase::Value& name) {
  if (!isName(name)) return;
  const xbase::Symbol tab = name.asSymbol();
  // Keeps each name in the list once; removeDisabled erases a single entry and relies on that.
  if (std::find(disabled_.begin(), disabled_.end(), tab) != disabled_.end()) return;
  disabled_.push_back(tab);
  showDisabled();
  if (tab == selectedTab()) {
    // The tab is already in disabled_, so the search passes over it. If no tab is enabled,
    // SEARCHTAB returns the selected one and the selection stays.
    SELECTTAB(SEARCHTAB(xbase::Value(kFirst)));
  } else {
    invalidate(itemRect(tabIndex(tab)));
  }
}

void TABSTANDARD::ENABLE(const xbase::Value& name) {
  if (!isName(name)) return;
  removeDisabled(name.asSymbol());
  invalidate(itemRect(tabIndex(name.asSymbol())));
}

bool TABSTANDARD::ISENABLED(const xbase::Value& name) const {
  // Only disabled_ is consulted: a symbol that names no tab counts as enabled, and a value that is
  // no symbol does not.
  return isName(name) &&
         std::find(disabled_.begin(), disabled_.end(), name.asSymbol()) == disabled_.end();
}

void TABSTANDARD::DISABLEALLEX(const xbase::Value& keep) {
  // Fixed before the loop because DISABLE can move the selection. With tabs A, B, C, A selected
  // and C kept, disabling A selects B and disabling B selects C.
  const xbase::Value kept = keep.isNil() ? xbase::Value(selectedTab()) : keep;
  for (int i = 0; i < tabCount(); ++i)
    if (!(kept.isSymbol() && kept.asSymbol() == tabName(i))) DISABLE(xbase::Value(tabName(i)));
}

void TABSTANDARD::ENABLEALLEX(const xbase::Value& keep) {
  // The kept tab is left in whatever state it has; it is not disabled.
  const xbase::Value kept = keep.isNil() ? xbase::Value(selectedTab()) : keep;
  for (int i = 0; i < tabCount(); ++i)
    if (!(kept.isSymbol() && kept.asSymbol() == tabName(i))) ENABLE(xbase::Value(tabName(i)));
}

void TABSTANDARD::removeDisabled(xbase::Symbol name) {
  auto it = std::find(disabled_.begin(), disabled_.end(), name);
  if (it != disabled_.end()) disabled_.erase(it);
  showDisabled();
}

void TABSTANDARD::showDisabled() {
  for (int i = 0; i < tabCount(); ++i) setTabEnabled(i, ISENABLED(xbase::Value(tabName(i))));
}

bool TABSTANDARD::DELETETAB(const xbase::Value& name) {
  if (!isName(name) || !deleteTab(name.asSymbol())) return false;
  // Otherwise a tab added later under the same name would start out disabled.
  removeDisabled(name.asSymbol());
  return true;
}

bool TABSTANDARD::DELETEALLTABS() {
  deleteAllTabs();
  disabled_.clear();
  return true;
}

// --- Texts and geometry ---

bool TABSTANDARD::PADTABS(const xbase::Value& width, const xbase::Value& height) {
  if (!width.isNumber() || !height.isNumber()) return false;
  padTabs(width, height);
  // Sets each text again unchanged; CHANGETABTEXT leaves tabs with an empty text alone.
  for (int i = 0; i < tabCount(); ++i) CHANGETABTEXT(tabName(i), GETTABTEXT(tabName(i)));
  SELECTTAB(selectedTab());
  return true;
}

// Positions run from 1 here, while tab indexes run from 0. The search does not wrap around, and
// the selected tab as result means there is nowhere to move.
xbase::Symbol TABSTANDARD::SEARCHTAB(const xbase::Value& modeValue) const {
  if (!modeValue.isNumber()) return {};
  const int mode = static_cast<int>(modeValue.asNumber());
  const int count = tabCount();
  const int current = selectedIndex() + 1;  // 0 when nothing is selected
  auto enabledAt = [&](int position) { return ISENABLED(xbase::Value(tabName(position - 1))); };
  int start = 0;
  int end = 0;
  switch (mode) {
    case kFirst:
      if (count > 0 && enabledAt(1)) return tabName(0);
      start = 1, end = count;
      break;
    case kLast:
      if (count > 0 && enabledAt(count)) return tabName(count - 1);
      start = count, end = 1;
      break;
    case kNext:
      // With four tabs, the second selected and the third disabled, the search runs from 3 to 4
      // and returns the fourth. With nothing selected it starts at the first tab.
      start = std::min(current + 1, count), end = count;
      break;
    case kPrevious:
      start = std::max(current - 1, 1), end = 1;
      break;
    default:
      return selectedTab();
  }
  const int step = end > start ? 1 : -1;
  for (int p = start; count > 0 && p >= 1 && p <= count; p += step) {
    if (enabledAt(p)) return tabName(p - 1);
    // Needed when start equals end: step is then -1, and kNext from a disabled last tab would
    // otherwise walk backwards.
    if (p == end) break;
  }
  return selectedTab();
}

std::string TABSTANDARD::GETTABTEXT(xbase::Symbol name) const {
  const int index = tabIndex(name);
  return index < 0 ? std::string() : tabText(index);
}

bool TABSTANDARD::CHANGETABTEXT(xbase::Symbol name, const std::string& text) {
  const int index = tabIndex(name);
  if (index < 0 || text.empty()) return false;
  return setTabText(index, text);
}

xbase::Symbol TABSTANDARD::GETSYMITEMFROMPOS(gui::Point point) const {
  const int index = hitTest(point);
  return index >= 0 ? tabName(index) : xbase::Symbol();
}

// --- Events ---

std::int64_t TABSTANDARD::dispatch(const gui::Message& m) {
  if (m.msg == gui::WM_KEYDOWN && selectedIndex() >= 0) {
    const int key = static_cast<int>(m.wParam);
    for (const auto& [vk, mode] : keyMap_) {
      if (vk != key) continue;
      const xbase::Symbol wanted = SEARCHTAB(xbase::Value(mode));
      // An unchanged result is not selected again, yet the key still counts as handled.
      if (wanted != selectedTab()) SELECTTAB(wanted);
      setFocus();
      return 1;
    }
  }
  if (m.msg == gui::WM_LBUTTONDOWN) {
    gui::Window* hooks = formOwner(owner());
    if (hooks && xbase::hasMethod(*hooks, xbase::Symbol("SELTABCI"))) {
      static const xbase::Symbol kField("GETCUREDITFIELD");
      // The form's hook runs on each left click in the control, before any tab change, and
      // receives the current edit field, or NIL when the form has no such property.
      xbase::Value field =
          xbase::hasAccess(*hooks, kField) ? xbase::get(*hooks, kField) : xbase::Value();
      xbase::send(*hooks, xbase::Symbol("SELTABCI"), {field});
    }
    const gui::Point p{static_cast<int>(gui::LOWORD(static_cast<std::uint64_t>(m.lParam))),
                       static_cast<int>(gui::HIWORD(static_cast<std::uint64_t>(m.lParam)))};
    const xbase::Symbol tab = GETSYMITEMFROMPOS(p);
    // The click is swallowed, so the base class cannot select the disabled tab; a click beside the
    // tabs yields an empty symbol and passes on.
    if (!tab.empty() && !ISENABLED(xbase::Value(tab))) return 1;
  }
  return gui::TabControl::dispatch(m);
}

void TABSTANDARD::expose(gui::Canvas& canvas, gui::Rect area) {
  // The base must paint first, since the disabled captions are drawn over its result.
  gui::TabControl::expose(canvas, area);
  drawDisabledItems(canvas);
}

void TABSTANDARD::drawDisabledItems(gui::Canvas& canvas) {
  if (disabled_.empty()) return;
  canvas.save();
  canvas.setFont(gui::Font("MS Sans Serif", 8, gui::FW_MEDIUM));
  canvas.setBackMode(gui::BackMode::kTransparent);
  canvas.setTextColor(gui::sysColor(gui::COLOR_GRAYTEXT));
  const gui::Brush face = gui::Brush::system(gui::COLOR_BTNFACE);
  for (xbase::Symbol tab : disabled_) {
    const gui::Rect r = itemRect(tabIndex(tab));
    if (r.width <= 0) continue;
    const std::string text = GETTABTEXT(tab);
    const gui::Size extent = canvas.textExtent(text);
    // Covers the caption the base drew, leaving a two-pixel border, before the grey text goes on
    // top. A text 50 wide on a tab 80 wide starts 15 from its left edge.
    canvas.fillRect({r.left + 2, r.top + 2, r.width - 4, r.height - 4}, face);
    canvas.textOut({r.left + (r.width - extent.width) / 2, 3 + (r.height - extent.height) / 2},
                   text);
  }
  canvas.restore();
}

}  // namespace framework
