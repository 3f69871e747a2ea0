// K_VARIOUS: ten switches of the QSO entry and the program (times, previous QSOs, station
// choice, the frequency and mode server, the desktop's look, upper-case saving) and which fields
// are copied from a previous QSO. Save stores them, switches the look and starts or stops the
// server at once, writes them, and has an open entry window refill its station, antenna and
// transmitter lists and take the server's new reference. A stored copy choice other than 0-2
// presses no button and is kept. Closing otherwise changes nothing; a writer's failure is
// reported and the dialog stays open.
#pragma once

#include "config/k_various_vo.h"

namespace config {

class K_VARIOUS : public K_VARIOUS_VO {
 public:
  explicit K_VARIOUS(gui::Window* owner);
  xbase::Symbol className() const override;

  void K_VARIOUS_PB();
};

}  // namespace config
