#include "qso/entry/callinput.h"

#include "data/log_copies.h"
#include "data/log_file.h"
#include "data/small_tables.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace qso {

CALLINPUT::CALLINPUT(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : CALLINPUT_VO(owner, id, server, std::move(extra)) {}

CALLINPUT::~CALLINPUT() = default;

xbase::Symbol CALLINPUT::className() const {
  static const xbase::Symbol name("CALLINPUT");
  return name;
}

bool CALLINPUT::QUERYCLOSE() {
  return true;
}

void registerCallInputClass() {
  xbase::ClassDef<CALLINPUT> def("CALLINPUT");
  def.inherits("CALLINPUT_VO")
      .factory([](gui::Window* owner, int id, table::DbServer* server, xbase::Value extra) {
        return gui::create<CALLINPUT>(owner, id, server, std::move(extra)).get();
      });
  defineFieldMembers(def);
  defineSaveMembers(def);
}

}  // namespace qso
