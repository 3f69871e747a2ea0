#include "platform/xbase/class_registry.h"
#include "qso/qso_data_page.h"

namespace qso {

// The by-name lines of the engine's operations (log scan, matrix, previous-QSO search, look-ups,
// station lists) go here.
void defineEngineMembers(xbase::ClassDef<TABQSOIN>& def) {
  (void)def;
}

}  // namespace qso
