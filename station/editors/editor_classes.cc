/*
 * Makes the editors, their pages and their layouts known to the class registry under the names
 * their EditorKind gives. registerEditorClasses runs three templates over the three kinds: names
 * and parents come from the kind, the factory from the C++ type. No window is created here, and
 * the handlers go to members of the shared base classes.
 */
#include "framework/windows/form_factory.h"
#include "platform/xbase/class_registry.h"
#include "station/editors/equipment_editor.h"

namespace station::editors {

namespace {

template <class W>
void defineEditor(const EditorKind& kind) {
  using xbase::defineClass;
  // The same C++ layout type goes in under a different name for each kind, such as
  // STATIONUPDATE_VO; className() of the layout must answer with that name.
  defineClass<EquipmentEditorLayout>(kind.layoutClass).inherits("DTAWINDOW");
  defineClass<EquipmentBrowseLayout>(std::string(kind.browsePage) + "_VO").inherits("TABWINDOW");
  defineClass<EquipmentFormLayout>(std::string(kind.formPage) + "_VO").inherits("TABWINDOW");
  using E = EquipmentEditor;
  defineClass<W>(kind.windowClass)
      .inherits(kind.layoutClass)
      .factory(framework::formFactory<W>())
      .access("SERVER", [](E& w) -> xbase::Object* { return w.server(); })
      .access("TABCONTROL", [](E& w) -> gui::Window* { return w.tabControl(); })
      .method("QUERYCLOSE", [](E& w) { return w.queryClose(); })
      .method("_BROWSERCOLOR", &E::_BROWSERCOLOR)
      .method("PUSH_DELETE", &E::PUSH_DELETE)
      .method("PUSH_NEW", &E::PUSH_NEW)
      .method("SETBBFONT", &E::SETBBFONT);
}

template <class P>
void defineBrowsePage(const EditorKind& kind) {
  using B = EquipmentBrowsePage;
  // The parent's name is the page name plus "_VO", for example TABRIGTXUPDATEBROWSE_VO.
  // defineEditor builds it the same way, so a change to the suffix belongs in both.
  xbase::defineClass<P>(kind.browsePage)
      .inherits(std::string(kind.browsePage) + "_VO")
      .factory(framework::formFactory<P>())
      .access("SERVER", [](B& p) -> xbase::Object* { return p.server(); })
      .access("BROWSER", [](B& p) -> gui::Window* { return p.browser(); })
      .access("GETFREEZE", [](B& p) { return p.GETFREEZE(); })
      .method("SAVEBROWSERSETTINGS", &B::SAVEBROWSERSETTINGS)
      .method("CELLEDIT", [](B& p, xbase::Value e) { return p.CELLEDIT(e); });
}

template <class P>
void defineFormPage(const EditorKind& kind) {
  xbase::defineClass<P>(kind.formPage)
      .inherits(std::string(kind.formPage) + "_VO")
      .factory(framework::formFactory<P>());
}

}  // namespace

void registerEditorClasses() {
  // The editors go first because defineEditor also registers the layout classes that the pages
  // name as parents.
  defineEditor<STATIONUPDATE>(stationKind());
  defineEditor<RIG_TX_UPDATE>(transceiverKind());
  defineEditor<RIG_ANT_UPDATE>(antennaKind());
  defineBrowsePage<TABSTATIONUPDATEBROWSE>(stationKind());
  defineBrowsePage<TABRIGTXUPDATEBROWSE>(transceiverKind());
  defineBrowsePage<TABRIGANTUPDATEBROWSE>(antennaKind());
  defineFormPage<TABSTATIONUPDATEFORM>(stationKind());
  defineFormPage<TABRIGTXUPDATEFORM>(transceiverKind());
  defineFormPage<TABRIGANTUPDATEFORM>(antennaKind());
}

}  // namespace station::editors
