/*
 * Keeps the in-process list of factories by ProgID and turns calls made by dispatch id into calls
 * by member name. createObject searches the list from the newest entry back and, when no entry
 * matches, leaves the ProgID to connectObject, which tries another process. Entries come and go
 * with the ProgIdRegistration guards, and the list has no lock, so guards and lookups belong on
 * one thread.
 */
#include "platform/ipc/automation.h"

#include "platform/ipc/automation_peer.h"
#include "platform/xbase/error.h"

namespace ipc {
namespace {

struct Entry {
  std::uint64_t id;
  std::string progId;
  AutomationFactory factory;
};

std::vector<Entry>& registry() {
  static std::vector<Entry> entries;  // oldest first
  return entries;
}

}  // namespace

std::optional<std::string> AutomationObject::memberOf(std::int32_t) const {
  return std::nullopt;
}

xbase::Value AutomationObject::invoke(std::int32_t dispid, InvokeKind kind,
                                      std::vector<xbase::Value>& args) {
  auto member = memberOf(dispid);
  if (!member) raiseAutomationError("Invoke", "Unknown dispatch id " + std::to_string(dispid));
  switch (kind) {
    case InvokeKind::kGet:
      return get(*member);
    case InvokeKind::kPut:
      put(*member, args.empty() ? xbase::Value() : args[0]);
      return {};
    case InvokeKind::kCall:
      return call(*member, args);
  }
  return {};
}

void raiseAutomationError(std::string_view operation, std::string_view description) {
  xbase::Error error;
  error.subsystem = "OLE";
  error.operation = std::string(operation);
  error.description = std::string(description);
  xbase::raiseError(std::move(error));
}

ProgIdRegistration::ProgIdRegistration(std::string progId, AutomationFactory factory) {
  static std::uint64_t next = 1;
  id_ = next++;
  registry().push_back({id_, std::move(progId), std::move(factory)});
}

ProgIdRegistration::~ProgIdRegistration() {
  // Removal goes by id, not by ProgID, so guards may end in any order: with A and then B
  // registered for one ProgID, ending A leaves B in force.
  std::erase_if(registry(), [this](const Entry& e) { return e.id == id_; });
}

std::unique_ptr<AutomationObject> createObject(std::string_view progId) {
  auto& entries = registry();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    // The first match settles the search: an empty factory gives null here, and no other process
    // is asked.
    if (sameProgId(it->progId, progId)) return it->factory ? it->factory() : nullptr;
  }
  return connectObject(progId);
}

}  // namespace ipc
