// TABCONTESTUHF: the VHF/UHF page of the contest evaluation window. It shows the evaluation group
// of the chosen band and operator mode and, on Start, writes the VHF/UHF contest log of the band
// with the contest locator typed here. GUI thread only.
#pragma once

#include <string>

#include "contest/layouts/tabcontestuhf_vo.h"

namespace contest {

class ContestLog;

class TABCONTESTUHF : public TABCONTESTUHF_VO {
 public:
  // "144 MHz", single operator and the group "1"; the locator empty.
  TABCONTESTUHF(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                xbase::Value extra = {});
  xbase::Symbol className() const override;

  void buttonClick(gui::Window& button) override;
  void listBoxSelect(gui::Window& list) override;

  // Shows the group of the chosen band and operator mode: the band's list value, plus 1 for multi
  // operator.
  void DISPGROUP();
  // Checks that a log was accepted and a six-character locator typed, then writes the log of the
  // chosen band. A band without a band code, or a log that cannot be opened, is told and nothing
  // is written.
  void UHFCONTESTSTARTPB();
  void FOCUS2LOCATOR();
  // REQUIRES: during Start, with the contest log open.
  void PRT_UKWLOG();

  // The chosen band's list value and operator mode (1 single, 2 multi).
  int bandValue() const;
  int operatorMode() const;

 private:
  std::string logFile_;  // the values of the last Start
  std::string call_;
  std::string locator_;
  ContestLog* log_ = nullptr;  // open during Start only
};

}  // namespace contest
