// QSOCALLBOOK_VO: the layout of the callbook page of the QSO entry window: what a callbook
// source knows of the callsign, the DIG member entry, the copy buttons and the three buttons
// that switch between the sources. Reactions belong to TABQSOCALLBOOK. GUI thread only.
#pragma once

#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace gui {
class GroupBox;
class PushButton;
}  // namespace gui

namespace framework {
class HOVERBUTTON;
class VXFIXEDTEXT;
}  // namespace framework

namespace qso {

const gui::LayoutSpec& qsoCallbookLayout();

class QSOCALLBOOK_VO : public framework::TABWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; a `server` is used by the page
  // but no control is bound to it.
  QSOCALLBOOK_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                 xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Null once destroyed with the page.
  gui::PushButton* CD_FELDER_ALL_BUTTON = nullptr;   // control CD_FELDER_ALL
  gui::PushButton* CD_FELDER_SEL_BUTTON = nullptr;   // control CD_FELDER_SEL
  gui::PushButton* DIG_FELDER_SEL_BUTTON = nullptr;  // control DIG_FELDER_SEL
  gui::GroupBox* CB_GB = nullptr;
  framework::VXFIXEDTEXT* CD_QTH_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_STATE_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_ZIP_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_COUNTY_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_LIZENZ_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_LDATUM_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_TZ_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_DXCC_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_POST_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_LG_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_BR_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_LOCATOR_TXT = nullptr;
  framework::VXFIXEDTEXT* DIG_DIG_TXT = nullptr;
  framework::VXFIXEDTEXT* DIG_NAME_TXT = nullptr;
  framework::VXFIXEDTEXT* DIG_DOK_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_QSLMGR_TXT = nullptr;
  framework::HOVERBUTTON* CD_GET_RACB = nullptr;
  framework::HOVERBUTTON* CD_GET_BUCK = nullptr;
  framework::HOVERBUTTON* CD_GET_QRZ = nullptr;
};

// Registers QSOCALLBOOK_VO and its layout; called by registerQsoLayoutClasses().
void defineQsoCallbookLayout();

}  // namespace qso
