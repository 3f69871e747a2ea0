// The two questions a refresh run asks while it waits: REFRESHLOGADDDXCC, the modeless chooser
// of one entity of a special-prefix group, and REFRESHLOGQRG, the modal question for a
// frequency that lies in no band. GUI thread only.
#pragma once

#include <memory>
#include <string>

#include "maintenance/layouts/refresh_layouts.h"

namespace maintenance {

// The chooser of browse/entity_chooser.h whose answer goes to the asking refresh window's
// REFRESHLOGSETADDDXCC. Two refresh windows may be open; the answer goes to the one that asked
// (setAsker), not to the first the shell knows.
class REFRESHLOGADDDXCC : public REFRESHLOGADDDXCC_VO {
 public:
  REFRESHLOGADDDXCC(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                    xbase::Value extra = {});
  xbase::Symbol className() const override;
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
