// The matrix colour set of the worked/confirmed grids: text and background of confirmed, worked
// and new cells, kept in a section of the layout file ("BrowserQslMatrix" for the QSO data page
// and the QSL matrix window, "BrowserDxccMatrix" for the DXCC matrix window). Stored and read
// like the grid colours (grid_colours.h). GUI thread only.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/xbase/color_literal.h"

namespace framework {
class INIFILE;
}

namespace browse {

enum MatrixColour {
  kConfirmedText,
  kConfirmedBack,
  kWorkedText,
  kWorkedBack,
  kNewText,
  kNewBack,
  kMatrixColourCount
};
using MatrixColours = std::array<xbase::Rgb, kMatrixColourCount>;

inline constexpr std::array<std::string_view, kMatrixColourCount> kMatrixColourKeys = {
    "ConfirmedColorVG", "ConfirmedColorBG", "WorkedColorVG",
    "WorkedColorBG",    "NewColorVG",       "NewColorBG"};
// A key that is missing, empty or unreadable reads as its default; 1 stands where 0 might be
// expected.
inline constexpr MatrixColours kMatrixColourDefaults = {
    {{1, 1, 1}, {255, 1, 1}, {1, 1, 1}, {1, 1, 255}, {1, 1, 1}, {255, 255, 1}}};

inline constexpr std::string_view kQslMatrixSection = "BrowserQslMatrix";
inline constexpr std::string_view kDxccMatrixSection = "BrowserDxccMatrix";

// The six colours of `section`, each key read upper-cased.
MatrixColours GETBRWMATRIXCOLOR(framework::INIFILE& file, std::string_view section);

// Writes `colours` (six texts in stored form, in MatrixColour order) under the six keys of
// `section`, upper-cased; no other key changes. A failed write goes unnoticed.
// REQUIRES: colours.size() == kMatrixColourCount.
void SETBRWMATRIXCOLOR(framework::INIFILE& file, std::string_view section,
                       std::span<const std::string> colours);

}  // namespace browse
