#include "log/searchedit/senotiz.h"

#include "browse/shell_child.h"
#include "log/searchedit/searchedit.h"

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
  // The editor that opened it is the shell's one search result editor.
  if (auto* editor =
          dynamic_cast<SEARCHEDIT*>(browse::shellChild(owner(), xbase::Symbol("SEARCHEDIT"))))
    editor->DELLENOTIZ();
  return SENOTIZ_VO::queryClose();
}

}  // namespace logbook
