// The About box behind the menu's "&About" (event VELABOUT). When the framework's own About box
// class is registered it is used; otherwise a plain stand-in of this folder takes the name.
#pragma once

namespace shell {

// Registers the stand-in as VELABOUT unless a class of that name is registered already.
void registerAboutFallback();

}  // namespace shell
