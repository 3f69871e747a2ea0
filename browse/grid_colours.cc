/*
 * Carries the twelve grid colours between stored text, Rgb values and the colours and brushes of
 * an open grid. SETBROWSERCOLOR writes the texts to the layout file unparsed; REFRESHBBROWSERCOLOR
 * parses the same kind of list through framework::browserColors and hands the result to
 * applyGridColours. A list is matched to framework::kColorKeys by position alone, so texts in
 * another order would colour the wrong parts.
 */
#include "browse/grid_colours.h"

#include <cstdio>
#include <memory>

#include "framework/grid/grid_build.h"
#include "framework/inifile.h"
#include "platform/grid/grid.h"
#include "platform/gui/gdi_objects.h"
#include "platform/xbase/object_model.h"

namespace browse {

namespace {

using framework::GridColors;
using xbase::Symbol;

gui::Color colourOf(const xbase::Rgb& c) {
  return gui::RGB(c.red, c.green, c.blue);
}
gui::Brush brushOf(const xbase::Rgb& c) {
  return gui::Brush(colourOf(c));
}

bool showsQslState(const grid::Column& column) {
  static const Symbol kMarked[] = {Symbol("PREFIX"), Symbol("CALLSIGN"), Symbol("SUFFIX")};
  if (column.isBlock()) return false;
  for (const Symbol& s : kMarked)
    if (column.fieldSym() == s) return true;
  return false;
}

}  // namespace

std::string storedColour(const xbase::Rgb& c) {
  char text[32];
  // Padding gives components of up to three digits one fixed length: 5, 0, 255 becomes "{   5;
  // 0;255 }".
  std::snprintf(text, sizeof text, "{ %3d;%3d;%3d }", c.red, c.green, c.blue);
  return text;
}

xbase::Rgb readColour(std::string_view text, const xbase::Rgb& fallback) {
  return xbase::parseColorSetting(text).value_or(fallback);
}

bool SETBROWSERCOLOR(framework::INIFILE& file, std::string_view section,
                     std::span<const std::string> colours) {
  // Both bounds count: a list that is too short leaves the remaining keys as they were, and
  // surplus texts are ignored.
  for (std::size_t i = 0; i < framework::kColorKeys.size() && i < colours.size(); ++i)
    file.writeStringUpper(section, framework::kColorKeys[i], colours[i]);
  return true;
}

grid::Grid* browserOf(gui::Window& window) {
  static const Symbol kBrowser("BROWSER");
  // The property is looked up by name, so any window class can be passed; one without BROWSER ends
  // here with null.
  if (!xbase::hasAccess(window, kBrowser)) return nullptr;
  return xbase::get(window, kBrowser).objectAs<grid::Grid>();
}

void applyGridColours(grid::Grid& grid, const GridColors& c, unsigned frozen) {
  using namespace framework;
  // Only a table that has EQSL can answer the conditions; elsewhere (notes, QSL images,
  // prefix pointers) a CALLSIGN or PREFIX column keeps the column colours.
  const bool hasQslState = grid.source() && grid.source()->fieldIndex(Symbol("EQSL")) >= 0;
  auto received = std::make_shared<grid::ColorCondition>(
      std::string(kQslReceivedCondition), colourOf(c[kGotQslText]), brushOf(c[kGotQslBack]));
  auto awaited = std::make_shared<grid::ColorCondition>(
      std::string(kQslAwaitedCondition), colourOf(c[kNoQslText]), brushOf(c[kNoQslBack]));

  const int count = grid.columnOpenCount();
  for (int j = 1; j <= count; ++j) {
    grid::Column* column = grid.getOpenColumn(j);
    if (!column) continue;
    // Cleared first, so that applying colours again does not pile up a second pair of conditions.
    column->conditions.clear();
    // Columns count from 1: with `frozen` 2, columns 1 and 2 are frozen, and with 0 none is.
    const bool isFrozen = static_cast<unsigned>(j) <= frozen;
    column->foreground = colourOf(c[isFrozen ? kFreezeText : kNormalText]);
    column->background = brushOf(c[isFrozen ? kFreezeBack : kNormalBack]);
    if (hasQslState && showsQslState(*column)) {
      column->conditions.push_back(received);
      column->conditions.push_back(awaited);
    }
  }
  grid.deletedForeground = gui::predefinedColor(gui::COLORRED);
  grid.selectedForeground = colourOf(c[kCursorText]);
  grid.selectedBackground = brushOf(c[kCursorBack]);
  grid.currentForeground = colourOf(c[kSelCellText]);
  grid.currentBackground = brushOf(c[kSelCellBack]);
  grid.refresh();
  grid.invalidate();
}

GridColors REFRESHBBROWSERCOLOR(gui::Window& window, std::span<const std::string> colours,
                                unsigned frozen) {
  GridColors read = framework::browserColors([&](std::string_view key) -> std::string {
    for (std::size_t i = 0; i < framework::kColorKeys.size() && i < colours.size(); ++i)
      if (framework::kColorKeys[i] == key) return colours[i];
    // A key beyond the end of a short list yields an empty text, which reads as that key's
    // default.
    return {};
  });
  if (grid::Grid* grid = browserOf(window)) applyGridColours(*grid, read, frozen);
  return read;
}

}  // namespace browse
