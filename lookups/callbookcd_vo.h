// CALLBOOKCD_VO: the layout of the callbook window: what a callbook source knows of one callsign,
// the three buttons that switch between the sources and the two that copy the shown values into
// the owner's record. Reactions belong to CALLBOOKCD. GUI thread only.
#pragma once

#include "framework/windows/dtawindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace gui {
class PushButton;
}

namespace framework {
class HOVERBUTTON;
class VXFIXEDTEXT;
}  // namespace framework

namespace lookups {

const gui::LayoutSpec& callbookWindowLayout();

class CALLBOOKCD_VO : public framework::DTAWINDOW {
 public:
  // `id`, `server` and `extra` are accepted for the callers' argument list: the window has no
  // table of its own.
  CALLBOOKCD_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The controls; null once destroyed with the window.
  framework::VXFIXEDTEXT* CD_QTH_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_STATE_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_ZIP_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_COUNTY_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_LIZENZ_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_LDATUM_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_EMAIL_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_TZ_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_DXCC_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_POST_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_LG_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_BR_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_LOCATOR_TXT = nullptr;
  framework::VXFIXEDTEXT* CD_QSLMGR_TXT = nullptr;
  gui::PushButton* CD_FELDER_ALL_BUTTON = nullptr;  // control CD_FELDER_ALL
  gui::PushButton* CD_FELDER_SEL_BUTTON = nullptr;  // control CD_FELDER_SEL
  framework::HOVERBUTTON* CD_GET_RACB = nullptr;
  framework::HOVERBUTTON* CD_GET_BUCK = nullptr;
  framework::HOVERBUTTON* CD_GET_QRZ = nullptr;
};

}  // namespace lookups
