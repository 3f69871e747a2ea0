// The entry window's QSL managers, callbook and QSL image, copying and refreshing.
#include "platform/xbase/class_registry.h"
#include "qso/entry/callinput.h"

namespace qso {

void defineQslMgrMembers(xbase::ClassDef<CALLINPUT>& def) {
  (void)def;
}

}  // namespace qso
