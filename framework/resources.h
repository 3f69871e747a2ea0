// Where the program's shipped pictures lie: one PNG per icon or bitmap resource in the folder
// "images/" of the program folder, named after the resource in upper case ("VELAICON.png"), and
// the toolbar strip VELMARRIBBON, whose 16 x 16 cells the toolbar buttons name by position.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace framework {

// The toolbar strip of the browse-window menus: 132 pictures of 16 x 16 side by side.
inline constexpr std::string_view kToolbarStrip = "VELMARRIBBON";
inline constexpr int kToolbarStripCells = 132;
inline constexpr int kStripCellSize = 16;

// The folder of the pictures: os::programFolder() + "images/".
std::string imageFolder();

// The native path of the picture of a resource ("VELAICON", "rsle_FOLDUP", "BkGndBitMap"): the
// file "<NAME>.png" in imageFolder(), the name compared without regard to case. "" when the name
// is not a plain file name or no such picture exists, so a caller shows nothing.
std::string resourceImagePath(std::string_view name);

struct ImageSize {
  int width = 0;
  int height = 0;
};

// Width and height from the header of a PNG file; nothing when the file cannot be read or does
// not begin like a PNG.
std::optional<ImageSize> pngSize(const std::string& path);

// A rectangle of pixels: left, top, width, height.
struct ImageRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ImageRect&) const = default;
};

// The cell of a picture in a strip of `cells` square pictures of `cellSize` pixels set side by
// side, by its position counted from 1 (a toolbar's image number); nothing for a position
// outside 1..cells.
std::optional<ImageRect> stripCell(int position, int cells = kToolbarStripCells,
                                   int cellSize = kStripCellSize);

}  // namespace framework
