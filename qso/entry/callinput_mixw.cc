// The entry window's link to MixW: the button, starting the program, the link's state and the
// three receivers of its own; and the choice dialog CALLINPUTMIXW.
#include "qso/entry/callinput_mixw.h"

#include <algorithm>
#include <map>
#include <string>

#include "framework/tokens.h"
#include "framework/waits.h"
#include "framework/window_helpers.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/ipc/peer_windows.h"
#include "platform/lang/texts.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/sound.h"
#include "platform/os/window_registry.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/winshell.h"

namespace qso {

namespace {

using xbase::Symbol;
using xbase::Value;

constexpr const char* kSection = "psk_interface";
// One name with three uses: the link's service, the process looked for, and the argument handed to
// the client object. Changing it changes all of them.
constexpr const char* kService = "MIXW";

// MixW counts as running when its link is served or a process of its name runs; a window of any
// other program whose title merely contains the name does not count.
bool mixwRuns() {
  return ipc::serviceRunning(kService) || os::isProcessRunning(kService);
}

// The paths the operator may choose from: MixWExe first, even when empty, then every non-empty
// further path; none when no further path is configured.
std::vector<std::string> configuredPrograms() {
  const settings::ConfigReader reader(settings::configurationPath());
  // A missing or non-numeric count reads as 0, and the empty result makes the button start the
  // configured program without asking.
  const double more = xbase::VAL(reader.upper(kSection, "MixWExeAddPath"));
  if (more < 1) return {};
  // The numbered keys the section holds, not every number up to the count: a count typed far
  // too large would otherwise keep the window busy for minutes, or overflow.
  constexpr std::string_view kPrefix = "MIXWEXE";
  std::map<long long, std::string> numbered;
  for (const std::string& key : reader.keys(kSection)) {
    const std::string name = xbase::UPPER(key);
    // The length is capped because substr throws when its start lies beyond the end of a shorter
    // key.
    const std::string digits = name.substr(std::min(name.size(), kPrefix.size()));
    // An empty rest excludes the plain MixWExe key, and the digit test excludes MixWExeAddPath.
    // Refusing a leading zero keeps 01 from standing beside 1, and at most 12 digits always fit
    // the conversion below.
    if (!name.starts_with(kPrefix) || digits.empty() || digits.size() > 12 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const long long number = std::stoll(digits);
    // Compared as floating point, because the configured count may be too large for an integer.
    // With a count of 3, key number 2 is kept and number 10 is skipped.
    if (static_cast<double>(number) > more) continue;
    std::string path = reader.upper(kSection, key);
    // The map sorts by number, so 2 comes before 10 whatever the order in the section, and of two
    // keys with the same number the first with a path stays.
    if (!xbase::ALLTRIM(path).empty()) numbered.emplace(number, std::move(path));
  }
  std::vector<std::string> paths{settings::definitions().DEF_MIXW_EXE};
  for (auto& [number, path] : numbered) paths.push_back(std::move(path));
  return paths;
}

void message(gui::Window* owner, const std::string& text) {
  gui::messageBox(owner, text, "MixW Program", gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

}  // namespace

// ---- The choice dialog ---------------------------------------------------------------------

CALLINPUTMIXW::CALLINPUTMIXW(gui::Window* owner, xbase::Value extra)
    : CALLINPUTMIXW_VO(owner, std::move(extra)) {}

xbase::Symbol CALLINPUTMIXW::className() const {
  static const Symbol name("CALLINPUTMIXW");
  return name;
}

void CALLINPUTMIXW::setChoices(const std::vector<std::string>& entries) {
  if (!MIXWLB) return;
  MIXWLB->clear();
  for (const std::string& e : entries) MIXWLB->addItem(e);
  // The first entry is preselected and recorded at once, so confirming without touching the list
  // yields that entry.
  MIXWLB->selectItem(0);
  chosen_ = AUSWAHL();
}

void CALLINPUTMIXW::assignAuswahl(const xbase::Value& entries) {
  std::vector<std::string> list;
  if (entries.isArray()) {
    // An array item that is not a string becomes an empty entry, so the later entries keep their
    // positions. A string is split at commas, "A,B" giving two entries; other types leave the list
    // empty.
    for (const Value& v : entries.asArray().items())
      list.push_back(v.isString() ? v.asString() : "");
  } else if (entries.isString()) {
    const std::string text = entries.asString();
    const int parts = framework::tokenCount(text, ",");
    for (int i = 1; i <= parts; ++i) list.push_back(framework::TOKEN(text, i, ","));
  }
  setChoices(list);
}

// Reading and assigning AUSWAHL are not symmetrical: a read gives the text of the selected entry,
// or "" without a selection, while an assignment replaces the whole list.
std::string CALLINPUTMIXW::AUSWAHL() const {
  if (!MIXWLB) return {};
  const int i = MIXWLB->selectedIndex();
  return i >= 0 ? MIXWLB->itemText(i) : std::string();
}

void CALLINPUTMIXW::listBoxSelect(gui::Window& list) {
  if (&list != MIXWLB) return;
  chosen_ = AUSWAHL();
  if (PSHOK) PSHOK->enable(true);
}

void CALLINPUTMIXW::listBoxClick(gui::Window& list) {
  // A click event from the list confirms the dialog just as the OK button does.
  if (&list == MIXWLB) PSHOKCLICK();
}

void CALLINPUTMIXW::PSHOKCLICK() {
  // Taken before the dialog ends, because the caller asks for chosen() afterwards, when the list
  // box need no longer exist.
  chosen_ = AUSWAHL();
  endDialog(1);
}

void CALLINPUTMIXW::PSHCANCELCLICK() {
  endDialog(0);
}

// ---- The window's operations ----------------------------------------------------------------

void CALLINPUT::QSO_MIXW_PB_CLICK() {
  // Remembered before the dialog or the started program can take the focus. It is checked with
  // alive() at the end, since the field may be gone by then.
  gui::Window* field = GETCUREDITFIELD();
  const std::vector<std::string> programs = configuredPrograms();
  if (programs.empty()) {
    STARTMIXW(settings::definitions().DEF_MIXW_EXE);
  } else {
    gui::Window* dialogOwner = shellOwner() ? static_cast<gui::Window*>(shellOwner()) : this;
    auto dialog = gui::create<CALLINPUTMIXW>(dialogOwner);
    dialog->setChoices(programs);
    framework::CENTERWINDOW(dialog.get());
    os::messageBeep(os::kBeepDefault);
    dialog->show(gui::SW_SHOW);
    // The result is read directly after show(), which therefore has to last until the dialog has
    // ended. Cancelling ends it with 0 and starts nothing.
    if (dialog->result() == 1) STARTMIXW(dialog->chosen());
  }
  if (field && field->alive()) field->setFocus();
}

void CALLINPUT::STARTMIXW(const std::string& exe) {
  const std::string program = xbase::ALLTRIM(exe);
  // When MixW already runs, `exe` is not used at all and just the link is set up anew.
  if (!mixwRuns()) {
    const std::size_t cut = program.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? "" : program.substr(0, cut + 1);
    os::Process started;
    // An empty path starts nothing and leaves `started` in its initial state, so it ends in the
    // same message as a program that could not be started.
    if (!program.empty())
      started = os::startProcess({os::resolvePath(program)},
                                 folder.empty() ? std::string() : os::resolvePath(folder));
    if (!started.started()) {
      message(this, "DDE Error: " + program + " Server not found!");
      return;
    }
    // Ready once it serves its link; the wait service lets tests run this without sleeping.
    os::IdleWait idle(std::move(started), os::kIdleSettle, os::kIdleTimeout, mixwRuns);
    framework::waitUntil([&] { return idle.poll() != os::IdleState::kPending; },
                         static_cast<std::uint32_t>(os::kIdleTimeout.count()));
    const os::IdleState state = idle.state();
    // A failed wait ends without a message, whereas one that ran out of time asks the operator to
    // start MixW first and marks the link as down.
    if (state == os::IdleState::kFailed) return;
    if (state != os::IdleState::kIdle) {
      peers.oMixwClient = Value();
      peers.lMixwRunning = false;
      message(this, lang::pick("Bitte MixW vor der QSO-Eingabe starten",
                               "Please start MixW before running QSO input"));
      return;
    }
  }
  // The previous client is destroyed before the next one is made, so the window does not hold two
  // links to the same service.
  STOPMIXW();
  peers.oMixwClient =
      xbase::createInstance(Symbol("MIXWDDECLIENT"), {Value::checked(*this), Value(kService)});
  auto* client = peers.oMixwClient.objectAs<xbase::Object>();
  if (!client) {
    peers.oMixwClient = Value();
    return;
  }
  xbase::sendIfPresent(*client, Symbol("INITTOPICS"));
  // Asked after INITTOPICS, so the answer reflects the topics just set up. A client without this
  // access counts as 0, meaning not running.
  const Value error = xbase::hasAccess(*client, Symbol("ISRUNNING"))
                          ? xbase::get(*client, Symbol("ISRUNNING"))
                          : Value(0);
  // A negative number is the sign of a working link; 0, a positive number or another type leads to
  // STOPMIXW, which removes the client just made.
  if (error.isNumber() && error.asNumber() < 0) {
    peers.lMixwRunning = true;
    return;
  }
  STOPMIXW();
}

void CALLINPUT::STOPMIXW() {
  if (peers.oMixwClient.isNil()) return;
  // DESTROY goes out while the reference is still held. Clearing the reference and the flag
  // together keeps ISMIXWRUNNING from reporting a link that has no client.
  if (auto* client = peers.oMixwClient.objectAs<xbase::Object>())
    xbase::sendIfPresent(*client, Symbol("DESTROY"));
  peers.oMixwClient = Value();
  peers.lMixwRunning = false;
}

void CALLINPUT::ENABLEMIXWPB() {
  if (QSO_MIXW_PB) QSO_MIXW_PB->enable(true);
}

void CALLINPUT::DISABLEMIXWPB() {
  if (QSO_MIXW_PB) QSO_MIXW_PB->enable(false);
}

// The three receivers write straight into the field and leave the focus alone, so data arriving
// from MixW does not interrupt the operator's typing.
void CALLINPUT::PUTIOTAMIXW(const std::string& iota) {
  if (QSO_IOTA_VAR) QSO_IOTA_VAR->setTextValue(iota);
}

void CALLINPUT::PUTSTATEMIXW(const std::string& state) {
  // Text made up of blanks empties the field; other text is stored as received, trailing blanks
  // included.
  if (QSO_USSTATE_VAR) QSO_USSTATE_VAR->setTextValue(xbase::TRIM(state).empty() ? "" : state);
}

void CALLINPUT::PUTCOUNTYMIXW(const std::string& county) {
  if (QSO_USCOUNTY_VAR) QSO_USCOUNTY_VAR->setTextValue(xbase::TRIM(county).empty() ? "" : county);
}

void defineMixwMembers(xbase::ClassDef<CALLINPUT>& def) {
  using C = CALLINPUT;
  // The state is registered both as a method and as an access, so it can be read with or without
  // parentheses. Assigning is possible under ISMIXWRUNNING alone.
  def.method("QSO_MIXW_PB", &C::QSO_MIXW_PB_CLICK)
      .method("STARTMIXW", &C::STARTMIXW)
      .method("STOPMIXW", &C::STOPMIXW)
      .method("ISMIXWRUNNING", &C::ISMIXWRUNNING)
      .access("ISMIXWRUNNING", &C::ISMIXWRUNNING)
      .assign("ISMIXWRUNNING", &C::SETMIXWRUNNING)
      .method("GETMIXWRUNNING", &C::ISMIXWRUNNING)
      .access("GETMIXWRUNNING", &C::ISMIXWRUNNING)
      .method("ENABLEMIXWPB", &C::ENABLEMIXWPB)
      .method("DISABLEMIXWPB", &C::DISABLEMIXWPB)
      .method("PUTIOTAMIXW", &C::PUTIOTAMIXW)
      .method("PUTSTATEMIXW", &C::PUTSTATEMIXW)
      .method("PUTCOUNTYMIXW", &C::PUTCOUNTYMIXW);
  // Three further groups of the window's members are registered from here; leaving out a call
  // would make that group unreachable by name.
  defineDxMsgMembers(def);
  defineLookMembers(def);
  defineQslMatrixMembers(def);

  using D = CALLINPUTMIXW;
  xbase::defineClass<D>("CALLINPUTMIXW")
      .inherits("CALLINPUTMIXW_VO")
      .factory([](gui::Window* owner, Value extra) {
        return gui::create<D>(owner, std::move(extra)).get();
      })
      .access("AUSWAHL", &D::AUSWAHL)
      .assign("AUSWAHL", &D::assignAuswahl)
      .method("PSHOK", &D::PSHOKCLICK)
      .method("PSHCANCEL", &D::PSHCANCELCLICK);
}

}  // namespace qso
