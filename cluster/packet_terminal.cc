/*
 * Runs the packet terminal on a serial port. Arriving bytes come in through dispatch and received:
 * in RTTY mode they go straight to the receive pane, in packet mode they pass a program-wide
 * buffer that gives back complete lines, and each line goes to the capture file, the spot pipeline
 * and the receive pane in that order. The pipeline calls back through the SpotWindow methods to
 * look up calls, fill the spot pane and feed the spot list. Typed text goes the other way, from
 * keyStroke to WRITETOCOMM. The constructor builds the pipeline before the port, and queryClose
 * takes both sides down and saves the spots.
 */
#include "cluster/packet_terminal.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <utility>

#include "browse/shell_child.h"
#include "browse/stored_fonts.h"
#include "cluster/layouts/terminal_layouts.h"
#include "cluster/spot_list.h"
#include "cluster/terminal_dialogs.h"
#include "cluster/unwritten_settings.h"
#include "framework/global_store.h"
#include "framework/waits.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/os/regular_file.h"
#include "platform/serial/port_name.h"
#include "platform/serial/watcher.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/settings.h"
#include "settings/settings_packet.h"
#include "settings/window_pos.h"
#include "shell/packet_dxcc.h"
#include "shell/window_placement.h"

namespace cluster {
namespace {

using xbase::Symbol;
using xbase::Value;

// Numbers of language texts; SENDINI gives an English fallback with each.
constexpr int kSetupCaptionText = 2237;
constexpr int kSetupMissingText = 2238;
constexpr int kSetupQuestionText = 2239;
constexpr std::uint32_t kGreen = 0x00FF00;  // COLORREF of green on the black pane

// The whole file; false in `ok` when it is no readable plain file (an empty name gives the
// folder; a FIFO or device is never waited on).
std::string readFile(const std::string& path, bool& ok) {
  // 1 << 20 is 1,048,576 bytes, the limit handed to the reader for the set-up file and the saved
  // spots alike.
  constexpr std::size_t kMaxSetUpFile = 1 << 20;
  std::optional<std::string> bytes = os::readRegularFile(path, kMaxSetUpFile);
  ok = bytes.has_value();
  // An empty file and an unreadable one both give an empty string; `ok` alone tells them apart.
  return bytes ? std::move(*bytes) : std::string();
}

// Read for every line, as the settings dialog may change them meanwhile.
SpotSettings spotSettings() {
  // Filled by position, so the order must follow the members of SpotSettings.
  const auto& def = settings::definitions();
  return {def.DEF_DXDXCC, def.DEF_MAXDX, def.DEF_PRSOUND};
}

// Sends a message by name to an object that may be missing. A null object gives an empty Value, so
// callers test the type of the answer and need no check of the object first.
Value by(xbase::Object* o, const char* name, std::initializer_list<Value> args = {}) {
  return o ? xbase::sendIfPresent(*o, Symbol(name), args) : Value();
}

}  // namespace

// The buffer outlives the window: half a line left when one terminal closes stands in front of the
// first bytes the next one receives. Switching the mode clears it.
terminal::ReceiveBuffer& PACKET::receiveBuffer() {
  static terminal::ReceiveBuffer buffer;
  return buffer;
}

// PACKETDDE::spotFilePath builds the same path, so both windows share one file and the one closed
// last leaves its lines there.
std::string PACKET::spotFilePath() {
  return os::resolvePath(os::joinNative(os::programFolder(), "$$DXSPOT.TXT"));
}

// The order of steps matters. The panes are fetched first because colours, font and saved spots
// need them, and the pipeline is built before the port because showLine uses it without a check. A
// port that does not open ends the constructor early with portOpen_ still false.
PACKET::PACKET(gui::Window* owner) : framework::DTAWINDOW(owner, &packetLayout()) {
  auto& def = settings::definitions();
  auto edit = [this](const char* name) {
    // Gives null when the control is missing or of another kind, which is why the panes are tested
    // before use.
    return dynamic_cast<gui::MultiLineEdit*>(layout().control(Symbol(name)));
  };
  input_ = edit("PACKETINPUTWIN");
  receive_ = edit("PACKETRECEIVEWIN");
  spots_ = edit("PACKETDXWIN");
  setCaption("Packet Radio Monitor");
  // The menu item stays off while the terminal is open, so that it cannot be chosen a second time;
  // queryClose turns it on again.
  if (gui::Window* shell = this->owner(); shell && shell->menu())
    shell->menu()->enableItem(shell->menu()->idOf(Symbol("_PACKETMONITOR")), false);
  // The size the layout starts with is also the smallest the window may take.
  setMinSize(size());
  // A global that is not a string counts as empty and leaves the pane's own colours. The
  // comparison is exact after trimming: "BLACK" with blanks around it matches, "Black" does not.
  if (receive_ && xbase::ALLTRIM(framework::GETGLOBAL(Symbol("PKTRCVWINCLR")).isString()
                                     ? framework::GETGLOBAL(Symbol("PKTRCVWINCLR")).asString()
                                     : std::string()) == "BLACK") {
    receive_->setTextColor(kGreen);
    receive_->setBackground(0u);  // black
  }
  SETPACKETFONT();
  shell::CREATEPACKETDXCC(this, false);
  reference_ = std::make_unique<SpotReference>(xbase::DATE());
  // The message kinds, the all-band answer and the filter are worked out once, here. The values
  // from spotSettings, by contrast, are read again for each line.
  pipeline_ = std::make_unique<SpotPipeline>(
      SpotKinds::fromFlags(def.DEF_DXMSG), radio::velBands().ISPRALLBAND(),
      buildSpotFilter(settings::GETINIPRSPOTDXCC(), {}), lastSpotOf(SpotSource::kTerminal));
  // If the file cannot be opened the switch goes off too. Otherwise caption and switch would
  // disagree, and the first press of the button would turn off a capture that is not running.
  if (def.DEF_PACKWR && !openCapture()) def.DEF_PACKWR = false;
  showCaptions();
  if (def.DEF_SAVEDX && spots_) {
    bool ok = false;
    // `ok` is not tested: without a readable file the text is empty and the pane simply starts
    // empty.
    std::string saved = readFile(spotFilePath(), ok);
    spots_->setText(xbase::ALLTRIM(saved));
    spots_->caretToEnd();
  }
  // The numbers are starting values for the port object; SETSTATE puts the operator's settings in
  // their place once the port is open.
  serial_ = xbase::createInstance(Symbol("VELSERIAL"),
                                  {Value(def.DEF_COM), 19200, 0, 8, 0, Value::checked(*this)});
  if (input_) input_->setFocus();
  if (!serial_.asObject() || !by(serial_.asObject(), "OPEN").isLogic() ||
      !by(serial_.asObject(), "OPEN").asLogic()) {
    std::string text = "Cannot open port " + def.DEF_COM;
    xbase::Object* port = serial_.asObject();
    // The port object may say why it failed. Without that access, or with an empty cause, the
    // plain message stands.
    if (port && xbase::hasAccess(*port, Symbol("OPENFAILURE"))) {
      const Value cause = xbase::get(*port, Symbol("OPENFAILURE"));
      if (cause.isString() && !cause.asString().empty()) text += "\r\n" + cause.asString();
    }
    gui::messageBox(this, text, "Error", gui::MB_OK | gui::MB_ICONSTOP);
    // portOpen_ stays false, and the creator learns of it through COMMPORTVALID. The set-up file
    // is neither sent nor read for texts.
    return;
  }
  // Must be set before the first write, as WRITETOCOMM reports a stalled TNC only while this is
  // true.
  portOpen_ = true;
  by(serial_.asObject(), "SETSTATE",
     {int(def.DEF_BAUD), int(def.DEF_PAR), int(def.DEF_DBIT), int(def.DEF_SBIT)});
  // Comes before SENDINI, whose writes could otherwise block without end on a TNC that takes
  // nothing.
  limitWrites();
  if (!xbase::ALLTRIM(def.DEF_INITDX).empty()) SENDINI(1);
  // Reads the same file again for its texts and keys, whether or not the operator agreed to send
  // the commands.
  READINITEXT();
  by(qsoEntry(), "ENABLEDXPB");
}

PACKET::~PACKET() = default;

xbase::Symbol PACKET::className() const {
  static const Symbol name("PACKET");
  return name;
}

// Looked up at each use and not kept, so no pointer is left behind when that window closes. It may
// be null, which `by` accepts.
gui::Window* PACKET::qsoEntry() const {
  return browse::shellChild(owner(), Symbol("CALLINPUT"));
}

// Null while no list is open, since DELNEWDXCC and queryClose empty the value.
PKTNEWDXCC* PACKET::spotList() const {
  return spotList_.objectAs<PKTNEWDXCC>();
}

// A blank setting would give the program folder itself, which readFile refuses. The constructor,
// PR_INI_PB and READINITEXT therefore test the setting before they go on.
std::string PACKET::setupFilePath() const {
  return os::resolvePath(
      os::joinNative(os::programFolder(), xbase::ALLTRIM(settings::definitions().DEF_INITDX)));
}

void PACKET::showCaptions() {
  const auto& def = settings::definitions();
  // Follows the open file and not the DEF_PACKWR switch, so the button shows whether data is
  // really being written. Call this after opening or closing the capture.
  if (gui::Window* b = layout().control(Symbol("PR_FILE_PB")))
    b->setCaption(capture_.is_open() ? "Write &File=ON" : "Write &File=OFF");
  if (gui::Window* b = layout().control(Symbol("PR_DISPLAY_PB")))
    b->setCaption(def.DEF_PACKDSP ? "&Display=ON" : "&Display=OFF");
  // DEF_PKTNOCR true means RTTY mode, for this button and the window title alike.
  if (gui::Window* b = layout().control(Symbol("PR_ENTERKEY_PB")))
    b->setCaption(def.DEF_PKTNOCR ? "RTTY-&Mode" : "Packet-&Mode");
  setCaption(def.DEF_PKTNOCR ? "Packet Radio Monitor (RTTY Mode)"
                             : "Packet Radio Monitor (Packet Mode)");
}

// A port without write time-outs waits for ever while the device takes nothing (a TNC whose
// firmware hung, a link that stalls): the window would hang with it. A write may take twice the
// time its bytes need on the line, and two seconds more.
void PACKET::limitWrites() {
  xbase::Object* port = serial_.asObject();
  // A port object without these assigns is left as it is.
  if (!port || !xbase::hasAssign(*port, Symbol("WRITETIMEOUTCONSTANT"))) return;
  // The floor of 50 keeps a zero setting from causing a division by zero below.
  const std::uint32_t baud = std::max<std::uint32_t>(settings::definitions().DEF_BAUD, 50);
  // Milliseconds per byte. At 1200 baud 20000 / 1200 gives 16, about twice the 8.3 ms that ten
  // bits take. At 115200 the division gives 0, which is raised to 1 so that longer texts still get
  // more time.
  xbase::set(*port, Symbol("WRITETIMEOUTMULTIPLIER"), Value(std::max(1u, 20000u / baud)));
  xbase::set(*port, Symbol("WRITETIMEOUTCONSTANT"), Value(2000));
}

void PACKET::WRITETOCOMM(const std::string& text) {
  const std::string bytes = xbase::utf8ToCp1252(text);
  const Value written = by(serial_.asObject(), "WRITESTRING", {Value(bytes)});
  // Says nothing for an empty text, a port that is not open or already reported lost, or an answer
  // that is not logical, as from a missing port object. The exchange stands last so that the flag
  // is used up only when the message really appears.
  if (bytes.empty() || !portOpen_ || lostTold_ || !written.isLogic() || written.asLogic() ||
      std::exchange(stallTold_, true))
    return;
  gui::messageBox(
      this,
      lang::pick("Der TNC an " + serial::deviceLabel(settings::definitions().DEF_COM) +
                     " nimmt nichts mehr an (aufgehängt oder Verbindung unterbrochen?): was "
                     "gesendet werden sollte, ist nicht ganz angekommen.",
                 "The TNC at " + serial::deviceLabel(settings::definitions().DEF_COM) +
                     " takes nothing more (hung, or its link broken?): what was to be sent did "
                     "not all reach it."),
      "Error", gui::MB_OK | gui::MB_ICONSTOP);
}

// Gives true on each path: refused, unreadable or sent. Callers cannot tell from the result
// whether anything reached the TNC.
bool PACKET::SENDINI(int mode) {
  const std::string caption = lang::textOr(kSetupCaptionText, "TNC set-up file");
  if (gui::messageBox(this, lang::textOr(kSetupQuestionText, "Send the TNC set-up file now?"),
                      caption, gui::MB_YESNO | gui::MB_ICONQUESTION) != gui::IDYES)
    return true;
  bool ok = false;
  // Runs before `ok` is tested; after a failed read it merely works on an empty string whose
  // result is not used.
  const std::string bytes = terminal::setupFileText(readFile(setupFilePath(), ok));
  if (!ok) {
    gui::messageBox(this,
                    caption + " " + xbase::ALLTRIM(settings::definitions().DEF_INITDX) + "\r\n" +
                        lang::textOr(kSetupMissingText, "The file cannot be opened."),
                    caption, gui::MB_OK | gui::MB_ICONSTOP);
    return true;
  }
  for (const std::string& line : terminal::setupLines(bytes)) {
    // With a mode other than 1 the operator is still asked and the file still read, but no line
    // goes out.
    if (!terminal::isTncCommand(line) || mode != 1) continue;
    WRITETOCOMM(line + '\r');
    // The pause follows each line, so ten commands take about two seconds before this method
    // returns.
    framework::waitMs(200);
  }
  return true;
}

void PACKET::READINITEXT() {
  // Cleared first, so a blank setting or an unreadable file leaves no blocks from an earlier read.
  textBlocks_.clear();
  if (xbase::ALLTRIM(settings::definitions().DEF_INITDX).empty()) return;
  bool ok = false;
  const std::string bytes = terminal::setupFileText(readFile(setupFilePath(), ok));
  if (!ok) return;
  terminal::SetupTexts texts = terminal::readSetupTexts(bytes);
  textBlocks_ = std::move(texts.textBlocks);
  // Appended, where the text blocks are replaced: keys put in earlier through SETKEYRTTY stay,
  // ahead of those from the file.
  keys_.insert(keys_.end(), texts.keys.begin(), texts.keys.end());
}

// The base class sees each message first and its result is returned, also for the two messages
// handled here.
std::int64_t PACKET::dispatch(const gui::Message& m) {
  std::int64_t result = DTAWINDOW::dispatch(m);
  if (m.msg == gui::WM_COMMNOTIFY) received();
  // A port that never opened is not reported as lost. Setting lostTold_ also silences the stall
  // message in WRITETOCOMM, as writes to a lost port are bound to fail.
  if (m.msg == serial::kWatchErrorMessage && portOpen_ && !std::exchange(lostTold_, true)) {
    // The message box lets other messages run, and the window may be closed meanwhile; this
    // reference keeps the object alive until the method is done.
    std::shared_ptr<gui::Window> keep = shared_from_this();
    // Given back at once, so that the TNC plugged in again gets the name the settings hold.
    if (xbase::Object* port = serial_.asObject()) xbase::sendIfPresent(*port, Symbol("CLOSE"));
    const std::string device = serial::deviceLabel(settings::definitions().DEF_COM);
    gui::messageBox(this,
                    lang::pick("Die Schnittstelle " + device +
                                   " des Packet-Terminals ist weg (Kabel gezogen oder TNC "
                                   "ausgeschaltet?). Ist sie wieder da, das Terminal schließen "
                                   "und neu öffnen.",
                               "The packet terminal's port " + device +
                                   " has gone (cable pulled or TNC switched off?). Once it is "
                                   "back, close the terminal and open it again."),
                    "Error", gui::MB_OK | gui::MB_ICONSTOP);
  }
  return result;
}

// Takes what the port holds at the moment. An answer that is not a string counts as no data.
void PACKET::received() {
  const auto& def = settings::definitions();
  const Value read = by(serial_.asObject(), "READSTRING");
  const std::string chunk = read.isString() ? read.asString() : std::string();
  if (def.DEF_PKTNOCR) {
    // RTTY text is shown as it comes and never parsed: it is not collected.
    if (chunk.empty() || !receive_) return;
    // The capture gets the raw bytes, before NULs are removed and letters completed. The flush
    // puts each chunk in the file at once, so little is lost if the program ends abruptly.
    if (capture_.is_open()) capture_.write(chunk.data(), std::streamsize(chunk.size())).flush();
    // A chunk may end in the middle of a letter. Its first bytes wait in rttyCarry_ for the next
    // chunk, so the text can be empty although bytes came.
    const std::string text = terminal::completeText(rttyCarry_, terminal::withoutNuls(chunk));
    if (text.empty()) return;
    setPane(*receive_, terminal::trimRttyPane(receive_->currentText() + text, text, def.DEF_MAXRX));
    return;
  }
  terminal::ReceiveBuffer& buffer = receiveBuffer();
  buffer.append(chunk);
  if (buffer.takeDropped() && !std::exchange(dropTold_, true) && receive_)
    setPane(*receive_, terminal::trimReceivePane(receive_->currentText() + terminal::kDropNotice,
                                                 def.DEF_MAXRX));
  // Every complete line now, so a burst's last lines do not wait for the next arrival.
  while (std::optional<std::string> line = buffer.takeLine()) showLine(*line);
}

// The capture and the pane get the line as received, the pipeline a form prepared by pipelineLine.
// Turning the display off stops only the pane: capture and spots go on.
void PACKET::showLine(const std::string& line) {
  const auto& def = settings::definitions();
  if (capture_.is_open()) capture_.write(line.data(), std::streamsize(line.size())).flush();
  pipeline_->ADDDXMESSAGE(terminal::pipelineLine(line), spotSettings(), *this);
  // Shown after the pipeline, which never reads this pane: one layout of the pane per line.
  if (def.DEF_PACKDSP && receive_)
    setPane(*receive_, terminal::trimReceivePane(receive_->currentText() + line, def.DEF_MAXRX));
}

void PACKET::setPane(gui::MultiLineEdit& pane, const std::string& text) {
  // Setting the text again would lay out the whole pane for nothing when it has not changed. The
  // caret goes to the end either way, to keep the newest line in view.
  if (pane.currentText() != text) pane.setText(text);
  pane.caretToEnd();
}

// Trims with the limit as it stands now, so a smaller DEF_MAXDX takes effect without waiting for
// the next spot.
bool PACKET::CUTDXMSG() {
  if (spots_)
    setPane(*spots_,
            terminal::trimSpotPane(spots_->currentText(), settings::definitions().DEF_MAXDX));
  return true;
}

void PACKET::toInput() {
  if (input_) input_->setFocus();
}

bool PACKET::IS_PRFILE() {
  // Closed first because opening a stream that is already open fails; this way a changed file name
  // is taken up as well.
  closeCapture();
  return openCapture();
}

void PACKET::SETPACKETFONT() {
  std::optional<settings::FontSpec> stored = browse::storeFont("FONTPACKET");
  if (!stored) return;
  // font_ keeps the font alive while the panes use its handle. Without a stored font the panes
  // stay as they are.
  font_.emplace(browse::guiFont(*stored));
  for (gui::MultiLineEdit* pane : {input_, receive_, spots_})
    if (pane) {
      pane->setFont(font_->handle());
      pane->invalidate();
    }
}

void PACKET::editFocusChange(gui::Window& edit, bool gained) {
  DTAWINDOW::editFocusChange(edit, gained);
  // The keyboard line is not in the test, so moving the focus there does not start another round.
  if (gained && (&edit == receive_ || &edit == spots_)) toInput();
}

// A blank name gives false without touching the disk. Append mode keeps earlier captures, and
// binary mode leaves the received line ends unchanged.
bool PACKET::openCapture() {
  const std::string name = settings::definitions().DEF_TRACEDX;
  if (xbase::ALLTRIM(name).empty()) return false;
  capture_.open(os::resolvePath(os::joinNative(os::programFolder(), name)),
                std::ios::binary | std::ios::app);
  return capture_.is_open();
}

void PACKET::closeCapture() {
  if (capture_.is_open()) capture_.close();
}

// The switch holds for this window either way; the operator learns that the next one will not
// start with it.
void PACKET::saveSwitches() {
  // An error_code tests true when it holds an error, so the report belongs to the failed write.
  if (std::error_code failed = settings::PUTINIPACKET()) reportUnwrittenSettings(this, failed);
}

void PACKET::PR_INI_PB() {
  if (!xbase::ALLTRIM(settings::definitions().DEF_INITDX).empty()) SENDINI(1);
  toInput();
}

void PACKET::PR_FILE_PB() {
  auto& def = settings::definitions();
  if (def.DEF_PACKWR) {
    def.DEF_PACKWR = false;
    closeCapture();
  } else {
    // When the file cannot be opened the switch stays off, and it is saved that way.
    def.DEF_PACKWR = openCapture();
  }
  showCaptions();
  saveSwitches();
  toInput();
}

void PACKET::PR_DISPLAY_PB() {
  auto& def = settings::definitions();
  // Applies to lines still to come in packet mode; RTTY text is shown whatever this switch says.
  def.DEF_PACKDSP = !def.DEF_PACKDSP;
  showCaptions();
  saveSwitches();
  toInput();
}

void PACKET::PR_ENTERKEY_PB() {
  auto& def = settings::definitions();
  def.DEF_PKTNOCR = !def.DEF_PKTNOCR;
  // Text of the other mode is never parsed as packet lines.
  receiveBuffer().clear();
  // The half letter belongs to the stream just thrown away and would spoil the first letter after
  // a switch back.
  rttyCarry_.clear();
  showCaptions();
  saveSwitches();
  toInput();
}

void PACKET::PR_NEWDXCC_PB() {
  // Off until DELNEWDXCC turns it on again, so that a second list cannot be opened from here.
  if (gui::Window* button = layout().control(Symbol("PR_NEWDXCC_PB"))) button->enable(false);
  gui::Window* shell = owner();
  auto list = gui::create<PKTNEWDXCC>(shell);
  // Must be set before the replay, since hasSpotList and handSpot find the list through it.
  spotList_ = list->value();
  // Opened from the terminal the list is never maximised.
  if (shell)
    shell::applyStoredPlacement(*shell, *list, "PacketDxSpot", shell::StoredMaximised::kNever);
  else
    list->show(gui::SW_SHOWNORMAL);
  // The spots already in the pane go to the new list.
  std::vector<std::string> lines;
  // The lines are copied out first, so the replay does not depend on the pane staying unchanged.
  if (spots_)
    for (int n = 0; n < spots_->lineCount(); ++n) lines.push_back(spots_->line(n));
  pipeline_->replay(lines, spotSettings(), *this);
  toInput();
}

// The counterpart of PR_NEWDXCC_PB: forgets the list and makes the button usable again.
void PACKET::DELNEWDXCC() {
  spotList_ = Value();
  if (gui::Window* button = layout().control(Symbol("PR_NEWDXCC_PB"))) button->enable(true);
}

void PACKET::PUTTEXTTOMLE(const std::string& text) {
  if (input_) input_->setText(text);
}

void PACKET::PUTRETRIEVE(const std::string& text) {
  terminal::keepSentLine(retrieve_, text);
}

// Works in two steps: a function key's text is expanded and sent or placed first, then the stroke
// goes through the keyboard line's own rules in any case. Those rules see the pane as the first
// step left it.
void PACKET::keyStroke(int key, int character) {
  const auto& def = settings::definitions();
  static terminal::KeyboardLine line;  // the word state serves every keyboard line
  // Escape is not looked up, so a key definition cannot take it over.
  if (key != terminal::kKeyEscape)
    if (const terminal::FunctionKey* fkey = terminal::findKey(keys_, key)) {
      gui::Window* entry = qsoEntry();
      // Without an entry window the macros get an empty call and an empty name.
      Value call = entry && xbase::hasAccess(*entry, Symbol("CALL_VAR"))
                       ? xbase::get(*entry, Symbol("CALL_VAR"))
                       : Value();
      Value nameField = by(entry, "GETNAMEVAR");
      auto* name = nameField.objectAs<gui::Edit>();
      const std::string text =
          terminal::expandMacros(fkey->text, call.isString() ? call.asString() : std::string(),
                                 name ? name->currentText() : "");
      // Three ways: a key marked to send at once goes out with a CR, in RTTY mode the text goes
      // out without one, and otherwise it lands in the keyboard line for the operator to finish.
      if (fkey->sendAtOnce)
        WRITETOCOMM(text + '\r');
      else if (def.DEF_PKTNOCR)
        WRITETOCOMM(text);
      else
        PUTTEXTTOMLE(text);
    }
  const terminal::KeySettings settings{def.DEF_PKTNOCR, def.DEF_PRSPACE, def.DEF_PRCMD};
  const terminal::KeyResult r =
      line.keyDown(key, character, input_ ? input_->currentText() : std::string(), settings);
  if (!r.send.empty()) WRITETOCOMM(r.send);
  if (r.clearLine && input_) input_->setText("");
  // Sent lines are remembered in packet mode alone, when Enter ends them.
  if (key == terminal::kKeyEnter && !def.DEF_PKTNOCR) PUTRETRIEVE(r.sentLine);
  if (r.showRetrieve) SHOWRETRIEVE();
}

void PACKET::showTexts(const std::vector<std::string>& entries, bool newestFirst) {
  auto dialog = gui::create<PACKETTEXT>(this);
  dialog->SHOWMODE(newestFirst);
  dialog->SHOWTEXTBLOCKS(entries);
  dialog->show(gui::SW_SHOW);
}

void PACKET::SHOWRETRIEVE() {
  if (retrieve_.empty())
    gui::messageBeep(gui::MB_ICONWARNING);
  else
    showTexts(retrieve_, true);
}

void PACKET::PR_TEXT_PB() {
  // The beep below means the set-up file gave no text blocks.
  if (!textBlocks_.empty()) return showTexts(textBlocks_, false);
  toInput();
  gui::messageBeep(gui::MB_ICONWARNING);
}

// The reference goes first; a spot that still comes in then gets blank look-ups. The list is
// closed before its value is emptied, as spotList needs the value to find it. The result is true
// whatever the base class answers.
bool PACKET::queryClose() {
  reference_.reset();
  by(qsoEntry(), "DISABLEDXPB");
  closeCapture();
  if (gui::Window* list = spotList()) list->close();
  spotList_ = Value();
  by(serial_.asObject(), "CLOSE");
  {
    // Written whatever DEF_SAVEDX says; that setting decides only whether the constructor loads
    // the file. Truncating replaces the earlier spots.
    std::ofstream file(spotFilePath(), std::ios::binary | std::ios::trunc);
    if (spots_) file << xbase::ALLTRIM(spots_->currentText());
  }
  if (gui::Window* shell = owner(); shell && shell->menu()) {
    gui::Menu& menu = *shell->menu();
    menu.enableItem(menu.idOf(Symbol("_PACKETMONITOR")), true);
    menu.enableItem(menu.idOf(Symbol("_REFRESHPACKETDXCC")), true);
  }
  if (gui::Window* shell = owner(); shell && xbase::hasAssign(*shell, Symbol("ISPACKETACTIVE")))
    xbase::set(*shell, Symbol("ISPACKETACTIVE"), Value(false));
  settings::SAVEWINCOORD(*this, "VelmarPacket");
  DTAWINDOW::queryClose();
  return true;
}

// --- SpotWindow ---

std::string PACKET::spotterEntity(std::string_view spotter) {
  // Five blanks stand in once queryClose has dropped the reference.
  return reference_ ? spotterDxcc(spotter, *reference_) : std::string(5, ' ');
}

SpotLookup PACKET::lookUpCall(const radio::SplitCall& call, int band, std::string_view mhz) {
  call_ = call;
  // Without a reference the result is a default SpotLookup, so the pipeline still gets an answer.
  found_ =
      reference_ ? lookUpSpotCall(call_, band, mhz, currentSpotCheck(), *reference_) : SpotLookup();
  return found_;
}

bool PACKET::isSearchBand(int band) {
  return radio::velBands().ISPRSEARCHBAND(band);
}

int PACKET::monitorCount() {
  return spots_ ? spots_->lineCount() : 0;
}

void PACKET::removeOldestLine() {}  // CUTDXMSG trims after the append

void PACKET::appendLine(std::string_view text) {
  if (!spots_) return;
  std::string line(text);
  // Each spot must end its own line, or the next one would be joined to it. The trim follows at
  // once, which is why removeOldestLine has nothing to do here.
  if (!line.ends_with("\r\n")) line += "\r\n";
  setPane(*spots_,
          terminal::trimSpotPane(spots_->currentText() + line, settings::definitions().DEF_MAXDX));
}

bool PACKET::hasSpotList() {
  return spotList() != nullptr;
}

void PACKET::handSpot(const SpotRecord& record) {
  if (PKTNEWDXCC* list = spotList()) list->ADDCALLSIGN(record.texts());
}

void PACKET::beep(std::uint32_t sound) {
  gui::messageBeep(sound);
}

// Makes the window usable by name. Callers send these strings, so a renamed method must keep its
// string here.
void registerPacketTerminalClasses() {
  using P = PACKET;
  xbase::defineClass<P>("PACKET")
      .inherits("DTAWINDOW")
      .factory([](gui::Window* owner) { return gui::create<P>(owner).get(); })
      .access("COMMPORTVALID", &P::COMMPORTVALID)
      .method("WRITETOCOMM", &P::WRITETOCOMM)
      .method("SENDINI", &P::SENDINI)
      .method("READINITEXT", &P::READINITEXT)
      .method("CUTDXMSG", &P::CUTDXMSG)
      .method("PR_INI_PB", &P::PR_INI_PB)
      .method("PR_FILE_PB", &P::PR_FILE_PB)
      .method("PR_DISPLAY_PB", &P::PR_DISPLAY_PB)
      .method("PR_ENTERKEY_PB", &P::PR_ENTERKEY_PB)
      .method("PR_NEWDXCC_PB", &P::PR_NEWDXCC_PB)
      .method("DELNEWDXCC", &P::DELNEWDXCC)
      .method("PUTTEXTTOMLE", &P::PUTTEXTTOMLE)
      .method("PUTRETRIEVE", &P::PUTRETRIEVE)
      .method("SHOWRETRIEVE", &P::SHOWRETRIEVE)
      .method("PR_TEXT_PB", &P::PR_TEXT_PB)
      .method("SETPACKETFONT", &P::SETPACKETFONT)
      .method("SETKEYRTTY", &P::SETKEYRTTY)
      .access(
          "GETKEYRTTY",
          [](P& w) {
            // Each row holds key code, text and the send-at-once flag, in the order SETKEYRTTY
            // takes them.
            xbase::Array rows;
            for (const terminal::FunctionKey& k : w.keys())
              rows.add(Value(xbase::Array{Value(k.keyCode), Value(k.text), Value(k.sendAtOnce)}));
            return rows;
          })
      .method("IS_PRFILE", &P::IS_PRFILE)
      .method("CHECKCONTROLCHAR",
              [](P&, const std::string& text) { return terminal::convertEscapes(text); })
      .access("OSERIAL", [](P& w) { return w.port() ? Value::checked(*w.port()) : Value(); });
}

}  // namespace cluster
