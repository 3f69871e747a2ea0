// TABQSOIN: the QSO data page, the first tab page of the QSO entry window. It holds the state of
// the QSO being typed (the split callsign, band, points, the entity found, the station lists)
// and the operations the entry window calls (through QsoDataPage) while the operator types and
// saves.
// GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/windows/tabwindow.h"
#include "platform/gui/window_handle.h"
#include "platform/xbase/date.h"
#include "platform/xbase/value.h"
#include "qso/data_page_link.h"
#include "qso/entry_form.h"
#include "qso/layouts/qsoin_vo.h"
#include "qso/qso_call_split.h"

namespace radio {
struct SpecialCallsign;
}

namespace grid {
class Grid;
}

namespace gui {
class Edit;
class Window;
}  // namespace gui

namespace data {
class LA;
class LAZ;
class LA2;
class SYNONYM;
class LOG_FILE;
}  // namespace data

namespace xbase {
template <std::derived_from<Object> T>
class ClassDef;
}

namespace qso {

struct DistanceBeam;

// Blank texts that mean "nothing there" for the fixed-width parts of a callsign.
inline constexpr int kPrefixWidth = 8;
inline constexpr int kSuffixWidth = 6;
inline constexpr int kCallWidth = 26;

// The callsign analysis of the contact being typed.
struct CallAnalysis {
  std::string PREFIX_CALL;        // prefix part of the split callsign, 8 blanks when none
  std::string SUFFIX_CALL;        // suffix part, 6 blanks when none
  std::string FASTCALL;           // callsign of the fast-input line
  std::string O_CALL;             // base callsign; blank: no valid callsign entered
  int STAR_MARK = 0;              // part with a leading "*": 0 none, 1 prefix, 2 call, 3 suffix
  std::uint8_t NVALID_CALL = 0;   // part that decided the entity: 1 prefix, 2 call, 3 suffix
  std::string CSAVECALL;          // callsign text of the last analysis
  std::string LOOKUP_KEY;         // look-up key of the last analysis (W4ZZQ for W9ZZQ/4)
  std::string LOOKUP_PART;        // the part it stands for, as NVALID_CALL names it
  CallParts ANALYSED_PARTS;       // the parts as the last analysis left them
  bool ANALYSE_CALL = false;      // the callsign check runs its full analysis
  bool LGUS_CNTRY = false;        // an ex-USSR pseudo prefix was used for a QSO before 1994
  bool LDEL_CNTRY = false;        // the date choice met a country record with validity dates
  xbase::Date LASTDATE;           // QSO date of the last entity look-up
  std::string LAST_WPR = "    ";  // WPR code of the last country record chosen
  std::string ENTITY_TIME;        // time-offset text (ZEIT) of the country record found
  bool OBLAST_SHOWN = false;      // the DOK control shows the country record's OBLAST
};

// What the page works out for the contact and hands to its input record.
struct QsoValues {
  unsigned NBAND = 0;          // band code of the QSO, 0 when the frequency fits no band
  int QSO_POINTS = 0;          // distance in whole km as found by the entity look-up, or 0
  std::string QSO_SQSL;        // selection mark handed to the input record
  std::string SMPWR = "    ";  // power text the page itself last put into the power control
};

// The reference tables the page holds open and the lists it read once.
struct ReferenceData {
  std::shared_ptr<data::LA> LA_SERVER;
  std::shared_ptr<data::LAZ> LAZ_SERVER;  // related to LA_SERVER through REF_LA
  std::shared_ptr<data::LA2> LA2_SERVER;  // read once at construction, then closed
  std::shared_ptr<data::SYNONYM> SYNONYM_SERVER;
  xbase::Array ADDDXCCLIST;  // {DXCC, ADD_DXCC} per record of LA2, in table order
  xbase::Array RIG_LIST;     // {ID, low QRG, high QRG, power} from Station.dbf
  xbase::Array ANT_LIST;     // {ID, low QRG, high QRG} from ANT.DBF
  xbase::Array TX_LIST;      // {ID, low QRG, high QRG, power} from TX.DBF
};

// The worked/confirmed grid and the cell list opened from it.
struct WorkedState {
  std::string BANDSTATUS;                // one character per active band: " ", "N", "W" or "C"
  xbase::Array MATRIXROWS;               // rows of the worked/confirmed grid
  xbase::Array MATRIXFIELDS;             // column structure of the grid
  xbase::Array MATRIXINFO;               // {band numbers, band names, row kinds}
  std::vector<int> MATRIXBANDS;          // the bands with a column (matrixBands), table order
  gui::Window* QSLSELECT_WIN = nullptr;  // the open cell list (QSLMATRIXSELECT); see cellList()
};

class TABQSOIN : public QSOIN_VO, public QsoDataPage {
 public:
  // `owner` must be the QSO entry window (an EntryForm): the page links its date and time fields.
  // `id`, `server` and `extra` are the page arguments, handed to the layout unchanged.
  TABQSOIN(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
           xbase::Value extra = {});
  ~TABQSOIN() override;
  xbase::Symbol className() const override;

  // ---- State setters and accessors ----------------------------------------------------------
  std::string SETPREFIX(std::string v) override { return analysis.PREFIX_CALL = std::move(v); }
  std::string SETSUFFIX(std::string v) override { return analysis.SUFFIX_CALL = std::move(v); }
  std::string SETFASTCALL(std::string v) override { return analysis.FASTCALL = std::move(v); }
  std::string SETOCALL(std::string v) override { return analysis.O_CALL = std::move(v); }
  unsigned SETBAND(unsigned v) override { return qsoValues.NBAND = v; }
  int GET_NBAND() const override { return int(qsoValues.NBAND); }
  int SETPOINTS(int v) override { return qsoValues.QSO_POINTS = v; }
  std::string SETSQSL(std::string v) { return qsoValues.QSO_SQSL = std::move(v); }
  std::string PUT_SMPWR(std::string v) override { return qsoValues.SMPWR = std::move(v); }
  std::string GET_SMPWR() const override { return qsoValues.SMPWR; }
  std::uint8_t PUT_NVALID_CALL(std::uint8_t v) override { return analysis.NVALID_CALL = v; }

  // Accessors of the analysis fields.
  std::string GET_PREFIX_CALL() const override { return analysis.PREFIX_CALL; }
  std::string GET_SUFFIX_CALL() const override { return analysis.SUFFIX_CALL; }
  std::string GET_O_CALL() const override { return analysis.O_CALL; }
  int GET_NVALID_CALL() const override { return analysis.NVALID_CALL; }
  std::string PUT_CSAVECALL(std::string v) override { return analysis.CSAVECALL = std::move(v); }
  std::string GET_CSAVECALL() const { return analysis.CSAVECALL; }
  bool GET_LDEL_CNTRY() const override { return analysis.LDEL_CNTRY; }
  bool GET_LGUS_CNTRY() const override { return analysis.LGUS_CNTRY; }
  xbase::Date GET_LASTDATE() const override { return analysis.LASTDATE; }
  xbase::Date SET_LASTDATE(xbase::Date d) override { return analysis.LASTDATE = d; }

  // Wiring by the entry window at the end of its construction.
  void PUT_CALLOBJ(const xbase::Array& controls) override;
  void PUT_QSODB(data::LOG_FILE* log) override { QSO_DB = log; }
  void PUT_ADDDXCC(framework::TABWINDOW* page) override { ADDDXCC_PAGE = page; }
  void PUT_PREVQSO(framework::TABWINDOW* page) override { PREVQSO_PAGE = page; }
  void ENDE_QSOIN() override;
  void CLOSE_ADDDXCC() override;

  // ---- Operations of the data page ---------------------------------------------------------
  // The QSO on screen as a new QSOEINGABE. May set the
  // end-time control: to the UTC time in contest mode, to the start time when left blank.
  std::shared_ptr<QSOEINGABE> GETQSODATEN() override;
  // The current UTC time "HH:MM" by the system clock, whatever the time zone.
  std::string QSOZEIT() const override;
  // Power and station, transceiver or antenna from the frequency and the station lists. The
  // warning beep for a frequency no entry covers sounds once for that frequency: a polled rig
  // brings the same one every second.
  void CALC_PWR() override;
  // Whether the power shown is not the one the page put there itself (the operator typed it):
  // a rig's reading then leaves power and station alone, as a typed frequency does.
  bool POWERTYPED() const override;
  // The power of the station (or transceiver) `id`, exactly matched; 4 blanks when none.
  std::string GET_RIG_PWR(const std::string& id) const override;
  // Copies the fields of the earlier QSO `log` stands on into the empty-or-not entry controls.
  // Virtual so that a test may see what the previous-QSO search hands over.
  virtual void FILL_VAR(table::DbServer* log, bool copyAll);
  // Splits the callsign text into PREFIX_CALL, O_CALL, SUFFIX_CALL and STAR_MARK.
  void SEPARATE_CALL(const std::string& text) override;
  // The analysis when the callsign field is left; `changed`: its text differs from the last exit.
  void CALL_CHECK(bool changed) override;
  // Blanks every grid row and ends the cell list.
  void CLR_STAT() override;
  // Entity of `key` on the QSO date into the window's information group.
  void FND_PREFIX(const std::string& key, bool noAddDxcc, int caller) override;
  // The IOTA group name of the IOTA field, and its position.
  void IOTA_SRCH() override;
  // Local time "HH:MM" at the station worked: UTC plus ENTITY_TIME hours.
  std::string ORTS_ZEIT() const override;
  // Walks the records of reference `ref` from the current one to the one valid on the QSO date.
  bool DBL_DXCC(const std::string& ref);
  // Builds (or rebuilds) the worked/confirmed grid; every band cell " ".
  void CREATE_QSOINBRW() override;
  // Every band cell of the row of kind `code` := `letter`; nothing for a kind not shown.
  void CLR_WORKED(int code, const std::string& letter) override;
  // Looks `value` of kind `code` up in the log and fills its row; beeps on a new one.
  void FIND_DDLZ(const std::string& value, int code, bool beep) override;
  // Ends the cell list when one is open.
  void endCellList();
  // The information group of an entity not found: blank, no distance, no position, rows cleared.
  void showUnknownEntity();
  // The part of the split callsign that NVALID_CALL names; empty when none.
  std::string decidingPart() const;

  // ---- Operations of the log scan, matrix, previous-QSO search, look-ups and station lists ---
  // Band scan (qso_log_scan.cc). CAPTINIT resets BANDSTATUS to "N" on the search bands;
  // SCAN_LOGFILE raises its letters for `key` on the order QSO_DB has selected, then fills the
  // matrix row of `kind` (none for a kind no row shows). No log record is read.
  void CAPTINIT();
  void SCAN_LOGFILE(std::uint32_t kind, std::string key);

  // Matrix (qso_matrix.cc). Each FILL_WRKD_ writes BANDSTATUS into its row, when shown.
  void FILL_WRKD_DXCC();
  void FILL_WRKD_WPX();
  void FILL_WRKD_WAE();
  void FILL_WRKD_WAZ();
  void FILL_WRKD_CALL();
  void FILL_WRKD_IOTA();
  void FILL_WRKD_DOK();
  void FILL_WRKD_LOC();
  void FILL_WRKD_SQR();
  void FILL_WRKD_WAS();
  // A double click on a "W" or "C" cell opens the contacts behind it (QSLMATRIXSELECT); any
  // double click on the grid first ends the list open before.
  void CELLDOUBLECLICK(const xbase::Value& event);
  // _BRWQSLMATRIXCOLOR by name: the matrix colour dialog, then the entry window's REFRESHQSOIN.
  void BRWQSLMATRIXCOLOR();
  std::uint8_t PUT_NBAND(std::uint8_t band);
  // QSLSELECT_WIN while that window lives; null (and forgotten) once it was closed otherwise.
  gui::Window* cellList();

  // Previous-QSO search (qso_prev_search.cc). Each opens the log and closes it again.
  void CALL_SUCH();
  // Band-worked array `kind` (0..21) from the contacts with the call.
  void UPDATEQRGARR(int kind) override;

  // Look-ups (qso_lookups.cc).
  // The part chosen in the prefix choice; "" when the dialog ended otherwise.
  std::string GETPREFIX();
  void FND_DXCC(std::string dxcc) override;
  void DOK_SRCH() override;
  void SRCH_MGD();
  // {LAND, ZN, CN, ZEIT, ITU, DXCC, WAE, LAENGE, BREITE} of an entity picked on page 3.
  void SETQSOADDVAL(const xbase::Array& values) override;

  // Station lists (qso_station_lists.cc).
  void FILLRIGARR();
  void FILLTXARR();
  void FILLANTARR();
  void PUT_STATWIN(framework::TABWINDOW* page) override { ADDDXCC_PAGE = page; }
  gui::Edit* GET_OCALLSIGN() const { return QSO_CALL_VAR; }
  gui::Edit* GET_OQRG() const { return QSO_QRG_VAR; }

 public:
  // The QSO entry window the page lies in (its form), else the owner; null when none.
  gui::Window* entryWindow() const;
  // The entry window as its page sees it; null without one.
  EntryForm* entryForm() const;
  // Entry field `position` of the form; null without the form or the field.
  gui::Edit* formEdit(int position) const;
  // A display of the entry window's information group; "" without the window.
  std::string infoText(Info display) const;
  void showInfo(Info display, const std::string& text) const;
  // Award field `n` (1..15) of the award-fields page, the window's tenth page.
  std::string awardText(int n) const;
  void putAward(int n, const std::string& text) const;
  std::string flagFormValue(int slot) const;
  // The grid BBRWQSOIN.
  grid::Grid* matrixGrid() const;

 private:
  gui::Handle cellListHandle_ = gui::kNoHandle;  // of the cell list CELLDOUBLECLICK opened
  // The frequency (MHz) CALC_PWR last found no station for and warned of; none once one fitted.
  std::optional<double> warnedMhz_;
  void fillRow(std::string_view label);
  void fillRowOfKind(std::uint32_t kind);
  void scopePreviousQsos(const std::string& key, bool toLast);
  void showDistanceBeam(const DistanceBeam& texts);
  void showEntityDistance(double longitude, double latitude, std::string_view locator,
                          std::string_view dxcc);
  // FIND_DDLZ or CLR_WORKED for the DXCC, WAZ and (with `withWae`) WAE rows.
  void lookUpEntityRows(bool withWae);
  void showLocalTime();
  // FND_DXCC for a special callsign: its own zones and continent, where set, over the entity's.
  void fillEntity(const std::string& dxcc, const radio::SpecialCallsign* own);

 public:
  // ---- State -----------------------------------------------------------------------------------
  CallAnalysis analysis;
  QsoValues qsoValues;
  ReferenceData refs;
  WorkedState workedState;
  // The additional-DXCC and previous-QSO pages handed over; null until the window made them.
  framework::TABWINDOW* ADDDXCC_PAGE = nullptr;
  framework::TABWINDOW* PREVQSO_PAGE = nullptr;
  // The page handed over, else the entry window's page 3 / 7, made now when it is not yet; what
  // only empties a page reads the members, as a page made later starts empty.
  framework::TABWINDOW* addDxccPage() const;
  framework::TABWINDOW* prevQsoPage() const;
  data::LOG_FILE* QSO_DB = nullptr;  // the entry window's log server; the window owns it

  // Links to the entry controls of the QSO entry window.
  gui::Edit* QSO_CALL_VAR = nullptr;
  gui::Edit* QSO_DATUM_VAR = nullptr;
  gui::Edit* QSO_QRG_VAR = nullptr;
  gui::Edit* QSO_MODE_VAR = nullptr;
  gui::Edit* QSO_ERPT_VAR = nullptr;
  gui::Edit* QSO_GRPT_VAR = nullptr;
  gui::Edit* QSO_EQSL_VAR = nullptr;
  gui::Edit* QSO_GQSL_VAR = nullptr;
  gui::Edit* QSO_DIG_VAR = nullptr;
  gui::Edit* QSO_RIG_VAR = nullptr;
  gui::Edit* QSO_TX_VAR = nullptr;
  gui::Edit* QSO_ANT_VAR = nullptr;
  gui::Edit* QSO_PWR_VAR = nullptr;
  gui::Edit* QSO_NAME_VAR = nullptr;
  gui::Edit* QSO_QTH_VAR = nullptr;
  gui::Edit* QSO_LOCATOR_VAR = nullptr;
  gui::Edit* QSO_DOK_VAR = nullptr;
  gui::Edit* QSO_SPEZIAL_VAR = nullptr;
  gui::Edit* QSO_QSLMGR_VAR = nullptr;
  gui::Edit* QSO_IOTA_VAR = nullptr;
  gui::Edit* QSO_AZEIT_VAR = nullptr;
  gui::Edit* QSO_BEM_VAR = nullptr;
  gui::Edit* QSO_EZEIT_VAR = nullptr;
  gui::Edit* QSO_SATMODE_VAR = nullptr;
  gui::Edit* QSO_SATNAME_VAR = nullptr;
  gui::Edit* QSO_USSTATE_VAR = nullptr;
  gui::Edit* QSO_USCOUNTY_VAR = nullptr;
};

// The by-name members of the page's own operations (qso_data_page.cc) and of the engine's block
// (qso_data_page_members.cc); registerQsoClasses() gives both to one TABQSOIN definition.
void definePageMembers(xbase::ClassDef<TABQSOIN>& def);
void defineEngineMembers(xbase::ClassDef<TABQSOIN>& def);

// Registers TABQSOIN and the other classes of this folder for creation and calls by name. The
// framework's and data's classes must be registered first.
void registerQsoClasses();

}  // namespace qso
