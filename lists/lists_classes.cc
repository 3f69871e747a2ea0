/*
 * Enters this folder's windows in the run-time class registry, so that code which knows a class
 * only by its name can create it and call its methods. A layout class is defined just before the
 * window that inherits it, while the parents DTAWINDOW and DATADIALOG are named here without being
 * defined. Where a factory is given, it creates the window through gui::create and hands back a
 * plain pointer; the classes without one have no creation by name set up here.
 */
#include "lists/lists_classes.h"

#include "lists/creatediglist.h"
#include "lists/createkorrin.h"
#include "lists/dxcc_choice.h"
#include "lists/exact_calls.h"
#include "lists/member_file_editor.h"
#include "lists/member_lists.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace lists {

void registerListsClasses() {
  xbase::defineClass<MGDUPDATE_VO>("MGDUPDATE_VO").inherits("DTAWINDOW");
  xbase::defineClass<MGDUPDATE>("MGDUPDATE")
      .inherits("MGDUPDATE_VO")
      .factory([](gui::Window* owner) { return gui::create<MGDUPDATE>(owner).get(); })
      .method("_BROWSERCOLOR", &MGDUPDATE::_BROWSERCOLOR)
      .method("PUSH_DELETE", &MGDUPDATE::PUSH_DELETE)
      .method("PUSH_NEW", &MGDUPDATE::PUSH_NEW)
      .method("PUSH_EDIT", &MGDUPDATE::PUSH_EDIT)
      .method("SAVEBROWSERSETTINGS", &MGDUPDATE::SAVEBROWSERSETTINGS)
      .method("SETBBFONT", &MGDUPDATE::SETBBFONT);
  xbase::defineClass<MGDFILEUPDATE_VO>("MGDFILEUPDATE_VO").inherits("DTAWINDOW");
  xbase::defineClass<MGDFILEUPDATE>("MGDFILEUPDATE")
      .inherits("MGDFILEUPDATE_VO")
      // Created by name with the member file's path.
      .factory([](gui::Window* owner, xbase::Value path) {
        // A path that is no string counts as empty: openMemberFile then returns null, the window
        // opens with an empty grid, and SETFN is skipped, so the caption stays and path_ remains
        // empty.
        const std::string file = path.isString() ? path.asString() : std::string();
        // The table is opened before the window exists, because the constructor takes over the
        // server and builds its columns from the fields.
        auto w = gui::create<MGDFILEUPDATE>(owner, openMemberFile(file));
        if (!file.empty()) w->SETFN(file);
        return w.get();
      })
      .method("PUSH_DELETE", &MGDFILEUPDATE::PUSH_DELETE)
      .method("PUSH_NEW", &MGDFILEUPDATE::PUSH_NEW)
      .method("SETEPB", [](MGDFILEUPDATE& w,
                           xbase::Value button) { w.SETEPB(button.objectAs<gui::Window>()); })
      .method("SETFN",
              [](MGDFILEUPDATE& w, xbase::Value path) {
                // An argument of another type leaves the caption and path_ as they were.
                if (path.isString()) w.SETFN(path.asString());
              })
      .method("SETBBFONT", &MGDFILEUPDATE::SETBBFONT)
      .method("CAPTIONDOUBLECLICK", &MGDFILEUPDATE::CAPTIONDOUBLECLICK);
  xbase::defineClass<CREATEDIGLISTE_VO>("CREATEDIGLISTE_VO").inherits("DATADIALOG");
  xbase::defineClass<CREATEDIGLISTE>("CREATEDIGLISTE")
      .inherits("CREATEDIGLISTE_VO")
      .factory([](gui::Window* owner) { return gui::create<CREATEDIGLISTE>(owner).get(); })
      .method("BROWSEPB", &CREATEDIGLISTE::BROWSEPB)
      .method("STARTPB", &CREATEDIGLISTE::STARTPB);
  xbase::defineClass<CREATEKORRIN_VO>("CREATEKORRIN_VO").inherits("DATADIALOG");
  xbase::defineClass<CREATEKORRIN>("CREATEKORRIN")
      .inherits("CREATEKORRIN_VO")
      .factory([](gui::Window* owner) { return gui::create<CREATEKORRIN>(owner).get(); })
      .method("BROWSEPB", &CREATEKORRIN::BROWSEPB)
      .method("STARTPB", &CREATEKORRIN::STARTPB);
  // This entry has no factory: it lets VALUE and CELLDOUBLECLICK be called by name on a dialog
  // that was created directly.
  xbase::defineClass<DLGDXCCCHOICE>("DLGDXCCCHOICE")
      .inherits("DATADIALOG")
      .method("VALUE", &DLGDXCCCHOICE::VALUE)
      .method("CELLDOUBLECLICK", &DLGDXCCCHOICE::CELLDOUBLECLICK);
  // Neither parent nor factory is given, so this entry adds just the call of ONCHOICEOPEN by name.
  xbase::defineClass<BDXCCEDIT>("BDXCCEDIT").method("ONCHOICEOPEN", &BDXCCEDIT::ONCHOICEOPEN);
  xbase::defineClass<SPECIALCALLSIGN_VO>("SPECIALCALLSIGN_VO").inherits("DTAWINDOW");
  xbase::defineClass<SPECIALCALLSIGN>("SPECIALCALLSIGN")
      .inherits("SPECIALCALLSIGN_VO")
      .factory([](gui::Window* owner) { return gui::create<SPECIALCALLSIGN>(owner).get(); })
      .method("_BROWSERCOLOR", &SPECIALCALLSIGN::_BROWSERCOLOR)
      .method("CREATETOOLBARCONTROLS", &SPECIALCALLSIGN::CREATETOOLBARCONTROLS)
      .method("PUSH_DELETE", &SPECIALCALLSIGN::PUSH_DELETE)
      .method("PUSH_NEW", &SPECIALCALLSIGN::PUSH_NEW)
      .method("DATENSATZSUCHE", &SPECIALCALLSIGN::DATENSATZSUCHE)
      .method("SAVEBROWSERSETTINGS", &SPECIALCALLSIGN::SAVEBROWSERSETTINGS)
      .method("SETBBFONT", &SPECIALCALLSIGN::SETBBFONT);
}

}  // namespace lists
