#include "platform/xbase/class_registry.h"
#include "qso/entry/callinput.h"

namespace qso {

void defineFieldMembers(xbase::ClassDef<CALLINPUT>& /*def*/) {}

}  // namespace qso
