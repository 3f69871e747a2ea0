// Report functions from shared objects: the libraries listed in the section [FunctionLibs] of
// the kit's settings file RPWIN.INI (function_abi.h). Only bare file names are accepted and they
// are looked for in the kit's folder only; a library is kept only when its list is well formed
// and every listed function is exported. Each refusal is written to the error log; none stops
// the program.
#pragma once

#include <string>
#include <vector>

namespace report {

struct LibraryLoad {
  std::string entry;                   // the value in RPWIN.INI
  bool loaded = false;                 // kept, its functions registered
  std::string reason;                  // why not
  std::vector<std::string> functions;  // the names registered
};

// Reads `<kitFolder>/RPWIN.INI` and loads what it lists; libraries loaded before stay loaded.
// GUI thread.
std::vector<LibraryLoad> loadFunctionLibs(const std::string& kitFolder);

// The arguments of a signature "Name(c,n,x)": its name and letters; false when malformed.
bool parseSignature(const std::string& signature, std::string* name, std::string* letters);

}  // namespace report
