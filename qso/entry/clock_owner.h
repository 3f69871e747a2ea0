// The owner of the logging clock as the clock tells it the time it last drew, at every event the
// clock receives (PUTOWNEROBJ names the owner). GUI thread only.
#pragma once

#include <string>

namespace qso {

class ClockOwner {
 public:
  virtual ~ClockOwner() = default;
  // `clockText` is "HH:MM:SS"; never called before the clock's first paint.
  virtual void TIMERENDTIME(const std::string& clockText) = 0;
};

}  // namespace qso
