// The two questions a refresh run asks while it waits: REFRESHLOGADDDXCC, the modeless chooser
// of one entity of a special-prefix group, and REFRESHLOGQRG, the modal question for a
// frequency that lies in no band. GUI thread only.
#pragma once

#include <memory>
#include <string>

#include "maintenance/layouts/refresh_layouts.h"

namespace maintenance {

// Lists the entities of one group with the QSO in question above them; F12 or a double click
// hands the entity under the cursor (CQ zone, continent, ITU zone, DXCC, WAE, untrimmed) to the
// refresh window that asked, then the chooser hides, emptied, for the next question. It has no
// Close: the refresh window's Cancel ends a wait.
class REFRESHLOGADDDXCC : public REFRESHLOGADDDXCC_VO {
 public:
  REFRESHLOGADDDXCC(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                    xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The window that receives the answer (REFRESHLOGSETADDDXCC). Two refresh windows may be
  // open; the answer goes to the one that asked, not to the first the shell knows.
  void setAsker(gui::Window& asker) { asker_ = asker.weak_from_this(); }

  // Only the entities of group `key` (WPR), from the first; "#" shows none.
  void SET_SCOPE(const std::string& key);
  void SETINFOTEXT(const std::string& call, const std::string& date, const std::string& qth,
                   const std::string& remarks);
  // The answer, then scope "#", empty texts, hidden. Nothing while the group is empty.
  void ONPF12ORENTER();
  void CELLDOUBLECLICK();
  void destroy() override;

 private:
  std::weak_ptr<gui::Window> asker_;
};

// NEWQRG is the frequency field's text; LOGGEDMODE shows the logged mode. OK ends with 1;
// Cancel first stops the owner's run (its CANCELPB), then ends with 2.
class REFRESHLOGQRG : public REFRESHLOGQRG_VO {
 public:
  explicit REFRESHLOGQRG(gui::Window* owner);
  xbase::Symbol className() const override;

  std::string NEWQRG() const;
  void setNEWQRG(const std::string& frequency);
  void setLOGGEDMODE(const std::string& mode);
  void OKPB();
  void CANCELPB();
  void cancel() override { CANCELPB(); }

 private:
  std::string answer_;  // the field's text at OK, kept once the controls are gone
};

}  // namespace maintenance
