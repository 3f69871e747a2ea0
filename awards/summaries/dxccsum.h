// DXCCSUM: the DXCC summary. Counts at construction and on "&Start" the active and deleted DXCC
// entities confirmed and worked-only per mode group (twenty labels) and per band (the grid);
// the filter buttons hide and show the bands without counts, "&Modes" opens the DXCC award
// mode editor, "&Print" prints the dialog as shown. GUI thread only.
#pragma once

#include "awards/summaries/summary_counts.h"
#include "awards/summaries/summary_layouts.h"

namespace awards::summaries {

class DXCCSUM : public DXCCSUM_VO {
 public:
  explicit DXCCSUM(gui::Window* owner);
  xbase::Symbol className() const override;

  void STARTPB();
  // The count; false, after a box naming the table, when a table cannot be read (the counts
  // are then zero).
  bool COUNTVALUES();
  void PUTVALUES();
  void FILLVALUES();
  void FILLBANDVALUES();
  void FILTERONPB();
  void FILTEROFFPB();
  void MODESPB();
  void PRINTPB();

  const DxccSummary& counts() const { return counts_; }

 private:
  void focusGrid();

  gui::Window* owner_;
  DxccSummary counts_;
};

}  // namespace awards::summaries
