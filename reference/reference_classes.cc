#include "reference/reference_classes.h"

#include "framework/windows/form_factory.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"
#include "reference/dokupdate.h"

namespace reference {

void registerReferenceClasses() {
  using xbase::defineClass;
  using xbase::Value;
  defineClass<DOKUPDATE_VO>("DOKUPDATE_VO").inherits("DTAWINDOW");
  defineClass<TABDOKBROWSE_VO>("TABDOKBROWSE_VO").inherits("TABWINDOW");
  defineClass<TABDOKFORM_VO>("TABDOKFORM_VO").inherits("TABWINDOW");
  using W = DOKUPDATE;
  defineClass<W>("DOKUPDATE")
      .inherits("DOKUPDATE_VO")
      .factory(framework::formFactory<W>())
      .access("SERVER", [](W& w) -> xbase::Object* { return w.server(); })
      .access("TABCONTROL", [](W& w) -> gui::Window* { return w.tabControl(); })
      .access("GETDXCCLIST",
              [](W& w) {
                xbase::Array list;
                for (const std::string& entry : w.GETDXCCLIST()) list.add(Value(entry));
                return Value(list);
              })
      .method("_BROWSERCOLOR", &W::_BROWSERCOLOR)
      .method("CREATETOOLBARCONTROLS", &W::CREATETOOLBARCONTROLS)
      .method("PUSH_DELETE", &W::PUSH_DELETE)
      .method("PUSH_NEW", &W::PUSH_NEW)
      .method("DATENSATZSUCHE", &W::DATENSATZSUCHE)
      .method("SETBBFONT", &W::SETBBFONT);
  using B = TABDOKBROWSE;
  defineClass<B>("TABDOKBROWSE")
      .inherits("TABDOKBROWSE_VO")
      .factory(framework::formFactory<B>())
      .access("SERVER", [](B& p) -> xbase::Object* { return p.server(); })
      .access("BROWSER", [](B& p) -> gui::Window* { return p.DOKBROWSER(); })
      .access("GETFREEZE", [](B& p) { return p.GETFREEZE(); })
      .method("SAVEBROWSERSETTINGS", &B::SAVEBROWSERSETTINGS)
      .method("CELLEDIT", [](B& p, Value e) { return p.CELLEDIT(e); });
  defineClass<TABDOKFORM>("TABDOKFORM")
      .inherits("TABDOKFORM_VO")
      .factory(framework::formFactory<TABDOKFORM>());
}

}  // namespace reference
