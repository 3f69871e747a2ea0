// TABSTANDARD: the tab control of the system's windows. A tab's name is the class name of its
// page: a tab appended without a page gets its page window, made by class name with (owner
// window, 0), on its first selection, and keeps it; an owner that makes pages only when they are
// first wanted learns of each page made through onPageMade(). Tabs can be disabled: a click on one
// does nothing, Home, End, Left and Right skip them (without wrapping), and they are painted grey.
// On every left click the owner's SELTABCI hook runs first (the QSO entry window puts the focus
// back into its entry field). GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/canvas.h"
#include "platform/gui/tabcontrol.h"

namespace framework {

class TABSTANDARD : public gui::TabControl {
 public:
  // Search modes of SEARCHTAB.
  static constexpr int kFirst = 1;
  static constexpr int kNext = 2;
  static constexpr int kPrevious = 3;
  static constexpr int kLast = 4;

  TABSTANDARD(gui::Window* owner, int id = 0, std::uint32_t style = 0);
  xbase::Symbol className() const override;

  // Makes the page when the tab has none, stores the name as CURRENTTAB, then selects it.
  bool SELECTTAB(xbase::Symbol name);
  // Makes the page of `name` when it has none yet.
  void CHECKPAGE(xbase::Symbol name);
  // Makes the page of the tab `name` from the class of that name, with (owner, 0); nothing when
  // there is no such tab or no such page class.
  void CREATEPAGE(xbase::Symbol name, gui::Window* owner);
  // `made` is called with every page CREATEPAGE makes from now on, however it was asked for
  // (selection, CHECKPAGE, CREATEPAGE), once the page is placed and before it is shown.
  void onPageMade(std::function<void(xbase::Symbol, gui::Window&)> made) {
    pageMade_ = std::move(made);
  }
  // The page of the named tab / of the 1-based tab number; null when none yet.
  gui::Window* GETPAGESYM(xbase::Symbol name) const;
  gui::Window* GETPAGENUM(int number) const { return tabPage(number - 1); }
  xbase::Symbol currentTab() const { return currentTab_; }
  void setCurrentTab(xbase::Symbol name) { currentTab_ = name; }

  // --- Disabled tabs (non-symbol arguments are ignored) ---
  void DISABLE(const xbase::Value& name);
  void ENABLE(const xbase::Value& name);
  bool ISENABLED(const xbase::Value& name) const;
  // Every tab but `keep` (the selected one when NIL).
  void DISABLEALLEX(const xbase::Value& keep = {});
  void ENABLEALLEX(const xbase::Value& keep = {});
  const std::vector<xbase::Symbol>& disabledTabs() const { return disabled_; }
  bool DELETETAB(const xbase::Value& name);
  bool DELETEALLTABS();

  // --- Texts and geometry ---
  bool PADTABS(const xbase::Value& width, const xbase::Value& height);
  // The tab found by `mode` (kFirst .. kLast); the selected tab when none is found, the empty
  // symbol for a non-numeric mode.
  xbase::Symbol SEARCHTAB(const xbase::Value& mode = xbase::Value(kFirst)) const;
  std::string GETTABTEXT(xbase::Symbol name) const;
  // False for an unknown tab or an empty text.
  bool CHANGETABTEXT(xbase::Symbol name, const std::string& text);
  // The tab under a top-left canvas point; the empty symbol beside the tabs.
  xbase::Symbol GETSYMITEMFROMPOS(gui::Point point) const;

  std::int64_t dispatch(const gui::Message& m) override;
  void expose(gui::Canvas& canvas, gui::Rect area) override;
  // The pages follow the control.
  void resized() override { placePages(); }
  void moved() override { placePages(); }

 protected:
  gui::Window* createPage(int index) override;

 private:
  void removeDisabled(xbase::Symbol name);
  // Tells the platform which tabs to show grey.
  void showDisabled();
  // Paints the disabled tabs' captions grey over the tab strip.
  void drawDisabledItems(gui::Canvas& canvas);
  // Places a page over the tab control's display area.
  void placePage(gui::Window& page) const;
  void placePages() const;

  // Pages made before their tab was shown, handed to the platform when it is.
  std::vector<std::pair<xbase::Symbol, gui::Handle>> made_;
  std::vector<std::pair<int, int>> keyMap_;  // {virtual key, search mode}
  std::vector<xbase::Symbol> disabled_;      // no duplicates, in the order disabled
  xbase::Symbol currentTab_;                 // the name last given to SELECTTAB
  std::function<void(xbase::Symbol, gui::Window&)> pageMade_;  // see onPageMade()
};

}  // namespace framework
