// Which keys of an order can pass a filter: when the filter is a conjunction that compares the
// order's key expression with text literals (>=, <=, =), the report reads only that key range
// instead of the whole table. The filter is still tested on every record read, so the range
// only has to hold every record that can pass.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace report {

struct KeyRange {
  std::optional<std::string> top, bottom;  // nullopt: open end
};

// The range of keys of an order on `keyExpression` (a character key) that `filter` allows;
// nullopt when the filter says nothing about that key or is not a plain conjunction.
std::optional<KeyRange> keyRangeFor(std::string_view filter, std::string_view keyExpression);

}  // namespace report
