// QSOLOCATOR_VO: the layout of the locator page, the eleventh tab page of the QSO entry window:
// a locator or a longitude and a latitude typed in, the locator, distance, bearing and position
// shown, and a button that takes the result into the QSO. Reactions belong to TABQSOLOCATOR.
// GUI thread only.
#pragma once

#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace framework {
class SLEBACKGROUND;
}

namespace gui {
class FixedText;
class PushButton;
}  // namespace gui

namespace qso {

const gui::LayoutSpec& qsoLocatorLayout();

class QSOLOCATOR_VO : public framework::TABWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; a `server` is bound.
  QSOLOCATOR_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Null once destroyed with the page.
  framework::SLEBACKGROUND* QSO_LOC_LOC_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_LOC_LG_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_LOC_BR_VAR = nullptr;
  // The results: locator, distance, bearing, degrees/minutes/seconds, decimal degrees.
  gui::FixedText* QSO_LOC_TXT_13 = nullptr;
  gui::FixedText* QSO_LOC_TXT_14 = nullptr;
  gui::FixedText* QSO_LOC_TXT_15 = nullptr;
  gui::FixedText* QSO_LOC_TXT_16 = nullptr;
  gui::FixedText* QSO_LOC_TXT_17 = nullptr;
  gui::PushButton* QSO_LOC_PB_BUTTON = nullptr;  // control QSO_LOC_PB
};

// Registers QSOLOCATOR_VO and its layout; called by registerQsoLayoutClasses().
void defineQsoLocatorLayout();

}  // namespace qso
