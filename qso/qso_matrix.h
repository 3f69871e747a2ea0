// The rows of the worked/confirmed matrix: which award kind each row shows, how a band search
// mask becomes the row's cells, and the key a cell's contact list is opened with.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/xbase/value.h"

namespace qso {

struct MatrixKind {
  std::uint32_t kind;          // the number of the log order that serves it
  std::string_view label;      // the row label
  std::string_view fieldName;  // the award field name handed to the cell list
};

// The ten kinds in row order: DXCC, WPX, WAE, WAZ, CALL, IOTA, DOK, LOC, SQR, WAS.
std::span<const MatrixKind> matrixKinds();
// The kind of that number; null for a number no row shows.
const MatrixKind* matrixKind(std::uint32_t kind);

// Writes the letters of `mask` (blanks removed) into the cells of the first row labelled
// `label`, cell n getting the n-th letter, no more cells than the row has. False, and nothing
// changed, when no row has that label.
bool fillMatrixRow(const xbase::Array& rows, std::string_view label, std::string_view mask);

// What the cell list is opened with: the form's texts as they now stand.
struct MatrixForm {
  std::string dxcc, usState, wpx, zone, baseCall, iota, dok, locator, wae;
};
// The key of the contacts behind a cell of the row with award field name `fieldName`; "" for a
// name no row has.
std::string cellListKey(std::string_view fieldName, const MatrixForm& form);

}  // namespace qso
