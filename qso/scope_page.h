// The two side pages whose list follows the contact on the form: the additional-DXCC page (scoped
// by the entity's prefix group) and the previous-QSO page (by the callsign). The data page reaches
// them through this interface, so a renamed operation fails to compile instead of doing nothing.
// GUI thread only.
#pragma once

#include <string>

#include "platform/gui/window.h"
#include "platform/xbase/value.h"

namespace qso {

class ScopePage {
 public:
  virtual ~ScopePage() = default;
  // Shows the rows of `key`; "#" shows none.
  virtual void setScope(const std::string& key) = 0;
  // The table server behind the list; null while none is open.
  virtual xbase::Object* scopeTable() = 0;
};

// The scope page `page` is; null for none and for another page.
inline ScopePage* scopePageOf(gui::Window* page) {
  return dynamic_cast<ScopePage*>(page);
}

}  // namespace qso
