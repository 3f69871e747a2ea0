/*
 * Climbs the owner chain to the entry window and from there looks for the shell by its GETCHILD;
 * without an entry window the search starts at the page's owner.
 */
#include "qso/pages/page_owners.h"

#include "platform/gui/window.h"
#include "qso/entry_pages.h"
#include "qso/qso_page_helpers.h"

namespace qso {

gui::Window* entryWindowOf(gui::Window& page) {
  for (gui::Window* w = page.owner(); w; w = w->owner())
    if (entryPagesOf(w)) return w;
  return nullptr;
}

gui::Window* shellOf(gui::Window& page) {
  gui::Window* entry = entryWindowOf(page);
  gui::Window* start = entry ? entry->owner() : page.owner();
  return start ? ownerWith(start, "GETCHILD") : nullptr;
}

}  // namespace qso
