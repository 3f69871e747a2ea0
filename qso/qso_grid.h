// The award kinds of the worked/confirmed grid: codes (also the numbers of the log orders keyed by
// the kind's value), captions, kind names and the value each seeks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qso {

struct MatrixKind {
  int code;
  const char* caption;  // row caption
  const char* name;     // kind name of the cell list
  bool shown;           // show setting
};

// The kinds in row order with their show settings of the moment.
std::vector<MatrixKind> matrixKinds();

// The value of kind `code` as the log order holds it: padded, cut or trimmed; `dxccField` is the
// entry window's DXCC field, which follows the DOK.
std::string matrixKey(int code, std::string_view value, std::string_view dxccField);

}  // namespace qso
