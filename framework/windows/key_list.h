// The key list of a form window, dialog or input field (SETKEY): pairs {key code, action} in the
// order they were added, duplicates kept; a look-up takes the first pair of a key. The action is
// a code block, run with the control that received the key.
#pragma once

#include "platform/xbase/value.h"

namespace framework {

class KeyList {
 public:
  // Appends {key, action}; no check for duplicates.
  void add(int key, xbase::Value action) { pairs_.add(xbase::Array{key, std::move(action)}); }
  // The pairs, as the property SETKEY returns them.
  const xbase::Array& pairs() const { return pairs_; }

 private:
  xbase::Array pairs_;
};

// Runs the action of the first pair of `pairs` whose key code is `key`, with `control` as its
// argument; false when no pair has the key. A pair whose action is no code block counts as found
// and runs nothing.
bool runKeyAction(const xbase::Array& pairs, int key, const xbase::Value& control);

// The key list `window` offers by a readable SETKEY property (form windows and dialogs); NIL when
// it offers none.
xbase::Value keyListOf(xbase::Object& window);

}  // namespace framework
