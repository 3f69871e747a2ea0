// The shell's frequency/mode DDE server and the start of the packet-radio monitor.
#include <array>

#include "framework/global_store.h"
#include "framework/windows/velinfobox.h"
#include "platform/gui/desktop.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"
#include "shell/packet_dxcc.h"
#include "shell/window_placement.h"
#include "shell/winshell.h"

namespace shell {

namespace {

using xbase::Symbol;
using xbase::Value;

// One spot source of the packet settings: its window class and its WindowPos key.
struct MonitorSource {
  std::string_view windowClass;
  std::string_view key;
};
// The row index is DEF_PRPROG minus one, so the order is part of the settings format: a value of 3
// picks index 2, class PACKETDDE with the key OtherPacket. Rows 2 to 5 share one class and differ
// only in the key.
constexpr std::array<MonitorSource, 5> kMonitorSources = {{{"PACKET", "VelmarPacket"},
                                                           {"PACKETDDE", "EasyPacket"},
                                                           {"PACKETDDE", "OtherPacket"},
                                                           {"PACKETDDE", "DXTelnetPacket"},
                                                           {"PACKETDDE", "TcpipPacket"}}};

// A missing property or a value that is not logical counts as false, so a window that cannot
// answer is treated as not ready.
bool readsTrue(gui::Window& window, std::string_view property) {
  Symbol name(property);
  if (!xbase::hasAccess(window, name)) return false;
  Value v = xbase::get(window, name);
  return v.isLogic() && v.asLogic();
}

// Ends a monitor that cannot work: through its own ending when it has one, and for good.
void endWindow(gui::Window& window) {
  xbase::sendIfPresent(window, Symbol("ENDWINDOW"));
  // ENDWINDOW may already have destroyed the window, hence the test. The caller must hold a
  // reference, or this test could touch a freed object.
  if (window.alive()) window.destroy();
}

void enableItem(gui::Menu* menu, std::string_view event, bool on) {
  if (menu) menu->enableItem(menu->idOf(Symbol(event)), on);
}

}  // namespace

void WINSHELL::CREATEQSXER() {
  // A repeated call keeps the running server instead of making a second one.
  if (!qsxerServer_.isNil()) return;
  Value server = xbase::createInstance(Symbol("VELQSXERSERVER"), {value(), "VELMAR4WIN"});
  if (!server.isObject()) return;
  xbase::sendIfPresent(*server.asObject(), Symbol("INITTOPICS"));
  // Stored only after INITTOPICS returns; until then the member stays nil.
  qsxerServer_ = std::move(server);
  qsxerRunning_ = true;
}

void WINSHELL::STOPQSXER() {
  if (qsxerServer_.isNil() || !qsxerRunning_) return;
  // The local reference keeps the server alive through DESTROY, while the cleared member and flag
  // make a nested STOPQSXER return at once.
  Value server = std::move(qsxerServer_);
  qsxerServer_ = Value();
  qsxerRunning_ = false;
  xbase::sendIfPresent(*server.asObject(), Symbol("DESTROY"));
}

void WINSHELL::_PACKETMONITOR() {
  const auto& def = settings::definitions();
  const int source = def.DEF_PRPROG;
  // Values outside 1 to 5, such as 0 or 6, open nothing and show no message.
  if (source < 1 || source > int(kMonitorSources.size())) return;
  const MonitorSource& row = kMonitorSources[std::size_t(source - 1)];
  Value made = xbase::createInstance(Symbol(row.windowClass), {value()});
  auto* window = made.objectAs<gui::Window>();
  if (!window) {
    showNotImplemented(Symbol("_PACKETMONITOR"));
    return;
  }
  // Holds the window through the calls below, some of which may end it.
  std::shared_ptr<gui::Window> keep = window->shared_from_this();
  if (source >= 2) enableItem(menu().get(), "_REFRESHPACKETDXCC", false);
  if (source == 5) xbase::sendIfPresent(*window, Symbol("TCPIPACTIVE"));
  if (source == 1) {
    // The terminal reports an unusable port itself.
    if (!readsTrue(*window, "COMMPORTVALID")) {
      endWindow(*window);
      return;
    }
    enableItem(menu().get(), "_REFRESHPACKETDXCC", false);
    // A checked reference: once the terminal closes, its users find none.
    framework::SETGLOBAL(Symbol("PACKETOBJECT"), window->value());
  }
  // Only sources 2 and 3 must have DDE running; 4 and 5 go straight on to placement.
  if ((source == 2 || source == 3) && !readsTrue(*window, "ISDDERUNNING")) {
    gui::messageBox(this,
                    lang::pick("Bitte zuerst Packetprogramm starten",
                               "Please start the Packet program before running Packet Monitor"),
                    "DDE Server", gui::MB_OK | gui::MB_ICONEXCLAMATION);
    endWindow(*window);
    return;
  }
  applyStoredPlacement(*this, *window, row.key);
  // Reached only when no check has ended the window. CALLIN reads this state through
  // ISPACKETACTIVE and leaves _REFRESHPACKETDXCC disabled while it is set.
  packetActive_ = true;
}

void WINSHELL::_REFRESHPACKETDXCC() {
  auto info = gui::create<framework::VELINFOBOX>(this);
  info->setCaption(lang::pick("PacketDXCC aktualisieren", "Refresh PacketDXCC"));
  info->show(gui::SW_SHOWNORMAL);
  // The box is already visible when the work starts, and stays up until the call returns.
  CREATEPACKETDXCC(info.get(), true);
  info->destroy();
}

void defineDdeMembers(xbase::ClassDef<WINSHELL>& def) {
  using W = WINSHELL;
  // ISPACKETACTIVE has an assign as well as an access, so code that works by member name can clear
  // the flag _PACKETMONITOR sets.
  def.method("CREATEQSXER", &W::CREATEQSXER)
      .method("STOPQSXER", &W::STOPQSXER)
      .access("GETVELQSXERSERVER", [](W& s) { return s.GETVELQSXERSERVER(); })
      .access("ISPACKETACTIVE", &W::ISPACKETACTIVE)
      .assign("ISPACKETACTIVE", &W::setPacketActive)
      .method("_PACKETMONITOR", &W::_PACKETMONITOR)
      .method("_REFRESHPACKETDXCC", &W::_REFRESHPACKETDXCC);
}

}  // namespace shell
