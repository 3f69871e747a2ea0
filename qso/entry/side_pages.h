// The QSO entry window's maps page (2) in its first form: the class exists with the operations
// its neighbours call by name, its map lists stay empty. The other pages are in qso/pages. GUI
// thread only.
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
#include "qso/pages/awards_page.h"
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

// Registers the side page classes by name, the log grid pages included.
void registerSidePageClasses();

}  // namespace qso
