// The QSL matrix window as the entry window opens it and hands it the entry fields and the
// callsign, and as the entry window and the data page have it fill, clear or rebuild its grid;
// and the entry window as the matrix tells it of its close.
#pragma once

#include <string>

#include "platform/gui/window.h"
#include "qso/window_maker.h"

namespace qso {

class QslMatrixLink {
 public:
  // The entry fields the references are read from; null where the entry window has none.
  struct Fields {
    gui::Window* dxcc = nullptr;
    gui::Window* wae = nullptr;
    gui::Window* waz = nullptr;
    gui::Window* dok = nullptr;
    gui::Window* locator = nullptr;
    gui::Window* wpx = nullptr;
    gui::Window* iota = nullptr;
  };

  virtual ~QslMatrixLink() = default;
  virtual gui::Window& window() = 0;
  virtual void takeFields(const Fields& fields) = 0;
  virtual void PUTCALL(const std::string& call) = 0;
  // Enables the kind buttons whose searches are on.
  virtual void SETBUTTON() = 0;
  // Chooses the DXCC kind and fills the grid.
  virtual void DXCCPB() = 0;
  // The rebuild after a change of the searches or modes: CAPTINIT, CREATE_QSLMATRIXBRW, FINDIT.
  virtual void CAPTINIT() = 0;
  virtual void CREATE_QSLMATRIXBRW() = 0;
  // Fills the grid from the reference field as it now reads; CLEARIT blanks it.
  virtual void FINDIT() = 0;
  virtual void CLEARIT() = 0;
};

// The entry window as the matrix tells it of its close.
class QslMatrixOpener {
 public:
  virtual ~QslMatrixOpener() = default;
  virtual void DELQSLMATRIX() = 0;
};

// Makes the matrix window by default.
WindowMaker<QslMatrixLink>& qslMatrixMaker();

// The rebuild steps on `matrix`, as far as it stays open.
void rebuildQslMatrix(QslMatrixLink& matrix);

}  // namespace qso
