// The spot list windows: PKTNEWDXCC ("DX Spots") lists every spot the monitor's pipeline accepts,
// newest on top, each row coloured by its entity's status; PKTNEWCALL lists the spots of one
// callsign, fed by the main list. From a row the operator sends the spot to the QSO entry window
// (double click or "&Callsign/QRG -> QSO") and its frequency and mode to the transceiver, and
// opens the spotted entity's matrix (which then follows the selected spot) and the log's QSOs
// with the call. The rows are the only store of the spots. GUI thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cluster/spot_columns.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/font_handle.h"
#include "platform/gui/layout.h"
#include "platform/gui/listview.h"
#include "platform/xbase/value.h"

namespace cluster {

// Colours of a row by its status letter; nullopt keeps the list's own.
struct RowColors {
  gui::ColorRef text = 0;
  gui::ColorRef back = 0;
};
std::optional<RowColors> spotRowColors(std::string_view status);

// Sets the six spot colours of the settings in memory to white on red, white on blue and black
// on white when both "new" colours are 0.
void applyDefaultSpotColors();

// What both windows share: the list, its columns, colours, keys and the spot actions.
class SpotListWindow : public framework::DTAWINDOW {
 public:
  SpotListWindow(gui::Window* owner, const gui::LayoutSpec& layout, std::string_view listName,
                 std::string_view storedColumns);
  gui::ListView* list() const { return list_; }
  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
  // A spot for the list: a new row 1, the oldest row dropped beyond PacketMaxDX + 1 rows.
  virtual bool ADDCALLSIGN(const SpotTexts& spot);
  SpotTexts rowTexts(int row) const;
  // The column widths as stored.
  std::string columnLayout() const;

  // The spot of `row` (the selected one for the button) to the open QSO entry window.
  void LISTVIEWMOUSEBUTTONDOUBLECLICK(int row);
  void PUTCALLTOQSOPB();
  // The selected spot's frequency and mode to the transceiver.
  void PUTQRGMODETORIGPB();
  void SETCLUSTERFONT();
  // The selected spot's bearing to the rotor, short or long path. Without a selected spot or a
  // known bearing the rotor stays where it is and the window beeps.
  void DX_ROTORS_PB();
  void DX_ROTORL_PB();
  // The rotor client gave up: nothing more is sent through it.
  void RESETDDE();

  std::int64_t dispatch(const gui::Message& m) override;
  // Both run the window's closing steps once (widths and placement stored, peers told).
  bool queryClose() override;
  void close() override;

 protected:
  virtual void closing() = 0;
  // Takes the rotor link of the configured interface (a user more of the shell's serial port).
  void openRotorLink();
  // Gives the shell's serial port back.
  void closeRotorLink();
  void insertRow(const SpotTexts& spot);
  // After every key and mouse press in a non-empty list.
  virtual void refreshButtons();
  void enableControl(std::string_view name, bool on) const;
  void enableRotorButtons(bool on) const;

 private:
  void spotToEntry(int row, bool transceiverFrequency);
  std::int64_t customDraw(gui::ListViewCustomDraw& draw) const;

  gui::ListView* list_ = nullptr;
  std::optional<gui::SharedFont> font_;  // OCLUSTERFONT
  bool closed_ = false;
  bool rotorLink_ = false;      // LROTORDDE
  xbase::Value rotorClient_;    // OROTORCLIENT
  xbase::Value rotorServer_;    // OROTORSERVER
  xbase::Value bigBoyPort_;     // OBBCOMM
  xbase::Value proSisTelPort_;  // OPSTCOMM
  bool shortPath_ = true;       // LSHORTPATH
};

class PKTNEWCALL;
class DXCCMATRIX;

class PKTNEWDXCC : public SpotListWindow {
 public:
  explicit PKTNEWDXCC(gui::Window* owner);
  xbase::Symbol className() const override;

  // A duplicate (equal trimmed callsign and QRG, and comment with PacketAddDxSpotRem) adds no
  // row; a new row for the extra window's callsign goes there too.
  bool ADDCALLSIGN(const SpotTexts& spot) override;
  void ENADXSPOTSPB() { enableControl("GETDXSPOTSPB", true); }
  void DISADXSPOTSPB() { enableControl("GETDXSPOTSPB", false); }
  void GETDXSPOTSPB();
  void PUTCALLTOWINDOWPB();
  void DELNEWCALL();
  // The colour dialog, modal; the list repaints in the colours it leaves.
  void _DXSPOTSCOLOR();
  // Opens the band-by-mode matrix of the selected spot (row 1 when none is selected) once; its
  // button stays grey until DELDXCCMATRIX.
  void SHOWDXCCSTATUSPB();
  void DELDXCCMATRIX();
  // Opens the worked-callsign window once and scopes it to the selected spot; without one it
  // shows the whole log and the button stays enabled.
  void DXWORKEDCALLPB();
  void DELPWC();

  std::int64_t dispatch(const gui::Message& m) override;

 protected:
  void refreshButtons() override;
  void closing() override;

 private:
  // Hands the references of `row` to `matrix`.
  void handToMatrix(DXCCMATRIX& matrix, int row) const;
  // Hands them to the open matrix and has it look up.
  void updateMatrix(int row);
  // The selected row; row 1 is selected first when none is. -1 for an empty list.
  int selectedOrFirstRow();

  xbase::Value extraWindow_;   // OEXTRAWINDOW
  std::string extraCall_;      // CEXTRACALL
  xbase::Value matrix_;        // ODXCCMATRIX
  xbase::Value workedWindow_;  // OWORKEDCALLWIN
  bool adding_ = false;        // a new spot selects row 1 and updates the matrix itself
};

class PKTNEWCALL : public SpotListWindow {
 public:
  explicit PKTNEWCALL(gui::Window* owner);
  xbase::Symbol className() const override;

 protected:
  void closing() override;
};

// Registers PKTNEWDXCC and PKTNEWCALL by name.
void registerSpotListClasses();

}  // namespace cluster
