// RECALCPOINTS: the dialog that recalculates the distances of the active log's QSOs
// (maintenance/distance_recalc.h) and closes when the run is over.
#pragma once

#include "maintenance/layouts/lotw_layouts.h"

namespace maintenance {

class RECALCPOINTS : public RECALCPOINTS_VO {
 public:
  // "with locator" ticked, the other two boxes not, kilometres chosen.
  explicit RECALCPOINTS(gui::Window* owner);
  xbase::Symbol className() const override;

  // The whole run, then the dialog closes; nothing happens without a record selection.
  void STARTPB();
  // The distance between two positions in the unit the dialog shows chosen, unrounded.
  double CALCPOINTS(double longitudeA, double latitudeA, double longitudeB, double latitudeB) const;
};

}  // namespace maintenance
