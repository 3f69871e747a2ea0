// TABCONTESTWPX: the WPX page of the contest evaluation window. On Start it writes the log sheet
// (WPXLOG.txt, with a progress dialog that cannot be cancelled) or the check list (WPXCHECK.txt)
// of the whole contest log, scoring QSOs from the contest DXCC and continent typed on the page.
// The operator mode is kept but read by neither file. GUI thread only.
#pragma once

#include <string>

#include "contest/layouts/tabcontestwpx_vo.h"
#include "contest/wpx_texts.h"

namespace contest {

class ContestLog;

class TABCONTESTWPX : public TABCONTESTWPX_VO {
 public:
  // Single operator and the log sheet chosen; DXCC and continent from the station settings.
  TABCONTESTWPX(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Without an accepted log it says so and sends the focus to the log field; a log that cannot be
  // opened is told and nothing is written.
  void WPXCONTESTSTARTPB();
  // The QSO points of the contest log's current record; 0 outside Start.
  int CALC_WPX() const;
  // REQUIRES: during Start, with the contest log open.
  void PRT_WPXLOG();
  void PRT_WPX();
  // Writes one check-list page: `rows` holds up to 50 rows of up to six prefixes each.
  void PRINTWPX(const xbase::Array& rows, int page, int handle);

  // The station the points are reckoned from, as the two edits show it now.
  WpxStation station() const;
  int operatorMode() const;
  int printFormat() const;

 private:
  std::string logFile_;  // the values of the last Start
  std::string call_;
  ContestLog* log_ = nullptr;  // open during Start only
};

}  // namespace contest
