#include "framework/dialogs/dialog_classes.h"

#include "framework/dialogs/dlgprogress.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace framework {

void registerDialogClasses() {
  using xbase::defineClass;
  defineClass<DLGPROGRESS_VO>("DLGPROGRESS_VO").inherits("DLGWINDOW");
  defineClass<DLGPROGRESS>("DLGPROGRESS")
      .inherits("DLGPROGRESS_VO")
      .factory([](gui::Window* owner) { return gui::create<DLGPROGRESS>(owner).get(); })
      .access("COUNT", &DLGPROGRESS::count)
      .assign("COUNT", &DLGPROGRESS::setCount)
      .access("PERCENT", &DLGPROGRESS::percent)
      .assign("PERCENT", &DLGPROGRESS::setPercent)
      .assign("CANCEL", &DLGPROGRESS::setCancel)
      .method("UPDATEBAR", &DLGPROGRESS::UPDATEBAR)
      .method("UPDATEBOTH", &DLGPROGRESS::UPDATEBOTH)
      .method("UPDATETEXT", &DLGPROGRESS::UPDATETEXT)
      .method("PSHCANCEL", &DLGPROGRESS::PSHCANCEL);
}

}  // namespace framework
