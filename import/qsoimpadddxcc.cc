#include "import/qsoimpadddxcc.h"

#include "import/layouts/layout_rows.h"
#include "platform/xbase/class_registry.h"

namespace qsoimport {

QSOIMPADDDXCC::QSOIMPADDDXCC(gui::Window* owner, int id, table::DbServer* server,
                             xbase::Value extra)
    : QSOIMPADDDXCC_VO(owner, id, server, std::move(extra)) {
  makeChooser();
}

xbase::Symbol QSOIMPADDDXCC::className() const {
  static const xbase::Symbol name("QSOIMPADDDXCC");
  return name;
}

void defineAddDxccChooser() {
  defineAddDxccChooserLayout();
  auto def = xbase::defineClass<QSOIMPADDDXCC>("QSOIMPADDDXCC");
  def.inherits("QSOIMPADDDXCC_VO").factory(importFactory<QSOIMPADDDXCC>());
  browse::defineChooserMethods(def);
}

}  // namespace qsoimport
