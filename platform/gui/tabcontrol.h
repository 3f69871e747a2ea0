// The tab control (TABCONTROL): tabs named by symbol, each with a caption, an optional page
// window, an image number and a tip text. Selecting a tab hides the page of the tab before and
// shows its own; a tab without a page asks createPage() for one the first time it is selected.
//
// Indexes are zero-based; a name that is not there has index -1. The owner is told by WM_NOTIFY
// (view_notify.h, a TabNotify record): TCN_SELCHANGING before a change, refused by a non-zero
// answer; TCN_SELCHANGE after it; TCN_KEYDOWN before the default key handling (Left / Right /
// Home / End select the neighbouring, first or last tab without wrapping). A click selects the
// tab under the mouse. Deleting a tab leaves its page alive and hidden: the page belongs to
// whoever made it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/imagelist.h"
#include "platform/gui/messages.h"
#include "platform/gui/window.h"
#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace gui {

struct TabNotify {
  NotifyHeader header;
  int key = 0;  // TCN_KEYDOWN: the virtual key
};

class TabControl : public Window {
 public:
  // Native item texts hold at most this many characters (a 128-byte buffer).
  static constexpr int kMaxTabText = 127;
  static constexpr int kTabHeight = 20;

  explicit TabControl(Window* owner, int id = 0, std::uint32_t style = 0);
  xbase::Symbol className() const override;
  std::uint32_t style() const { return style_; }

  // --- Tabs ---
  // Appends a tab; false (nothing added) when the name is empty or already there. The page (may
  // be null) is hidden until its tab is selected. The first tab appended is selected at once,
  // without notifications.
  bool appendTab(xbase::Symbol name, std::string caption, Window* page = nullptr, int image = 0);
  // Removes a tab; the selection moves to the tab now at its place (or the last) when it was
  // the selected one. False when there is no such tab.
  bool deleteTab(xbase::Symbol name);
  void deleteAllTabs();
  int tabCount() const { return static_cast<int>(tabs_.size()); }

  // --- Names, indexes, pages ---
  int tabIndex(xbase::Symbol name) const;
  xbase::Symbol tabName(int index) const;  // empty symbol when out of range
  Window* tabPage(int index) const;        // null when out of range or no page yet
  int tabIndexOfPage(const Window& page) const;
  // PAGES: one array {name, caption, page} per tab, in order.
  xbase::Array pages() const;

  // --- Selection ---
  // Selects a tab (see the top of this file); true when it is selected afterwards.
  bool selectTab(xbase::Symbol name) { return selectIndex(tabIndex(name)); }
  bool selectIndex(int index);
  int selectedIndex() const { return selected_; }
  xbase::Symbol selectedTab() const { return tabName(selected_); }
  Window* currentPage() const { return tabPage(selected_); }
  // Selects the tab whose page it is; false when no tab has it.
  bool setCurrentPage(Window* page);

  // --- Captions, images, tips ---
  // The caption as the native item holds it (at most kMaxTabText characters).
  std::string tabText(int index) const;
  // False for an index out of range; the text is cut to kMaxTabText characters.
  bool setTabText(int index, const std::string& text);
  // Image number n (1-based in the image list); 0 removes the image.
  bool setTabImage(xbase::Symbol name, int image);
  int tabImage(xbase::Symbol name) const;
  bool addTipText(xbase::Symbol name, std::string tip);
  std::string tipText(xbase::Symbol name) const;
  // Whether the tab is shown as available (grey text when not). Selection does not look at it:
  // refusing a tab is the owner's business. False for an index out of range.
  bool tabEnabled(int index) const;
  bool setTabEnabled(int index, bool on);
  const std::shared_ptr<ImageList>& imageList() const { return images_; }
  void setImageList(std::shared_ptr<ImageList> images) { images_ = std::move(images); }

  // --- Geometry ---
  // PADTABS: the space around each caption; both must be numbers, else nothing changes.
  bool padTabs(const xbase::Value& width, const xbase::Value& height);
  Size padding() const { return padding_; }
  int averageCharWidth() const { return avgCharWidth_; }
  // The tab's rectangle in the canvas (top-left); tabs run left to right along the top edge, or
  // the bottom edge with TCS_BOTTOM. Empty when out of range.
  Rect itemRect(int index) const;
  // The tab at a top-left canvas point; -1 beside the tabs.
  int hitTest(Point p) const;

  std::int64_t dispatch(const Message& m) override;

 protected:
  // Makes the page of a tab selected for the first time without one; null for none. The page
  // becomes the tab's and is shown.
  virtual Window* createPage(int /*index*/) { return nullptr; }

 private:
  struct Tab {
    xbase::Symbol name;
    std::string caption;
    Handle page = kNoHandle;
    int image = 0;
    std::string tip;
    bool enabled = true;
  };
  void showPage(int index, bool show);
  Tab* find(xbase::Symbol name);

  std::uint32_t style_;
  std::vector<Tab> tabs_;
  int selected_ = -1;
  Size padding_{6, 3};
  int avgCharWidth_ = 6;
  std::shared_ptr<ImageList> images_;
};

}  // namespace gui
