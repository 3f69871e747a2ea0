/*
 * Loads the DX-spot monitor's settings into the controls of a dialog and writes them back on save.
 * The constructor builds the band rows, fills the lists and edit fields, then runs applyChoice,
 * which enables, fills or empties the controls that depend on the spot source. A later selection
 * in the source list reaches the same applyChoice through listBoxSelect. On save, store copies the
 * controls into the settings, and after a successful write the matrix is refreshed and the dialog
 * ends. Row positions carry meaning in several lists, so the tables and the code reading the lists
 * must agree on their order.
 */
#include "config/k_packet.h"

#include <algorithm>
#include <array>
#include <span>
#include <tuple>
#include <utility>

#include "config/dialog_values.h"
#include "config/program_browse.h"
#include "config/serial_choices.h"
#include "platform/gui/combobox.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/listbox.h"
#include "platform/lang/texts.h"
#include "platform/net/url.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/settings_packet.h"

namespace config {

namespace {

using V = settings::VEL_DEFINITIONS;
using xbase::Symbol;
using xbase::Value;

namespace k_packet {

constexpr int kComPorts = 8;
// The cap keeps a stored limit within one byte: storedLines adds one, so the largest result is
// 251. A cap of 255 would wrap to 0.
constexpr int kMaxLines = 250;
// The ASCII code of ESC, stored when the typed command code does not fit in one byte.
constexpr int kEscape = 27;
// The port the cluster client connects to when none is stored.
constexpr std::uint32_t kTelnetPort = 23;

// Each number is the row's position plus one. fillLists selects row DEF_PRPROG - 1 and
// chosenProgram returns row + 1 without reading the item values, so moving a row changes what an
// already stored number means.
constexpr std::pair<const char*, int> kPrograms[] = {
    {"VELMAR", 1}, {"EasyPacket", 2}, {"OTHER", 3}, {"DXTelnet", 4}, {"TCP/IP", 5}};
// Row i belongs to character i of DEF_DXMSG. A text inserted in the middle would shift the filters
// already stored.
constexpr const char* kMessages[] = {"DX de", "WX de", "WWV de", "TO ALL de"};
// Separate bits, so every combination fits in one number: New and Confirmed together give 4 + 1 =
// 5.
constexpr std::pair<const char*, int> kStates[] = {
    {"New DXCC", 4}, {"Worked DXCC", 2}, {"Confirmed DXCC", 1}};
// The message-beep codes offered, with their texts.
constexpr std::pair<int, std::uint32_t> kSounds[] = {
    {2078, 65535}, {1935, 0xFFFFFFFF}, {1936, 0}, {1937, 48}, {1938, 64}, {1939, 32}, {1940, 16}};
// Paired with kSounds by index. fillLists walks both with one counter, so the two arrays need the
// same length and order.
constexpr const char* kSoundTexts[] = {"None",     "Standard beep", "Default sound", "Exclamation",
                                       "Asterisk", "Question",      "Critical stop"};

// Used in both directions, by showSwitches in the constructor and storeSwitches in store, so a
// switch listed here is both shown and saved.
constexpr SwitchBox kBoxes[] = {
    {"MODECHECKBOX", &V::DEF_PRMODE},       {"TXQRGCHECKBOX", &V::DEF_TXQRG},
    {"SAVEDXCHECKBOX", &V::DEF_SAVEDX},     {"CHECKDXSPOTREMBOX", &V::DEF_ADD_DXSPOT_REM},
    {"RTTYSPACECHECKBOX", &V::DEF_PRSPACE},
};

constexpr const char* kDdeEdits[] = {"PRDDESERVER_VAR", "PRDDETOPIC_VAR", "PRDDEITEM_VAR",
                                     "PRDDEPROG_VAR"};
// The controls of the own terminal on the TNC.
constexpr const char* kTerminal[] = {
    "PORTNAMEBOX", "BAUDRATEBOX",  "PARITYBOX",      "DATA_BITSBOX",    "STOP_BITSBOX",
    "PRMAXRX_VAR", "PRCMDCHARVAR", "PRINITFILE_VAR", "PRTRACEFILE_VAR", "RTTYSPACECHECKBOX"};
constexpr const char* kTelnet[] = {"TELNETHOST_VAR", "TELNETPORT_VAR", "TELNETLOGIN_VAR"};

// Null when the control is missing or of another class; code that uses the pointer directly has to
// test it.
gui::ComboBox* combo(gui::Window* control) {
  return dynamic_cast<gui::ComboBox*>(control);
}
gui::ListBox* list(gui::Window* control) {
  return dynamic_cast<gui::ListBox*>(control);
}

// The numbers are wrapped as double both when added and when selected, so the stored value is
// matched against items of the same kind.
void fillNumbers(gui::ComboBox* box, std::initializer_list<int> numbers, int stored) {
  if (!box) return;
  box->clear();
  for (int n : numbers) box->addItem(std::to_string(n), Value(double(n)));
  box->selectValue(Value(double(stored)));
}

// A line limit as shown: the stored count less one (a stored 0 shows 0).
std::string shownLines(std::uint8_t stored) {
  return std::to_string(stored == 0 ? 0 : stored - 1);
}

// Reverses shownLines: "100" is stored as 101 and shown as 100 again, while "999" is cut to 250
// and stored as 251. The cut must come before the addition, or the cast to one byte could wrap.
std::uint8_t storedLines(const std::string& text) {
  return std::uint8_t(std::min<std::uint32_t>(leadingNumber(text), kMaxLines) + 1);
}

}  // namespace k_packet
}  // namespace

// The order matters: bandItems_ must be complete before fillLists reads it, and the program list
// needs its selection before chosenProgram is asked.
K_PACKET::K_PACKET(gui::Window* owner) : K_PACKET_VO(owner) {
  const V& def = settings::definitions();
  // "ALL" must stay in row 0, where listBoxSelect expects it. The list rows follow this vector,
  // which lets chosenBands use a row number as an index into it.
  bandItems_.push_back({"ALL", kAllBandsMarker});
  for (settings::BandPair& band : radio::velBands().GETACTIVENAMESBANDS())
    bandItems_.push_back({xbase::RTRIM(band.name), band.number});
  fillLists();
  setEditText(control("PRMAXRX_VAR"), k_packet::shownLines(def.DEF_MAXRX));
  setEditText(control("PRMAXDX_VAR"), k_packet::shownLines(def.DEF_MAXDX));
  setEditText(control("PRCMDCHARVAR"), std::to_string(def.DEF_PRCMD));
  setEditText(control("PRINITFILE_VAR"), def.DEF_INITDX);
  setEditText(control("PRTRACEFILE_VAR"), def.DEF_TRACEDX);
  showSwitches(*this, k_packet::kBoxes, def);
  // Shown as the cluster client connects: a port written after the host is the one meant.
  const net::HostPort node = net::splitHostPort(def.DEF_PR_TELNET_HOST);
  // A port in the host text wins over the stored port, and the default comes last: "cluster:7300"
  // with 23 stored shows 7300, "cluster" with 0 stored shows 23.
  const std::uint32_t port = node.port != 0                ? std::uint32_t(node.port)
                             : def.DEF_PR_TELNET_PORT != 0 ? def.DEF_PR_TELNET_PORT
                                                           : k_packet::kTelnetPort;
  setEditText(control("TELNETHOST_VAR"), node.host);
  setEditText(control("TELNETPORT_VAR"), std::to_string(port));
  // An empty login is shown as the own callsign; store turns that back into an empty one.
  setEditText(control("TELNETLOGIN_VAR"), def.DEF_PR_TELNET_LOGIN.empty()
                                              ? xbase::ALLTRIM(def.DEF_CALL)
                                              : def.DEF_PR_TELNET_LOGIN);
  // Also gives the DDE fields their first text, which nothing above has set.
  applyChoice(chosenProgram());
  if (gui::Window* programs = control("PRPROGRAMBOX")) programs->setFocus();
}

xbase::Symbol K_PACKET::className() const {
  static const Symbol name("K_PACKET");
  return name;
}

void K_PACKET::fillLists() {
  const V& def = settings::definitions();
  if (gui::ListBox* programs = k_packet::list(control("PRPROGRAMBOX"))) {
    programs->clear();
    for (const auto& [text, value] : k_packet::kPrograms)
      programs->addItem(text, Value(double(value)));
    // A number outside 1 to 5 falls back to the first row, so the index stays in range: 4 selects
    // row 3, 9 selects row 0.
    const int stored = def.DEF_PRPROG >= 1 && def.DEF_PRPROG <= 5 ? def.DEF_PRPROG : 1;
    programs->selectItem(stored - 1);
  }
  fillPortBox(k_packet::combo(control("PORTNAMEBOX")), k_packet::kComPorts, def.DEF_COM);
  fillBaudBox(k_packet::combo(control("BAUDRATEBOX")), def.DEF_BAUD);
  fillParityBox(k_packet::combo(control("PARITYBOX")), def.DEF_PAR);
  k_packet::fillNumbers(k_packet::combo(control("DATA_BITSBOX")), {7, 8}, def.DEF_DBIT);
  // One stop bit is stored as 0, as in the Windows serial settings, but is shown as 1; store
  // reverses this.
  k_packet::fillNumbers(k_packet::combo(control("STOP_BITSBOX")), {1, 2},
                        def.DEF_SBIT == 0 ? 1 : def.DEF_SBIT);
  if (gui::ListBox* bands = k_packet::list(control("PRBANDBOX"))) {
    bands->clear();
    const radio::VEL_BANDS& table = radio::velBands();
    for (const settings::BandPair& band : bandItems_) {
      const int at = bands->addItem(band.name, Value(double(band.number)));
      // The marker number of "ALL" is put to the table like a real band, so the table decides
      // whether "ALL" starts selected.
      if (table.ISPRSEARCHBAND(band.number)) bands->selectItem(at);
    }
  }
  if (gui::ListBox* messages = k_packet::list(control("PRMSGFILTER"))) {
    messages->clear();
    for (std::size_t i = 0; i < std::size(k_packet::kMessages); ++i) {
      messages->addItem(k_packet::kMessages[i], Value(double(i + 1)));
      // The length test admits a stored text shorter than the list; rows past its end stay
      // unselected. "X_X_" selects "DX de" and "WWV de".
      if (i < def.DEF_DXMSG.size() && def.DEF_DXMSG[i] == 'X') messages->selectItem(int(i));
    }
  }
  if (gui::ListBox* states = k_packet::list(control("PRDXCCFILTER"))) {
    states->clear();
    for (const auto& [text, bit] : k_packet::kStates) {
      const int at = states->addItem(text, Value(double(bit)));
      if (def.DEF_DXDXCC & bit) states->selectItem(at);
    }
  }
  if (gui::ComboBox* sounds = k_packet::combo(control("PRSOUNDBOX"))) {
    sounds->clear();
    // A double holds 32-bit codes exactly, so even 0xFFFFFFFF still matches in selectValue.
    for (std::size_t i = 0; i < std::size(k_packet::kSounds); ++i)
      sounds->addItem(lang::textOr(k_packet::kSounds[i].first, k_packet::kSoundTexts[i]),
                      Value(double(k_packet::kSounds[i].second)));
    sounds->selectValue(Value(double(def.DEF_PRSOUND)));
  }
}

// Without a list or a selection the stored choice is returned as it is, even outside 1 to 5;
// applyChoice copes with that.
int K_PACKET::chosenProgram() const {
  const gui::ListBox* programs = k_packet::list(control("PRPROGRAMBOX"));
  const int at = programs ? programs->selectedIndex() : -1;
  return at < 0 ? settings::definitions().DEF_PRPROG : at + 1;
}

// Choices 2 to 5 start from PACKETOTHER and then adjust it. Swapping the calls would undo the
// second handler, because PACKETOTHER turns the DDE fields on and the telnet fields off.
void K_PACKET::applyChoice(int choice) {
  switch (choice) {
    case 2:
      PACKETOTHER();
      PACKETEP_DDE();
      break;
    case 3:
      PACKETOTHER();
      PACKETOTHERDDE();
      break;
    case 4:
      PACKETOTHER();
      PACKETDXTELNET();
      break;
    case 5:
      PACKETOTHER();
      PACKETTCPIP();
      break;
    // Takes choice 1 and any number outside the list.
    default:
      PACKETVELMAR();
      break;
  }
}

void K_PACKET::enableDde(bool on) {
  for (const char* name : k_packet::kDdeEdits) enableControl(control(name), on);
  enableControl(control("PRDDEPROGPB"), on);
}

void K_PACKET::enableTelnet(bool on) {
  for (const char* name : k_packet::kTelnet) enableControl(control(name), on);
}

// The DDE fields are emptied as well as disabled. This does not touch the stored sets, since store
// writes those under choices 2 and 3 only.
void K_PACKET::PACKETVELMAR() {
  enableDde(false);
  for (const char* name : k_packet::kDdeEdits) setEditText(control(name), "");
  for (const char* name : k_packet::kTerminal) enableControl(control(name), true);
  enableControl(control("K_PACKET_TCPIP_PB"), false);
  enableTelnet(false);
}

// The common ground of choices 2 to 5, not a finished state for 4 and 5, whose own handlers switch
// the DDE fields off again.
void K_PACKET::PACKETOTHER() {
  enableDde(true);
  for (const char* name : k_packet::kTerminal) enableControl(control(name), false);
  enableControl(control("K_PACKET_TCPIP_PB"), false);
  enableTelnet(false);
}

// The server name alone decides whether a set counts as stored; with a server present, an empty
// topic or item is shown empty. The texts come from the settings, so typing not yet saved is
// replaced when the source changes.
void K_PACKET::showDdeSet(const std::string& server, const std::string& topic,
                          const std::string& item, const std::string& program) {
  if (server.empty()) {
    setEditText(control("PRDDESERVER_VAR"), "EASYPACKET");
    setEditText(control("PRDDETOPIC_VAR"), "DX");
    setEditText(control("PRDDEITEM_VAR"), "DX");
    return;
  }
  setEditText(control("PRDDESERVER_VAR"), server);
  setEditText(control("PRDDETOPIC_VAR"), topic);
  setEditText(control("PRDDEITEM_VAR"), item);
  setEditText(control("PRDDEPROG_VAR"), program);
}

void K_PACKET::PACKETEP_DDE() {
  const V& def = settings::definitions();
  showDdeSet(def.DEF_EPSERVER, def.DEF_EPTOPIC, def.DEF_EPITEM, def.DEF_EPPROG);
}

void K_PACKET::PACKETOTHERDDE() {
  const V& def = settings::definitions();
  showDdeSet(def.DEF_OTSERVER, def.DEF_OTTOPIC, def.DEF_OTITEM, def.DEF_OTPROG);
}

// Relies on PACKETOTHER having run first: the terminal controls are not disabled here.
void K_PACKET::PACKETDXTELNET() {
  enableDde(false);
  for (const char* name : k_packet::kDdeEdits) setEditText(control(name), "");
  enableTelnet(true);
}

// Borrows the clearing of the DDE fields from PACKETDXTELNET, which also enables telnet, so telnet
// has to be switched off after that call.
void K_PACKET::PACKETTCPIP() {
  PACKETDXTELNET();
  enableTelnet(false);
  enableControl(control("K_PACKET_TCPIP_PB"), true);
}

void K_PACKET::listBoxSelect(gui::Window& window) {
  K_PACKET_VO::listBoxSelect(window);
  if (window.nameSymbol() == Symbol("PRPROGRAMBOX")) {
    applyChoice(chosenProgram());
  } else if (window.nameSymbol() == Symbol("PRBANDBOX")) {
    gui::ListBox* bands = k_packet::list(&window);
    if (!bands || bands->itemCount() == 0) return;
    // Keeps "ALL" and single bands apart. With "ALL" selected, picking row 3 drops "ALL"; clearing
    // row 3 again leaves nothing selected, so "ALL" comes back.
    if (bands->caretIndex() != 0) bands->deselectItem(0);
    if (bands->selectedCount() == 0) bands->selectItem(0);
  }
}

void K_PACKET::PRDDEPROGPB() {
  browseProgram(this, control("PRDDEPROG_VAR"), 1974);
}

namespace {
namespace k_packet {

// Makes the dialog `className` owned by `owner` and shows it (modal); one that refused to open
// while it was made is dropped unshown.
void openOwned(gui::Window& owner, const char* className) {
  // The dialog is made by its registered name, so the string must match the class name exactly.
  const Value made = xbase::createInstance(Symbol(className), {owner.value()});
  auto* dialog = made.objectAs<gui::DialogWindow>();
  if (!dialog) return;
  // K_PACKET_DXSPOT ends itself in its constructor when the band table is empty, which is the case
  // caught here.
  if (dialog->ended())
    dialog->destroy();
  else
    dialog->show(gui::SW_SHOWNORMAL);
}

}  // namespace k_packet
}  // namespace

void K_PACKET::K_PACKET_TCPIP_PB() {
  k_packet::openOwned(*this, "K_PACKETTCPIP");
}

void K_PACKET::K_PACKET_DXSPOT_PB() {
  k_packet::openOwned(*this, "K_PACKET_DXSPOT");
}

// Returns names in list order, "ALL" included when it is selected.
std::vector<std::string> K_PACKET::chosenBands() const {
  std::vector<std::string> names;
  if (const gui::ListBox* bands = k_packet::list(control("PRBANDBOX")))
    for (int i : bands->selectedItems())
      if (std::size_t(i) < bandItems_.size()) names.push_back(bandItems_[std::size_t(i)].name);
  return names;
}

// Writes into the settings passed in and uses their old values as fallbacks. The exception is
// chosenProgram, which falls back to settings::definitions().
void K_PACKET::store(V& def) const {
  def.DEF_COM = chosenPort(k_packet::combo(control("PORTNAMEBOX")), def.DEF_COM);
  // Without a port the next start would ignore the whole section.
  if (xbase::ALLTRIM(def.DEF_COM).empty()) def.DEF_COM = "COM1";
  def.DEF_BAUD = std::int32_t(chosenNumber(k_packet::combo(control("BAUDRATEBOX")), def.DEF_BAUD));
  def.DEF_PAR = std::uint8_t(chosenNumber(k_packet::combo(control("PARITYBOX")), def.DEF_PAR));
  def.DEF_DBIT = std::uint8_t(chosenNumber(k_packet::combo(control("DATA_BITSBOX")), def.DEF_DBIT));
  const std::int64_t stopBits =
      chosenNumber(k_packet::combo(control("STOP_BITSBOX")), def.DEF_SBIT == 0 ? 1 : def.DEF_SBIT);
  def.DEF_SBIT = stopBits == 1 ? 0 : 2;
  if (const gui::ListBox* messages = k_packet::list(control("PRMSGFILTER"))) {
    // One underscore per row first, then an X at each selected row, so the text is as long as the
    // list and the indexes fit.
    def.DEF_DXMSG.assign(std::size_t(messages->itemCount()), '_');
    for (int i : messages->selectedItems()) def.DEF_DXMSG[std::size_t(i)] = 'X';
  }
  if (const gui::ListBox* states = k_packet::list(control("PRDXCCFILTER"))) {
    def.DEF_DXDXCC = 0;
    // Adding works like OR here because each row has a bit of its own: Worked and Confirmed give 2
    // + 1 = 3.
    for (int i : states->selectedItems())
      def.DEF_DXDXCC = std::uint16_t(def.DEF_DXDXCC + int(states->itemValue(i).asNumber()));
  }
  def.DEF_MAXRX = k_packet::storedLines(editText(control("PRMAXRX_VAR")));
  def.DEF_MAXDX = k_packet::storedLines(editText(control("PRMAXDX_VAR")));
  const std::uint32_t command = leadingNumber(editText(control("PRCMDCHARVAR")));
  // The field accepts three digits, so 300 can be typed; it becomes 27, while 13 stays 13.
  def.DEF_PRCMD = std::uint8_t(command > 255 ? k_packet::kEscape : command);
  def.DEF_INITDX = xbase::RTRIM(editText(control("PRINITFILE_VAR")));
  def.DEF_TRACEDX = xbase::RTRIM(editText(control("PRTRACEFILE_VAR")));
  storeSwitches(*this, k_packet::kBoxes, def);
  // The signed 64-bit fallback keeps 0xFFFFFFFF positive instead of turning it into -1.
  def.DEF_PRSOUND = std::uint32_t(
      chosenNumber(k_packet::combo(control("PRSOUNDBOX")), std::int64_t(def.DEF_PRSOUND)));
  // Must precede the DDE branch below, which tests the new choice.
  def.DEF_PRPROG = std::uint8_t(chosenProgram());
  const std::string server = xbase::RTRIM(editText(control("PRDDESERVER_VAR")));
  const std::string topic = xbase::RTRIM(editText(control("PRDDETOPIC_VAR")));
  const std::string item = xbase::RTRIM(editText(control("PRDDEITEM_VAR")));
  const std::string program = xbase::ALLTRIM(editText(control("PRDDEPROG_VAR")));
  // Under the other sources the DDE fields have been emptied, so copying them would wipe both
  // stored sets.
  if (def.DEF_PRPROG == 2) {
    std::tie(def.DEF_EPSERVER, def.DEF_EPTOPIC, def.DEF_EPITEM, def.DEF_EPPROG) =
        std::tie(server, topic, item, program);
  } else if (def.DEF_PRPROG == 3) {
    std::tie(def.DEF_OTSERVER, def.DEF_OTTOPIC, def.DEF_OTITEM, def.DEF_OTPROG) =
        std::tie(server, topic, item, program);
  }
  // A node typed as a node list gives it, "host:port", is stored as host and port.
  const net::HostPort node = net::splitHostPort(editText(control("TELNETHOST_VAR")));
  def.DEF_PR_TELNET_HOST = node.host;
  def.DEF_PR_TELNET_PORT = node.port != 0 ? std::uint32_t(node.port)
                                          : leadingNumber(editText(control("TELNETPORT_VAR")));
  // The own callsign is the login the cluster client sends anyway; kept empty, it follows a
  // change of the callsign.
  const std::string login = xbase::ALLTRIM(editText(control("TELNETLOGIN_VAR")));
  // The comparison ignores case and outer blanks, so the own callsign typed in lower case is
  // stored as empty too.
  def.DEF_PR_TELNET_LOGIN =
      xbase::UPPER(login) == xbase::UPPER(xbase::ALLTRIM(def.DEF_CALL)) ? std::string() : login;
}

void K_PACKET::K_PACKET_SAVE_PB() {
  // The writer lambda captures both locals by reference, so it must run before this method
  // returns.
  const std::vector<std::string> bands = chosenBands();
  const std::vector<settings::BandPair> table = radio::velBands().GETACTIVENAMESBANDS();
  if (!saveSettings(
          this, [this](V& def) { store(def); },
          [&](const V& def) {
            return settings::PUTINIPACKET(std::span<const std::string>(bands), table, def);
          }))
    return;
  // Reached only after a successful save, so the matrix is rebuilt from the new settings.
  refreshMatrix();
  endDialog(gui::IDOK);
}

// Does nothing without an owner or when the owner returns no matrix window. The steps are sent by
// name and in this order.
void K_PACKET::refreshMatrix() {
  gui::Window* shell = owner();
  const Value found =
      shell ? xbase::sendIfPresent(*shell, Symbol("GETCHILD"), {Value(Symbol("DXCCMATRIX"))})
            : Value();
  if (auto* matrix = found.objectAs<gui::Window>()) {
    for (const char* step : {"CAPTINIT", "CREATE_DXCCMATRIXBRW", "FINDIT"})
      xbase::sendIfPresent(*matrix, Symbol(step));
  }
}

}  // namespace config
