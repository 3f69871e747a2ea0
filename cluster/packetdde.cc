/*
 * Runs the spot monitor that is fed by another program over DDE, by a telnet cluster or by a web
 * page. The mode read at construction picks the source, and the spots from each are passed line by
 * line to ADDDXMESSAGE and so to the spot pipeline. The pipeline calls back through the SpotWindow
 * methods to look up calls, add rows and hand records to the spot list. Web fetches and telnet
 * connection attempts end with posted messages, which dispatch handles on the window's own thread.
 * queryClose ends the telnet and web sources before it saves the rows.
 */
#include "cluster/packetdde.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "browse/shell_child.h"
#include "cluster/spot_actions.h"
#include "cluster/spot_list.h"
#include "platform/gui/desktop.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/regular_file.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "radio/messages.h"
#include "settings/settings.h"
#include "settings/settings_packet.h"
#include "settings/window_pos.h"
#include "shell/packet_dxcc.h"
#include "shell/window_placement.h"

namespace cluster {
namespace {

using xbase::Symbol;
using xbase::Value;

// What one DDE update or poke holds, cut into lines that keep their ends (CR LF, LF or CR): a
// client that passes on several cluster lines at once must not lose all spots but the first.
std::vector<std::string> receivedLines(std::string_view data) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t i = 0; i < data.size(); ++i) {
    // A CR ends a line only when no LF follows, so CR LF cuts once, after the LF. "a\r\nb\rc"
    // gives "a\r\n" and "b\r" here, and "c" as the rest below.
    const bool end =
        data[i] == '\n' || (data[i] == '\r' && (i + 1 == data.size() || data[i + 1] != '\n'));
    if (!end) continue;
    lines.emplace_back(data.substr(from, i + 1 - from));
    from = i + 1;
  }
  // A last line without an end is kept too; empty data gives no lines at all.
  if (from < data.size()) lines.emplace_back(data.substr(from));
  return lines;
}

namespace packetdde {

// Posted by the web page's worker when a fetch has ended.
constexpr std::uint32_t kWebPageMessage = 0x8000 + 0x50;
// Posted by the telnet cluster's worker when a connection attempt has ended.
constexpr std::uint32_t kTelnetConnectMessage = 0x8000 + 0x51;

// Said once per window when the web spot page held more than is kept.
constexpr const char* kWebCutNotice =
    "*** The web spot page holds more than is kept; what did not fit was dropped.";
// Numbers of language texts; showTelnetState has an English wording for each.
constexpr int kClusterConnectedText = 3895;
constexpr int kClusterWaitingText = 3896;  // $1$: seconds until the next attempt

// queryClose picks the key with mode_ - 2: mode 2 takes the first, mode 5 the last. The order must
// follow the modes.
constexpr const char* kPlacementKeys[] = {"EasyPacket", "OtherPacket", "DXTelnetPacket",
                                          "TcpipPacket"};

// Asks an object made by name for its six lists. If the class is not registered or no object can
// be made, the lists stay empty and the filter is built without them.
ContinentLists continentLists() {
  ContinentLists lists;
  if (!xbase::isClassName(Symbol("DXSPOTDXCC"))) return lists;
  Value made = xbase::createInstance(Symbol("DXSPOTDXCC"), {});
  xbase::Object* object = made.asObject();
  if (!object) return lists;
  auto get = [object](const char* name) { return xbase::send(*object, Symbol(name)).asString(); };
  // Filled by position, so the order must follow the members of ContinentLists.
  return {get("GETALLAF"), get("GETALLAS"), get("GETALLEU"),
          get("GETALLNA"), get("GETALLSA"), get("GETALLOC")};
}

}  // namespace packetdde
}  // namespace

// --- PACKETDDECLIENT ---

PACKETDDECLIENT::PACKETDDECLIENT(PACKETDDE& window, std::string service) : window_(window) {
  const auto& def = settings::definitions();
  // Mode 2 uses the EP settings; any other mode uses the OT ones.
  const bool easy = def.DEF_PRPROG == 2;
  const std::string topic = xbase::ALLTRIM(easy ? def.DEF_EPTOPIC : def.DEF_OTTOPIC);
  const std::string item = xbase::ALLTRIM(easy ? def.DEF_EPITEM : def.DEF_OTITEM);
  // The callbacks hold `this`; client_ is owned by this object and ends with it.
  client_ = std::make_unique<ipc::DdeClient>(
      std::move(service),
      [this](const std::string&, const std::string&, const std::string& data) { DATAUPDATE(data); },
      [this](int kind) { CLIENTERROR(kind); });
  // An item is requested only over a connection that stands. Failures arrive through CLIENTERROR,
  // and the window asks ISRUNNING afterwards.
  if (client_->connect(topic)) client_->request(topic, item, true);
}

xbase::Symbol PACKETDDECLIENT::className() const {
  static const Symbol name("PACKETDDECLIENT");
  return name;
}

void PACKETDDECLIENT::DATAUPDATE(const std::string& data) {
  // A reference to the window is enough here, as the window owns this client.
  for (const std::string& line : receivedLines(data)) window_.ADDDXMESSAGE(line);
}

// Turns an error kind into a message. True means that nothing had to be said: the program was
// started for kind 0, or the kind is unknown. False follows a message the operator has seen.
bool PACKETDDECLIENT::CLIENTERROR(int kind) {
  const auto& def = settings::definitions();
  const bool easy = def.DEF_PRPROG == 2;
  std::string message;
  switch (kind) {
    case 0: {
      // An argument list, never a shell: the setting is a command line, not a script.
      const std::string program = easy ? def.DEF_EPPROG : def.DEF_OTPROG;
      // Kind 0 means that no server answered, so its program is started. A result below 32 counts
      // as failure, the convention of the Windows WinExec call.
      if (os::runCommandLine(program) < 32)
        message = "DDE Error: " + xbase::ALLTRIM(easy ? def.DEF_EPSERVER : def.DEF_OTSERVER) +
                  " Server not found!";
      break;
    }
    case 1:
      message = "DDE Error: Out of Memory";
      break;
    case 2:
      message = "DDE Error: Topic not found";
      break;
    case 3:
      message = "DDE Error: Item not found";
      break;
    default:
      break;
  }
  // Stored before the message box, which lets other messages run while it is open.
  error_ = kind;
  if (message.empty()) return true;
  gui::messageBox(&window_, message, "Packet Radio DDE", gui::MB_OK | gui::MB_ICONEXCLAMATION);
  return false;
}

// --- VELDXTELNETSERVER ---

VELDXTELNETSERVER::VELDXTELNETSERVER(PACKETDDE& window, std::string service)
    : ipc::DdeServer(std::move(service)), window_(window) {}

xbase::Symbol VELDXTELNETSERVER::className() const {
  static const Symbol name("VELDXTELNETSERVER");
  return name;
}

void VELDXTELNETSERVER::dataUpdate(const std::string& topic, const std::string& item,
                                   const std::string& data) {
  // Data for any other topic or item is dropped without a word; both names must match exactly.
  if (topic != "VXPACKET" || item != "PACKET") return;
  for (const std::string& line : receivedLines(data)) window_.ADDDXMESSAGE(line);
}

// --- PACKETDDE ---

PACKETDDE::PACKETDDE(gui::Window* owner)
    : PACKETDDE_VO(owner), mode_(settings::definitions().DEF_PRPROG) {
  // mode_ keeps the program setting as it was when the window was made, so a later change does not
  // affect which source runs or which placement key is used. A mode outside 2 to 5 starts no
  // source.
  const auto& def = settings::definitions();
  enableShellItems(false);
  setMinSize(size());
  shell::CREATEPACKETDXCC(this, false);
  const ContinentLists continents = packetdde::continentLists();
  reference_ = std::make_unique<SpotReference>(xbase::DATE());
  // The column must exist before preload, which fills rows through its symbol.
  if (DXDELV) DXDELV->addColumn(Symbol("DXSPOT"), "DX Spot", 80);
  // Built before any source starts, since ADDDXMESSAGE uses the pipeline without a check.
  pipeline_ = std::make_unique<SpotPipeline>(
      SpotKinds::fromFlags(def.DEF_DXMSG), radio::velBands().ISPRALLBAND(),
      buildSpotFilter(settings::GETINIPRSPOTDXCC(), continents), lastSpotOf(SpotSource::kMonitor));
  // Runs before the sources, so the saved lines stand above the new ones.
  if (def.DEF_SAVEDX) preload();
  if (mode_ == 4) {
    // Mode 4 has two ways in: this DDE server, to which another program can pass lines, and the
    // telnet client set up after it. The server runs even when no telnet host is set.
    telnetServer_ = std::make_shared<VELDXTELNETSERVER>(*this, "VELMAR32");
    telnetServer_->INITTOPICS();
    setUpTelnetClient();
  } else if (mode_ == 5) {
    setUpWebSource();
  } else if (mode_ == 2 || mode_ == 3) {
    const std::string service = xbase::ALLTRIM(mode_ == 2 ? def.DEF_EPSERVER : def.DEF_OTSERVER);
    client_ = std::make_shared<PACKETDDECLIENT>(*this, service);
    // A client without a conversation is dropped at once; ddeRunning_ keeps the outcome after it
    // is gone.
    if (client_->ISRUNNING() == 0) {
      client_.reset();
      ddeRunning_ = false;
    }
  }
}

PACKETDDE::~PACKETDDE() = default;

xbase::Symbol PACKETDDE::className() const {
  static const Symbol name("PACKETDDE");
  return name;
}

std::string PACKETDDE::spotFilePath() {
  return os::resolvePath(os::joinNative(os::programFolder(), "$$DXSPOT.TXT"));
}

// Read for each line, so a limit changed while the monitor is open counts from the next spot on.
SpotSettings PACKETDDE::spotSettings() {
  const auto& def = settings::definitions();
  return {def.DEF_DXDXCC, def.DEF_MAXDX, def.DEF_PRSOUND};
}

// DDE, telnet and web lines all meet here, so the spots are handled alike whatever their source.
void PACKETDDE::ADDDXMESSAGE(const std::string& line) {
  pipeline_->ADDDXMESSAGE(line, spotSettings(), *this);
}

void PACKETDDE::preload() {
  // The monitor keeps at most 255 lines; a file far longer, or no plain file, is not read.
  constexpr std::size_t kMaxSpotFile = 1 << 20;
  const std::optional<std::string> bytes = os::readRegularFile(spotFilePath(), kMaxSpotFile);
  // Without a readable file or without the list control the monitor starts empty.
  if (!bytes || !DXDELV) return;
  const int limit = settings::definitions().DEF_MAXDX;
  // An older version wrote the file in Windows-1252; a byte that is not UTF-8 is read so.
  std::istringstream file(xbase::fromChars(xbase::toChars(*bytes)));
  std::string line;
  while (std::getline(file, line)) {
    // getline takes the LF away but leaves a CR. With the LF put back, "abc\r\n" loses both
    // characters in STRTRAN, while "abc\n" keeps its LF for the next line to remove.
    line = xbase::STRTRAN(line + "\n", "\r\n");
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // The test comes before the insert. With a limit of 50 the row count settles at 51: at 51 one
    // row goes, then the new one comes.
    if (DXDELV->rowCount() > limit) DXDELV->deleteRow(0);
    const int row = DXDELV->insertRow();
    DXDELV->setText(row, Symbol("DXSPOT"), line);
  }
  // Shows the newest line; the test avoids asking for row -1.
  if (DXDELV->rowCount() > 0) DXDELV->ensureVisible(DXDELV->rowCount() - 1);
}

void PACKETDDE::setUpWebSource() {
  const auto& def = settings::definitions();
  address_ = webAddress(def.DEF_PR_URL);
  http_ = std::make_unique<WebPageFetch>("Velmar Packet Radio", xbase::ALLTRIM(def.DEF_PR_PROXY),
                                         static_cast<int>(def.DEF_PR_PROXYPORT));
  // Zero minutes means no polling: neither the timer nor the first fetch starts here, but
  // GETHTTPDATA can still be called by name. Five minutes give 5 * 60000 = 300,000 ms.
  if (const std::uint32_t minutes = clampedPollMinutes(def.DEF_PR_URL_POLL)) {
    timer_ = std::make_shared<framework::VELTIMER>(this, minutes * 60000u);
    timer_->start();
    // Fetches at once, or the monitor would wait a whole period for its first page.
    GETHTTPDATA();
  }
}

void PACKETDDE::setUpTelnetClient() {
  TelnetTarget target = telnetTarget();
  // Without a host the telnet side stays off, and telnet_ is tested for null wherever it is used
  // later.
  if (target.host.empty()) return;
  // Made before the cluster object, which needs the timer's id.
  reconnectTimer_ = std::make_shared<framework::VELTIMER>(this);
  telnet_ = std::make_unique<TelnetCluster>(
      *this, reconnectTimer_->id(), packetdde::kTelnetConnectMessage, std::move(target),
      [this](const std::string& line) { ADDDXMESSAGE(line); },
      [this](TelnetCluster::State state, int seconds) { showTelnetState(state, seconds); },
      [this](const std::string& text) { showNotice(text); });
  // Connects only once telnet_ is set, because timer and dispatch reach the cluster through that
  // member.
  telnet_->connect();
}

void PACKETDDE::showTelnetState(TelnetCluster::State state, int seconds) {
  std::string text;
  // Each state other than kConnected is shown as waiting for the next attempt.
  if (state == TelnetCluster::State::kConnected) {
    text = lang::textOr(packetdde::kClusterConnectedText, "Cluster connected");
  } else {
    const std::string wait = std::to_string(seconds);
    // The number of seconds takes the place of the marker in the text. When no text comes back, 30
    // gives "Cluster disconnected, retrying in 30 s".
    text = radio::ERR_MSG(packetdde::kClusterWaitingText, wait);
    if (text.empty()) text = "Cluster disconnected, retrying in " + wait + " s";
  }
  setCaption("Packet Radio Monitor - " + text);
}

void PACKETDDE::timer(std::uint32_t id) {
  PACKETDDE_VO::timer(id);
  // The two timers are told apart by their ids. The null tests matter because queryClose drops
  // telnet_ and timer_, while a tick may still be on its way.
  if (telnet_ && reconnectTimer_ && id == reconnectTimer_->id()) telnet_->timer();
  if (timer_ && id == timer_->id()) GETHTTPDATA();
}

void PACKETDDE::GETHTTPDATA() {
  // When the fetch does not start, the pending flag and the list's button stay as they are. The
  // worker reports back by posting kWebPageMessage to this window's handle.
  if (!http_ || !http_->start(address_.url(), handle(), packetdde::kWebPageMessage)) return;
  webPending_ = true;
  enableListFetch(false);
}

std::int64_t PACKETDDE::dispatch(const gui::Message& m) {
  // The window's own two messages are used up here and do not reach the base class.
  if (m.msg == packetdde::kWebPageMessage) {
    webPageArrived();
    return 0;
  }
  if (m.msg == packetdde::kTelnetConnectMessage) {
    // The message may still be waiting in the queue when queryClose has already dropped the
    // cluster.
    if (telnet_) telnet_->connectEnded();
    return 0;
  }
  return PACKETDDE_VO::dispatch(m);
}

void PACKETDDE::webPageArrived() {
  bool tooLong = false;
  // The message can arrive after http_ is gone, or with nothing to take; both end the method with
  // no state changed.
  std::optional<std::string> page = http_ ? http_->take(&tooLong) : std::nullopt;
  if (!page) return;
  webPending_ = false;
  // A failed fetch keeps the remembered page.
  bool cut = false;
  // An empty page stands for a failed fetch. Passing it on would replace lastPage_, and the next
  // good page would have nothing to be compared with.
  if (!page->empty()) EXTRACTDXSPOT(spotBlockLines(*page, &cut));
  // The page may have been cut while it was fetched or when its lines were taken out; one notice
  // covers both, once per window.
  if ((tooLong || cut) && !webCutTold_) {
    webCutTold_ = true;
    showNotice(packetdde::kWebCutNotice);
  }
  // Reached after a failed fetch as well, so the operator can try again.
  enableListFetch(true);
}

// The spot list's "&Read DX-Spots" button is off while a fetch runs.
void PACKETDDE::enableListFetch(bool on) {
  // Finds the list by name among the shell's children and not through spotList_. The cast gives
  // null when there is none, and then nothing happens.
  auto* list = dynamic_cast<PKTNEWDXCC*>(browse::shellChild(owner(), Symbol("PKTNEWDXCC")));
  if (!list) return;
  if (on)
    list->ENADXSPOTSPB();
  else
    list->DISADXSPOTSPB();
}

// A copy of the rows, oldest first, which replay and saveLines both work from.
std::vector<std::string> PACKETDDE::monitorLines() const {
  std::vector<std::string> lines;
  if (!DXDELV) return lines;
  for (int row = 0; row < DXDELV->rowCount(); ++row)
    lines.push_back(DXDELV->text(row, Symbol("DXSPOT")));
  return lines;
}

void PACKETDDE::saveLines() const {
  // Truncates first, so an empty monitor leaves an empty file. Each row ends in CR LF, which
  // preload takes off again.
  std::ofstream file(spotFilePath(), std::ios::binary | std::ios::trunc);
  for (const std::string& line : monitorLines()) file << line << "\r\n";
}

void PACKETDDE::enableShellItems(bool on) {
  gui::Window* shell = owner();
  if (!shell || !shell->menu()) return;
  gui::Menu& menu = *shell->menu();
  // Follows `on`, whereas the refresh item below is only ever turned on here and is left alone
  // when the window opens.
  menu.enableItem(menu.idOf(Symbol("_PACKETMONITOR")), on);
  if (on) menu.enableItem(menu.idOf(Symbol("_REFRESHPACKETDXCC")), true);
}

PKTNEWDXCC* PACKETDDE::spotList() const {
  return spotList_.objectAs<PKTNEWDXCC>();
}

void PACKETDDE::PR_NEWDXCC_PB() {
  // Stays off while the list is open; DELNEWDXCC turns it on again.
  if (gui::Window* button = control("PR_NEWDXCC_PB")) button->enable(false);
  gui::Window* shell = owner();
  auto list = gui::create<PKTNEWDXCC>(shell);
  // Set before the replay, because handSpot reaches the list through it.
  spotList_ = list->value();
  if (tcpipActive_) list->ENADXSPOTSPB();
  if (shell) shell::applyStoredPlacement(*shell, *list, "PacketDxSpot");
  // Runs the rows already shown through the pipeline again, so that the new list does not start
  // empty.
  pipeline_->replay(monitorLines(), spotSettings(), *this);
}

void PACKETDDE::PUTCALLTOQSOPB() {
  // A negative row means that nothing is selected.
  if (!DXDELV || DXDELV->selectedRow() < 0) return;
  // A row that holds no spot, such as a notice, gives no value and nothing is sent.
  if (std::optional<EntrySpot> spot =
          monitorSpot(DXDELV->text(DXDELV->selectedRow(), Symbol("DXSPOT"))))
    sendSpotToEntry(owner(), *spot, settings::definitions().DEF_TXQRG);
}

void PACKETDDE::PUTQRGMODETORIGPB() {
  if (DXDELV && DXDELV->selectedRow() >= 0)
    if (std::optional<EntrySpot> spot =
            monitorSpot(DXDELV->text(DXDELV->selectedRow(), Symbol("DXSPOT"))))
      sendSpotToRig(owner(), spot->qrg);
  // Sending to the rig may let other messages run and the window may be closed by then, so alive()
  // is asked before the focus goes back to the list.
  if (alive() && DXDELV) DXDELV->setFocus();
}

void PACKETDDE::DELNEWDXCC() {
  spotList_ = Value();
  if (gui::Window* button = control("PR_NEWDXCC_PB")) button->enable(true);
}

std::string PACKETDDE::TEST_SPOT_PREFIX(const std::string& spotter) {
  return spotterEntity(spotter);
}

SpotCheck PACKETDDE::spotCheck() {
  return currentSpotCheck();
}

int PACKETDDE::TEST_PREFIX(int band, const std::string& mhz) {
  // Without a reference the call counts as new, and found_ is left untouched.
  if (!reference_) return kNew;
  // Looks up call_ as lookUpCall last left it; a caller by name chooses only the band and the
  // frequency.
  found_ = lookUpSpotCall(call_, band, mhz, spotCheck(), *reference_);
  return found_.status;
}

int PACKETDDE::DBL_DXCC(const std::string& refLa) {
  // Callers by name expect a number, so the answer becomes 1 or 0, with 0 when no reference is
  // there.
  return reference_ && reference_->DBL_DXCC(refLa) ? 1 : 0;
}

void PACKETDDE::FND_DXCC(const std::string& dxcc) {
  if (!reference_) return;
  // Changes the current look-up in place; an unknown entity leaves it as it was.
  if (const std::optional<CountryData> country = reference_->entity(dxcc))
    fillCountry(found_, *country, spotCheck());
}

void PACKETDDE::EXTRACTDXSPOT(const std::vector<std::string>& lines) {
  // Compares the page with the remembered one: step.lines are the lines to add, and
  // step.remembered is what the next page is compared with. Without this each poll would add the
  // same spots again.
  const PageStep step = newPageLines(lastPage_, lines, true);
  lastPage_ = step.remembered;
  for (const std::string& line : step.lines)
    if (std::string spot = BLDDXSPOT(line); !spot.empty()) ADDDXMESSAGE(spot);
}

// The order counts. The reference goes first, so late spots get blank look-ups; the timer stops
// before the fetch object ends, so no tick starts another fetch; and the rows are saved once these
// sources are gone.
bool PACKETDDE::queryClose() {
  reference_.reset();
  // Closed while spotList_ still holds it; emptying the value first would leave the list open.
  if (gui::Window* list = spotList()) list->close();
  spotList_ = Value();
  if (telnetServer_) telnetServer_->DESTROY();
  telnetServer_.reset();
  telnet_.reset();
  if (timer_) timer_->stop();
  timer_.reset();
  if (http_) http_->end();
  http_.reset();
  webPending_ = false;
  saveLines();
  enableShellItems(true);
  // Tells the shell that no packet window is active any more, if the shell has such a member.
  if (gui::Window* shell = owner(); shell && xbase::hasAssign(*shell, Symbol("ISPACKETACTIVE")))
    xbase::set(*shell, Symbol("ISPACKETACTIVE"), Value(false));
  // A monitor its opener ended unshown (no packet program) never had the stored place: saving
  // its first position would lose the one the operator chose.
  if (mode_ >= 2 && mode_ <= 5 && isVisible())
    settings::SAVEWINCOORD(*this, packetdde::kPlacementKeys[mode_ - 2]);
  PACKETDDE_VO::queryClose();
  return true;
}

// --- SpotWindow ---

std::string PACKETDDE::spotterEntity(std::string_view spotter) {
  // Kept in a member as well, so that CSPOTTERDXCC can answer for the last spot. Five blanks stand
  // for a missing reference.
  spotterDxcc_ = reference_ ? spotterDxcc(spotter, *reference_) : std::string(5, ' ');
  return spotterDxcc_;
}

SpotLookup PACKETDDE::lookUpCall(const radio::SplitCall& call, int band, std::string_view mhz) {
  call_ = call;
  // Emptied first, because TEST_PREFIX returns without touching it when there is no reference; the
  // previous call's data would otherwise be given out for this one.
  found_ = SpotLookup();
  TEST_PREFIX(band, std::string(mhz));
  return found_;
}

bool PACKETDDE::isSearchBand(int band) {
  return radio::velBands().ISPRSEARCHBAND(band);
}

int PACKETDDE::monitorCount() {
  return DXDELV ? DXDELV->rowCount() : 0;
}

// Here the oldest row really is removed, unlike in the serial terminal, which trims its pane as it
// appends.
void PACKETDDE::removeOldestLine() {
  if (DXDELV) DXDELV->deleteRow(0);
}

void PACKETDDE::appendLine(std::string_view text) {
  if (!DXDELV) return;
  const int row = DXDELV->insertRow();
  DXDELV->setText(row, Symbol("DXSPOT"), std::string(text));
  // Scrolls the new row into view, since the list does not follow by itself.
  DXDELV->ensureVisible(row);
}

// A notice takes a line of the monitor as a spot does: said on every connection of a node that
// keeps sending over-long lines, it must not grow the monitor beyond its limit.
void PACKETDDE::showNotice(std::string_view text) {
  const int limit = settings::definitions().DEF_MAXDX;
  while (monitorCount() > limit) removeOldestLine();
  // Goes straight to the monitor and past the pipeline, as a notice is no spot.
  appendLine(text);
}

bool PACKETDDE::hasSpotList() {
  return spotList() != nullptr;
}

void PACKETDDE::handSpot(const SpotRecord& record) {
  // Without an open list the record is simply not passed on; replay makes up for it when a list is
  // opened later.
  if (PKTNEWDXCC* list = spotList()) list->ADDCALLSIGN(record.texts());
}

void PACKETDDE::beep(std::uint32_t sound) {
  gui::messageBeep(sound);
}

void registerPacketDdeClasses() {
  // Registered before PACKETDDE, which names it as its base.
  xbase::defineClass<PACKETDDE_VO>("PACKETDDE_VO").inherits("DTAWINDOW");
  using P = PACKETDDE;
  xbase::defineClass<P>("PACKETDDE")
      .inherits("PACKETDDE_VO")
      .factory([](gui::Window* owner) { return gui::create<P>(owner).get(); })
      .method("ADDDXMESSAGE", &P::ADDDXMESSAGE)
      .method("PR_NEWDXCC_PB", &P::PR_NEWDXCC_PB)
      .method("DELNEWDXCC", &P::DELNEWDXCC)
      .method("PUTCALLTOQSOPB", &P::PUTCALLTOQSOPB)
      .method("PUTQRGMODETORIGPB", &P::PUTQRGMODETORIGPB)
      .access("ISDDERUNNING", &P::ISDDERUNNING)
      .method("TCPIPACTIVE", &P::TCPIPACTIVE)
      .method("GETHOSTADDR", &P::GETHOSTADDR)
      .method("TEST_SPOT_PREFIX", &P::TEST_SPOT_PREFIX)
      .method("TEST_PREFIX", &P::TEST_PREFIX)
      .method("DBL_DXCC", &P::DBL_DXCC)
      .method("FND_DXCC", &P::FND_DXCC)
      .method("GETHTTPDATA", &P::GETHTTPDATA)
      .method("BLDDXSPOT", [](P&, std::string line) { return BLDDXSPOT(line); })
      .method("EXTRACTDXSPOT",
              [](P& w, xbase::Array lines) {
                // Turns the array of the by-name call into the strings the method takes; each item
                // must be a string.
                std::vector<std::string> texts;
                for (const Value& line : lines.items()) texts.push_back(line.asString());
                w.EXTRACTDXSPOT(texts);
              })
      .access("NCALLPOS", [](P& w) { return w.callPos(); })
      .access("CCALL", [](P& w) { return w.currentCall().base; })
      .access("CPREFIX", [](P& w) { return w.currentCall().prefix; })
      .access("CSUFFIX", [](P& w) { return w.currentCall().suffix; })
      .access("CDXCALL", [](P& w) { return w.currentCall().joined; })
      .access("CDXCC", [](P& w) { return w.currentLookup().dxcc; })
      .access("CZONE", [](P& w) { return w.currentLookup().zone; })
      .access("CITU", [](P& w) { return w.currentLookup().itu; })
      .access("CLAND", [](P& w) { return w.currentLookup().land; })
      .access("CQTF", [](P& w) { return w.currentLookup().qtf; })
      .access("CSPOTTERDXCC", [](P& w) { return w.spotterDxccCode(); })
      .access("CLASTSPOT", [](P&) { return lastSpotOf(SpotSource::kMonitor); });
  // This class and the server below get no factory, as both need a window and a service name to be
  // made.
  xbase::defineClass<PACKETDDECLIENT>("PACKETDDECLIENT")
      .access("ISRUNNING", &PACKETDDECLIENT::ISRUNNING)
      .method("DATAUPDATE", &PACKETDDECLIENT::DATAUPDATE)
      .method("CLIENTERROR", &PACKETDDECLIENT::CLIENTERROR);
  using S = VELDXTELNETSERVER;
  xbase::defineClass<S>("VELDXTELNETSERVER")
      .method("INITTOPICS", &S::INITTOPICS)
      .method("DATAUPDATE", &S::dataUpdate)
      .method("DATAREQUEST", &S::DATAREQUEST)
      .method("EXECUTEREQUEST", &S::EXECUTEREQUEST)
      .method("DESTROY", &S::DESTROY);
}

}  // namespace cluster
