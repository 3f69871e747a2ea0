#include "shell/app.h"

#include <algorithm>
#include <filesystem>

#include "data/korrin_mgr.h"
#include "data/log_checks.h"
#include "data/log_convert.h"
#include "data/log_database.h"
#include "data/log_location.h"
#include "data/qsl_image_file.h"
#include "data/ref_lists.h"
#include "data/ref_notes.h"
#include "data/ref_servers.h"
#include "data/ref_tessel.h"
#include "data/side_tables.h"
#include "framework/controls/control_classes.h"
#include "framework/dialogs/dialog_classes.h"
#include "framework/file_helpers.h"
#include "framework/global_store.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/grid/column_layout.h"
#include "framework/icons.h"
#include "framework/inifile.h"
#include "framework/message_box.h"
#include "framework/tokens.h"
#include "framework/veltimer.h"
#include "framework/windows/window_classes.h"
#include "platform/chart/chart_window.h"
#include "platform/grid/grid.h"
#include "platform/gui/classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/idle_preparation.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/ini/profile_snapshot.h"
#include "platform/lang/texts.h"
#include "platform/os/errors.h"
#include "platform/os/file_times.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/dbserver.h"
#include "platform/table/fieldspec.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "radio/messages.h"
#include "radio/modes.h"
#include "radio/wildcard.h"
#include "settings/config_file.h"
#include "settings/config_name.h"
#include "settings/config_reading.h"
#include "settings/config_selection.h"
#include "settings/field_colours.h"
#include "settings/settings.h"
#include "settings/settings_paths_fonts.h"
#include "shell/home_qth.h"
#include "shell/interrupted_runs.h"
#include "shell/window_placement.h"

namespace shell {

namespace {

namespace fs = std::filesystem;
using xbase::Symbol;
using xbase::Value;

constexpr int kNarrowScreen = 1024;

std::string inProgramFolder(std::string_view name) {
  return os::joinNative(os::programFolder(), name);
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The templates become the standard configuration and grid layout; existing copies stay.
void seedConfigurationFolder() {
  std::error_code ec;
  // A folder copied from another system may spell it in another case: that one is used.
  fs::path folder = os::resolvePath(inProgramFolder("VelCfg"));
  fs::create_directories(folder, ec);
  auto seed = [&](std::string_view templ, std::string_view copy) {
    if (exists(os::resolvePath((folder / copy).string()))) return;
    fs::copy_file(os::resolvePath(inProgramFolder(templ)), folder / copy, ec);
  };
  seed("velmar.ini", "standard.cfg");
  seed("velbrows.ini", "standard.bro");
}

// The installer leaves markers behind; the index files they clear are the program folder's,
// whatever the working folder is.
void handleInstallerMarkers() {
  for (std::string_view marker : {"vxi00000.__i", "vxi00000.__p"}) {
    std::string path = os::resolvePath(inProgramFolder(marker));
    if (!exists(path)) continue;
    settings::PATCHBRO();
    framework::FILEDELETE(inProgramFolder("*.cdx"));
    std::error_code ec;
    fs::remove(path, ec);
    if (marker == "vxi00000.__i") radio::INSTLANG2VELMAR();
  }
}

void readCommandLine(const std::string& line, std::optional<std::string>& configName) {
  std::string upper = xbase::UPPER(line);
  if (upper.find("PACKET_BLACK") != std::string::npos)
    framework::ADDGLOBAL(Symbol("PKTRCVWINCLR"), Value("BLACK"));
  configName = settings::CONFIGNAMEFROMCOMMANDLINE(line);
  std::size_t at = upper.find("CONFIGNAME=");
  if (at != std::string::npos && !configName)
    gui::messageBox(nullptr,
                    "The configuration name \"" + line.substr(at + 11) +
                        "\" is not a plain file name and is ignored.",
                    std::string(kProductName), gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

void showSplash() {
  if (!xbase::isClassName(Symbol("SPLASHSCREEN"))) return;
  Value splash = xbase::createInstance(Symbol("SPLASHSCREEN"), {Value()});
  if (auto* object = splash.objectAs<xbase::Object>())
    xbase::sendIfPresent(*object, Symbol("SHOW"));
}

std::string logTableFile() {
  return os::resolvePath(data::logTablePath());
}

// Why the log cannot be opened as the program uses it (shared, for writing), in words the user
// can act on; empty when it opens.
std::string logOpenProblem(const std::string& file) {
  table::WorkArea area;
  xbase::Error why;
  if (area.tryUse(file, {}, {.shared = true, .readOnly = false}, &why)) return {};
  switch (why.osCode) {
    case os::win::kSharingViolation:
      return lang::pick("Die Logdatei " + file +
                            " ist in einem anderen Programm geöffnet. Bitte dort schließen und "
                            "VELMAR neu starten.",
                        "The log file " + file +
                            " is open in another program. Close it there and start VELMAR again.");
    case os::win::kAccessDenied:
    case os::win::kWriteProtect:
      return lang::pick("Die Logdatei " + file +
                            " kann nicht beschrieben werden (keine Schreibrechte oder "
                            "schreibgeschützter Datenträger).",
                        "The log file " + file +
                            " cannot be written (no permission to write it, or a write-protected "
                            "medium).");
    default:
      break;
  }
  if (why.kind == xbase::ErrorKind::kCorrupt)
    return lang::pick("Die Logdatei " + file + " ist beschädigt und kann nicht geöffnet werden.",
                      "The log file " + file + " is damaged and cannot be opened.");
  return lang::pick("Die Logdatei " + file + " kann nicht geöffnet werden: " + why.description,
                    "The log file " + file + " cannot be opened: " + why.description);
}

void placeShell(WINSHELL& shell) {
  gui::Size screen = gui::screenSize();
  if (screen.width < kNarrowScreen) {
    shell.show(gui::SW_SHOWMAXIMIZED);
    return;
  }
  const std::string pos = storedPlacement("WinShell");
  int x = 50, y = 50, width = 820, height = 610;
  if (!pos.empty()) {
    auto number = [&](int n) { return int(xbase::VAL(framework::TOKEN(pos, n))); };
    x = number(1);
    y = number(2);
    width = number(3);
    height = number(4);
  }
  // A place kept from a larger screen or a second monitor, or edited by hand, is brought onto
  // this screen: no larger than it, and moved in as far as it stood out.
  if (width <= 0 || height <= 0) {
    width = 820;
    height = 610;
  }
  width = std::min(width, screen.width);
  height = std::min(height, screen.height);
  x = std::clamp(x, 0, screen.width - width);
  y = std::clamp(y, 0, screen.height - height);
  shell.setFrameSize({width, height});
  shell.setOrigin({x, y});
  shell.show(gui::SW_SHOWNORMAL);
}

}  // namespace

std::vector<std::string>& searchFormMemory() {
  static std::vector<std::string> memory = [] {
    std::vector<std::string> m;
    auto add = [&](int count, std::string text) { m.insert(m.end(), count, text); };
    const std::string b100(100, ' '), b10(10, ' ');
    add(3, b100);
    add(2, "  .  .    ");
    add(10, b100);
    add(1, b10);
    add(2, b100);
    add(1, b10);
    add(5, b100);
    add(1, std::string(11, ' '));
    add(5, b100);
    add(2, b10);
    add(2, b100);
    add(2, b10);
    add(15, std::string(50, ' '));
    add(1, std::string(6, ' '));
    return m;
  }();
  return memory;
}

void registerProgramClasses() {
  gui::registerClasses();
  table::registerFieldSpecClass();
  table::registerServerClasses();
  grid::registerGridClasses();
  framework::registerIniFileClasses();
  framework::registerVelTimerClass();
  framework::registerWindowClasses();
  framework::registerDialogClasses();
  framework::registerControlClasses();
  framework::registerBrwBBrowserClass();
  framework::registerPictureClasses();
  data::registerLogDatabaseClasses();
  data::registerReferenceClasses();
  data::registerListClasses();
  data::registerQslImageFileClass();
  data::registerNoteClasses();
  data::registerTesselClasses();
  data::registerKorrinClass();
  settings::registerSettingsClass();
  radio::registerRadioFunctions();
  chart::registerChartClasses();
  registerShellClass();
}

APP::APP(std::string commandLine) : commandLine_(std::move(commandLine)) {}

xbase::Symbol APP::className() const {
  static const Symbol name("APP");
  return name;
}

void APP::start() {
  // A table the start cannot read (a reference table a power cut left empty) raises a run-time
  // error, whose box names the file: the program then ends as after any failed start instead of
  // being torn down by the error.
  if (xbase::callAtBoundary([this] { startSequence(); })) return;
  outcome_ = Outcome::kFailed;
  quit();
}

void APP::startSequence() {
  framework::setMessageBox([](const framework::MessageBoxRequest& r) {
    return gui::messageBox(gui::activeWindow(), r.text, r.title, r.style);
  });
  auto& rt = xbase::settings();
  rt.century = true;
  rt.epoch = 0;
  rt.decimals = 10;
  rt.ansi = true;
  searchFormMemory();
  framework::SETGLOBAL(Symbol("GIQSOS"), Value(0.0));
  showSplash();
  bool narrow = gui::screenSize().width < kNarrowScreen;
  framework::SETGLOBAL(Symbol("MAPSSIZESMALL"), Value(narrow));
  framework::SETGLOBAL(Symbol("MAPSBMPMODE"), Value(narrow ? 3.0 : 1.0));
  settings::VEL_DEFINITIONS& def = settings::definitions();
  std::optional<std::string> configName;
  readCommandLine(commandLine_, configName);
  // Bare file names of the program are taken in its folder.
  os::setWorkingFolder(os::programFolder());
  seedConfigurationFolder();
  if (configName && exists(os::resolvePath(inProgramFolder("VelCfg/" + *configName + ".cfg"))))
    settings::PUTCONFIGNAME(*configName);
  handleInstallerMarkers();
  settings::GETACTUALCONFIG();
  GETHOMEQTHVALUES();
  framework::SETGLOBAL(Symbol("VELMARINIFILE"),
                       Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
  settings::GETINIVALUES(def);
  std::string helpFile = radio::SETGENERALVALUES();
  radio::velBands().CREATEBANDSARRAY();
  radio::velModes();
  // What a sort or a long run cut short left is put right before the log is looked for: a log
  // a sort had parked would otherwise count as missing and the default log take its place.
  tellInterruptedRuns(nullptr);
  if (!checkLog()) return;
  // A log that cannot be opened would stop the conversion with a run-time error; why is told
  // plainly and the log is left as it is.
  if (std::string problem = logOpenProblem(logTableFile()); !problem.empty()) {
    gui::messageBox(nullptr, problem, "Error", gui::MB_OK | gui::MB_ICONEXCLAMATION);
    outcome_ = Outcome::kLogNotConverted;
    quit();
    return;
  }
  if (!data::CONVERT_LOGFILE_STRUCT(settings::logFolder(), settings::logName())) {
    outcome_ = Outcome::kLogNotConverted;
    quit();
    return;
  }
  settings::PUTLOGFILEPATH();
  settings::SETINPUTFIELDCOLORS();
  def.DEF_CONVLOC = true;
  data::CHK_QN();

  shell_ = gui::create<WINSHELL>(nullptr, helpFile);
  if (!shell_->BUILD()) {
    outcome_ = Outcome::kNoLogIndex;
    quit();
    return;
  }
  placeShell(*shell_);
  // Every grid window's first opening reads the columns' template: read once now, it is kept
  // while the file stays as it is.
  ini::Snapshot::read(
      os::resolvePath(os::programFolder() + std::string(framework::kLayoutTemplate)));
  // So does the configuration's grid layout file, which the entry window's first page reads
  // too: read while the program waits for its user.
  gui::prepareWhenIdle("grid layout file", [] {
    ini::Snapshot::read(framework::INIFILE(framework::layoutFileName()).nativePath());
  });
  if (def.DEF_COMRIG) shell_->STARTCAT();
  // Once the loop runs, so the dialog opens over the shown shell.
  if (chooseLogAtStart_)
    if (int id = shell_->menu()->idOf(Symbol("_K_ALLG")))
      gui::postMessage(*shell_, gui::WM_COMMAND, std::uint64_t(id));
  outcome_ = Outcome::kRunning;
  if (shellShown_) shellShown_(*shell_);
}

bool APP::checkLog() {
  if (exists(logTableFile())) {
    if (xbase::UPPER(settings::logName()) == "VELMARW") askForOwnLog();
    return true;
  }
  settings::setLogFolder(os::programFolder());
  settings::setLogName("VELMARW");
  if (exists(logTableFile())) {
    data::NOLOGFILEFOUND();
    return true;
  }
  gui::messageBox(nullptr, "File VELMARW.DBF not found!", "Error",
                  gui::MB_OK | gui::MB_ICONEXCLAMATION);
  outcome_ = Outcome::kNoLog;
  quit();
  return false;
}

// The default log is for the first start only: the notice offers the general settings, where a
// log is chosen or created. A user who keeps VELMARW is not asked again for this configuration.
void APP::askForOwnLog() {
  if (xbase::UPPER(settings::configFile()->getString("velmar_paths", kKeepDefaultLogKey)) == "YES")
    return;
  const int answer = gui::messageBox(
      nullptr,
      lang::pick("Die aktuelle Logdatei ist VELMARW!\r\nBitte wählen (oder anlegen) Sie eine "
                 "andere Logdatei, da VELMARW\r\nnur für den ersten Programmstart bzw. temporäre "
                 "Zwecke gedacht ist.\r\n\r\nJetzt unter Konfiguration → Allgemein eine Logdatei "
                 "wählen oder anlegen? (Nein: VELMARW behalten und nicht mehr fragen.)",
                 "The current Logfile is VELMARW!\r\nPlease select or create now an other "
                 "Logfile because VELMARW\r\nshould only be used for the first program start or "
                 "temporary purpose.\r\n\r\nChoose or create a log now in Configuration → General? "
                 "(No: keep VELMARW and do not ask again.)"),
      std::string(kProductName), gui::MB_YESNO | gui::MB_ICONINFORMATION);
  if (answer == gui::IDYES)
    chooseLogAtStart_ = true;
  else
    settings::configFile()->writeString("velmar_paths", kKeepDefaultLogKey, "YES");
}

void APP::exitSteps() {
  lang::unload();
  framework::AXITGLOBAL();
  std::string table = logTableFile();
  if (!exists(table)) return;
  // The index takes the table's second itself: the local time of the hour that repeats when
  // daylight saving ends names two seconds.
  os::copyLastWriteTime(table, os::resolvePath(data::logIndexPath()));
}

}  // namespace shell
