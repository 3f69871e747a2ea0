#include "browse/browse_dialog_classes.h"

#include "browse/award_field_dialog.h"
#include "browse/find_replace.h"
#include "browse/font_dialog.h"
#include "browse/search_box.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace browse {

namespace {

using xbase::defineClass;
using xbase::Value;

void defineFontAndAwardField() {
  defineClass<DLGFONT_VO>("DLGFONT_VO").inherits("DATADIALOG");
  defineClass<DLGFONT>("DLGFONT")
      .inherits("DLGFONT_VO")
      .factory([](gui::Window* owner) { return gui::create<DLGFONT>(owner).get(); })
      .method("FONTPB", &DLGFONT::FONTPB)
      .method("SAVEPB", &DLGFONT::SAVEPB);
  defineClass<DIALOGAWARDFIELD_VO>("DIALOGAWARDFIELD_VO").inherits("DLGWINDOW");
  defineClass<DIALOGAWARDFIELD>("DIALOGAWARDFIELD")
      .inherits("DIALOGAWARDFIELD_VO")
      .factory([](gui::Window* owner) { return gui::create<DIALOGAWARDFIELD>(owner).get(); })
      .access("AUSWAHL", &DIALOGAWARDFIELD::auswahl)
      .assign("AUSWAHL", &DIALOGAWARDFIELD::setAuswahl)
      .method("OKPB", &DIALOGAWARDFIELD::OKPB)
      .method("CANCELPB", &DIALOGAWARDFIELD::CANCELPB);
}

void defineSearchAndFindReplace() {
  defineClass<SUCHE_SINGLELINEEDIT>("SUCHE_SINGLELINEEDIT")
      .inherits("SINGLELINEEDIT")
      .factory([](gui::Window* owner, int id) {
        return gui::create<SUCHE_SINGLELINEEDIT>(owner, id).get();
      });
  defineClass<FAR_VO>("FAR_VO")
      .inherits("DTAWINDOW")
      .access("FINDSLE", &FAR_VO::findText)
      .access("REPLSLE", &FAR_VO::replaceText)
      .access("MATCHCB", &FAR_VO::matchCase);
  defineClass<FAR>("FAR")
      .inherits("FAR_VO")
      .factory([](gui::Window* owner) { return gui::create<FAR>(owner).get(); })
      .method("SETCALLER", &FAR::SETCALLER)
      .method("SETCAPTION", &FAR::SETCAPTION)
      .method("CLEARERROR", &FAR::CLEARERROR)
      .method("FINDFIRSTPB", &FAR::FINDFIRSTPB)
      .method("FINDNEXTPB", &FAR::FINDNEXTPB)
      .method("FINDPREVPB", &FAR::FINDPREVPB)
      .method("REPLPB", &FAR::REPLPB)
      .method("REPLALLPB", &FAR::REPLALLPB);
}

}  // namespace

void registerBrowseDialogClasses() {
  defineFontAndAwardField();
  defineSearchAndFindReplace();
}

}  // namespace browse
