/*
 * Holds the one settings instance and, for each setting's address, the list of its live guards,
 * oldest first.
 */
#include "platform/xbase/settings.h"

#include <algorithm>
#include <map>

#include "platform/xbase/clock.h"

namespace xbase {

RuntimeSettings& settings() {
  static RuntimeSettings instance;
  return instance;
}

int effectiveEpoch() {
  if (settings().epoch != 0) return settings().epoch;
  return clock().localNow().year - 70;
}

namespace detail {

void* GuardStack::remove(void* guard) {
  auto it = std::find(guards_.begin(), guards_.end(), guard);
  if (it == guards_.end()) return nullptr;
  // With guards A and B begun in that order, ending A returns B, which inherits A's saved value;
  // ending B returns null.
  void* heir = (it + 1 == guards_.end()) ? nullptr : *(it + 1);
  guards_.erase(it);
  return heir;
}

GuardStack& guardStack(const void* setting) {
  static std::map<const void*, GuardStack> stacks;
  return stacks[setting];
}

}  // namespace detail
}  // namespace xbase
