// CONTESTEVAL_VO: the layout of the contest evaluation window: the sender data above (contest
// log, callsign, date, name and address, e-mail) and the tab control of the evaluation pages
// below. Behaviour belongs to CONTESTEVAL. GUI thread only.
#pragma once

#include "framework/windows/dtawindow.h"
#include "platform/gui/layout.h"
#include "platform/xbase/value.h"

namespace framework {
class SLEBACKGROUND;
class TABSTANDARD;
}  // namespace framework

namespace contest {

const gui::LayoutSpec& contestEvalLayout();

class CONTESTEVAL_VO : public framework::DTAWINDOW {
 public:
  // `id` and `extra` are accepted for the callers' argument list; a `server` is bound.
  CONTESTEVAL_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                 xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The edits and the tab control; null once destroyed with the window.
  framework::SLEBACKGROUND* CONTESTPATHSLE = nullptr;
  framework::SLEBACKGROUND* CONTESTCALLSIGNSLE = nullptr;
  framework::SLEBACKGROUND* CONTESTDATESLE = nullptr;
  framework::SLEBACKGROUND* CONTESTNAMESLE = nullptr;
  framework::SLEBACKGROUND* CONTESTSTREETSLE = nullptr;
  framework::SLEBACKGROUND* CONTESTZIPSLE = nullptr;
  framework::SLEBACKGROUND* CONTESTCITYSLE = nullptr;
  framework::SLEBACKGROUND* CONTESTCOUNTRYSLE = nullptr;
  framework::SLEBACKGROUND* CONTESTEMAILSLE = nullptr;
  framework::TABSTANDARD* TABCONTROL = nullptr;
};

}  // namespace contest
