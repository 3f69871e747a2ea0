#include "lists/lists_classes.h"

#include "lists/creatediglist.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace lists {

void registerListsClasses() {
  xbase::defineClass<CREATEDIGLISTE_VO>("CREATEDIGLISTE_VO").inherits("DATADIALOG");
  xbase::defineClass<CREATEDIGLISTE>("CREATEDIGLISTE")
      .inherits("CREATEDIGLISTE_VO")
      .factory([](gui::Window* owner) { return gui::create<CREATEDIGLISTE>(owner).get(); })
      .method("BROWSEPB", &CREATEDIGLISTE::BROWSEPB)
      .method("STARTPB", &CREATEDIGLISTE::STARTPB);
}

}  // namespace lists
