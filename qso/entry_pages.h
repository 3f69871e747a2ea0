// The entry window as its tab pages and its data page reach one another: page n of its eleven.
// CALLINPUT implements it; a page finds the entry window through entryPagesOf() on its owners.
// GUI thread only.
#pragma once

#include "platform/gui/window.h"

namespace qso {

class EntryPages {
 public:
  virtual ~EntryPages() = default;
  // Page n (1-based); null outside 1..11 and for a page there is none of.
  virtual xbase::Object* entryPage(int n) const = 0;
};

// The entry pages `window` has; null for none and for another window.
inline EntryPages* entryPagesOf(gui::Window* window) {
  return dynamic_cast<EntryPages*>(window);
}

}  // namespace qso
