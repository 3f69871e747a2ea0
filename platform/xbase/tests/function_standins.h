// Test versions of the functions the expression tests call, registered by name. Where the
// runtime already has a built-in of that name, registration fails and the built-in serves.
#pragma once

#include <optional>
#include <span>

#include "platform/xbase/date.h"
#include "platform/xbase/functions.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace xbase::testing {

inline KeyShape textShape(int width) {
  return {'C', width, 0};
}

inline void registerStandIns() {
  using Args = std::span<const Value>;
  using Shapes = std::span<const KeyShape>;
  using Constants = std::span<const std::optional<Value>>;
  auto reg = [](const char* name, int minArgs, int maxArgs, auto call, auto shape) {
    registerFunction(FunctionDef{Symbol(name), minArgs, maxArgs, call, shape});
  };
  reg(
      "STR", 1, 3,
      [](Args a) {
        const Number& n = a[0].number();
        if (a.size() > 1)
          return Value(STR(n.value, static_cast<int>(a[1].asNumber()),
                           a.size() > 2 ? static_cast<int>(a[2].asNumber()) : 0));
        NumberShape s{n.integer, n.width, n.decimals, n.decimals};
        return Value(STR(n.value, defaultLayout(s)));
      },
      [](Shapes s, Constants c) {
        if (c.size() > 1 && c[1] && c[1]->isNumber())
          return textShape(static_cast<int>(c[1]->asNumber()));
        return textShape(s[0].type == 'N' && s[0].width > 0 ? s[0].width : 10);
      });
  reg(
      "DTOS", 1, 1, [](Args a) { return Value(DTOS(a[0].asDate())); },
      [](Shapes, Constants) { return textShape(8); });
  reg(
      "CTOD", 1, 1, [](Args a) { return Value(CTOD(a[0].asString())); },
      [](Shapes, Constants) {
        return KeyShape{'D', 8, 0};
      });
  reg(
      "LEFT", 2, 2,
      [](Args a) { return Value(LEFT(a[0].asString(), static_cast<int>(a[1].asNumber()))); },
      [](Shapes, Constants c) {
        return c[1] && c[1]->isNumber() ? textShape(static_cast<int>(c[1]->asNumber()))
                                        : KeyShape{};
      });
  reg(
      "TRIM", 1, 1, [](Args a) { return Value(TRIM(a[0].asString())); },
      [](Shapes s, Constants) { return s[0]; });
  reg(
      "UPPER", 1, 1, [](Args a) { return Value(UPPER(a[0].asString())); },
      [](Shapes s, Constants) { return s[0]; });
  reg(
      "LEN", 1, 1, [](Args a) { return Value(LEN(a[0].asString())); },
      [](Shapes, Constants) {
        return KeyShape{'N', 10, 0};
      });
  reg(
      "VAL", 1, 1, [](Args a) { return Value(VAL(a[0].asString())); },
      [](Shapes, Constants) {
        return KeyShape{'N', 10, 0};
      });
  reg(
      "EMPTY", 1, 1, [](Args a) { return Value(EMPTY(a[0])); },
      [](Shapes, Constants) {
        return KeyShape{'L', 1, 0};
      });
  reg(
      "DESCEND", 1, 1, [](Args a) { return DESCEND(a[0]); },
      [](Shapes s, Constants) { return s[0]; });
  reg(
      "CHR", 1, 1, [](Args a) { return Value(CHR(static_cast<int>(a[0].asNumber()))); },
      [](Shapes, Constants) { return textShape(1); });
  // A system function as the system registers it: the token of a list that matches, 20 wide.
  reg(
      "FND_TOKEN", 2, 3,
      [](Args a) {
        std::string list = a[0].asString(), value = a[1].asString();
        std::string sep = a.size() > 2 ? a[2].asString() : ",";
        std::size_t start = 0;
        for (;;) {
          std::size_t end = list.find(sep, start);
          std::string token =
              ALLTRIM(list.substr(start, end == std::string::npos ? end : end - start));
          if (token == value) return Value(PADR(token, 20));
          if (end == std::string::npos) return Value(SPACE(20));
          start = end + sep.size();
        }
      },
      [](Shapes, Constants) { return textShape(20); });
}

}  // namespace xbase::testing
