// WINSHELL: the one main window. It carries the main menu and dispatches its commands, keeps the
// registry of the data windows that live in it, rebuilds the log's and the side tables' indexes
// when it is built, shows the status bar and owns the state of the transceiver and DDE services.
// GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/windows/shell_background.h"
#include "framework/windows/shell_services.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/shell_window.h"

namespace report {
class RpDesigner;
}

namespace shell {

enum class ReportFamily : int;

// Contains "VELMAR FOR WINDOWS", by which a running copy is recognised.
inline constexpr std::string_view kShellCaption = "VELMAR for Windows 3.41";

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
  // Asks every registered window to end; a window that refuses, or agrees but stays, is passed
  // over (asked once). True when none is registered afterwards.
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

  // --- Services: state only, until the transceiver and DDE code plugs in ---
  void STARTCAT();
  void STOPCAT();
  void CREATEHRS();
  void CREATEQSXER();
  void STOPQSXER();
  bool catActive() const { return catActive_; }
  bool rotorServerCreated() const { return rotorServerCreated_; }
  bool qsxerCreated() const { return qsxerCreated_; }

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
  bool catActive_ = false;
  bool rotorServerCreated_ = false;
  bool qsxerCreated_ = false;
  std::function<void()> poll_;
};

// The information box of a command whose window or operation is not there yet.
void showNotImplemented(gui::Window* owner, std::string_view event);

// Registers WINSHELL for calls by name (the registry, the status bar and the menu handlers).
void registerShellClass();

}  // namespace shell
