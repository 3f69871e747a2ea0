#include "cluster/spot_actions.h"

#include "browse/shell_child.h"
#include "framework/waits.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/band_plan_mode.h"
#include "radio/bands.h"
#include "radio/spot_line.h"
#include "settings/settings.h"

namespace cluster {
namespace {

using xbase::Symbol;
using xbase::Value;

std::string padded(std::string text, std::size_t n) {
  text.resize(n, ' ');
  return text;
}

bool isKenwood() {
  const std::string& maker = settings::definitions().DEF_CPNY;
  return !maker.empty() && maker[0] == 'K';
}

bool catActive(gui::Window* shell) {
  return shellFlag(shell, "ISCATACTIVE");
}

// A link that reads on a thread of its own may still be reading when its read returns: it is
// waited for (within the link's bound), so that what follows takes the transceiver's frequency
// of now. FALSE when the reading did not come; TRUE for a link that reads within the call.
bool catReadingCame(gui::Window* shell) {
  const Symbol await("AWAITREADINGS");
  for (const char* slot : {"OCAT", "OTRXMAN", "OHRD", "ORIGCTLD"}) {
    if (!shell || !xbase::hasAccess(*shell, Symbol(slot))) continue;
    auto* link = xbase::get(*shell, Symbol(slot)).objectAs<xbase::Object>();
    if (!link || !xbase::hasMethod(*link, await)) continue;
    const Value came = xbase::send(*link, await);
    return !came.isLogic() || came.asLogic();
  }
  return true;
}

}  // namespace

Value shellCall(gui::Window* shell, const char* operation, std::initializer_list<Value> args) {
  return shell ? xbase::sendIfPresent(*shell, Symbol(operation), args) : Value();
}

bool shellFlag(gui::Window* shell, const char* name) {
  if (!shell || !xbase::hasAccess(*shell, Symbol(name))) return false;
  const Value flag = xbase::get(*shell, Symbol(name));
  return flag.isLogic() && flag.asLogic();
}

void sendSpotToEntry(gui::Window* shell, const EntrySpot& spot, bool transceiverFrequency) {
  gui::Window* entry = browse::shellChild(shell, Symbol("CALLINPUT"));
  if (!entry) return;
  // Without the transceiver's reading of now the window holds an older one, which is not sent
  // back: it would tune the transceiver away from where the operator has it.
  bool current = true;
  if (transceiverFrequency) {
    shellCall(shell, "PUTCATREADQRG");
    current = catReadingCame(shell);
  } else {
    xbase::sendIfPresent(*entry, Symbol("PUTQRGVALUE"), {Value(padded(spot.qrg, 16)), Value(true)});
  }
  if (current && catActive(shell)) {
    const auto& d = settings::definitions();
    // A Kenwood reporting on its own would answer over the command.
    const bool wrap = !d.DEF_TRXMAN && !d.DEF_HRD_DDE && isKenwood() && d.DEF_RVALUE;
    if (wrap) {
      shellCall(shell, "STOPAUTOINFO");
      framework::waitMs(300);
    }
    xbase::sendIfPresent(*entry, Symbol("QSOSENDCAT"));
    if (wrap) {
      framework::waitMs(300);
      shellCall(shell, "STARTAUTOINFO");
    }
  }
  if (!entry->alive()) return;
  xbase::sendIfPresent(*entry, Symbol("PUTCALLSIGN"), {Value(padded(spot.call, 26))});
  if (const std::string iota = radio::FINDDXSPOTIOTA(spot.comment); !iota.empty())
    xbase::sendIfPresent(*entry, Symbol("PUTIOTAMIXW"), {Value(iota)});
  if (xbase::hasMethod(*entry, Symbol("TOTOP")))
    xbase::send(*entry, Symbol("TOTOP"));
  else
    entry->activate();
}

void sendSpotToRig(gui::Window* shell, const std::string& qrg) {
  if (catActive(shell)) {
    const auto& d = settings::definitions();
    const std::string f = padded(qrg, 16);
    std::string mode = "SSB";
    bool chosen = false;
    if (radio::velBands().GETBAND(f) > 0 && d.DEF_CATMODE) {
      chosen = true;
      mode = radio::bandPlanModeText(f, d);
    }
    auto sendMode = [&] {
      if (!chosen) return;
      shellCall(shell, "PUTCATSENDMODE", {Value(mode), Value(f)});
      framework::waitMs(200);
    };
    auto sendQrg = [&] { shellCall(shell, "PUTCATSENDQRG", {Value(f)}); };
    if (d.DEF_TRXMAN || d.DEF_HRD_DDE) {
      sendMode();
      sendQrg();
    } else if (isKenwood() && d.DEF_RVALUE) {
      shellCall(shell, "STOPAUTOINFO");
      framework::waitMs(300);
      sendMode();
      sendQrg();
      framework::waitMs(300);
      shellCall(shell, "STARTAUTOINFO");
    } else if (isKenwood() || d.DEF_ADDR == 847) {
      sendMode();
      sendQrg();
    } else {
      sendQrg();
      framework::waitMs(200);
      shellCall(shell, "PUTCATSENDMODE", {Value(mode), Value(f)});
    }
  }
}

std::optional<EntrySpot> monitorSpot(std::string_view line) {
  const std::string s = std::string(line) + "\r";
  if (s.rfind("DX DE", 0) != 0) return std::nullopt;
  const radio::DxSpotInfo info = radio::GETDXBAND(s);
  if (info.decimalPoint < 1) return std::nullopt;
  const radio::SplitCall call = radio::SEPCALL(std::string_view(s).substr(info.decimalPoint - 1));
  return EntrySpot{info.frequency, call.joined, info.comment};
}

}  // namespace cluster
