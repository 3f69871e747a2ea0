// The QSO entry window's side pages 3, 5 and 10 in their first form: each page class exists
// with the operations its neighbours call by name. The award fields (page 10) work; the lists of
// the other pages stay empty, so their keys find nothing to act on. The maps page (2), the callbook
// page (4), the log grid pages (6, 7, 9), the notes page (8) and the locator page (11) are in
// qso/pages. GUI thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "framework/windows/tabwindow.h"
#include "platform/gui/font_handle.h"
#include "platform/xbase/value.h"
// The log grid pages 6, 7 and 9 live with the other pages; the window reaches them here too.
#include "qso/pages/lastqso_page.h"
#include "qso/pages/postpone_page.h"
#include "qso/pages/prevqso_page.h"

namespace grid {
class Grid;
}

namespace gui {
class Edit;
class FixedText;
class MultiLineEdit;
}  // namespace gui

namespace framework {
class SLEBACKGROUND;
}

namespace qso {

// A side page: a tab page of the entry window made with (owner, 0) by class name, whose layout
// `layout` is built at once. The entry window is the owner.
class SidePage : public framework::TABWINDOW {
 public:
  SidePage(gui::Window* owner, const gui::LayoutSpec& layout);
  // The entry window that owns the page; null when the owner is something else.
  gui::Window* entryWindow() const;
};

// A page whose content is one grid (BROWSER), as yet with no rows.
class GridPage : public SidePage {
 public:
  GridPage(gui::Window* owner, const gui::LayoutSpec& layout);
  grid::Grid* BROWSER() const;
  int GETFREEZE() const;
};

class TABQSOADDDXCC : public GridPage {
 public:
  explicit TABQSOADDDXCC(gui::Window* owner);
  xbase::Symbol className() const override;
  void SET_SCOPE(const std::string& key) { scope_ = key; }
  const std::string& scope() const { return scope_; }
  // F12 or Enter: nothing while the list is empty.
  void ONPF12ORENTER() {}

 private:
  std::string scope_;
};

class TABQSOQSLMGR : public GridPage {
 public:
  explicit TABQSOQSLMGR(gui::Window* owner);
  xbase::Symbol className() const override;
  // The entry window's QSL-manager working table.
  xbase::Value SERVER() const { return server_; }

 private:
  xbase::Value server_;
};

inline constexpr int kAwardFieldCount = 15;

class TABQSODIPLFIELDS : public SidePage {
 public:
  explicit TABQSODIPLFIELDS(gui::Window* owner);
  xbase::Symbol className() const override;
  // Award field n, 1 to 15; "" and no effect outside that range.
  std::string award(int n) const;
  void setAward(int n, const std::string& text);
  void CLEARFIELDS();
  void SETAWARDFONT();
  framework::SLEBACKGROUND* awardField(int n) const;

  // Leaving an award field whose QSL criterion is on refreshes the worked-band flags and the QSL
  // letters of the form.
  void editFocusChange(gui::Window& edit, bool gained) override;

 private:
  std::optional<gui::SharedFont> font_;  // the fields hold only its handle
};

// Registers the side page classes by name, the log grid pages included.
void registerSidePageClasses();

}  // namespace qso
