/*
 * Searches key pairs in order and evaluates the matching code block, and reads a window's pair
 * list by property name.
 */
#include "framework/windows/key_list.h"

#include "platform/xbase/object_model.h"

namespace framework {

bool runKeyAction(const xbase::Array& pairs, int key, const xbase::Value& control) {
  for (std::size_t i = 1; i <= pairs.size(); ++i) {
    const xbase::Value& pair = pairs.at(i);
    // A malformed pair is passed over, so a later well-formed pair for the same key still runs.
    if (!pair.isArray() || pair.asArray().size() < 2) continue;
    const xbase::Value& code = pair.at(1);
    if (!code.isNumber() || static_cast<int>(code.asNumber()) != key) continue;
    const xbase::Value& action = pair.at(2);
    if (action.isCodeBlock()) action.eval(std::span<const xbase::Value>(&control, 1));
    return true;
  }
  return false;
}

xbase::Value keyListOf(xbase::Object& window) {
  static const xbase::Symbol kSetKey("SETKEY");
  return xbase::hasAccess(window, kSetKey) ? xbase::get(window, kSetKey) : xbase::Value();
}

}  // namespace framework
