/*
 * Keeps named values in one in-memory list and routes every operation on them through FUNGLOBAL;
 * the get, set, add, kill and exit functions only pick its action. A name is found by a linear
 * scan, so the scan before each append is what keeps names unique. Killing one entry or ending the
 * store hands the removed values to releaseIfOwned, which destroys only those of a few exact
 * classes.
 */
#include "framework/global_store.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "platform/gui/gdi_objects.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/object_model.h"

namespace framework {

namespace {

struct Entry {
  xbase::Symbol name;
  xbase::Value value;
};

// Built on the first call, so it is ready however early another static initialiser asks for it.
std::vector<Entry>& store() {
  static std::vector<Entry> entries;
  return entries;
}

// Only these hold system resources the store must give back; everything else (colours, INI
// objects, windows) belongs to someone else.
void releaseIfOwned(const xbase::Value& value) {
  static const std::array<xbase::Symbol, 4> kReleased = {
      xbase::Symbol("FONT"), xbase::Symbol("BRUSH"), xbase::Symbol("DRAWOBJECT"),
      xbase::Symbol("HELPDISPLAY")};
  // Passing this test also proves the value is an object, which the dereference below needs.
  if (!ISINSTANCEINLIST(value, kReleased)) return;
  static const xbase::Symbol kDestroy("DESTROY");
  // The boundary call keeps an error raised in DESTROY from ending the loop that releases the
  // remaining entries.
  xbase::callAtBoundary([&] { xbase::sendIfPresent(*value.asObject(), kDestroy); });
}

}  // namespace

bool ISINSTANCEINLIST(const xbase::Value& object, std::span<const xbase::Symbol> classNames) {
  if (!object.isObject()) return false;
  xbase::Symbol cls = xbase::classNameOf(object);
  return std::find(classNames.begin(), classNames.end(), cls) != classNames.end();
}

xbase::Value FUNGLOBAL(xbase::Symbol name, xbase::Value value, GlobalAction action) {
  std::vector<Entry>& entries = store();
  if (action == GlobalAction::kExit) {
    // Emptied before anything is released: a DESTROY that calls back into the store finds it empty
    // and cannot disturb the list being walked.
    std::vector<Entry> ending = std::exchange(entries, {});
    for (const Entry& entry : ending) releaseIfOwned(entry.value);
    return {};
  }
  auto found =
      std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
  const bool storing = action == GlobalAction::kSet || action == GlobalAction::kAdd;
  if (found == entries.end()) {
    if (!storing) return {};
    entries.push_back({name, value});
    // A first store returns the new value, not NIL: storing 5 under a new name returns 5, and
    // storing 7 there next returns 5 again, now as the replaced value.
    return value;
  }
  xbase::Value result = found->value;
  if (action == GlobalAction::kKill) {
    // Erased before the release, so DESTROY cannot find the dying object by name; `result` still
    // holds it for the caller.
    entries.erase(found);
    releaseIfOwned(result);
  } else if (storing) {
    found->value = std::move(value);
  }
  return result;
}

xbase::Value GETGLOBAL(xbase::Symbol name) {
  return FUNGLOBAL(name, {}, GlobalAction::kGet);
}

xbase::Value SETGLOBAL(xbase::Symbol name, xbase::Value value) {
  return FUNGLOBAL(name, std::move(value), GlobalAction::kSet);
}

std::optional<std::uint32_t> storeColor(std::string_view name) {
  if (auto c = gui::colorOf(GETGLOBAL(xbase::Symbol(name)))) return c->value;
  return std::nullopt;
}

xbase::Value ADDGLOBAL(xbase::Symbol name, xbase::Value value) {
  return FUNGLOBAL(name, std::move(value), GlobalAction::kAdd);
}

xbase::Value KILLGLOBAL(xbase::Symbol name) {
  return FUNGLOBAL(name, {}, GlobalAction::kKill);
}

void AXITGLOBAL() {
  FUNGLOBAL({}, {}, GlobalAction::kExit);
}

}  // namespace framework
