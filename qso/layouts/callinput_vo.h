// CALLINPUT_VO: the layout of the QSO entry window: the callsign and fast-input fields, the 26
// numbered input fields with their captions, the "QSO Information" group of derived values and
// displays, the logging clock, the tab control for the side pages and the button row. It creates
// the controls and reacts to nothing; CALLINPUT gives them their behaviour.
//
// The behaviour class's constructor body runs where the window's post-initialisation would: after
// every control, caption, icon and server use. GUI thread only.
#pragma once

#include <memory>

#include "framework/controls/slebackground.h"
#include "framework/windows/dtawindow.h"
#include "framework/windows/tabstandard.h"
#include "framework/windows/vxfixedtext.h"
#include "platform/gui/buttons.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/layout.h"
#include "platform/gui/menus.h"
#include "platform/xbase/value.h"

namespace qso {

// The window's layout table, for tests and for windows that look a control's row up.
const gui::LayoutSpec& callInputLayout();

class CALLINPUT_VO : public framework::DTAWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; the window keeps neither.
  // `server`, when given, is used by the window and must outlive it.
  CALLINPUT_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
               xbase::Value extra = {});
  xbase::Symbol className() const override;

  // One member per control, named as the control; null once a control is destroyed early.
  framework::SLEBACKGROUND* QSO_FASTIN_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_CALL_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_CALL_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_DATUM_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_QRG_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_MODE_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_ERPT_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_GRPT_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_EQSL_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_GQSL_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_DIG_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_RIG_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_PWR_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_NAME_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_QTH_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_LOCATOR_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_DOK_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_SPEZIAL_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_IOTA_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_SATMODE_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_SATNAME_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_AZEIT_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_BEM_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_QSLMGR_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_EZEIT_TEXT = nullptr;
  framework::SLEBACKGROUND* QSO_DATUM_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_QRG_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_MODE_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_ERPT_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_GRPT_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_EQSL_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_GQSL_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_DIG_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_RIG_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_PWR_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_NAME_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_QTH_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_LOCATOR_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_DOK_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_SPEZIAL_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_IOTA_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_USSTATE_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_USCOUNTY_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_AZEIT_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_BEM_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_QSLMGR_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_EZEIT_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_SATMODE_VAR = nullptr;
  framework::SLEBACKGROUND* QSO_SATNAME_VAR = nullptr;
  framework::TABSTANDARD* TABCONTROL = nullptr;
  gui::PushButton* QSO_NEU_PB = nullptr;
  gui::PushButton* QSO_SPEICHERN = nullptr;
  gui::PushButton* QSOREADCAT = nullptr;
  gui::PushButton* QSOSENDCAT = nullptr;
  gui::PushButton* QSO_POSTPONE = nullptr;
  gui::PushButton* QSO_DXMSG_PB = nullptr;
  gui::PushButton* QSO_MATRIX_PB = nullptr;
  gui::PushButton* QSO_ROTOR_SHORT_PB = nullptr;
  gui::PushButton* QSO_ROTOR_LONG_PB = nullptr;
  gui::FixedText* QSO_FASTIN_TEXT = nullptr;
  gui::GroupBox* GROUPBOX1 = nullptr;
  framework::SLEBACKGROUND* QSO_DXCC_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_DXCC_TEXT = nullptr;
  framework::SLEBACKGROUND* QSO_WPX_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_WPX_TEXT = nullptr;
  framework::SLEBACKGROUND* QSO_WAE_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_WAE_TEXT = nullptr;
  framework::SLEBACKGROUND* QSO_CONTINENT_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_CONTINENT_TEXT = nullptr;
  framework::SLEBACKGROUND* QSO_STAT_WAZ_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_STAT_WAZ_TXT = nullptr;
  framework::SLEBACKGROUND* QSO_STAT_ITU_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_STAT_ITU_TEXT = nullptr;
  framework::SLEBACKGROUND* QSO_LOTW_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_LOTW_TEXT = nullptr;
  framework::SLEBACKGROUND* QSO_QSLTYPE_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_QSLTYPE_TEXT = nullptr;
  framework::SLEBACKGROUND* QSO_DISTRICT_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_DISTRICT_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_STAT_QRB_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_STAT_QRB_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_LAND_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_LAND_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_STAT_BEAM_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_STAT_BEAM_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_STAT_IOTA_NAME = nullptr;
  framework::VXFIXEDTEXT* QSO_STAT_IOTA_TXT = nullptr;
  framework::VXFIXEDTEXT* QSO_STAT_TIME_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_STAT_TIME_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_STAT_DOK_NAME = nullptr;
  framework::VXFIXEDTEXT* QSO_STAT_DOK_TXT = nullptr;
  gui::Window* ZEITCC_VO = nullptr;
  gui::PushButton* QSO_MIXW_PB = nullptr;
  framework::VXFIXEDTEXT* QSO_USSTATE_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_USCOUNTY_TEXT = nullptr;
  framework::VXFIXEDTEXT* QSO_TX_TEXT = nullptr;
  framework::SLEBACKGROUND* QSO_TX_VAR = nullptr;
  framework::VXFIXEDTEXT* QSO_ANT_TEXT = nullptr;
  framework::SLEBACKGROUND* QSO_ANT_VAR = nullptr;
  gui::PushButton* QSL_IMAGE_PB = nullptr;

 private:
  template <class T>
  void bind(T*& member, int id) {
    member = dynamic_cast<T*>(layout().control(id));
  }
  void bindMembers();
  void setInputRules();
  void attachContextMenus();

  // The context menus of the RIG, IOTA, US-state, US-county, TX and Ant fields, as far as their
  // classes are registered; each field holds its own.
  std::vector<std::shared_ptr<gui::Menu>> menus_;
};

// Registers CALLINPUT_VO, QSOIN_VO and CALLINPUTMIXW_VO with their layouts, and the tab control
// the entry window's layout needs. The framework's and the grid pack's classes come first.
void registerQsoLayoutClasses();

}  // namespace qso
