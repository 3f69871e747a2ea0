#include "log/log_classes.h"

#include "log/edit/logedit.h"
#include "log/export/edit_mark.h"
#include "log/logprintdate.h"
#include "log/qsl_image_window.h"
#include "log/search/logsearch.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace logbook {

void registerLogClasses() {
  defineLogEditClasses();
  xbase::defineClass<EDIT_MARK_VO>("EDIT_MARK_VO").inherits("DATADIALOG");
  xbase::defineClass<EDIT_MARK>("EDIT_MARK")
      .inherits("EDIT_MARK_VO")
      .factory([](gui::Window* owner) { return gui::create<EDIT_MARK>(owner).get(); })
      .assign("SET_SERVER",
              [](EDIT_MARK& d, xbase::Value server) {
                d.SET_SERVER(server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject())
                                               : nullptr);
              })
      .method("SET_EMODE", [](EDIT_MARK& d, std::string mode) { d.SET_EMODE(mode); })
      .method("EN_MARK_CB", &EDIT_MARK::EN_MARK_CB)
      .method("DIS_MARK_CB", &EDIT_MARK::DIS_MARK_CB)
      .method("EN_SORT_CB", &EDIT_MARK::EN_SORT_CB)
      .method("DIS_SORT_CB", &EDIT_MARK::DIS_SORT_CB);
  xbase::defineClass<LOGPRINTDATE_VO>("LOGPRINTDATE_VO").inherits("DATADIALOG");
  xbase::defineClass<LOGPRINTDATE>("LOGPRINTDATE")
      .inherits("LOGPRINTDATE_VO")
      .factory([](gui::Window* owner) { return gui::create<LOGPRINTDATE>(owner).get(); })
      .method("PUTWERTE", [](LOGPRINTDATE& d, xbase::Array values) { d.PUTWERTE(values); })
      .method("LD_START_PB", &LOGPRINTDATE::LD_START_PB);
  logsearch::registerLogSearchClasses();
  defineQslImageViewer();
}

}  // namespace logbook
