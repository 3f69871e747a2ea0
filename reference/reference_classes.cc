#include "reference/reference_classes.h"

#include "framework/windows/form_factory.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"
#include "reference/dokupdate.h"
#include "reference/editor_member.h"
#include "reference/ref_editor.h"

namespace reference {

namespace {

// The factory of a family class T(member, owner, server) under the form arguments.
template <class T>
auto memberFactory(const EditorMember& member) {
  return [&member](gui::Window* owner, xbase::Value, xbase::Value server, xbase::Value) {
    auto* db = server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
    return gui::create<T>(member, owner, db).get();
  };
}

void registerMember(const EditorMember& m) {
  using xbase::defineClass;
  using xbase::Value;
  const std::string x(m.word);
  defineClass<RefEditorVo>(x + "UPDATE_VO").inherits("DTAWINDOW");
  defineClass<RefBrowseVo>("TAB" + x + "BROWSE_VO").inherits("TABWINDOW");
  defineClass<RefFormVo>("TAB" + x + "FORM_VO").inherits("TABWINDOW");
  using W = RefEditor;
  defineClass<W>(x + "UPDATE")
      .inherits(x + "UPDATE_VO")
      .factory(memberFactory<W>(m))
      .method("_BROWSERCOLOR", &W::_BROWSERCOLOR)
      .method("CREATETOOLBARCONTROLS", &W::CREATETOOLBARCONTROLS)
      .method("DATENSATZSUCHE", &W::DATENSATZSUCHE)
      .method("PUSH_DELETE", &W::PUSH_DELETE)
      .method("PUSH_NEW", &W::PUSH_NEW)
      .access("TABCONTROL", [](W& w) -> gui::Window* { return w.tabControl(); })
      .method("SETBBFONT", &W::SETBBFONT)
      .access("SERVER", [](W& w) -> xbase::Object* { return w.server(); });
  using B = RefBrowse;
  defineClass<B>("TAB" + x + "BROWSE")
      .inherits("TAB" + x + "BROWSE_VO")
      .factory(memberFactory<B>(m))
      .access("GETFREEZE", [](B& p) { return p.GETFREEZE(); })
      .method("SAVEBROWSERSETTINGS", &B::SAVEBROWSERSETTINGS)
      .access("SERVER", [](B& p) -> xbase::Object* { return p.server(); })
      .access("BROWSER", [](B& p) -> gui::Window* { return p.browser(); })
      .method("CELLEDIT", [](B& p, Value e) { return p.CELLEDIT(e); })
      .method("CAPTIONDOUBLECLICK", [](B& p, Value e) { p.CAPTIONDOUBLECLICK(e); });
  defineClass<RefForm>("TAB" + x + "FORM")
      .inherits("TAB" + x + "FORM_VO")
      .factory(memberFactory<RefForm>(m));
}

}  // namespace

void registerReferenceClasses() {
  for (const EditorMember* member : editorMembers()) registerMember(*member);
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
