/*
 * Gives a tab page its link to the data window around it. Validity is written to the page and then
 * passed to the form found by climbing the owners, while a server is bound or freed on the page
 * first and on its sub-forms after.
 */
#include "framework/windows/tabwindow.h"

#include "platform/gui/gdi_objects.h"

namespace framework {

TABWINDOW::TABWINDOW(gui::Window* owner, const gui::LayoutSpec* layout, table::DbServer* server)
    : DTAABSTRACT(owner, layout, server) {
  // The tab page's texture: the button face of the moment, as the tab control paints its pages.
  setBackground(gui::Brush::system(gui::COLOR_BTNFACE));
  surface().setBackground(gui::Brush::system(gui::COLOR_BTNFACE));
}

xbase::Symbol TABWINDOW::className() const {
  static const xbase::Symbol name("TABWINDOW");
  return name;
}

DTAABSTRACT* TABWINDOW::form() const {
  // The climb starts at the owner because the page is a DTAABSTRACT itself.
  for (gui::Window* w = owner(); w; w = w->owner())
    if (auto* f = dynamic_cast<DTAABSTRACT*>(w)) return f;
  return nullptr;
}

void TABWINDOW::setValid(bool on) {
  DTAABSTRACT::setValid(on);
  if (DTAABSTRACT* f = form()) f->setValid(on);
}

void TABWINDOW::LINKSERVER(table::DbServer& server) {
  use(server);
  for (gui::DataWindow* sub : subForms()) sub->use(server);
}

void TABWINDOW::UNLINKSERVER() {
  unlink();
  for (gui::DataWindow* sub : subForms()) sub->unlink();
}

}  // namespace framework
