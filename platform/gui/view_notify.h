// How the list view, tab control, spinner and tool bar tell their owner: WM_NOTIFY with a record
// that starts with a NotifyHeader, sent synchronously, so the owner can answer or refuse (its
// result is DISPATCH's return value) and can write the record's out-fields before it returns.
#pragma once

#include <cstdint>

#include "platform/gui/event_loop.h"
#include "platform/gui/messages.h"
#include "platform/gui/window.h"

namespace gui {

// Fills the header of `record` for `from` and `code` and sends it to from's owner; 0 when the
// control has no live owner.
template <typename Record>
std::int64_t notifyOwner(Window& from, int code, Record& record) {
  NotifyHeader& header = record.header;
  header.from = from.handle();
  header.idFrom = static_cast<std::uint64_t>(from.controlId());
  header.code = code;
  Window* owner = from.owner();
  if (!owner || !owner->alive()) return 0;
  return sendMessage(*owner, WM_NOTIFY, header.idFrom, reinterpret_cast<std::int64_t>(&record));
}

// The record of a WM_NOTIFY message.
template <typename Record>
Record& notifyRecord(const Message& m) {
  return *reinterpret_cast<Record*>(m.lParam);
}

}  // namespace gui
