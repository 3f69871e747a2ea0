#include "contest/wpxeval.h"

#include "settings/settings.h"

namespace contest {

WPXEVAL::WPXEVAL(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : LiveBandWindow(owner, id, server, std::move(extra)) {
  RESETPOINTS();
  WPXPUNKTEINIT();
}

xbase::Symbol WPXEVAL::className() const {
  static const xbase::Symbol name("WPXEVAL");
  return name;
}

WpxStation WPXEVAL::ownStation() {
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  return {def.DEF_DXCC, def.DEF_CONT};
}

}  // namespace contest
