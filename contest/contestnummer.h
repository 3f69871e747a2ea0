// CONTESTNUMMER: the contest-number window. It shows the serial part of the QSO entry window's
// sent report in large digits: from the 4th character for CW (599001 shows 001), from the 3rd for
// SSB (59001 shows 001), nothing before a mode is chosen. The report comes from the QSO entry
// window when the window opens and on Refresh, and through CONTESTNBR after each saved QSO. The
// window grows but never shrinks below its first size. GUI thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "contest/cccontesttext.h"
#include "contest/layouts/contestnummer_vo.h"

namespace contest {

class CONTESTNUMMER : public CONTESTNUMMER_VO, public StartPositionSource {
 public:
  CONTESTNUMMER(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;

  std::uint32_t GETPOS() const override { return position_; }
  // Shows `report` (blanks around it dropped).
  void CONTESTNBR(std::string_view report);
  // Takes the sent report of the open QSO entry window again; nothing without one.
  void REFRESHPB();
  // CW or SSB sets the start position; every click enables Refresh and repaints.
  void buttonClick(gui::Window& button) override;

 private:
  // The QSO entry window's sent report into the number area, when the shell knows that window.
  void takeEntryReport();

  std::uint32_t position_ = 0;  // 0 none, 4 CW, 3 SSB
};

}  // namespace contest
