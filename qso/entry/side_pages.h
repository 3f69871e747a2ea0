// The QSO entry window's side pages 2 and 10 in their first form: each page class exists with
// the operations its neighbours call by name. The award fields (page 10) work; the map lists stay
// empty. The additional-entity page (3), the callbook page (4), the QSL-manager page (5), the log
// grid pages (6, 7, 9), the notes page (8) and the locator page (11) are in qso/pages. GUI thread
// only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "framework/windows/tabwindow.h"
#include "platform/gui/font_handle.h"
#include "platform/xbase/value.h"
// The log grid pages 6, 7 and 9 live with the other pages; the window reaches them here too.
#include "qso/pages/adddxcc_page.h"
#include "qso/pages/lastqso_page.h"
#include "qso/pages/postpone_page.h"
#include "qso/pages/prevqso_page.h"
#include "qso/pages/qslmgr_page.h"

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

class TABQSOMAPS : public SidePage {
 public:
  explicit TABQSOMAPS(gui::Window* owner);
  xbase::Symbol className() const override;
  // Refills map list 1 (maps holding the partner position) or 2; no map table yet: both empty.
  void FILL_SELMAPS(int list);
  void CLEAR_SELMAPS();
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
