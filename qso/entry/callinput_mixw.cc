// The entry window's MixW, DX message, fonts and colours, QSL matrix button.
#include "platform/xbase/class_registry.h"
#include "qso/entry/callinput.h"

namespace qso {

void defineMixwMembers(xbase::ClassDef<CALLINPUT>& def) {
  (void)def;
}

}  // namespace qso
