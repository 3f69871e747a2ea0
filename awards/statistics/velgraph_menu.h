// VELGRAPH: the chart window's menu: columns, pie and print, with a flat toolbar of one button
// each.
#pragma once

#include "browse/window_menus.h"

namespace awards::statistics {

class VELGRAPH : public browse::BrowseWindowMenu {
 public:
  VELGRAPH();
  xbase::Symbol className() const override;
};

}  // namespace awards::statistics
