// The link to the map program: _VELMAP_VO, the proxy over the automation object registered under
// the map program's ProgID, and _VELMAP, which adds the guarded command call and the release.
// One object serves one connection. GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ipc/automation.h"
#include "platform/xbase/value.h"

namespace awards::maps {

inline constexpr std::string_view kMapProgId = "vb5VELMAP.VELMAP";

// _VELMAP_VO: the members of the map program by their dispatch ids. Calls on a released or never
// created object raise the run-time error of a failed automation call.
class VelMapProxy : public xbase::Object {
 public:
  // Creates the server object of `progId` (empty: the map program's).
  explicit VelMapProxy(std::string_view progId = {});
  ~VelMapProxy() override;
  xbase::Symbol className() const override;

  // Whether the server object was created and is still held.
  bool created() const { return object_ != nullptr; }

  int Ready();
  void setReady(int value);
  std::string ClientName();
  void setClientName(std::string_view name);
  std::string Station();
  void setStation(std::string_view station);
  int ClientNr();
  void setClientNr(int value);
  int CallbackMask();
  void setCallbackMask(int value);
  xbase::Value CallbackObject();
  void setCallbackObject(const xbase::Value& object);
  // Unguarded: an automation error reaches the error handler in force.
  xbase::Value Action(std::string_view command);
  void Disconnect();

 protected:
  xbase::Value invoke(std::int32_t dispid, ipc::InvokeKind kind, std::vector<xbase::Value> args);
  std::unique_ptr<ipc::AutomationObject> object_;
};

// _VELMAP.
class VelMapLink : public VelMapProxy {
 public:
  using VelMapProxy::VelMapProxy;
  xbase::Symbol className() const override;

  // Action with every automation error swallowed: a failed call answers "-20" for a command
  // beginning "drawmap:" (the map section is missing) and "0" for any other; otherwise the
  // answer as text.
  std::string ACTION_DRAW(std::string_view command);
  // Releases the server object; later calls raise, a second release does nothing.
  void DESTROYOLEOBJECT();
};

void registerVelMapClasses();

}  // namespace awards::maps
