// The entry window's CAT, frequency publication and rotor.
#include "platform/xbase/class_registry.h"
#include "qso/entry/callinput.h"

namespace qso {

void defineCatMembers(xbase::ClassDef<CALLINPUT>& def) {
  (void)def;
}

}  // namespace qso
