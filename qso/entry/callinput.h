// CALLINPUT: the QSO entry window, a child of the shell in which the operator enters one contact
// after another. The layout CALLINPUT_VO creates the controls; this class holds the window's
// state, its eleven tab pages, the function keys and the operations the shell, the pages and the
// CAT/DDE links call by name. GUI thread only.
//
// The class is built in blocks: construction, closing, messages and tabs, field accessors and the
// traffic with the pages here; fields and focus, fast input, saving and postponed QSOs in their
// own files, each registering its members through a define function called from
// registerCallInputClass().
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/font_handle.h"
#include "platform/xbase/value.h"
#include "qso/data_page_link.h"
#include "qso/entry/clock_owner.h"
#include "qso/entry/entry_keys.h"
#include "qso/entry_form.h"
#include "qso/entry_pages.h"
#include "qso/layouts/callinput_vo.h"
#include "qso/page_host.h"
#include "qso/pages/qsl_matrix_link.h"

namespace shell {
class WINSHELL;
}

namespace data {
class LOG_FILE;
class QSOPOSTPONEFILE;
class VELQSLMGRFILE;
}  // namespace data

namespace xbase {
template <std::derived_from<Object> T>
class ClassDef;
}

namespace qso {

// Number of tab pages.
inline constexpr int kTabPageCount = 11;

// The tables the window holds open.
struct EntryTables {
  std::shared_ptr<data::LOG_FILE> oLogServer;
  std::shared_ptr<data::QSOPOSTPONEFILE> oPostponeServer;  // closed with page 9
  std::shared_ptr<data::VELQSLMGRFILE> oQslMgrServer;
};

// The contact on the form.
struct ContactState {
  std::string cAnalysedCall = std::string(26, ' ');  // the callsign text last analysed
  bool lPostponed = false;       // the form came back from the postponed-QSO table
  bool lNewCall = false;         // the callsign is not in the log
  bool lEndTimeRunning = false;  // the end time follows the clock
  // The begin or end time still holds the "00:00" a new contact starts with: the operator has
  // neither typed a time there nor seen one filled in.
  bool lBeginTimePlaceholder = false;
  bool lEndTimePlaceholder = false;
  // The date field's focus memory: whether it had gained the focus before the last event.
  bool lDateFocusNow = false;
  bool lDateFocusBefore = false;
  // The callbook page found data for the callsign (copied with F7, F8) and a DIG number (F9).
  bool lHasCdData = false;
  bool lHasDigData = false;
  // With contest serial numbers: the serial-number file (its name) the sent report was last
  // read from, for a CW mode or not, and the report read; a frequency of a band counted in
  // another file, or a mode that arrives later, can take its report then.
  std::string cContestReportFile;
  bool lContestReportCw = false;
  std::string cContestReportRead;
};

// The list windows the window opened, each a child of the shell; NIL while none is open.
struct OpenLists {
  xbase::Value oQslMatrix;
  xbase::Value oCountyList;
  xbase::Value oIotaList;
  xbase::Value oRigList, oAntList, oTxList;
};

// The links to programs and devices outside.
struct PeerLinks {
  xbase::Value oRotorClient;  // the rotor program's conversation
  xbase::Value oRotorServer;
  xbase::Value oQsxServer;  // publishes frequency and mode to other programs
  bool lRotorLink = false;  // a rotor is configured and its buttons serve
  bool lShortPath = true;   // the rotor button turns the short way
  xbase::Value oMixwClient;
  bool lMixwRunning = false;
  xbase::Value oBigBoyPort;  // the serial ports of the two rotor controllers
  xbase::Value oProSisTelPort;
};

// The switches of the previous-QSO copy.
struct PrevCopySwitches {
  std::array<bool, kEntryFieldCount> aPrevCopyFields{};  // which targets take a value
  bool lPrevCopyOn = false;
  bool lPrevCopyEmptyOnly = true;  // only targets still blank take one
};

class CALLINPUT : public CALLINPUT_VO,
                  public EntryForm,
                  public PageHost,
                  public QslMatrixOpener,
                  public ClockOwner,
                  public EntryKeyTarget,
                  public EntryPages {
 public:
  // The shell passes only itself as owner; the other arguments go to the layout unchanged.
  CALLINPUT(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
            xbase::Value extra = {});
  ~CALLINPUT() override;
  xbase::Symbol className() const override;

  // ---- Construction and tab pages ---------------------------------------------------------------
  // Appends one tab per row {class, caption, [image], [tooltip]} and selects the start page.
  // On a TABSTANDARD the pages 1 and 11 are made at once, every other page when it is first
  // shown or asked for (tabPage, GETTABPAGES); on another tab control all at once.
  void ADDTABPAGES(gui::TabControl& tabs, const xbase::Array& table);
  // Every page, those not made yet made now.
  xbase::Array GETTABPAGES() const;
  // Page n (1-based) of the tab pages, made now when it is not yet; null outside 1..11, for a
  // page that cannot be made and once destroyed.
  gui::Window* tabPage(int n) const;
  // Page n only when it is made: for what a page made later starts with anyway (a cleared
  // contact, the fonts and colours of the store) and for closing.
  gui::Window* madePage(int n) const;
  xbase::Object* entryPage(int n) const override { return tabPage(n); }
  // Page 1, the QSO data page; null while there is none.
  QsoDataPage* dataPage() const;
  // The QSL matrix this window opened; null while none is open.
  QslMatrixLink* qslMatrix() const;
  void TEXTCTRLSAVE();
  void REGISTERTEXTCTRL(gui::Window* label) { aFieldLabels.push_back(label); }
  // The entry field at position n (1-based) of the entry-field list; null outside 1..26.
  framework::SLEBACKGROUND* entryField(int n) const;
  const std::vector<framework::SLEBACKGROUND*>& entryFields() const { return aEntryFields; }
  const std::vector<gui::Window*>& fieldLabels() const { return aFieldLabels; }
  const std::vector<std::string>& cwDigiModes() const { return aCwDigiModes; }
  gui::Window* GETCUREDITFIELD() const override { return oCurrentEditField; }
  // The postponed-QSO table, which page 9 takes and closes.
  table::DbServer* GETVELQSLMGRDB() const override;
  table::DbServer* GETPOSTPONEDB() const override;
  // The shell that owns the window; null under another owner.
  shell::WINSHELL* shellOwner() const;

  // ---- Closing ----------------------------------------------------------------------------------
  bool QUERYCLOSE();
  bool queryClose() override { return QUERYCLOSE(); }

  // ---- Menu commands and tab switching ----------------------------------------------------------
  void MENUCOMMAND(const std::string& eventName);
  void TABSELECT();
  void SWITCHTOTAB() override;
  void SELTAB() override;
  void SELFIRSTTAB(int page);
  void SELTABCI(const xbase::Value& control) override;
  void SETTABICON(const std::string& tabName, int image) override;
  // The shell hands over the menu commands it has no handler for; all are taken.
  bool menuCommand(const gui::MenuCommandEvent& e) override;
  // The base's handling, then TABSELECT when the tab control reports a new selection.
  std::int64_t dispatch(const gui::Message& m) override;

  // ---- Field accessors --------------------------------------------------------------------------
  // The by-name members (GETNAMEVAR, PUTDXCCVAR, PUTLANDVAR, ...) are registered by
  // defineAccessorMembers(); C++ code reaches the same fields through these.
  // The text of entry field n; "" outside 1..26.
  std::string entryText(int position) const;
  void setEntryText(int position, const std::string& text);
  gui::Edit* entryEdit(int position) const override;
  // The displays of the information group (GET...VAR and PUT...VAR by name).
  std::string infoText(Info display) const override;
  void showInfo(Info display, const std::string& text) override;
  // A new QSO input record built by page 1 from the form.
  std::shared_ptr<QSOEINGABE> HOLEQSODATEN();

  // ---- Traffic with the pages -------------------------------------------------------------------
  xbase::Array PUT_QSO_FIELDS();
  void PUT_QSO_DB(data::LOG_FILE* log);
  void PUT_ADDDXCC(const xbase::Value& page);
  void PUT_PREVQSO(const xbase::Value& page);
  void CLOSE_ADDDXCC();
  void PUT_QSOSTATWIN(const xbase::Value& win);
  void SETQSOADDVAL(const xbase::Value& values) override;
  void SET_NOTIZ(const std::string& call) override;
  void SETSELMAPS(int list) override;
  void SETQRB_BEAM(const std::string& dist, const std::string& beam) override;
  void PUTQRBVAR(const std::string& km) override;
  void MOVELOCATOR(const std::string& locator);
  void UPDATE_QSL_FIELDS() override;
  void UPDATEQSOINFO();
  xbase::Value GETQSXER();

  // ---- Fields and focus -------------------------------------------------------------------------
  // In callinput_fields.cc, callinput_focus.cc and callinput_fastinput.cc, registered by
  // defineFieldMembers().
  void editFocusChange(gui::Window& edit, bool gained) override;
  // Every change of the two time fields, typed or written, ends their placeholder state.
  void editChange(gui::Window& edit) override;
  // The configured starting values of thirteen fields; the two times only `withTimes`.
  void MAKE_DEF(bool withTimes) override;
  // Empties the form of the last contact and applies the defaults.
  void INIT_QSO();
  // "&Neu": INIT_QSO and the side pages, the QSL-manager table and the QSL matrix cleared;
  // with CAT reading automatically the rig's frequency and mode then fill the fresh form.
  void QSO_NEU_PB_CLICK();
  std::string CALL_VAR() const override;
  // Writes `call` and leaves the field so that it is analysed; empty keeps the focus there.
  void PUTCALLSIGN(const std::string& call);
  void SELCALLSIGN();
  void FOCUSTOCALL() { SELCALLSIGN(); }
  void SETCALLVARCOLOR(bool isNew) override;
  bool GETFIRSTCALLSTATE() const { return contact.lNewCall; }
  // From the MixW link: frequency and band, published, nothing checked.
  void PUTFREQVAR(const std::string& qrg);
  // The automatic times of entry_times.h on this form: the clock's tick, F12, and the MixW
  // link's time (begin and end, the method beside the local-time label's write) and date.
  void TIMERENDTIME(const std::string& clockText) override;
  void UPDATEBEGINTIME() override;
  void PUTTIMEVAR(const std::string& time);
  void PUTDATEVAR(const std::string& mixwDate);
  void _SWITCHFASTINPUT();

  // ---- Saving and postponed QSOs ----------------------------------------------------------------
  // F4 and the save button (QSO_SPEICHERN by name): the contact on the form into the log.
  void QSO_SPEICHERN_CLICK() override;
  // Checks the form and writes its contact into `target`, the log (`toLog`) or the postponed-QSO
  // table; then the note, the contest serial number, the live contest windows and a cleared
  // form. A refused append is reported and changes nothing else.
  void SAVEQSODATA(table::DbServer& target, bool toLog);

  // F2 and the postpone button (QSO_POSTPONE by name): the contact into ROUNDQSO.DBF, and page
  // 9's tab marked.
  void QSO_POSTPONE_CLICK() override;
  // Puts the values of a postponed contact (see postponedQsoList) back into the form, its date
  // too when the list holds one; the end time stays as the form shows it, no analysis runs.
  void PUTPOSTPONEDQSODATA(const xbase::Array& values) override;
  bool SETPOSTPONED(bool on) override { return contact.lPostponed = on; }
  bool GETPOSTPONED() const override { return contact.lPostponed; }
  // The page-9 menu events "Save selected QSO" and "Save all QSOs".
  void SAVEPOSTPONEDQSO();
  void SAVEPOSTPONEDQSOS();
  // The selected postponed contact into a new log record; FALSE when the log refused it.
  bool SAVEQSORECORD();

  // ---- CAT, frequency publication and rotor -----------------------------------------------------
  // In callinput_cat.cc and callinput_rotor.cc, registered by defineCatMembers().
  // The C++ names of the button handlers end in _CLICK: the layout's controls carry the names
  // they are called by.
  // From the CAT links (setMode FALSE) and the spot windows (TRUE): the frequency into the form,
  // the band into page 1, published; a spot may also set the band plan's mode (not published).
  void PUTQRGVALUE(const std::string& qrg, bool setMode);
  // The rig's mode into the form, published.
  void PUTMODEVALUE(const std::string& mode);
  // The report built from the S-meter replaces the sent report.
  void PUTSMETERVALUE(const std::string& report);
  // "CAT &Read" (QSOREADCAT): the shell's link reads mode, frequency and S-meter; what it reads
  // replaces the fields, also one the operator is typing in.
  void QSOREADCAT_CLICK();
  // Whether the operator is typing in `field`: it has the focus and was changed by hand since
  // the program last wrote it. The rig's readings pass such a field by, unless asked for.
  bool typedInto(const gui::Edit* field) const;
  // "CAT &Put" (QSOSENDCAT): mode and frequency to the rig, 200 ms apart.
  void QSOSENDCAT_CLICK();
  void ENABLECATPB();
  void DISABLECATPB();
  // "R&otS" (QSO_ROTOR_SHORT_PB) turns the way peers.lShortPath says; "Rot&L" (QSO_ROTOR_LONG_PB)
  // the long way once.
  void QSO_ROTOR_SHORT_PB_CLICK();
  void QSO_ROTOR_LONG_PB_CLICK();
  void ENABLEROTORPB();
  void DISABLEROTORPB();
  // The rotor program's client gave up: the next press starts afresh.
  void RESETDDE();

  // ---- MixW, DX message, fonts and colours, QSL matrix button -----------------------------------
  // In callinput_mixw.cc, callinput_dxmsg.cc, callinput_fonts.cc and
  // callinput_qslmatrix.cc, registered by defineMixwMembers().
  // The MixW button: a choice of the configured programs when there are several, then STARTMIXW.
  void QSO_MIXW_PB_CLICK();
  // Starts MixW from `exe` unless it runs, waits (at most 15 s) until it serves its link, and
  // opens the link; a failed start, a time-out or a refused conversation leaves no link.
  void STARTMIXW(const std::string& exe);
  void STOPMIXW();
  bool ISMIXWRUNNING() const override { return peers.lMixwRunning; }
  void SETMIXWRUNNING(bool running) { peers.lMixwRunning = running; }
  void ENABLEMIXWPB();
  void DISABLEMIXWPB();
  // MixW's IOTA, US state and US county; a state or county of blanks empties the field.
  void PUTIOTAMIXW(const std::string& iota);
  void PUTSTATEMIXW(const std::string& state);
  void PUTCOUNTYMIXW(const std::string& county);

  // The DX message button: the packet terminal's spot dialog with call and frequency.
  void QSO_DXMSG_PB_CLICK();
  void ENABLEDXPB();
  void DISABLEDXPB();

  // Re-apply the colours, fonts and field layout after a settings dialog changed them.
  void SETQSOCOLOR();
  void SETQSOINFONT();
  void SETBBFONT();
  // Tab order, visibility and focus selection of the entry fields from AQSOINFIELDS. Rows with
  // a field number outside 1..26 or a field already placed are replaced by the field's default
  // row; one message says so, once per window for the same layout.
  void MODIFYCONTROLS();
  // The grid-colour dialog of the visible page among 5, 6, 7 and 9.
  void _BROWSERCOLOR();

  // The QSL matrix button: opens QSLMATRIX (one at a time) at its saved place.
  void QSO_MATRIX_PB_CLICK();
  // The matrix window closed.
  void DELQSLMATRIX() override;
  // The faulty field layout this window has already reported; a layout is reported once.
  std::string cReportedFieldLayout;

  // ---- QSL managers, callbook and QSL image, copying and refreshing -----------------------------
  // In callinput_qsl_callbook.cc and callinput_prevqso_copy.cc, registered by
  // defineQslMgrMembers().
  // The managers of `call` from the installed outside list into the QSL-manager working table;
  // nothing while the callbook supplies managers or no list is installed.
  void SRCH_TESSEL(const std::string& call);
  // The manager a callbook CD named: `date` as DDMMYYYY, `address` lines separated by ",".
  void PUT_MGRCD_INFO(const std::string& manager, const std::string& note, const std::string& date,
                      const std::string& address) override;
  void PUTQSLMGR(const std::string& manager) override { setEntryText(kFieldQslMgr, manager); }
  void PUTLOCATOR(const std::string& locator) override { setEntryText(kFieldLocator, locator); }
  // F7, F8, F9: the callbook page copies its data into the form, only while it is the current page.
  void CALLBOOKDATACOMPLETE() override;
  void CALLBOOKDATAREPLACE() override;
  void CALLBOOKDIGREPLACE() override;
  bool HASCDDATA() const override { return contact.lHasCdData; }
  void HASCDDATA(bool found) override { contact.lHasCdData = found; }
  bool HASDIGDATA() const override { return contact.lHasDigData; }
  void HASDIGDATA(bool found) override { contact.lHasDigData = found; }
  // "&QslImg": opens the QSL image window, or shows the callsign's card in the open one.
  void QSL_IMAGE_PB_CLICK();
  void ENA_QSL_IMAGEPB() override;
  void DISA_QSL_IMAGEPB() override;

  // The copy switches of the previous-QSO copy: switch i from aFlags[i]; elements beyond 26 are
  // ignored, missing ones leave their switch off.
  void FILL_PFCOPY(const xbase::Array& flags, bool on, bool emptyOnly) override;
  // The values of an earlier QSO (26, in copy-item order) into the switched-on targets; texts
  // only, no check or look-up runs.
  void PUTPREVIOUSQSODATA(const xbase::Array& values) override;
  // Page 1's worked/confirmed grid rebuilt and searched again for what the form holds, and an open
  // QSL matrix refreshed.
  void REFRESHQSOIN() override;

  // ---- Station, IOTA and county choice menus ----------------------------------------------------
  // In callinput_menus.cc, registered by defineMenuMembers().
  // The events of the fields' context menus open a list window, a child of the shell, and keep
  // it in lists.oRigList ... lists.oCountyList. A request that cannot be served (a list of that
  // kind open, no DXCC, no US state) only beeps.
  void _SHOWRIG(bool byQrg);
  void _SHOWANT(bool byQrg);
  void _SHOWTX(bool byQrg);
  // The IOTA list of continent `continent` (_SHOWIOTAAF ... _SHOWIOTASA).
  void showIotaContinent(const std::string& continent);
  void _SHOWIOTADXCC();
  // The county list is made once and reused; an empty US-state field leaves it made and hidden.
  void _SHOWCOUNTIES();
  void _SHOWALLCOUNTIES();
  // What the lists write back. PUTIOTA moves the focus only when `focus`; PUTUSSTATE,
  // PUTUSCOUNTY and PUTSPECIAL always do.
  void PUTANT(const std::string& text) { setEntryText(kFieldAnt, text); }
  void PUTTX(const std::string& text) { setEntryText(kFieldTx, text); }
  void PUTIOTA(const std::string& iota, bool focus) override;
  void PUTUSSTATE(const std::string& text);
  void PUTUSCOUNTY(const std::string& text);
  void PUTSPECIAL(const std::string& text);
  std::string GETQRGVAR() const { return entryText(kFieldQrg); }

  // ---- Window state (public: the block functions and the tests read it) -----------------------
  EntryTables tables;
  ContactState contact;
  OpenLists lists;
  PeerLinks peers;
  PrevCopySwitches prevCopy;
  xbase::Array aTabPages;  // checked references: NIL until a page is made and once destroyed
  gui::Window* oCurrentEditField = nullptr;  // the entry field the focus returns to
  std::vector<std::string> aCwDigiModes;     // modes whose reports take three digits
  bool lClosing = false;                     // QUERYCLOSE has agreed; the window is going
  xbase::Value oCallFont, oFieldFont;        // the fonts as the store names them

 private:
  std::vector<gui::Window*> aFieldLabels;
  std::vector<framework::SLEBACKGROUND*> aEntryFields;

  void construct();
  // TABSTANDARD made the page of tab `name`, now or later.
  void pageMade(xbase::Symbol name, gui::Window& page);
  void focusLastEntryField();
  void applyEntryFonts();
  void setUpRotor();
  void startCatPoll();
  // The shell's link reads mode, frequency and S-meter into the form (PUTCATREADCMD).
  void readRig();
  void publishQrgAndMode();
  void withdrawQrgAndMode();
  void offerPostponedQsos(std::uint32_t count);
  void storeCurrentTab() const;
  // Writes "00:00" into a time field as the placeholder of a new contact.
  void writeTimePlaceholder(gui::Edit* field);

  bool writingTimePlaceholder_ = false;
  gui::Handle pageTabs_ = gui::kNoHandle;  // the TABSTANDARD that makes the pages
  mutable std::vector<bool> pageAsked_;    // per page: made, or asked for once

  // The fonts of the call field and of the other fields; the controls hold only their handles.
  std::optional<gui::SharedFont> callFontHeld_, fieldFontHeld_;
};

// What became of the postponed QSOs offered to the log.
struct PostponedMove {
  std::uint32_t moved = 0;  // records that reached the log and were taken out of the table
  bool complete = false;    // every record moved and the log committed: the table is empty
};
// Appends the postponed QSOs to `log`, in record order, until the log refuses one, and commits
// the log. Only what reached the committed log leaves the postponed-QSO table; the rest stays.
// GIQSOS becomes the log's record count. `postponed` is the table when the caller holds it open
// (exclusively, as it always is); without it ROUNDQSO.DBF of the program folder is opened here.
PostponedMove movePostponedQsos(data::LOG_FILE& log, table::DbServer* postponed = nullptr);

// Member registration of the blocks, each in its own file.
void defineMessageMembers(xbase::ClassDef<CALLINPUT>& def);
void defineAccessorMembers(xbase::ClassDef<CALLINPUT>& def);
void defineTrafficMembers(xbase::ClassDef<CALLINPUT>& def);
void defineFieldMembers(xbase::ClassDef<CALLINPUT>& def);
void defineSaveMembers(xbase::ClassDef<CALLINPUT>& def);
void defineCatMembers(xbase::ClassDef<CALLINPUT>& def);
void defineMixwMembers(xbase::ClassDef<CALLINPUT>& def);
void defineQslMgrMembers(xbase::ClassDef<CALLINPUT>& def);
void defineMenuMembers(xbase::ClassDef<CALLINPUT>& def);

// Registers CALLINPUT (and the minimal side pages) by name.
void registerCallInputClass();
// The fonts the window opens with: its layout's, the configured callsign and field fonts and the
// clock's.
std::vector<gui::Font> entryWindowFonts();

}  // namespace qso
