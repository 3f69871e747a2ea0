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

namespace shell {

struct OpenRow;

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
  void K_MODSEL();         // _K_MODSEL
  void SPRACHEDEUTSCH();
  void SPRACHEENGLISH();
  void CALLIN();  // _CALLIN
  void SETCALLINTOTOP();
  // DISPATCH: the query before log-off or shutdown (message 17) closes the shell down in order
  // first; every message then takes the shell window's own way.
  std::int64_t dispatch(const gui::Message& m) override;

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

  // A logical property of the shell read by name (ISCATACTIVE, ISCALLINACTIVE, ...): the
  // station services own them; FALSE while none is registered.
  bool flag(std::string_view name);
  void switchLanguage(bool german);
  // After a new menu: greys again the items whose window is open.
  void greyOpenWindowItems();
};

// Registers WINSHELL for calls by name (the registry, the status bar and the menu handlers).
void registerShellClass();

}  // namespace shell
