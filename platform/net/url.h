// Building request addresses from what the settings hold.
#pragma once

#include <string>
#include <string_view>

namespace net {

// `value` for a URL query: letters and digits unchanged, every other byte as %XX (upper-case hex).
std::string percentEncode(std::string_view value);

// The address with its scheme: a leading "http://" or "https://" (any letter case) is kept,
// anything else gets "http://" put in front. Blanks around the address are dropped.
std::string withScheme(std::string_view address);

}  // namespace net
