/*
 * Passes calls to the map program's automation object by fixed dispatch id and converts its
 * loosely typed answers to int or string. The property and command members go through invoke,
 * which raises an automation error once object_ is empty. object_ is the one piece of state: the
 * constructor fills it and DESTROYOLEOBJECT drops it for good. registerVelMapClasses publishes
 * both classes under upper-case names, so that code working by symbol reaches these same methods.
 */
#include "awards/maps/velmap_link.h"

#include "platform/xbase/class_registry.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/numbers.h"

namespace awards::maps {

using xbase::Value;

namespace {

// The ids go to the server directly, with no lookup by name, so they must match the server's own
// numbering. A property uses one id for reading and writing; the InvokeKind tells the two apart.
constexpr std::int32_t kAction = 0x60030006;
constexpr std::int32_t kDisconnect = 0x6003000B;
constexpr std::int32_t kReady = 0x68030004;
constexpr std::int32_t kClientName = 0x68030000;
constexpr std::int32_t kStation = 0x68030005;
constexpr std::int32_t kClientNr = 0x68030003;
constexpr std::int32_t kCallbackMask = 0x68030001;
constexpr std::int32_t kCallbackObject = 0x68030002;

// Numbers lose their fraction, so 2.9 gives 2, and text goes through VAL, so "12" gives 12.
// Anything else, nil included, gives 0, which a caller cannot tell from a real zero.
int whole(const Value& v) {
  if (v.isNumber()) return static_cast<int>(v.asNumber());
  if (v.isString()) return static_cast<int>(xbase::VAL(v.asString()));
  return 0;
}

// The counterpart of whole: anything neither text nor number becomes an empty string.
std::string text(const Value& v) {
  if (v.isString()) return v.asString();
  if (v.isNumber()) return xbase::numberToText(v.asNumber());
  return {};
}

}  // namespace

VelMapProxy::VelMapProxy(std::string_view progId)
    : object_(ipc::createObject(progId.empty() ? kMapProgId : progId)) {}

VelMapProxy::~VelMapProxy() = default;

xbase::Symbol VelMapProxy::className() const {
  static const xbase::Symbol name("_VELMAP_VO");
  return name;
}

Value VelMapProxy::invoke(std::int32_t dispid, ipc::InvokeKind kind, std::vector<Value> args) {
  // Relies on raiseAutomationError not returning, because the next line dereferences object_.
  if (!object_) ipc::raiseAutomationError("Invoke", "The map program object is released");
  return object_->invoke(dispid, kind, args);
}

int VelMapProxy::Ready() {
  return whole(invoke(kReady, ipc::InvokeKind::kGet, {}));
}
void VelMapProxy::setReady(int value) {
  invoke(kReady, ipc::InvokeKind::kPut, {Value(value)});
}
std::string VelMapProxy::ClientName() {
  return text(invoke(kClientName, ipc::InvokeKind::kGet, {}));
}
void VelMapProxy::setClientName(std::string_view name) {
  invoke(kClientName, ipc::InvokeKind::kPut, {Value(std::string(name))});
}
std::string VelMapProxy::Station() {
  return text(invoke(kStation, ipc::InvokeKind::kGet, {}));
}
void VelMapProxy::setStation(std::string_view station) {
  invoke(kStation, ipc::InvokeKind::kPut, {Value(std::string(station))});
}
int VelMapProxy::ClientNr() {
  return whole(invoke(kClientNr, ipc::InvokeKind::kGet, {}));
}
void VelMapProxy::setClientNr(int value) {
  invoke(kClientNr, ipc::InvokeKind::kPut, {Value(value)});
}
int VelMapProxy::CallbackMask() {
  return whole(invoke(kCallbackMask, ipc::InvokeKind::kGet, {}));
}
void VelMapProxy::setCallbackMask(int value) {
  invoke(kCallbackMask, ipc::InvokeKind::kPut, {Value(value)});
}
Value VelMapProxy::CallbackObject() {
  return invoke(kCallbackObject, ipc::InvokeKind::kGet, {});
}
void VelMapProxy::setCallbackObject(const Value& object) {
  invoke(kCallbackObject, ipc::InvokeKind::kPut, {object});
}
Value VelMapProxy::Action(std::string_view command) {
  return invoke(kAction, ipc::InvokeKind::kCall, {Value(std::string(command))});
}
void VelMapProxy::Disconnect() {
  invoke(kDisconnect, ipc::InvokeKind::kCall, {});
}

xbase::Symbol VelMapLink::className() const {
  static const xbase::Symbol name("_VELMAP");
  return name;
}

std::string VelMapLink::ACTION_DRAW(std::string_view command) {
  // The error invoke raises for a released object becomes nil here too, so this call still answers
  // after DESTROYOLEOBJECT. A nil the server itself returns is treated like a failed call.
  const Value answer = xbase::callOrNil([&] { return Action(command); });
  // The prefix is compared with its colon and in lower case: a failed "drawmap:x" gives "-20", a
  // failed "drawmap" gives "0". substr accepts commands shorter than eight characters.
  if (answer.isNil()) return command.substr(0, 8) == "drawmap:" ? "-20" : "0";
  return text(answer);
}

void VelMapLink::DESTROYOLEOBJECT() {
  object_.reset();
}

void registerVelMapClasses() {
  using P = VelMapProxy;
  // FINIT has an access but no assign, so it can only be read; it turns false once the object is
  // released.
  xbase::defineClass<P>("_VELMAP_VO")
      .constructor<std::string>()
      .access("READY", &P::Ready)
      .assign("READY", &P::setReady)
      .access("CLIENTNAME", &P::ClientName)
      .assign("CLIENTNAME", &P::setClientName)
      .access("STATION", &P::Station)
      .assign("STATION", &P::setStation)
      .access("CLIENTNR", &P::ClientNr)
      .assign("CLIENTNR", &P::setClientNr)
      .access("CALLBACKMASK", &P::CallbackMask)
      .assign("CALLBACKMASK", &P::setCallbackMask)
      .access("CALLBACKOBJECT", &P::CallbackObject)
      .assign("CALLBACKOBJECT", &P::setCallbackObject)
      .access("FINIT", &P::created)
      .method("ACTION", &P::Action)
      .method("DISCONNECT", &P::Disconnect);
  // ACTION is inherited unchanged, so on this class too it raises where ACTION_DRAW would answer
  // with a code.
  xbase::defineClass<VelMapLink>("_VELMAP")
      .inherits("_VELMAP_VO")
      .constructor<std::string>()
      .method("ACTION_DRAW", &VelMapLink::ACTION_DRAW)
      .method("DESTROYOLEOBJECT", &VelMapLink::DESTROYOLEOBJECT);
}

}  // namespace awards::maps
