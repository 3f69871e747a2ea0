// SEARCHSLE: a search field with a magnifier button; the button or a double-click calls the
// owner window's sleSearch(field, text) when the owner has that method and the field is
// writable. GUI thread.
#pragma once

#include "framework/controls/rightsle.h"

namespace framework {

class SEARCHSLE : public RIGHTSLE {
 public:
  SEARCHSLE(gui::Window* owner, int id, std::uint32_t style = gui::ES_AUTOHSCROLL);
  xbase::Symbol className() const override;

  std::int64_t dispatch(const gui::Message& m) override;
};

}  // namespace framework
