// K_BANDPLAN: the band plan editor. The band grid shows the bands of the program-wide band table,
// the mode grid the mode segments of the current band (a selective relation on ID). Cells are
// edited in place and checked in CELLEDIT; every change lives in the dialog's rows until OK, which
// checks the plan, writes velmar_freq_values sorted by lower edge and rebuilds the band table at
// once. A plan that cannot be written (an incomplete band, a name twice, a writer's failure) is
// reported and the dialog stays open with everything edited. Closing otherwise writes nothing.
#pragma once

#include <memory>

#include "config/k_bandplan_vo.h"
#include "platform/grid/array_server.h"
#include "platform/xbase/value.h"

namespace grid {
class EditControl;
}
namespace radio {
class VEL_BANDS;
}

namespace config {

class K_BANDPLAN : public K_BANDPLAN_VO {
 public:
  explicit K_BANDPLAN(gui::Window* owner);
  ~K_BANDPLAN() override;
  xbase::Symbol className() const override;

  // Rows from the program-wide band table, then CREATESERVER.
  void CREATEBANDBRW();
  // New work tables over the current rows, related on ID, bound to both grids at their top.
  void CREATESERVER();
  // A grid's cell-edit phase; false refuses the step.
  bool CELLEDIT(const xbase::Value& event);

  void NEWBANDPB();
  void DELBANDPB();
  void NEWMODEPB();
  void DELMODEPB();
  void SORTPB();
  void DEFAULTSPB();
  void OKPB();

  const xbase::Array& bandRows() const { return bandRows_; }
  const xbase::Array& modeRows() const { return modeRows_; }
  grid::ArrayServer* bandServer() const { return bandServer_.get(); }
  grid::ArrayServer* modeServer() const { return modeServer_.get(); }

 private:
  void takeRows(const radio::VEL_BANDS& bands);
  void sortAndRebuild();
  bool bandCell(grid::EditControl& editor, int field, int phase);
  bool modeCell(grid::EditControl& editor, int field, int phase);

  xbase::Array bandRows_;  // {BAND, LQRG, UQRG, ID} texts, shared with bandServer_
  xbase::Array modeRows_;  // {MODE, LQRG, UQRG, ID} texts, shared with modeServer_
  std::shared_ptr<grid::ArrayServer> bandServer_;
  std::shared_ptr<grid::ArrayServer> modeServer_;
};

}  // namespace config
