// The system function the expression tests call: FND_TOKEN as the system registers it (the
// token of a list that equals the value, 20 characters wide).
#pragma once

#include <span>
#include <string>

#include "platform/xbase/functions.h"
#include "platform/xbase/strings.h"

namespace xbase::testing {

inline void registerStandIns() {
  registerFunction(FunctionDef{Symbol("FND_TOKEN"), 2, 3,
                               [](std::span<const Value> a) {
                                 std::string list = a[0].asString(), value = a[1].asString();
                                 std::string sep = a.size() > 2 ? a[2].asString() : ",";
                                 for (std::size_t start = 0;;) {
                                   std::size_t end = list.find(sep, start);
                                   std::string token = ALLTRIM(list.substr(
                                       start, end == std::string::npos ? end : end - start));
                                   if (token == value) return Value(PADR(token, 20));
                                   if (end == std::string::npos || sep.empty())
                                     return Value(SPACE(20));
                                   start = end + sep.size();
                                 }
                               },
                               fixedShape({'C', 20, 0})});
}

}  // namespace xbase::testing
