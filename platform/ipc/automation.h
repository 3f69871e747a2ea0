// The stand-in for OLE automation: objects made by ProgID from a registry of adapters, read and
// written by property name, called by method name or by dispatch id. A failing call raises a
// run-time error, so callers inside an automation error scope (OLEERRORHANDLER) get NIL and go
// on, and callers without one see the error box.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/value.h"

namespace ipc {

enum class InvokeKind { kGet, kPut, kCall };

class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  // Property and method names are compared by the adapter (automation names ignore case).
  virtual xbase::Value get(std::string_view property) = 0;
  virtual void put(std::string_view property, const xbase::Value& value) = 0;
  // Arguments passed by reference may be changed by the call.
  virtual xbase::Value call(std::string_view method, std::vector<xbase::Value>& args) = 0;
  // The member a dispatch id stands for; nothing for an unknown id.
  virtual std::optional<std::string> memberOf(std::int32_t dispid) const;

  // By dispatch id: kGet and kCall as above, kPut writes args[0]. An unknown id raises.
  xbase::Value invoke(std::int32_t dispid, InvokeKind kind, std::vector<xbase::Value>& args);
};

// Raises the run-time error of a failed automation call.
[[noreturn]] void raiseAutomationError(std::string_view operation, std::string_view description);

using AutomationFactory = std::function<std::unique_ptr<AutomationObject>()>;

// Registers the adapter of `progId` (compared ignoring case) for the lifetime of the guard; a
// later registration of the same ProgID hides an earlier one until it ends. GUI thread.
class ProgIdRegistration {
 public:
  ProgIdRegistration(std::string progId, AutomationFactory factory);
  ~ProgIdRegistration();
  ProgIdRegistration(const ProgIdRegistration&) = delete;
  ProgIdRegistration& operator=(const ProgIdRegistration&) = delete;

 private:
  std::uint64_t id_;
};

// A new object of `progId`: of the adapter registered in the process, else of a program of this
// user serving it (automation_peer.h). Null when neither makes one (the program is not installed
// or not running), which callers report as "not found".
std::unique_ptr<AutomationObject> createObject(std::string_view progId);

}  // namespace ipc
