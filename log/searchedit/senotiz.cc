#include "log/searchedit/senotiz.h"

#include "browse/shell_child.h"
#include "platform/xbase/object_model.h"

namespace logbook {

SENOTIZ::SENOTIZ(gui::Window* owner, int id, table::DbServer* server, xbase::Value)
    : SENOTIZ_VO(owner, id, server) {
  setMinSize(size());
  SETQSONOTESFONT();
}

xbase::Symbol SENOTIZ::className() const {
  static const xbase::Symbol name("SENOTIZ");
  return name;
}

bool SENOTIZ::queryClose() {
  if (gui::Window* editor = browse::shellChild(owner(), xbase::Symbol("SEARCHEDIT")))
    xbase::sendIfPresent(*editor, xbase::Symbol("DELLENOTIZ"));
  return SENOTIZ_VO::queryClose();
}

}  // namespace logbook
