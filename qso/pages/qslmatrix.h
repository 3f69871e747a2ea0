// QSLMATRIX: the small window that shows, for one reference of the QSO being entered (DXCC, zone,
// DOK, locator, WPX, IOTA, callsign, square or WAE), on which band and in which mode it was
// worked or confirmed before: a grid of modes by bands with one letter per cell, and one button
// per kind. The reference is read live from the entry window's fields at every fill. GUI thread
// only.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "framework/windows/dtawindow.h"
#include "platform/xbase/value.h"

namespace gui {
class Window;
}

namespace qso {

class QSLMATRIX : public framework::DTAWINDOW {
 public:
  QSLMATRIX(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
            xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The entry fields the references are read from; the locator serves the square kind too.
  void PUTDXCC(gui::Window* field);
  void PUTWAE(gui::Window* field);
  void PUTWAZ(gui::Window* field);
  void PUTDOK(gui::Window* field);
  void PUTLOC(gui::Window* field);
  void PUTWPX(gui::Window* field);
  void PUTIOTA(gui::Window* field);
  void PUTCALL(const std::string& call);

  void SETBUTTON();
  void SETPBDEFAULTCOLOR();
  void DXCCPB();
  void WAZPB();
  void DOKPB();
  void LOCPB();
  void WPXPB();
  void IOTAPB();
  void CALLPB();
  void SQUAREPB();
  void WAEPB();

  void CAPTINIT() {}
  void CREATE_QSLMATRIXBRW();
  void FINDIT();
  void SCANLOG(const std::string& additionalKey);
  void FILL_WRKD_MODE();
  void FILL_NOTFOUND();
  void CLEARIT();
  void _BRWQSLMATRIXCOLOR();
  void _QSLMATRIXMODES();
  bool queryClose() override;
};

// Registers QSLMATRIX, QSLMATRIXMODE and their layouts; called by registerQsoClasses().
void registerQslMatrixClasses();

}  // namespace qso
