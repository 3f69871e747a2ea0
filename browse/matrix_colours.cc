/*
 * Reads and writes the six matrix colours of one layout section, pairing array positions with
 * kMatrixColourKeys.
 */
#include "browse/matrix_colours.h"

#include "browse/grid_colours.h"
#include "framework/inifile.h"

namespace browse {

MatrixColours GETBRWMATRIXCOLOR(framework::INIFILE& file, std::string_view section) {
  MatrixColours colours = kMatrixColourDefaults;
  // Each slot already holds its default, which readColour receives as the fallback.
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = readColour(file.getStringUpper(section, kMatrixColourKeys[i]), colours[i]);
  return colours;
}

void SETBRWMATRIXCOLOR(framework::INIFILE& file, std::string_view section,
                       std::span<const std::string> colours) {
  // With fewer texts than keys, the remaining keys stay untouched.
  for (std::size_t i = 0; i < kMatrixColourKeys.size() && i < colours.size(); ++i)
    file.writeStringUpper(section, kMatrixColourKeys[i], colours[i]);
}

}  // namespace browse
