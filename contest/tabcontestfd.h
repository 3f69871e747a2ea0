// TABCONTESTFD: the field-day page of the contest evaluation window. It keeps the functions that
// fit the chosen band enabled (one band: the band log and the callsign list; all bands: the
// all-band log, the DXCC table and the log list) and writes the chosen file on Start. GUI thread
// only.
#pragma once

#include <string>

#include "contest/layouts/tabcontestfd_vo.h"

namespace contest {

class ContestLog;

class TABCONTESTFD : public TABCONTESTFD_VO {
 public:
  // 80 m and the band log chosen; the three all-band functions greyed.
  TABCONTESTFD(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
               xbase::Value extra = {});
  xbase::Symbol className() const override;

  void buttonClick(gui::Window& button) override;

  // Reads the sender data and the contest log from the evaluation window and runs the chosen
  // function; without an accepted log it says so and sends the focus to the log field.
  void FDCONTESTSTARTPB();

  // The chosen band (0 for all) and function (1 band log, 2 callsign list, 3 all-band log,
  // 4 DXCC table, 5 log list).
  int band() const;
  int function() const;

  // REQUIRES: during Start, with the contest log open.
  void PRT_FDLOG();
  void PRT_CALL();
  void PRT_DXCA();

 private:
  std::string logFile_;        // the contest log of the last Start
  std::string call_;           // the sender callsign of the last Start
  ContestLog* log_ = nullptr;  // open during Start only
};

}  // namespace contest
