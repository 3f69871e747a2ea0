// DATESLE: the date entry field: a date value, a calendar button, Space for today's date, F4
// for the calendar, and a context menu with both. The number-pad plus and minus step the date
// (RIGHTSLE). GUI thread.
#pragma once

#include "framework/controls/rightsle.h"

namespace framework {

class DATESLE : public RIGHTSLE {
 public:
  DATESLE(gui::Window* owner, int id, std::uint32_t style = gui::ES_AUTOHSCROLL);
  xbase::Symbol className() const override;

  std::int64_t dispatch(const gui::Message& m) override;
};

}  // namespace framework
