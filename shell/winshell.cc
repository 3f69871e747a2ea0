/*
 * Carries the main window from construction to closing. The constructor sets background, menu and
 * icon; BUILD then brings up log, tables, indexes, status bar and configured servers in a fixed
 * order. Open windows stand in a registry of plain addresses, which decides what a lookup by class
 * finds, which contest commands are grey and whether the shell may close. A menu command is tried
 * as a shell method, then as a window class, then on the current child, and ends in a message box.
 * On closing, the services stop only after the registered windows have gone.
 */
#include "shell/winshell.h"

#include <algorithm>

#include "data/log_index.h"
#include "data/program_lists.h"
#include "data/side_index.h"
#include "data/side_tables.h"
#include "data/station_convert.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/icons.h"
#include "framework/resources.h"
#include "platform/gui/application.h"
#include "platform/gui/canvas.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/gui/visual_style.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/serial/watcher.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "radio/callbook.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "settings/settings_paths_fonts.h"
#include "settings/window_pos.h"
#include "shell/vxm.h"
#include "shell/winshell_reports.h"

namespace shell {

namespace {

using xbase::Symbol;

// UPDATECONTESTMENU enables a row's command only while DEF_CONTST is on, DEF_CTPKT equals
// `contest` and no window of class `window` is registered.
struct ContestItem {
  std::string_view contest;  // DEF_CTPKT
  std::string_view event;
  std::string_view window;  // class of the window the command opens
};
// A DEF_CTPKT value without a row here greys these commands and _CONTESTNUMMER as well, so a new
// contest needs its row before either can be used.
constexpr ContestItem kContestItems[] = {{"FD", "_FDCONTEST", "FDEVAL"},
                                         {"UKW", "_UKWCONTEST", "UKWEVAL"},
                                         {"WPX", "_WPXCONTEST", "WPXEVAL"},
                                         {"DIGSW", "_DIGCONTEST", "DIGEVAL"},
                                         {"DIGVHF", "_DIGCONTESTVHF", "DIGEVALVHF"}};

// A value that is no number gives "0", so the status bar text is complete whatever the global
// holds.
std::string wholeNumberText(const xbase::Value& v) {
  return std::to_string(v.isNumber() ? static_cast<long long>(v.asNumber()) : 0LL);
}

bool exactClass(const gui::Window& w, Symbol className) {
  return w.className() == className;
}

// Climbs from the named class through its bases until WINDOW turns up or the chain ends in an
// empty symbol. WINDOW itself passes at the first step; a name that is no class is rejected before
// the climb.
bool isWindowClass(Symbol name) {
  static const Symbol window("WINDOW");
  if (!xbase::isClassName(name)) return false;
  for (Symbol c = name; !c.empty(); c = xbase::baseClassOf(c))
    if (c == window) return true;
  return false;
}

}  // namespace

WINSHELL::WINSHELL(gui::Window* owner, std::string helpFile)
    : gui::ShellWindow(owner), helpFile_(std::move(helpFile)) {
  const auto& def = settings::definitions();
  // 1 selects the gradient and 2 the user's own file, if one is named. Any other value leaves
  // `picture` empty and so arrives at the program's picture by the same fallback as a failed load.
  if (def.DEF_BACKG == 1) {
    background_.setGradient();
  } else {
    gui::Bitmap picture;
    if (def.DEF_BACKG == 2 && !def.DEF_BACKBMP.empty())
      picture = gui::Bitmap::fromFile(os::resolvePath(def.DEF_BACKBMP));
    // A background file that cannot be loaded falls back to the program's picture.
    if (picture.empty())
      picture = gui::Bitmap::fromFile(framework::resourceImagePath("BkGndBitMap"));
    // If the program's picture cannot be loaded either, no bitmap is set and the background stays
    // as it was constructed.
    if (!picture.empty()) background_.setBitmap(std::move(picture));
  }
  setCaption(std::string(kShellCaption));
  // The menu has to be in place before BUILD runs, because UPDATECONTESTMENU dereferences menu()
  // without a check.
  setMenu(VELSHELL());
  setIcon(framework::AVELAICON());
}

xbase::Symbol WINSHELL::className() const {
  static const Symbol name("WINSHELL");
  return name;
}

bool WINSHELL::BUILD() {
  const auto& def = settings::definitions();
  data::FILLMGDARRAY();
  if (!data::CREATELOGINDEX(this, false)) {
    gui::postQuitMessage();
    return false;
  }
  // Tables are created and converted before CREATEINDEX, which discards an index file older than
  // its table: a table written after it would leave its index out of date.
  CREATEDXCCFILE();
  data::createMissingEquipmentTables();
  data::CONVERT_STATION_STRUCT();
  CREATEINDEX();

  UPDATECONTESTMENU();

  auto bar = std::make_unique<gui::StatusBar>();
  bar->addItem(Symbol("IDS_CALLSIGN"), 80, gui::StatusBar::ItemStyle::kRaised);
  bar->addItem(Symbol("IDS_LOGFILE"), 200);
  bar->addItem(Symbol("IDS_QSOS"), 100);
  bar->addItem(Symbol("IDS_CONFIG"), 120);
  // The clock a log keeps time by: UTC, marked as such, whatever zone the desktop runs in.
  bar->addClock(96, gui::StatusBar::ClockZone::kUtc);
  // The bar is handed over before the two calls below: both fetch it through statusBar() and
  // return without setting a text when there is none.
  setStatusBar(std::move(bar));
  SHOW_CALL_SB();
  SHOW_SB();

  if (def.DEF_ROTOR_IF == 3) CREATEHRS();
  if (def.DEF_DDE_SERVER) CREATEQSXER();
  gui::setVisualThemes(def.DEF_XPSTYLE);
  radio::CHECK_CALLBOOKCD();
  return true;
}

void WINSHELL::CREATEINDEX() {
  const auto& def = settings::definitions();
  data::SideIndexOptions side;
  side.german = def.DEF_LANGUAGE == 1;
  side.tesselInstalled = def.DEF_TESSEL_INST;
  // A global that holds no string leaves qslManagerPath at its default.
  if (xbase::Value path = framework::GETGLOBAL(Symbol("GCQSLMGR_PATH")); path.isString())
    side.qslManagerPath = path.asString();
  for (const auto& m : data::GAMEMBERFILES()) side.memberLists.push_back(m.name);
  side.checkQslImages = [] { data::CHK_QI(); };
  side.owner = this;
  data::buildSideIndexes(side);
}

// --- Child registry ---

void WINSHELL::REGISTERCHILD(gui::Window& child) {
  // A window may register only once: UNREGISTERCHILD removes a single entry, and a second one
  // would keep the address after the window is gone.
  registry_.push_back(&child);
}

void WINSHELL::UNREGISTERCHILD(gui::Window& child) {
  // Only the address is compared, so this works for a window that is being destroyed. An
  // unregistered window is no error, and the current child is cleared in either case.
  auto it = std::find(registry_.begin(), registry_.end(), &child);
  if (it != registry_.end()) registry_.erase(it);
  if (current_ == &child) current_ = nullptr;
}

// Unlike UNREGISTERCHILD, this also refreshes the status bar, which reads log name, QSO count and
// configuration anew.
void WINSHELL::REMOVECHILD(gui::Window& child) {
  UNREGISTERCHILD(child);
  SHOW_SB();
}

void WINSHELL::SETCHILD(gui::Window* child) {
  current_ = child;
}

gui::Window* WINSHELL::GETCHILD(Symbol className) const {
  for (gui::Window* w : registry_)
    if (exactClass(*w, className)) return w;
  return nullptr;
}

int WINSHELL::COUNTCHILD(Symbol className) const {
  return int(std::count_if(registry_.begin(), registry_.end(),
                           [&](gui::Window* w) { return exactClass(*w, className); }));
}

// Compares identity with the four link slots: a CatLink window that the shell does not hold in a
// slot counts as an ordinary window and is asked to close.
bool WINSHELL::isCatLinkWindow(const gui::Window& w) const {
  const auto* link = dynamic_cast<const CatLink*>(&w);
  if (!link) return false;
  for (const xbase::Value* slot : {&serialLink_, &trxManLink_, &hrdLink_, &rigctldLink_})
    if (catLinkOf(*slot) == link) return true;
  return false;
}

bool WINSHELL::CLOSECHILD() {
  // `position` moves only past windows that stay, since a closed one leaves its place to the next.
  // With A, B, C where B refuses: A goes and B slides to 0; B stays, so position becomes 1; C at 1
  // goes; the size is now 1 and the loop ends with B left, giving false.
  std::size_t position = 0;
  while (position < registry_.size()) {
    // The shared hold lasts through the close, so the address compared afterwards still belongs to
    // this window and cannot have been reused by a new one.
    std::shared_ptr<gui::Window> child = registry_[position]->weak_from_this().lock();
    if (!child || !child->alive()) {
      registry_.erase(registry_.begin() + std::ptrdiff_t(position));
      continue;
    }
    // The CAT link's own window belongs to the CAT service: STOPCAT ends it once every other
    // window has agreed, so a window that keeps the shell open keeps the rig linked too.
    if (isCatLinkWindow(*child)) {
      ++position;
      continue;
    }
    gui::sendMessage(*child, gui::WM_CLOSE);
    // Pending messages run before the check, so a close that finishes through posted messages
    // counts as done. They may also remove other entries, hence the size test below.
    gui::processPending();
    // A window that is still there refused (or agreed and stayed): it keeps its place, and the
    // next one is asked, so no window is asked without end.
    if (position < registry_.size() && registry_[position] == child.get()) ++position;
  }
  // Looks at the whole registry again, so a window opened while the others were closing also keeps
  // the shell open. An empty registry gives true.
  return std::all_of(registry_.begin(), registry_.end(),
                     [this](gui::Window* w) { return isCatLinkWindow(*w); });
}

// --- Status bar ---

std::string shownConfigurationName() {
  // The name is stored upper-cased but set as typed or seeded: the file's own name, as the
  // configuration selection lists it, reads the same on every start and after every switch.
  const std::string path = settings::configurationPath();
  if (os::fileExists(path)) {
    const std::string file = path.substr(path.find_last_of('/') + 1);
    // Relies on the path ending in a four-character extension: "Field.cfg" has nine characters, of
    // which five are kept, giving "Field".
    return file.substr(0, file.size() - 4);  // without ".cfg"
  }
  return framework::activeConfiguration();
}

void WINSHELL::SHOW_SB() {
  gui::StatusBar* bar = statusBar();
  if (!bar) return;
  // Folder and name are joined without a separator, so the folder text has to end in one.
  bar->setItemText(Symbol("IDS_LOGFILE"), settings::logFolder() + settings::logName());
  bar->setItemText(Symbol("IDS_QSOS"),
                   "QSOs: " + wholeNumberText(framework::GETGLOBAL(Symbol("GIQSOS"))));
  bar->setItemText(Symbol("IDS_CONFIG"), shownConfigurationName());
  bar->setVisible(true);
  invalidate();
}

void WINSHELL::SHOW_CALL_SB() {
  gui::StatusBar* bar = statusBar();
  if (!bar) return;
  std::string call = settings::definitions().DEF_CALL;
  // Cuts the trailing blanks. For a call of blanks only, find_last_not_of gives npos, npos + 1
  // wraps to 0 and the whole text is erased.
  call.erase(call.find_last_not_of(' ') + 1);
  bar->setItemText(Symbol("IDS_CALLSIGN"), "Call: " + call);
  bar->setVisible(true);
}

// --- Menu ---

void WINSHELL::UPDATECONTESTMENU() {
  const auto& def = settings::definitions();
  gui::Menu& m = *menu();
  // A command whose window is open stays grey: a second window would share the first one's work
  // index.
  for (const ContestItem& c : kContestItems)
    m.enableItem(m.idOf(Symbol(c.event)),
                 def.DEF_CONTST && def.DEF_CTPKT == c.contest && !GETCHILD(Symbol(c.window)));
  // The number window serves any contest of the table: with DEF_CONTST on and DEF_CTPKT "WPX",
  // _WPXCONTEST and _CONTESTNUMMER are enabled unless their windows are open, and the other four
  // contest commands are grey.
  bool known = std::any_of(std::begin(kContestItems), std::end(kContestItems),
                           [&](const ContestItem& c) { return def.DEF_CTPKT == c.contest; });
  m.enableItem(m.idOf(Symbol("_CONTESTNUMMER")),
               def.DEF_CONTST && known && !GETCHILD(Symbol("CONTESTNUMMER")));
  // The transceiver window greys its command while it is open: one window per link.
  m.enableItem(m.idOf(Symbol("_TRANSCEIVERCONTROL")), ISCATACTIVE() && !ISTRANSCEIVERACTIVE());
  // Closing the QSO entry window greys these itself; they are only ever enabled here.
  if (ISCALLINACTIVE()) {
    for (int tab = 1; tab <= 11; ++tab)
      m.enableItem(m.idOf(Symbol("TAB" + std::to_string(tab))), true);
    m.enableItem(m.idOf(Symbol("_SWITCHFASTINPUT")), true);
  }
}

std::int64_t WINSHELL::dispatch(const gui::Message& m) {
  if (m.msg == gui::WM_QUERYENDSESSION) queryClose();
  // Only the serial rotor links tell the shell of their port.
  if (m.msg == serial::kWatchErrorMessage) rotorPortLost(static_cast<int>(m.lParam));
  return gui::ShellWindow::dispatch(m);
}

void WINSHELL::HELPINDEX() {
  showHelp(" ");
}

void WINSHELL::DATEIENDE() {
  // Posted rather than sent, so the menu handler that called this returns before the window starts
  // to close.
  gui::postMessage(*this, gui::WM_CLOSE);
}

void WINSHELL::menuEvent(const gui::MenuCommandEvent& e) {
  if (e.source == gui::MenuCommandEvent::Source::kContextMenu) {
    gui::ShellWindow::menuEvent(e);
    return;
  }
  // A shell method wins over a window class of the same name, so registering a member below also
  // makes it the answer to a menu event of that name.
  if (xbase::hasMethod(*this, e.name)) {
    xbase::send(*this, e.name);
    return;
  }
  if (isWindowClass(e.name)) {
    // The new window gets the shell as its only constructor argument. An instance that turns out
    // to be no window falls through to the current child.
    xbase::Value made = xbase::createInstance(e.name, {value()});
    if (auto* w = made.objectAs<gui::Window>()) {
      xbase::sendIfPresent(*w, Symbol("SHOW"));
      return;
    }
  }
  menuCommand(e);
}

bool WINSHELL::menuCommand(const gui::MenuCommandEvent& e) {
  if (gui::Window* child = current_; child && child->alive()) {
    // Holds the child for the length of the call, since its command may close the window that is
    // running it.
    std::shared_ptr<gui::Window> keep = child->weak_from_this().lock();
    if (xbase::hasMethod(*child, e.name)) {
      xbase::send(*child, e.name);
      return true;
    }
    if (child->menuCommand(e)) return true;
  }
  showNotImplemented(e.name);
  // The box counts as an answer, so the event is reported as handled even when nobody knew it.
  return true;
}

void showNotImplemented(gui::Window* owner, std::string_view event) {
  gui::messageBox(owner,
                  lang::pick("Option " + std::string(event) + " noch nicht implementiert.",
                             "Option " + std::string(event) + " is not implemented yet."),
                  "VELMAR", gui::MB_OK | gui::MB_ICONINFORMATION);
}

void WINSHELL::showNotImplemented(Symbol event) {
  // The qualification is needed: inside the class the member's name hides the free function.
  shell::showNotImplemented(this, event.name());
}

// --- Closing ---

bool WINSHELL::queryClose() {
  // A refusal leaves the services running and the position unsaved, but windows that closed before
  // the refusing one stay closed.
  if (!CLOSECHILD()) return false;
  STOPCAT();
  destroyRotorServer();
  STOPQSXER();
  settings::SAVEWINCOORD(*this, "WinShell");
  return true;
}

void WINSHELL::close() {
  if (auto* app = gui::Application::current()) app->quit();
  gui::ShellWindow::close();
}

void WINSHELL::showHelp(const std::string& context) {
  // With an empty helpFile_ this is the path of the program folder itself, so the name is tested
  // separately before the file.
  const std::string file = os::resolvePath(os::programFolder() + helpFile_);
  // Handing a missing file to the desktop shows nothing at all; the user is told instead.
  if (helpFile_.empty() || !os::fileExists(file)) {
    gui::messageBox(
        this,
        lang::pick("Die Hilfe ist nicht installiert: " + helpFile_ + " fehlt im Programmordner " +
                       os::programFolder() + ".",
                   "Help is not installed: " + helpFile_ + " is missing from the program folder " +
                       os::programFolder() + "."),
        lang::pick("Hilfe", "Help"), gui::MB_OK | gui::MB_ICONINFORMATION);
    return;
  }
  gui::showHelp({file, context});
}

bool WINSHELL::helpRequest(const gui::HelpRequestEvent& e) {
  if (e.helpContext.empty()) return false;
  showHelp(e.helpContext);
  return true;
}

void WINSHELL::expose(gui::Canvas& canvas, gui::Rect /*area*/) {
  // Paints the full canvas whatever area was asked for, because the background is laid out for the
  // whole size.
  gui::Rect all = canvasArea();
  background_.paint(canvas, {all.width, all.height});
}

bool WINSHELL::eraseBackground(gui::Canvas& canvas) {
  // With a background chosen, the erase is reported as done without drawing anything; expose
  // covers the canvas, and no plain fill flashes up before it.
  return background_.chosen() || gui::ShellWindow::eraseBackground(canvas);
}

void WINSHELL::resized() {
  background_.resized(*this);
}

namespace {
constexpr std::uint32_t kPollTimer = 1;
}  // namespace

void WINSHELL::setPoll(std::function<void()> poll, std::uint32_t intervalMs) {
  // A later call replaces the earlier function, as there is one slot and one timer id. With an
  // empty function the timer still ticks, but timer() does nothing.
  poll_ = std::move(poll);
  setTimer(kPollTimer, intervalMs);
}

void WINSHELL::timer(std::uint32_t id) {
  if (id == kPollTimer && poll_) poll_();
}

// Each of these adds one group of members to the class definition that registerShellClass opens.
void defineCatMembers(xbase::ClassDef<WINSHELL>& def);
void defineRotorMembers(xbase::ClassDef<WINSHELL>& def);
void defineDdeMembers(xbase::ClassDef<WINSHELL>& def);
void defineMenuMembers(xbase::ClassDef<WINSHELL>& def);

void registerShellClass() {
  using W = WINSHELL;
  auto def = xbase::defineClass<W>("WINSHELL");
  definePrintMembers(def);
  defineCatMembers(def);
  defineRotorMembers(def);
  defineDdeMembers(def);
  defineMenuMembers(def);
  def.inherits("SHELLWINDOW")
      .method("REGISTERCHILD",
              [](W& s, gui::Window* w) {
                // Callers by name may pass no window, while the method takes a reference, so null
                // is dropped here. SETCHILD passes null on instead, since that clears the current
                // child.
                if (w) s.REGISTERCHILD(*w);
              })
      .method("UNREGISTERCHILD",
              [](W& s, gui::Window* w) {
                if (w) s.UNREGISTERCHILD(*w);
              })
      .method("REMOVECHILD",
              [](W& s, gui::Window* w) {
                if (w) s.REMOVECHILD(*w);
              })
      .method("SETCHILD", [](W& s, gui::Window* w) { s.SETCHILD(w); })
      .access("CURRENTCHILD", [](W& s) { return s.CURRENTCHILD(); })
      .method("GETCHILD", [](W& s, Symbol c) { return s.GETCHILD(c); })
      .method("FIRSTCHILD", [](W& s, Symbol c) { return s.GETCHILD(c); })
      .method("COUNTCHILD", [](W& s, Symbol c) { return s.COUNTCHILD(c); })
      .method("COUNTWINDOWS", &W::COUNTWINDOWS)
      .method("CLOSECHILD", &W::CLOSECHILD)
      .method("SHOW_SB", &W::SHOW_SB)
      .method("CREATEINDEX", &W::CREATEINDEX)
      .method("SHOW_CALL_SB", &W::SHOW_CALL_SB)
      .method("UPDATECONTESTMENU", &W::UPDATECONTESTMENU)
      .method("HELPINDEX", &W::HELPINDEX)
      .method("DATEIENDE", &W::DATEIENDE)
      .method("QUERYCLOSE", [](W& s) { return s.queryClose(); });
}

}  // namespace shell
