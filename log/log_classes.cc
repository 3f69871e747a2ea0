#include "log/log_classes.h"

#include "log/edit/logedit.h"
#include "log/logprintdate.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace logbook {

void registerLogClasses() {
  defineLogEditClasses();
  xbase::defineClass<LOGPRINTDATE_VO>("LOGPRINTDATE_VO").inherits("DATADIALOG");
  xbase::defineClass<LOGPRINTDATE>("LOGPRINTDATE")
      .inherits("LOGPRINTDATE_VO")
      .factory([](gui::Window* owner) { return gui::create<LOGPRINTDATE>(owner).get(); })
      .method("PUTWERTE", [](LOGPRINTDATE& d, xbase::Array values) { d.PUTWERTE(values); })
      .method("LD_START_PB", &LOGPRINTDATE::LD_START_PB);
}

}  // namespace logbook
