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

// A host as node lists and daemon command lines write it, "name:port", split into the name and
// the port. Only one colon followed by a port 1 to 65535 marks a port; any other text (no colon,
// an IPv6 address with its several colons, "name:", "name:x") is the whole name, port 0. Blanks
// around the text are dropped.
struct HostPort {
  std::string host;
  int port = 0;
};
HostPort splitHostPort(std::string_view text);

}  // namespace net
