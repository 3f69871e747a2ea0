/*
 * Builds and shows the grid of modes against bands whose cells are coloured by a status letter.
 * modeMatrixTable makes the fields, the blank rows and the measured widths; fillMatrixRows or
 * setMatrixCells puts letters into the rows; showMatrixGrid serves rows and fields to a grid and
 * gives its columns the colour conditions. They share one convention: cell 1 of a row is the mode
 * label, and the bands start at cell 2.
 */
#include "browse/matrix_grid.h"

#include <algorithm>
#include <memory>

#include "browse/matrix_colours.h"
#include "framework/award_titles.h"
#include "framework/inifile.h"
#include "framework/windows/fontbb90.h"
#include "platform/grid/array_server.h"
#include "platform/grid/column.h"
#include "platform/grid/grid.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"

namespace browse {
namespace {

gui::Color colourOf(const xbase::Rgb& c) {
  return gui::RGB(c.red, c.green, c.blue);
}

// The selected colours equal the normal ones, so a selected cell still shows its status.
std::shared_ptr<grid::ColorCondition> condition(std::string text, gui::Color fg, gui::Color bg) {
  auto c = std::make_shared<grid::ColorCondition>(std::move(text), fg, gui::Brush(bg));
  c->selectedForeground = fg;
  c->selectedBackground = gui::Brush(bg);
  return c;
}

}  // namespace

const gui::Font& matrixCellFont() {
  static const gui::Font font("MS Sans Serif", 8, gui::FW_BOLD);
  return font;
}

ModeMatrixTable modeMatrixTable(std::span<const std::string> modes,
                                const std::function<bool(int band)>& shown) {
  const radio::VEL_BANDS& bands = radio::velBands();
  const std::vector<int> numbers = bands.GETACTIVEBANDS();
  const std::vector<std::string> names = bands.GETACTIVEBANDNAMES();
  ModeMatrixTable table;
  // The one column wrapped as a value: compilers differ on whether Array{a} copies a.
  table.fields = xbase::Array{xbase::Value(xbase::Array{"", "C", 8, 0})};
  // Numbers and names are read as parallel lists, and the loop stops at the shorter one.
  for (std::size_t i = 0; i < numbers.size() && i < names.size(); ++i) {
    if (!shown(numbers[i])) continue;
    const std::string caption = " " + names[i];
    table.fields.add(xbase::Array{caption, "C", 1, 0});
    table.captionWidth =
        std::max(table.captionWidth, grid::sizeText(caption, matrixCellFont()).width);
  }
  // Runs after the band loop because each row takes its length from the finished field list: three
  // shown bands give four cells, the label and three blanks.
  for (const std::string& mode : modes) {
    if (xbase::ALLTRIM(mode).empty()) continue;
    const xbase::Array row(table.fields.size());
    row.at(1) = mode;
    for (std::size_t n = 2; n <= row.size(); ++n) row.at(n) = " ";
    table.rows.add(row);
    table.labelWidth =
        std::max(table.labelWidth, grid::sizeText(xbase::ALLTRIM(mode), matrixCellFont()).width);
  }
  return table;
}

void fillMatrixRows(const xbase::Array& rows, const MatrixModes& modes,
                    const MatrixResults& results) {
  // Counts only the modes that are not blank, as modeMatrixTable makes no row for the others. With
  // the modes "CW", "" and "SSB", the third result goes into row 2.
  std::size_t r = 0;
  for (int k = 0; k < kMatrixModeCount; ++k) {
    if (xbase::ALLTRIM(modes[k]).empty()) continue;
    if (++r > rows.size()) break;
    const xbase::Array& row = rows.at(r).asArray();
    // Blanks are removed and hold no place: "N W C" becomes "NWC" and fills cells 2, 3 and 4.
    // Letters beyond the row's end are dropped, and cells without a letter keep their content.
    const std::string letters = xbase::STRTRAN(results[k], " ");
    for (std::size_t i = 0; i < letters.size() && i + 2 <= row.size(); ++i)
      row.at(i + 2) = std::string(1, letters[i]);
  }
}

// Starts at cell 2 so that the mode label survives.
void setMatrixCells(const xbase::Array& rows, char letter) {
  for (const xbase::Value& v : rows.items()) {
    const xbase::Array& row = v.asArray();
    for (std::size_t n = 2; n <= row.size(); ++n) row.at(n) = std::string(1, letter);
  }
}

void showMatrixGrid(grid::Grid& g, const xbase::Array& rows, const xbase::Array& fields,
                    int captionWidth, int labelWidth, std::string_view section) {
  // Where the colour dialog writes them.
  framework::INIFILE layoutFile(framework::activeConfigurationFile(".bro"));
  // The colours are copied into the conditions below, so a change in the file shows only after
  // this function has run again.
  const MatrixColours stored = GETBRWMATRIXCOLOR(layoutFile, section);
  auto colour = [&stored](MatrixColour which) { return colourOf(stored[which]); };
  framework::FONTBB90 captionFont(0, 8, "Arial");
  captionFont.weight = gui::FW_BOLD;

  // The width of the widest caption sets the height of the caption row, which suits captions
  // running vertically: 30 gives 35.
  g.setCaptionHeight(captionWidth + 5);
  g.use(std::make_shared<grid::ArrayServer>(rows, fields));
  g.captionFont = captionFont;
  g.captionAlign = grid::Align::kCenter;
  g.columnMoveEnabled = false;
  g.columnResizeEnabled = false;
  g.clear(false);

  auto first = std::make_shared<grid::Column>(xbase::Value(1));
  first->font = matrixCellFont();
  first->width = labelWidth + 5;
  first->caption = "";
  first->conditions.push_back(
      condition("Server:fieldget(1)<>' '", gui::predefinedColor(0), gui::RGB(224, 223, 227)));
  g.openColumn(first, 1);
  for (std::size_t n = 2; n <= fields.size(); ++n) {
    auto column = std::make_shared<grid::Column>(xbase::Value(static_cast<int>(n)));
    column->width = 23;
    column->caption = fields.at(n).asArray().at(1).asString();
    column->font = matrixCellFont();
    column->align = grid::Align::kCenter;
    // The condition is an expression text naming the field by position; for n = 3 and a new cell
    // it reads "Server:fieldget(3)='N'". The letters N, W and C and the blank each have a
    // condition, so any other letter in a cell would match none of them.
    const std::string cell = "Server:fieldget(" + std::to_string(n) + ")=";
    column->conditions.push_back(condition(cell + "'N'", colour(kNewText), colour(kNewBack)));
    column->conditions.push_back(condition(cell + "'W'", colour(kWorkedText), colour(kWorkedBack)));
    column->conditions.push_back(
        condition(cell + "'C'", colour(kConfirmedText), colour(kConfirmedBack)));
    column->conditions.push_back(
        condition(cell + "' '", gui::predefinedColor(0), gui::predefinedColor(7)));
    g.openColumn(column, static_cast<int>(n));
  }
  g.currentMode = 1;
}

}  // namespace browse
