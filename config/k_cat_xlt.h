// K_CAT_XLT: the log's mode text for each transceiver mode and how many decimals of a frequency
// read from the transceiver are taken (0: kHz ... 3: Hz). OK puts the values into the settings
// object at once; they reach velmar_cat with the next save of K_CAT. A precision above 3 keeps
// the focus in its edit, without a message. Closing otherwise changes nothing.
#pragma once

#include "config/k_cat_xlt_vo.h"

namespace config {

class K_CAT_XLT : public K_CAT_XLT_VO {
 public:
  explicit K_CAT_XLT(gui::Window* owner);
  xbase::Symbol className() const override;

  void K_CAT_XLT_PBOK();
  void editFocusChange(gui::Window& edit, bool gained) override;
};

}  // namespace config
