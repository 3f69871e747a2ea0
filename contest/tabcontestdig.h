// TABCONTESTDIG: the DIG QSO party page of the contest evaluation window. Start opens the
// accepted contest log as dig_log and runs the section log of the chosen section by name:
// PRT_DIGLOGKW for the shortwave sections (mode 1 phone, 2 CW), PRT_DIGLOGUKW for the VHF
// sections (1 and 2 on 2 m, 3 and 4 on 70 cm). GUI thread only.
#pragma once

#include <string>

#include "contest/layouts/tabcontestdig_vo.h"

namespace contest {

class TABCONTESTDIG : public TABCONTESTDIG_VO {
 public:
  // Shortwave phone chosen; locator, DIG number and certificate box empty.
  TABCONTESTDIG(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Without an accepted log it says so and sends the focus to the log field; a log that cannot be
  // opened, or a section log this program does not have, is told.
  void DIGCONTESTSTARTPB();

  // The chosen section, 1 to 6.
  int section() const;
  // The values of the last Start.
  const std::string& logFile() const { return logFile_; }
  const std::string& call() const { return call_; }
  // The contest locator the section logs print: the last one the locator field's check accepted.
  const std::string& contestLocator() const { return locator_; }
  void setContestLocator(std::string locator) { locator_ = std::move(locator); }

 private:
  std::string logFile_;
  std::string call_;
  std::string locator_;
};

}  // namespace contest
