// K_ALLG_LIST: the home QTHs of all configurations, one row each, as Home_Qth.DBF holds them (in
// the order of their number compared as text; dates as "YYYYMMDD"). Copy, grey until a key or
// mouse button is pressed in the list, hands the selected row's station data to the owning
// general settings dialog (K_ALLG_SETVAL) and ends; the configuration name and the validity are
// not copied.
#pragma once

#include "config/k_allg_list_vo.h"

namespace config {

class K_ALLG_LIST : public K_ALLG_LIST_VO {
 public:
  explicit K_ALLG_LIST(gui::Window* owner);
  xbase::Symbol className() const override;

  void COPYPB();
  void ENDPB();

  std::int64_t dispatch(const gui::Message& m) override;

 private:
  void fill();
};

}  // namespace config
