// How a work area opens its table.
#pragma once

namespace table {

struct OpenOptions {
  bool shared = true;     // other work areas and processes may open it too
  bool readOnly = false;  // writes are refused
};

}  // namespace table
