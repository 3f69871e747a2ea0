// Small helpers of the pages' operations: the text of an entry control, and calls by name for
// the receivers that stay dynamic (windows found through the shell, other folders' windows,
// outside programs).
#pragma once

#include <string>
#include <string_view>

#include "platform/xbase/value.h"

namespace gui {
class Edit;
class Window;
}  // namespace gui

namespace qso {

// TEXTVALUE of a linked control ("" without a link).
std::string textOf(const gui::Edit* edit);
// The text as it stands, typing not yet taken over included.
std::string displayedText(const gui::Edit* edit);
void setText(gui::Edit* edit, std::string_view text);
// Whether a value from outside (a polled rig's reading) must leave `field` alone: it has the
// focus and is typed into, or shows `text` already. Writing it would drop the keys typed, the
// selection Tab made or the caret.
bool inOperatorsHands(const gui::Edit* field, std::string_view text);
// The number a text holds, as the runtime reads it (not a number: 0).
double numberOf(std::string_view text);
// The entry control a window's getter returns; null when none.
gui::Edit* windowEdit(gui::Window* window, const char* getter);
// Tab page `n` (1-based) of the entry window `window`; null when none.
xbase::Object* tabPage(gui::Window* window, int n);
// Tab page `n` of a window of another folder, read through its GETTABPAGES; null when none.
xbase::Object* tabPageByName(gui::Window* window, int n);
// Calls `method` of `target` when it has one.
xbase::Value callIfPresent(xbase::Object* target, const char* method,
                           std::initializer_list<xbase::Value> args = {});
// Writes property `name` of `target` when it has a write of that name.
void assignIfPresent(xbase::Object* target, const char* name, const xbase::Value& value);

}  // namespace qso

namespace qso {

// Reads property `name` of `target` when it has a read of that name; NIL otherwise.
xbase::Value readIfPresent(xbase::Object* target, const char* name);
// The first window up the owner chain of `window` (itself included) that has method `method`.
gui::Window* ownerWith(gui::Window* window, const char* method);

}  // namespace qso
