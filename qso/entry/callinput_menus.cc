// The entry window's station, IOTA and county choice menus.
#include "platform/xbase/class_registry.h"
#include "qso/entry/callinput.h"

namespace qso {

void defineMenuMembers(xbase::ClassDef<CALLINPUT>& def) {
  (void)def;
}

}  // namespace qso
