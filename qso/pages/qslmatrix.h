// QSLMATRIX: the small window that shows, for one reference of the QSO being entered (DXCC, zone,
// DOK, locator, WPX, IOTA, callsign, square or WAE), on which band and in which mode it was
// worked or confirmed before: a grid of modes by bands with one letter per cell ("N", "W", "C",
// or " " while nothing is known), and one button per kind. The references are read live from
// the entry window's fields at every fill; only the callsign is handed over as text. The log is
// opened for each fill and closed after it. GUI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "browse/matrix_scan.h"
#include "platform/xbase/value.h"
#include "qso/layouts/qslmatrix_vo.h"
#include "qso/matrix_kind.h"
#include "qso/pages/qsl_matrix_link.h"

namespace table {
class WorkArea;
}

namespace qso {

class QSLMATRIX : public QSLMATRIX_VO, public QslMatrixLink {
 public:
  // Builds the layout, takes the additional-DXCC list from the named global store (ADDDXCC) and
  // builds the grid; the kind is DXCC and nothing is shown until a kind is chosen.
  QSLMATRIX(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
            xbase::Value extra = {});
  xbase::Symbol className() const override;

  // The entry fields the references are read from (not owned; a destroyed one reads as empty);
  // the locator serves the square kind too.
  void PUTDXCC(gui::Window* field) { dxcc_ = handleOf(field); }
  void PUTWAE(gui::Window* field) { wae_ = handleOf(field); }
  void PUTWAZ(gui::Window* field) { waz_ = handleOf(field); }
  void PUTDOK(gui::Window* field) { dok_ = handleOf(field); }
  void PUTLOC(gui::Window* field) { loc_ = handleOf(field); }
  void PUTWPX(gui::Window* field) { wpx_ = handleOf(field); }
  void PUTIOTA(gui::Window* field) { iota_ = handleOf(field); }
  void PUTCALL(const std::string& call) override { callsign_ = call; }
  void takeFields(const Fields& fields) override;
  gui::Window& window() override { return *this; }

  // Enables each kind button whose search setting is on; WAE has none and stays enabled.
  void SETBUTTON() override;
  void SETPBDEFAULTCOLOR();
  // The kind buttons: select the kind, mark the button yellow, fill the grid.
  void DXCCPB() override { selectKind(matrix::kDxcc); }
  void WAZPB() { selectKind(matrix::kWaz); }
  void DOKPB() { selectKind(matrix::kDok); }
  void LOCPB() { selectKind(matrix::kLocator); }
  void WPXPB() { selectKind(matrix::kWpx); }
  void IOTAPB() { selectKind(matrix::kIota); }
  void CALLPB() { selectKind(matrix::kCall); }
  void SQUAREPB() { selectKind(matrix::kSquare); }
  void WAEPB() { selectKind(matrix::kWae); }

  // Asked by the modes dialog before a rebuild; nothing depends on it.
  void CAPTINIT() override {}
  // Builds the grid again from the mode list and the bands of the entry window's matrix: the
  // search bands and every band the log holds a QSO on.
  void CREATE_QSLMATRIXBRW() override;
  // Fills the grid for the current kind from the reference field as it now reads.
  void FINDIT() override;
  // The ten result strings for the current key and `additionalKey`, from `log` positioned on the
  // kind's order.
  void SCANLOG(table::WorkArea& log, const std::string& additionalKey);
  void FILL_WRKD_MODE();
  void FILL_NOTFOUND();
  void CLEARIT() override;
  // The context menu's "Farben" and "Modes".
  void _BRWQSLMATRIXCOLOR();
  void _QSLMATRIXMODES();
  // Stores the position, tells the entry window, and always agrees.
  bool QUERYCLOSE();
  bool queryClose() override;

  std::uint16_t kind() const { return kind_; }
  const std::string& key() const { return key_; }
  const browse::MatrixModes& modes() const { return modes_; }
  const browse::MatrixResults& results() const { return results_; }
  // The grid's rows: {mode, letter per search band}.
  const xbase::Array& rows() const { return rows_; }
  // The button of `kind`; null for another number.
  framework::HOVERBUTTON* button(std::uint16_t kind) const;

 private:
  static gui::Handle handleOf(gui::Window* w) { return w ? w->handle() : gui::kNoHandle; }
  void selectKind(std::uint16_t kind);
  std::array<framework::HOVERBUTTON*, 9> kindButtons() const;
  // The field the current kind reads from; null for the callsign kind.
  gui::Window* referenceField() const;
  std::string fieldText(gui::Handle field) const;
  // The key of the kind from the field as it now reads (padded as the order holds it).
  std::string makeKey() const;
  std::string captionText(bool withKey) const;
  // True for a band with a column.
  bool shown(int band) const;
  void setCells(char letter);
  void refreshGrid();
  void signal();

  std::uint16_t kind_ = matrix::kDxcc;  // the current kind
  std::string key_;                     // the reference of the last fill, padded
  std::string callsign_;                // handed over at opening
  gui::Handle dxcc_ = gui::kNoHandle, wae_ = gui::kNoHandle, waz_ = gui::kNoHandle,
              dok_ = gui::kNoHandle, loc_ = gui::kNoHandle, wpx_ = gui::kNoHandle,
              iota_ = gui::kNoHandle;  // the entry fields, by handle: they may die first
  browse::MatrixModes modes_;          // as read at the last build
  std::vector<int> bands_;             // the bands with a column, as found at the last build
  browse::MatrixResults results_;      // of the last fill
  xbase::Array addDxcc_;               // {DXCC, additional DXCC} pairs
  xbase::Array rows_;
  xbase::Array fields_;
};

// Registers QSLMATRIX, QSLMATRIXMODE and their layouts; called by registerQsoClasses().
void registerQslMatrixClasses();

}  // namespace qso
