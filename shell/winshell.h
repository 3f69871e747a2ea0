// WINSHELL: the one main window. It carries the main menu and dispatches its commands, keeps the
// registry of the data windows that live in it, rebuilds the log's and the side tables' indexes
// when it is built, shows the status bar and owns the state of the transceiver and DDE services.
// GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/windows/shell_background.h"
#include "framework/windows/shell_services.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/shell_window.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/value.h"
#include "shell/winshell_cat.h"

namespace report {
class RpDesigner;
}

namespace shell {

enum class ReportFamily : int;
struct OpenRow;

// The program's name as its windows and boxes show it; a running copy is recognised by its lock
// (os::SingleInstance), not by a caption.
inline constexpr std::string_view kProductName = "VELMAR";
inline constexpr std::string_view kShellCaption = "VELMAR 3.41";

// The active configuration's name as the status bar shows it: its file's name in VelCfg, in the
// case the configuration selection lists it; the name as set when there is no such file.
std::string shownConfigurationName();

// A serial rotor controller kind: which interface selects it, its settings and its name.
struct RotorController;

class WINSHELL : public gui::ShellWindow, public framework::ShellServices {
 public:
  // The bare window: menu, caption, icon, background. `helpFile` is the name of the help file in
  // the program folder. BUILD does the rest.
  WINSHELL(gui::Window* owner, std::string helpFile);
  xbase::Symbol className() const override;

  // Rebuilds the log's index orders and the side-table indexes, sets the contest items, fills
  // the status bar and starts the configured DDE servers. False when the log cannot be opened
  // (already reported): the application has been asked to quit and nothing else was done.
  bool BUILD();
  // The side-file index service: every side and reference table's index file older than its
  // table is thrown away and every missing one built (data/side_index.h), the club member lists
  // included.
  void CREATEINDEX();

  // --- Child registry ---
  void REGISTERCHILD(gui::Window& child) override;
  void UNREGISTERCHILD(gui::Window& child) override;
  void REMOVECHILD(gui::Window& child);
  void SETCHILD(gui::Window* child) override;
  gui::Window* CURRENTCHILD() const { return current_; }
  // The first registered window whose own class is exactly `className`; null when none.
  gui::Window* GETCHILD(xbase::Symbol className) const;
  int COUNTCHILD(xbase::Symbol className) const;
  int COUNTWINDOWS() const { return int(registry_.size()); }
  // Asks every registered window but the CAT link's own to end; a window that refuses, or agrees
  // but stays, is passed over (asked once). True when no other is registered afterwards.
  bool CLOSECHILD();

  // --- Status bar ---
  void SHOW_SB();
  void SHOW_CALL_SB();

  // --- Menu ---
  void UPDATECONTESTMENU();
  void HELPINDEX();
  void DATEIENDE();
  // The fall-back of the dispatch: the current child's method of the event's name, else its
  // MENUCOMMAND, else the "not implemented" box.
  bool menuCommand(const gui::MenuCommandEvent& e) override;
  void menuEvent(const gui::MenuCommandEvent& e) override;
  // The information box of a command nobody answers.
  void showNotImplemented(xbase::Symbol event);
  // Enables or greys the item of `event` in the shell's menu.
  void enableEvent(xbase::Symbol event, bool on);

  // --- Menu commands that open windows (winshell_open.cc, winshell_log_menus.cc,
  // winshell_language.cc, winshell_callin.cc). Each is also a member of its event's name. ---
  // A new window of `className` with the shell as owner and `extra` arguments after it; null,
  // after the box for `event`, when that class is not there (yet).
  std::shared_ptr<gui::Window> OPENCLASS(xbase::Symbol event, xbase::Symbol className,
                                         std::span<const xbase::Value> extra = {});
  // What a command of the opening table adds to it.
  struct OpenExtras {
    std::vector<xbase::Value> args;             // constructor arguments after the owner
    bool busy = false;                          // hourglass while the window is made
    std::function<void(gui::Window&)> prepare;  // run before the window is shown
  };
  // Opens the window of `row` as the row says; null when it is not there (yet), in which case
  // the menu is left as it was.
  std::shared_ptr<gui::Window> openRow(const OpenRow& row, const OpenExtras& extras);
  std::shared_ptr<gui::Window> openRow(const OpenRow& row) { return openRow(row, OpenExtras{}); }
  void QSLIMAGE();         // _QSLIMAGE
  void CLEARWINDOWPOS();   // _CLEARWINDOWPOS
  void LOGEDIT();          // _LOGEDIT
  void SAVELOGDATA();      // _SAVELOGDATA
  void QSLEINGANG();       // _QSLEINGANG
  void QSLSELECTALL();     // _QSLSELECTALL
  void QSLSELECTOUTQSL();  // _QSLSELECTOUTQSL
  // The outgoing-card index file for a new outgoing view: "__GQSL__.CDX" of the program folder,
  // or, while open views hold that one (their GQSLBAG), the first of "__GQSL1__.CDX", ... free.
  std::string freeGqslBag() const;
  void K_MODSEL();  // _K_MODSEL
  void SPRACHEDEUTSCH();
  void SPRACHEENGLISH();
  void CALLIN();  // _CALLIN
  void SETCALLINTOTOP();
  // DISPATCH: the query before log-off or shutdown (message 17) closes the shell down in order
  // first; every message then takes the shell window's own way.
  std::int64_t dispatch(const gui::Message& m) override;

  // --- Logbook print, report forms, DXCC list (winshell_print.cc, winshell_reports.cc) ---
  // Asks for the date range and mode (LOGPRINTDATE, by class name) and a logbook form, then
  // prints or previews the log's QSOs of that range. A typed date that is no date prints nothing.
  void _LOG_DRUCK();
  // Rebuilds the DXCC entity list LADXCC.DBF of the program folder.
  void CREATEDXCCFILE();
  // The report-form commands of the three families: edit a form, new report, standard wizard,
  // new label report, label wizard. A valid designer joins the registry; every path ends with
  // the program folder as the default folder again.
  void _K_LOGFORM_MODIFY();
  void _K_LOGFORMNEWREPORT();
  void _K_LOGFORMSTDREPORTWIZARD();
  void _K_LOGFORMNEWLABELREPORT();
  void _K_LOGFORMLABELREPORTWIZARD();
  void _K_LISTEN_MODIFY();
  void _K_LISTENNEWREPORT();
  void _K_LISTENSTDREPORTWIZARD();
  void _K_LISTENNEWLABELREPORT();
  void _K_LISTENLABELREPORTWIZARD();
  void _K_QSL_MODIFY();
  void _K_QSLNEWREPORT();
  void _K_QSLSTDREPORTWIZARD();
  void _K_QSLNEWLABELREPORT();
  void _K_QSLLABELREPORTWIZARD();

  // --- CAT (winshell_cat.cc). Requests go to the link the settings select at the time of the
  // call; while CAT is not active they are dropped without a message. ---
  void STARTCAT();
  void STOPCAT();
  bool ISCATACTIVE() const { return catActive_; }
  bool ISCALLINACTIVE() const { return callInActive_; }
  void setCallInActive(bool on) { callInActive_ = on; }
  bool ISTRANSCEIVERACTIVE() const { return transceiverActive_; }
  void setTransceiverActive(bool on) { transceiverActive_ = on; }
  // OCALLINPUT: the open QSO entry window (a checked reference), set by the window's opening.
  const xbase::Value& OCALLINPUT() const { return callInput_; }
  void setCallInput(gui::Window* window);
  // The links of each kind, NIL when there is none (OCAT, OTRXMAN, OHRD).
  const xbase::Value& OCAT() const { return serialLink_; }
  const xbase::Value& OTRXMAN() const { return trxManLink_; }
  const xbase::Value& OHRD() const { return hrdLink_; }
  const xbase::Value& ORIGCTLD() const { return rigctldLink_; }
  // The window _TRANSCEIVERCONTROL made (checked).
  const xbase::Value& OTRANSCEIVER() const { return transceiver_; }
  void PUTCATREADCMD(const xbase::Value& mode);
  void PUTCATSENDQRG(const xbase::Value& qrg);
  void PUTCATSENDMODE(const xbase::Value& mode, const xbase::Value& qrg);
  void PUTCATREADQRG();
  void REMOVECALLINFROMCAT();
  void REMOVETRANSCEIVERFROMCAT();
  void STARTAUTOINFO();
  void STOPAUTOINFO();
  void PUTCATSTARTTIMER();
  void PUTCATSTOPTIMER(bool force);
  void PUTCATTIMERVALUE(std::uint16_t milliseconds);
  void SETCATDTRRTSFLOW();
  void _TRANSCEIVERCONTROL();
  void RESETDDE();

  // --- Rotor (winshell_rotor.cc) ---
  void CREATEHRS();
  // Ends the bearing server when one runs.
  void DESTROYHRS() { destroyRotorServer(); }
  const xbase::Value& GETVELROTORSERVER() const { return rotorServer_; }
  void ENABLEROTORPB();
  void DISABLEROTORPB();
  void STARTBBCOMM();
  void STOPBBCOMM();
  void STARTPSTCOMM();
  void STOPPSTCOMM();
  bool ISBBREADY() const { return bigBoy_.ready; }
  void SETBBREADY(bool on) { bigBoy_.ready = on; }
  bool ISPSTREADY() const { return proSisTel_.ready; }
  void SETPSTREADY(bool on) { proSisTel_.ready = on; }
  const xbase::Value& GETBBCOMM() const { return bigBoy_.port; }
  const xbase::Value& GETPSTCOMM() const { return proSisTel_.port; }
  std::uint32_t bigBoyUsers() const { return bigBoy_.users; }
  std::uint32_t proSisTelUsers() const { return proSisTel_.users; }

  // --- Frequency/mode DDE server and packet monitor (winshell_dde.cc) ---
  void CREATEQSXER();
  void STOPQSXER();
  const xbase::Value& GETVELQSXERSERVER() const { return qsxerServer_; }
  bool ISPACKETACTIVE() const { return packetActive_; }
  void setPacketActive(bool on) { packetActive_ = on; }
  void _PACKETMONITOR();
  void _REFRESHPACKETDXCC();

  // --- Closing ---
  // Ends every child first; only when all agreed are CAT and the DDE servers stopped and the
  // position stored.
  bool queryClose() override;
  void close() override;
  void showHelp(const std::string& context) override;
  // The help display: a request that reaches the shell with a help context of its own (a
  // control's) opens that topic; one without is left alone.
  bool helpRequest(const gui::HelpRequestEvent& e) override;
  void expose(gui::Canvas& canvas, gui::Rect area) override;
  bool eraseBackground(gui::Canvas& canvas) override;
  void resized() override;

  // Runs `poll` every `intervalMs` while the shell lives (requests of a second start).
  void setPoll(std::function<void()> poll, std::uint32_t intervalMs);
  void timer(std::uint32_t id) override;

 private:
  void newReportForm(ReportFamily family, bool labels);
  void reportWizard(ReportFamily family, bool labels);
  void editReportForm(ReportFamily family);
  // Registers a valid designer and shows it; closes an invalid one.
  void keepDesigner(const std::shared_ptr<report::RpDesigner>& designer);

  std::string helpFile_;
  // Registration order. Windows register while they are being built (no shared owner yet), so
  // they are held by address; each one unregisters when it is destroyed.
  std::vector<gui::Window*> registry_;
  gui::Window* current_ = nullptr;  // cleared when it unregisters
  framework::ShellBackground background_;

  // A serial rotor link shared by the windows that turn the antenna.
  struct RotorLink {
    xbase::Value port;        // VELSERIAL while open, else NIL
    bool ready = false;       // the port opened and took its state
    std::uint32_t users = 0;  // windows between their start and stop
  };
  void startRotorLink(RotorLink& link, const RotorController& kind);
  void stopRotorLink(RotorLink& link, const RotorController& kind);
  // The device of the rotor port open on `device` went away: the port is given back at once,
  // so that the controller plugged in again gets its old name, and the operator is told.
  void rotorPortLost(int device);
  void destroyRotorServer();
  // The window of a CAT link the shell holds (the serial controller, the rig daemon link).
  bool isCatLinkWindow(const gui::Window& w) const;
  // Ends the link held in `slot` and forgets it; with `kenwoodOff` a Kenwood transceiver's
  // automatic information is switched off first.
  void endCatLink(xbase::Value& slot, bool kenwoodOff);
  xbase::Value& catSlot(CatKind kind);
  // Runs `request` on the link the settings select when `active`. The link is held for the call,
  // so one that RESETDDE drops meanwhile lives until the call returns.
  void withSelectedLink(bool active,
                        const std::function<void(CatLink&, const xbase::Value&)>& request);

  bool catActive_ = false;          // LCATACTIVE
  bool callInActive_ = false;       // LCALLINACTIVE
  bool transceiverActive_ = false;  // LTRANSCEIVERACTIVE
  xbase::Value callInput_;          // the QSO entry window, checked
  xbase::Value transceiver_;        // OTRANSCEIVER, checked
  xbase::Value serialLink_;         // OCAT
  xbase::Value trxManLink_;         // OTRXMAN
  xbase::Value hrdLink_;            // OHRD
  xbase::Value rigctldLink_;        // ORIGCTLD
  xbase::Value rotorServer_;        // VELROTORSERVER while it runs
  bool rotorServerRunning_ = false;
  RotorLink bigBoy_;
  RotorLink proSisTel_;
  xbase::Value qsxerServer_;  // VELQSXERSERVER while it runs
  bool qsxerRunning_ = false;
  bool packetActive_ = false;  // a packet monitor window is open
  std::function<void()> poll_;

  void switchLanguage(bool german);
  // After a new menu: greys again the items whose window is open.
  void greyOpenWindowItems();
};

// The information box of a command whose window or operation is not there yet.
void showNotImplemented(gui::Window* owner, std::string_view event);

// Registers WINSHELL for calls by name (the registry, the status bar and the menu handlers).
void registerShellClass();

}  // namespace shell
