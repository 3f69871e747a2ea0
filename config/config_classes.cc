#include "config/config_classes.h"

#include "config/k_allg.h"
#include "config/k_allg_list.h"
#include "config/konfiguration.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace config {

void registerConfigClasses() {
  xbase::defineClass<KONFIGURATION_VO>("KONFIGURATION_VO")
      .inherits("DATADIALOG")
      .factory([](gui::Window* owner) { return gui::create<KONFIGURATION_VO>(owner).get(); });
  xbase::defineClass<KONFIGURATION>("KONFIGURATION")
      .inherits("KONFIGURATION_VO")
      .factory([](gui::Window* owner) { return gui::create<KONFIGURATION>(owner).get(); })
      .method("FILLCONFIGLISTBOX", &KONFIGURATION::FILLCONFIGLISTBOX)
      .method("KONFIG_SEL_PB", &KONFIGURATION::KONFIG_SEL_PB)
      .method("KONFIG_OK_PB", &KONFIGURATION::KONFIG_OK_PB)
      .method("KONFIG_COPY_PB", &KONFIGURATION::KONFIG_COPY_PB)
      .method("KONFIG_DEL_PB", &KONFIGURATION::KONFIG_DEL_PB)
      .method("PUTCONFIGNAME", [](KONFIGURATION& d, std::string name) { d.PUTCONFIGNAME(name); });
  xbase::defineClass<K_NEWCFGNAME_VO>("K_NEWCFGNAME_VO")
      .inherits("DATADIALOG")
      .factory([](gui::Window* owner) { return gui::create<K_NEWCFGNAME_VO>(owner).get(); });
  xbase::defineClass<K_NEWCFGNAME>("K_NEWCFGNAME")
      .inherits("K_NEWCFGNAME_VO")
      .factory([](gui::Window* owner) { return gui::create<K_NEWCFGNAME>(owner).get(); })
      .method("SAVEPB", &K_NEWCFGNAME::SAVEPB);
  xbase::defineClass<K_ALLG_VO>("K_ALLG_VO").inherits("DATADIALOG").factory([](gui::Window* owner) {
    return gui::create<K_ALLG_VO>(owner).get();
  });
  xbase::defineClass<K_ALLG>("K_ALLG")
      .inherits("K_ALLG_VO")
      .factory([](gui::Window* owner) { return gui::create<K_ALLG>(owner).get(); })
      .method("K_ALLG_SAVE_PB", &K_ALLG::K_ALLG_SAVE_PB)
      .method("K_ALLG_LIST_PB", &K_ALLG::K_ALLG_LIST_PB)
      .method("K_ALLG_LOGFILE_PB", &K_ALLG::K_ALLG_LOGFILE_PB)
      .method("K_ALLG_SETVAL", [](K_ALLG& d, xbase::Array values) { d.K_ALLG_SETVAL(values); });
  xbase::defineClass<K_ALLG_LIST_VO>("K_ALLG_LIST_VO")
      .inherits("DATADIALOG")
      .factory([](gui::Window* owner) { return gui::create<K_ALLG_LIST_VO>(owner).get(); });
  xbase::defineClass<K_ALLG_LIST>("K_ALLG_LIST")
      .inherits("K_ALLG_LIST_VO")
      .factory([](gui::Window* owner) { return gui::create<K_ALLG_LIST>(owner).get(); })
      .method("COPYPB", &K_ALLG_LIST::COPYPB)
      .method("ENDPB", &K_ALLG_LIST::ENDPB);
}

}  // namespace config
