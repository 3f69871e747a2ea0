// PECALENDARSLE: the year field the calendar opens over its year; Enter hands the focus back to
// the calendar, which then applies the year.
#pragma once

#include "framework/controls/rightsle.h"

namespace framework {

class PECALENDARSLE : public RIGHTSLE {
 public:
  using RIGHTSLE::RIGHTSLE;
  xbase::Symbol className() const override;
  bool PROCESSENTER() override;
};

}  // namespace framework
