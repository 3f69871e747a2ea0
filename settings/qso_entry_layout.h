// The QSO entry's field layout and the counter file of the running contest number, as the
// configuration sets them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/value.h"

namespace settings {

// One input field of the QSO entry window: field number, input position, visible (> 0), focus
// selection flag.
using QsoInField = std::array<int, 4>;
// The layout "1,1,1,0,2,2,1,0,...,26,26,1,0".
std::string defaultQsoInFields();
// The 26 groups of a layout text; a text shorter than 222 characters gives the default layout,
// a group whose field number is 0 its default group; a missing or non-numeric number reads 0.
std::vector<QsoInField> CONVQSOIN2ARR(std::string_view layout);
// The layout as the named store holds it (AQSOINFIELDS): an array of 26 arrays of four numbers.
xbase::Array qsoInFieldsArray(const std::vector<QsoInField>& fields);

// The counter file of the running contest QSO number for the configuration's contest type
// (DEF_CTPKT): "qsonrfd.nbr" for "FD", "qsonr<band>.nbr" for "UKW", else "qsonr.nbr".
std::string GET_MEM_FILE(int band);

}  // namespace settings
