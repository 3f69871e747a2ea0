/*
 * Fills the class registry with the log dialogs, so that windows can be created and their methods
 * called by strings at run time. The dialogs defined here come in pairs: a layout class placed
 * under DATADIALOG without a factory, and a working class that inherits from it by name and brings
 * the factory and the callable methods. The editor, search, search edit and image viewer classes
 * are added by functions of their own, called from the same place.
 */
#include "log/log_classes.h"

#include "log/edit/logedit.h"
#include "log/export/edit_mark.h"
#include "log/logprintdate.h"
#include "log/maintenance/log_ordnen.h"
#include "log/maintenance/log_verein.h"
#include "log/qsl_image_window.h"
#include "log/search/logsearch.h"
#include "log/searchedit/searchedit.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace logbook {

void registerLogClasses() {
  defineLogEditClasses();
  xbase::defineClass<EDIT_MARK_VO>("EDIT_MARK_VO").inherits("DATADIALOG");
  // The strings are what a call by name refers to: a C++ method can be renamed freely, but a
  // changed string cuts off its callers.
  xbase::defineClass<EDIT_MARK>("EDIT_MARK")
      .inherits("EDIT_MARK_VO")
      .factory([](gui::Window* owner) { return gui::create<EDIT_MARK>(owner).get(); })
      .assign("SET_SERVER",
              [](EDIT_MARK& d, xbase::Value server) {
                // A value that is no object gives nullptr, and so does an object that is not a
                // table::DbServer, because the cast fails on it; SET_SERVER must accept null.
                d.SET_SERVER(server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject())
                                               : nullptr);
              })
      .method("SET_EMODE", [](EDIT_MARK& d, std::string mode) { d.SET_EMODE(mode); })
      .method("EN_MARK_CB", &EDIT_MARK::EN_MARK_CB)
      .method("DIS_MARK_CB", &EDIT_MARK::DIS_MARK_CB)
      .method("EN_SORT_CB", &EDIT_MARK::EN_SORT_CB)
      .method("DIS_SORT_CB", &EDIT_MARK::DIS_SORT_CB)
      .method("LE_MARK_START_PB", &EDIT_MARK::LE_MARK_START_PB);
  xbase::defineClass<LOGPRINTDATE_VO>("LOGPRINTDATE_VO").inherits("DATADIALOG");
  // PUTWERTE passes an array whose elements stay shared with the caller: what LD_START_PB writes
  // into it is what the caller reads once the dialog has ended.
  xbase::defineClass<LOGPRINTDATE>("LOGPRINTDATE")
      .inherits("LOGPRINTDATE_VO")
      .factory([](gui::Window* owner) { return gui::create<LOGPRINTDATE>(owner).get(); })
      .method("PUTWERTE", [](LOGPRINTDATE& d, xbase::Array values) { d.PUTWERTE(values); })
      .method("LD_START_PB", &LOGPRINTDATE::LD_START_PB);
  xbase::defineClass<LOG_VEREIN_VO>("LOG_VEREIN_VO").inherits("DATADIALOG");
  xbase::defineClass<LOG_VEREIN>("LOG_VEREIN")
      .inherits("LOG_VEREIN_VO")
      .factory([](gui::Window* owner) { return gui::create<LOG_VEREIN>(owner).get(); })
      .method("LOG_VEREIN_LOGPB", &LOG_VEREIN::LOG_VEREIN_LOGPB)
      .method("LOG_VEREIN_START", &LOG_VEREIN::LOG_VEREIN_START);
  xbase::defineClass<LOG_ORDNEN_VO>("LOG_ORDNEN_VO").inherits("DATADIALOG");
  xbase::defineClass<LOG_ORDNEN>("LOG_ORDNEN")
      .inherits("LOG_ORDNEN_VO")
      .factory([](gui::Window* owner) { return gui::create<LOG_ORDNEN>(owner).get(); })
      .method("SETORDNEN", &LOG_ORDNEN::SETORDNEN)
      .method("MAKEINDEX", &LOG_ORDNEN::MAKEINDEX)
      .method("MAKEDXCCINDEX", &LOG_ORDNEN::MAKEDXCCINDEX)
      .method("MAKEOTHERINDEX", &LOG_ORDNEN::MAKEOTHERINDEX)
      .method("LOG_ORDNEN_START", &LOG_ORDNEN::LOG_ORDNEN_START);
  logsearch::registerLogSearchClasses();
  defineSearchEditClasses();
  defineQslImageViewer();
}

}  // namespace logbook
