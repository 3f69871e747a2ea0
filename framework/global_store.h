// The named global store: program-wide values by name (the active configuration's INIFILE, the
// input-field brushes, the grid font, frozen-column counts, flags). Names are symbols, spelled in
// upper case by convention; a name occurs at most once; entries keep the order they were added.
// The store holds values by reference and releases nothing except, on KILLGLOBAL and at exit,
// objects whose class is exactly FONT, BRUSH, DRAWOBJECT or HELPDISPLAY (their DESTROY frees the
// system resources they hold). GUI thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace framework {

enum class GlobalAction { kGet, kSet, kAdd, kKill, kExit };

// The value stored under `name`; NIL when absent (nothing is added).
xbase::Value GETGLOBAL(xbase::Symbol name);
// The colour stored under `name` (a brush, a COLOR object or a packed number); none when the
// entry is missing or something else, which leaves the system's colour.
std::optional<std::uint32_t> storeColor(std::string_view name);
// Absent name: appends the entry and returns `value`. Present name: replaces the value (an
// object replaced is not released) and returns the value it replaced.
xbase::Value SETGLOBAL(xbase::Symbol name, xbase::Value value);
// Exactly as SETGLOBAL.
xbase::Value ADDGLOBAL(xbase::Symbol name, xbase::Value value);
// Present name: releases the value when its class is one of the four, removes the entry and
// returns the removed value. Absent name: returns NIL.
xbase::Value KILLGLOBAL(xbase::Symbol name);
// Releases every value whose class is one of the four, in entry order, and empties the store; a
// later call starts a new, empty store. A release that raises does not stop the others.
void AXITGLOBAL();

// The worker behind the five.
xbase::Value FUNGLOBAL(xbase::Symbol name, xbase::Value value, GlobalAction action);

// Whether `object` is an object whose class is exactly one of `classNames` (a subclass does not
// count).
bool ISINSTANCEINLIST(const xbase::Value& object, std::span<const xbase::Symbol> classNames);

}  // namespace framework
