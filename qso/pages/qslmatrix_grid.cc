/*
 * Sets up a worked/confirmed grid: it reads the stored colours, binds the rows to the grid, then
 * opens a label column and one narrow column per band. Cells hold plain letters; the conditions
 * attached to each column turn them into colours.
 */
#include "qso/pages/qslmatrix_grid.h"

#include <memory>

#include "browse/matrix_colours.h"
#include "framework/award_titles.h"
#include "framework/inifile.h"
#include "framework/windows/fontbb90.h"
#include "platform/grid/array_server.h"
#include "platform/grid/column.h"
#include "platform/grid/grid.h"

namespace qso {
namespace {

gui::Color colourOf(const xbase::Rgb& c) {
  return gui::RGB(c.red, c.green, c.blue);
}

// The selected colours equal the normal ones, so a cell keeps the colour of its letter when it is
// selected.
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

void showMatrixGrid(grid::Grid& g, const xbase::Array& rows, const xbase::Array& fields,
                    int captionWidth, int labelWidth) {
  // Where the colour dialog writes them.
  framework::INIFILE layoutFile(framework::activeConfigurationFile(".bro"));
  const browse::MatrixColours stored =
      browse::GETBRWMATRIXCOLOR(layoutFile, browse::kQslMatrixSection);
  // Captures stored by reference, so it must not outlive this call.
  auto colour = [&stored](browse::MatrixColour which) { return colourOf(stored[which]); };
  framework::FONTBB90 captionFont(0, 8, "Arial");
  captionFont.weight = gui::FW_BOLD;

  // A width serves as height because the captions are turned: a widest caption of 40 gives a
  // height of 45.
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
  // A blank label does not meet this condition and so gets no grey from it.
  first->conditions.push_back(
      condition("Server:fieldget(1)<>' '", gui::predefinedColor(0), gui::RGB(224, 223, 227)));
  g.openColumn(first, 1);
  // Columns count from 1 and the first is the label, so bands run from 2 up to and including
  // fields.size().
  for (std::size_t n = 2; n <= fields.size(); ++n) {
    auto column = std::make_shared<grid::Column>(xbase::Value(static_cast<int>(n)));
    column->width = 23;
    column->caption = fields.at(n).asArray().at(1).asString();
    column->font = matrixCellFont();
    column->align = grid::Align::kCenter;
    // For n = 3 the conditions read Server:fieldget(3)='N', then 'W', 'C' and ' '. They exclude
    // each other, so a cell meets one at most. The blank takes fixed colours, not stored ones.
    const std::string cell = "Server:fieldget(" + std::to_string(n) + ")=";
    column->conditions.push_back(
        condition(cell + "'N'", colour(browse::kNewText), colour(browse::kNewBack)));
    column->conditions.push_back(
        condition(cell + "'W'", colour(browse::kWorkedText), colour(browse::kWorkedBack)));
    column->conditions.push_back(
        condition(cell + "'C'", colour(browse::kConfirmedText), colour(browse::kConfirmedBack)));
    column->conditions.push_back(
        condition(cell + "' '", gui::predefinedColor(0), gui::predefinedColor(7)));
    g.openColumn(column, static_cast<int>(n));
  }
  g.currentMode = 1;
}

}  // namespace qso
