// Passes over the records of a work area: evaluate, count, locate and replace with a condition.
// Every pass follows the area's own navigation (its order, its deleted-record visibility), so an
// order plugged into the work area changes the sequence of every pass without changing them.
//
// Conditions and actions are C++ callables on the area, or compiled code blocks adapted below.
// Run-time errors raised inside a condition or an action (a refused automatic lock, a type error)
// end the pass and reach the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/xbase/value.h"

namespace table {

class WorkArea;

// True when the area's current record qualifies. An empty Condition takes every record.
using Condition = std::function<bool(WorkArea&)>;
// Something done to the area's current record.
using RecordAction = std::function<void(WorkArea&)>;
// Field names, matched without regard to case; empty means every field.
using FieldList = std::vector<std::string>;

// What a copy between tables takes: the fields (empty: all) and the records (empty: all).
struct TransferOptions {
  FieldList fields;
  Condition condition;
};

// A code block as a condition or an action: evaluated without arguments while `area` is the
// selected work area (the selection is restored afterwards). A condition whose block gives no
// logical value raises kTypeError.
Condition blockCondition(xbase::CodeBlockRef block);
RecordAction blockAction(xbase::CodeBlockRef block);

// DBEVAL: runs `action` on every record from the top that meets `condition`; returns how many.
// Leaves the area at end of file. Records appended during the pass are not visited.
std::uint32_t dbEval(WorkArea& area, const RecordAction& action, const Condition& condition = {});

// COUNT: the records from the top that meet `condition`. Leaves the area at end of file.
std::uint32_t countRecords(WorkArea& area, const Condition& condition = {});

// LOCATE: positions on the first record from the top that meets `condition` and returns true;
// false and end of file when none does.
bool locate(WorkArea& area, const Condition& condition);

// REPLACE ... FOR: first collects the records that meet `condition`, then visits each once in that
// sequence, tests it again (an earlier replacement or another user may have changed it) and
// applies `replace`. A record whose change makes it qualify again, or moves it within the order,
// is still changed exactly once. Returns the number changed; leaves the area at end of file.
std::uint32_t replaceFor(WorkArea& area, const RecordAction& replace,
                         const Condition& condition = {});

}  // namespace table
