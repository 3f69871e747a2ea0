/*
 * Puts the QSL windows under their class names, so that code holding only a name can create them,
 * reach their properties and call their methods. The layouts, pages and dialogs come first,
 * through their own functions. Each window is then defined as a pair: a _VO class that inherits
 * DTAWINDOW, and on top of it a working class with a factory. defineQslWindowMembers adds the same
 * shared members to both working classes, and the lambdas turn loosely typed Values into the C++
 * argument types.
 */
#include "qsl/qsl_classes.h"

#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"
#include "qsl/layouts/qsl_windows_vo.h"
#include "qsl/qsl_dialogs.h"
#include "qsl/qsl_eingang.h"
#include "qsl/qsl_multiline.h"
#include "qsl/qsl_pages.h"
#include "qsl/qsl_selectall.h"
#include "qsl/qsl_statistik.h"

namespace qsl {

using xbase::Value;

void registerQslClasses() {
  registerQslWindowLayouts();
  defineQslPages();
  defineQslDialogs();
  defineMultiLineDialog();
  defineQslStatistik();

  xbase::defineClass<QSL_EINGANG_VO>("QSL_EINGANG_VO").inherits("DTAWINDOW");
  using E = QSL_EINGANG;
  auto eingang = xbase::defineClass<E>("QSL_EINGANG");
  eingang.inherits("QSL_EINGANG_VO")
      .factory([](gui::Window* owner) { return gui::create<E>(owner).get(); })
      .method("CREATETOOLBARCONTROLS", &E::CREATETOOLBARCONTROLS)
      .method("DATENSATZSUCHE", &E::DATENSATZSUCHE)
      .method("DISSLE", &E::DISSLE)
      .method("ENASLE", &E::ENASLE)
      .method("CLEARSLE", &E::CLEARSLE)
      .method("_QSLSTATUSEQSL_E", &E::_QSLSTATUSEQSL_E)
      .method("_QSLSTATUSEQSL_J", &E::_QSLSTATUSEQSL_J)
      .method("_QSLSTATUSEQSL_N", &E::_QSLSTATUSEQSL_N)
      .method("_QSLSTATUSGQSLA", &E::_QSLSTATUSGQSLA)
      .method("_QSLSTATUSGQSLJ", &E::_QSLSTATUSGQSLJ)
      .method("_QSLSTATUSGQSLN", &E::_QSLSTATUSGQSLN)
      .method("QSLIMGPB", &E::QSLIMGPB)
      .method("DISPLAYQSLIMAGE", [](E& w, Value key) { w.DISPLAYQSLIMAGE(key.asString()); })
      .method("UPDATEGQSL", [](E& w, Value sortTable) {
        // A Value that holds no DbServer makes the call do nothing, which lets the C++ method take
        // its table by reference.
        if (auto* t = sortTable.objectAs<table::DbServer>()) w.UPDATEGQSL(*t);
      });
  defineQslWindowMembers(eingang);

  xbase::defineClass<QSL_SELECTALL_VO>("QSL_SELECTALL_VO").inherits("DTAWINDOW");
  using S = QSL_SELECTALL;
  auto selectAll = xbase::defineClass<S>("QSL_SELECTALL");
  selectAll.inherits("QSL_SELECTALL_VO")
      .factory([](gui::Window* owner) { return gui::create<S>(owner).get(); })
      .access("OUTOFALLQSO", [](S& w) { return w.OUTOFALLQSO; })
      .assign("OUTOFALLQSO", [](S& w, Value on) { w.OUTOFALLQSO = on.isLogic() && on.asLogic(); })
      .access("GQSLBAG", [](S& w) { return w.GQSLBAG; })
      .assign("GQSLBAG", [](S& w, Value bag) { w.GQSLBAG = bag.asString(); })
      .method("SETHIDDENKEYS", [](S& w, Value n) { w.SETHIDDENKEYS(std::uint64_t(n.asNumber())); })
      .method("UPDATEGQSL", [](S& w, Value sortTable, Value allQsos) {
        // isLogic is asked before asLogic, so an allQsos of another type counts as false.
        if (auto* t = sortTable.objectAs<table::DbServer>())
          w.UPDATEGQSL(*t, allQsos.isLogic() && allQsos.asLogic());
      });
  defineQslWindowMembers(selectAll);
}

}  // namespace qsl
