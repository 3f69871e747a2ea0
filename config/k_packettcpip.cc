/*
 * Loads the four web-spot settings from the shared settings object into edit fields on
 * construction. On Save it gives saveSettings one callback that reads the fields back into a
 * record and another that writes that record out. The dialog closes only when saveSettings reports
 * success.
 */
#include "config/k_packettcpip.h"

#include <string>

#include "config/dialog_values.h"
#include "settings/settings_packet.h"

namespace config {

K_PACKETTCPIP::K_PACKETTCPIP(gui::Window* owner) : K_PACKETTCPIP_VO(owner) {
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  setEditText(control("HTTPSLE"),
              def.DEF_PR_URL.empty() ? std::string(kStandardSpotPage) : def.DEF_PR_URL);
  setEditText(control("PROXYSLE"), def.DEF_PR_PROXY);
  setEditText(control("PORTSLE"), std::to_string(def.DEF_PR_PROXYPORT == 0 ? kStandardProxyPort
                                                                           : def.DEF_PR_PROXYPORT));
  setEditText(control("POLLINGSLE"), std::to_string(def.DEF_PR_URL_POLL));
}

xbase::Symbol K_PACKETTCPIP::className() const {
  static const xbase::Symbol name("K_PACKETTCPIP");
  return name;
}

// Takes whatever the fields show, defaults included: a port held as 0 was displayed as 80, so an
// untouched Save stores 80.
void K_PACKETTCPIP::store(settings::VEL_DEFINITIONS& def) const {
  def.DEF_PR_URL = editText(control("HTTPSLE"));
  def.DEF_PR_PROXY = editText(control("PROXYSLE"));
  def.DEF_PR_PROXYPORT = leadingNumber(editText(control("PORTSLE")));
  def.DEF_PR_URL_POLL = leadingNumber(editText(control("POLLINGSLE")));
}

void K_PACKETTCPIP::OKPB() {
  if (!saveSettings(
          this, [this](settings::VEL_DEFINITIONS& def) { store(def); },
          [](const settings::VEL_DEFINITIONS& def) { return settings::PUTINIPACKETTCP(def); }))
    return;
  endDialog(gui::IDOK);
}

}  // namespace config
