// The rows of the worked/confirmed grid that the settings show, and the value each kind seeks in
// the log order of its number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qso {

// Whether the row of kind `kind` is shown (its search setting); false for a number no row has.
bool matrixKindShown(std::uint32_t kind);

// The value of kind `code` as the log order holds it: padded, cut or trimmed; `dxccField` is the
// entry window's DXCC field, which follows the DOK.
std::string matrixKey(int code, std::string_view value, std::string_view dxccField);

}  // namespace qso
