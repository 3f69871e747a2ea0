// Addresses of local (Unix-domain) sockets by path.
#pragma once

#include <sys/un.h>

#include <string>

namespace os {

// Fills `addr` for the socket file at `path`; false when the path is too long for one.
bool localSocketAddress(const std::string& path, sockaddr_un& addr);

}  // namespace os
