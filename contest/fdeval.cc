/*
 * Opening the window zeroes its counters before counting the whole log, because the count expects
 * zeros.
 */
#include "contest/fdeval.h"

namespace contest {

FDEVAL::FDEVAL(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : LiveBandWindow(owner, id, server, std::move(extra)) {
  RESETPOINTS();
  FDPUNKTEINIT();
}

xbase::Symbol FDEVAL::className() const {
  static const xbase::Symbol name("FDEVAL");
  return name;
}

}  // namespace contest
