/*
 * Manages a row of named tabs, each with a page window, and swaps pages as the selection moves.
 * Keys and clicks reach dispatch and go through selectIndex, which asks the owner, hides the old
 * page, shows the new one and reports the change; TCM_SETCURSEL makes the same swap without
 * notifying. Pages are held by handle and may be made by createPage when first shown. Handlers run
 * along the way can alter tabs_, so a tab is carried across the owner's answer by name, not by
 * index.
 */
#include "platform/gui/tabcontrol.h"

#include <algorithm>

#include "platform/gui/desktop.h"
#include "platform/gui/view_notify.h"
#include "platform/xbase/codepage.h"

namespace gui {

TabControl::TabControl(Window* owner, int id, std::uint32_t style) : Window(owner), style_(style) {
  setControlId(id);
  setTabStop(true);
}

xbase::Symbol TabControl::className() const {
  static const xbase::Symbol name("TABCONTROL");
  return name;
}

TabControl::Tab* TabControl::find(xbase::Symbol name) {
  // The pointer goes into tabs_, so it holds only until a tab is added or removed.
  int i = tabIndex(name);
  return i < 0 ? nullptr : &tabs_[i];
}

// --- Tabs ---

bool TabControl::appendTab(xbase::Symbol name, std::string caption, Window* page, int image) {
  // Names are the lookup key, so empty and duplicate ones are refused before the page is touched.
  if (name.empty() || tabIndex(name) >= 0) return false;
  if (page) page->hide();
  tabs_.push_back({name, std::move(caption), page ? page->handle() : kNoHandle, image, {}, true});
  // The first tab is selected without asking or telling the owner; pages of later tabs stay hidden
  // until chosen.
  if (selected_ < 0) {
    selected_ = 0;
    showPage(0, true);
  }
  return true;
}

bool TabControl::deleteTab(xbase::Symbol name) {
  int index = tabIndex(name);
  if (index < 0) return false;
  bool wasSelected = index == selected_;
  // Hidden while index still refers to this tab. The page window is not destroyed.
  if (wasSelected) showPage(index, false);
  tabs_.erase(tabs_.begin() + index);
  // With tab 2 selected, deleting tab 0 moves the selection to 1, which is still the same tab.
  if (index < selected_) --selected_;
  if (wasSelected) {
    // With -1, selectIndex cannot take the neighbour for the current tab, and it skips
    // TCN_SELCHANGING, so the owner cannot refuse. TCN_SELCHANGE is still sent. Deleting selected
    // tab 2 of three picks min(2, 1) = 1.
    selected_ = -1;
    if (!tabs_.empty()) selectIndex(std::min(index, tabCount() - 1));
  }
  return true;
}

void TabControl::deleteAllTabs() {
  if (selected_ >= 0) showPage(selected_, false);
  tabs_.clear();
  selected_ = -1;
}

// --- Names, indexes, pages ---

int TabControl::tabIndex(xbase::Symbol name) const {
  for (int i = 0; i < tabCount(); ++i)
    if (tabs_[i].name == name) return i;
  return -1;
}

xbase::Symbol TabControl::tabName(int index) const {
  return index >= 0 && index < tabCount() ? tabs_[index].name : xbase::Symbol();
}

Window* TabControl::tabPage(int index) const {
  return index >= 0 && index < tabCount() ? findWindow(tabs_[index].page) : nullptr;
}

int TabControl::tabIndexOfPage(const Window& page) const {
  for (int i = 0; i < tabCount(); ++i)
    if (tabs_[i].page == page.handle()) return i;
  return -1;
}

xbase::Array TabControl::pages() const {
  xbase::Array list;
  for (int i = 0; i < tabCount(); ++i) {
    Window* page = tabPage(i);
    // A tab whose page is not made yet or is gone gets an empty Value; listing does not create it.
    list.add(xbase::Array{tabs_[i].name, tabs_[i].caption, page ? page->value() : xbase::Value()});
  }
  return list;
}

// --- Selection ---

void TabControl::showPage(int index, bool show) {
  Window* page = tabPage(index);
  // A page is created only for showing, so hiding a tab that has none makes no window.
  if (!page && show) {
    page = createPage(index);
    // The hook may have changed the tabs; the page belongs to the tab it was made for.
    if (page && index < tabCount()) tabs_[index].page = page->handle();
  }
  if (page) page->show(show ? SW_SHOW : SW_HIDE);
}

bool TabControl::selectIndex(int index) {
  if (index < 0 || index >= tabCount()) return false;
  if (index == selected_) return true;
  xbase::Symbol wanted = tabs_[index].name;
  TabNotify n;
  if (selected_ >= 0 && notifyOwner(*this, TCN_SELCHANGING, n) != 0) return false;
  // The owner may have changed the tabs while it was asked.
  index = tabIndex(wanted);
  if (!alive() || index < 0) return false;
  if (selected_ >= 0) showPage(selected_, false);
  // Set before the page is shown, so a createPage hook already sees the new selection.
  selected_ = index;
  showPage(index, true);
  notifyOwner(*this, TCN_SELCHANGE, n);
  return true;
}

bool TabControl::setCurrentPage(Window* page) {
  // A page that belongs to no tab gives index -1, which selectIndex refuses.
  return page && selectIndex(tabIndexOfPage(*page));
}

// --- Captions, images, tips ---

std::string TabControl::tabText(int index) const {
  if (index < 0 || index >= tabCount()) return {};
  const std::string& text = tabs_[index].caption;
  // appendTab stores captions uncut, so the limit is applied on reading too.
  return text.substr(0, xbase::byteOffset(text, kMaxTabText));
}

bool TabControl::setTabText(int index, const std::string& text) {
  if (index < 0 || index >= tabCount()) return false;
  tabs_[index].caption = text.substr(0, xbase::byteOffset(text, kMaxTabText));
  return true;
}

bool TabControl::setTabImage(xbase::Symbol name, int image) {
  Tab* tab = find(name);
  if (!tab) return false;
  // 0 stands for no image: itemRect adds room only for positive numbers.
  tab->image = std::max(image, 0);
  return true;
}

int TabControl::tabImage(xbase::Symbol name) const {
  int i = tabIndex(name);
  return i < 0 ? 0 : tabs_[i].image;
}

bool TabControl::addTipText(xbase::Symbol name, std::string tip) {
  Tab* tab = find(name);
  if (!tab) return false;
  tab->tip = std::move(tip);
  return true;
}

std::string TabControl::tipText(xbase::Symbol name) const {
  int i = tabIndex(name);
  return i < 0 ? std::string() : tabs_[i].tip;
}

// --- Geometry ---

bool TabControl::tabEnabled(int index) const {
  return index >= 0 && index < tabCount() && tabs_[index].enabled;
}

bool TabControl::setTabEnabled(int index, bool on) {
  if (index < 0 || index >= tabCount()) return false;
  tabs_[index].enabled = on;
  return true;
}

bool TabControl::padTabs(const xbase::Value& width, const xbase::Value& height) {
  if (!width.isNumber() || !height.isNumber()) return false;
  // Fractions are dropped, so 6.9 becomes 6. Both values are checked first, so a bad one leaves
  // the padding as it was.
  padding_ = {static_cast<int>(width.asNumber()), static_cast<int>(height.asNumber())};
  return true;
}

Rect TabControl::itemRect(int index) const {
  if (index < 0 || index >= tabCount()) return {};
  // A vertical padding of 3 gives exactly kTabHeight; each unit more adds 2 pixels.
  int height = kTabHeight + 2 * padding_.height - 6;
  int top = style_ & TCS_BOTTOM ? rect().height - height : 0;
  int left = 0;
  for (int i = 0;; ++i) {
    // Four characters at an average of 7 pixels with padding 6 give 28 + 12 = 40; a 16-pixel image
    // adds 16 + 6, making 62. The loop ends at index, which was checked above.
    const Tab& tab = tabs_[i];
    int width =
        static_cast<int>(xbase::charCount(tab.caption)) * avgCharWidth_ + 2 * padding_.width;
    if (tab.image > 0 && images_) width += images_->imageSize().width + padding_.width;
    if (i == index) return {left, top, width, height};
    left += width;
  }
}

int TabControl::hitTest(Point p) const {
  for (int i = 0; i < tabCount(); ++i)
    if (itemRect(i).contains(p)) return i;
  return -1;
}

// --- The default procedure ---

std::int64_t TabControl::dispatch(const Message& m) {
  switch (m.msg) {
    case WM_KEYDOWN: {
      TabNotify n;
      n.key = static_cast<int>(m.wParam);
      notifyOwner(*this, TCN_KEYDOWN, n);
      // The owner hears of the key first and may end the control or remove its tabs, hence this
      // test.
      if (!alive() || tabs_.empty()) break;
      switch (n.key) {
        case VK_LEFT:
          // The ends do not wrap: at tab 0 this asks for 0 again, which selectIndex accepts
          // without notifying.
          selectIndex(std::max(selected_ - 1, 0));
          return 0;
        case VK_RIGHT:
          selectIndex(std::min(selected_ + 1, tabCount() - 1));
          return 0;
        case VK_HOME:
          selectIndex(0);
          return 0;
        case VK_END:
          selectIndex(tabCount() - 1);
          return 0;
        default:
          break;
      }
      break;
    }
    case WM_LBUTTONDOWN: {
      Window::dispatch(m);
      if (!alive()) return 0;
      int index = hitTest({GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
      if (index >= 0) selectIndex(index);
      // Tested again because selectIndex notifies the owner, which may have ended the control.
      if (alive() && acceptsInput() && !hasFocus()) setFocus();
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case TCM_GETITEMCOUNT:
      return tabCount();
    case TCM_GETCURSEL:
      return selected_;
    case TCM_SETCURSEL: {
      // Native: no notifications; the previous selection, -1 when out of range.
      int index = static_cast<int>(m.wParam);
      if (index < 0 || index >= tabCount()) return -1;
      int old = selected_;
      if (index != old) {
        if (old >= 0) showPage(old, false);
        selected_ = index;
        showPage(index, true);
      }
      return old;
    }
    case TCM_DELETEITEM:
      // An index out of range gives the empty name, which appendTab lets no tab have, so the
      // answer is 0.
      return deleteTab(tabName(static_cast<int>(m.wParam))) ? 1 : 0;
    case TCM_DELETEALLITEMS:
      deleteAllTabs();
      return 1;
    case TCM_HITTEST:
      return hitTest({GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
    case TCM_SETPADDING:
      // An lParam of 0x00030006 sets width 6 and height 3.
      padding_ = {static_cast<int>(LOWORD(std::uint64_t(m.lParam))),
                  static_cast<int>(HIWORD(std::uint64_t(m.lParam)))};
      return 0;
    default:
      break;
  }
  return Window::dispatch(m);
}

}  // namespace gui
