// Where the local stand-ins for DDE and OLE automation meet: folders under the user's runtime
// folder that only the user can reach, one socket file per service.
#pragma once

#include <string>
#include <string_view>

namespace ipc {

// "$XDG_RUNTIME_DIR/<name>", created mode 0700 when missing. "" when XDG_RUNTIME_DIR is unset or
// the folder is not a real folder of this user reachable by nobody else (the stand-ins are then
// unavailable rather than exposed).
std::string privateFolder(std::string_view name);

// The socket file of `service` in `folder`: the name in lower case, any byte other than a letter,
// digit, '-', '_' or '.' replaced by '_', so a configured name can never leave the folder.
std::string socketPath(const std::string& folder, std::string_view service);

}  // namespace ipc
