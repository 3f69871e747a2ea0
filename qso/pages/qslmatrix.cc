#include "qso/pages/qslmatrix.h"

#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"

namespace qso {

QSLMATRIX::QSLMATRIX(gui::Window* owner, int /*id*/, table::DbServer* server,
                     xbase::Value /*extra*/)
    : framework::DTAWINDOW(owner, nullptr, server) {}

xbase::Symbol QSLMATRIX::className() const {
  static const xbase::Symbol name("QSLMATRIX");
  return name;
}

void QSLMATRIX::PUTDXCC(gui::Window*) {}
void QSLMATRIX::PUTWAE(gui::Window*) {}
void QSLMATRIX::PUTWAZ(gui::Window*) {}
void QSLMATRIX::PUTDOK(gui::Window*) {}
void QSLMATRIX::PUTLOC(gui::Window*) {}
void QSLMATRIX::PUTWPX(gui::Window*) {}
void QSLMATRIX::PUTIOTA(gui::Window*) {}
void QSLMATRIX::PUTCALL(const std::string&) {}
void QSLMATRIX::SETBUTTON() {}
void QSLMATRIX::SETPBDEFAULTCOLOR() {}
void QSLMATRIX::DXCCPB() {}
void QSLMATRIX::WAZPB() {}
void QSLMATRIX::DOKPB() {}
void QSLMATRIX::LOCPB() {}
void QSLMATRIX::WPXPB() {}
void QSLMATRIX::IOTAPB() {}
void QSLMATRIX::CALLPB() {}
void QSLMATRIX::SQUAREPB() {}
void QSLMATRIX::WAEPB() {}
void QSLMATRIX::CREATE_QSLMATRIXBRW() {}
void QSLMATRIX::FINDIT() {}
void QSLMATRIX::SCANLOG(const std::string&) {}
void QSLMATRIX::FILL_WRKD_MODE() {}
void QSLMATRIX::FILL_NOTFOUND() {}
void QSLMATRIX::CLEARIT() {}
void QSLMATRIX::_BRWQSLMATRIXCOLOR() {}
void QSLMATRIX::_QSLMATRIXMODES() {}
bool QSLMATRIX::queryClose() {
  return DTAWINDOW::queryClose();
}

void registerQslMatrixClasses() {
  auto def = xbase::defineClass<QSLMATRIX>("QSLMATRIX");
  def.inherits("DTAWINDOW")
      .factory(
          [](gui::Window* owner, xbase::Value id, xbase::Value /*server*/, xbase::Value extra) {
            return gui::create<QSLMATRIX>(owner, id.isNumber() ? int(id.asNumber()) : 0, nullptr,
                                          std::move(extra))
                .get();
          });
}

}  // namespace qso
