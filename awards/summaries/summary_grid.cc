/*
 * Fills a grid with one row per band from parallel lists and narrows it to the bands with counts.
 * showBandGrid turns names and values into an in-memory source, hands it to the grid and then
 * opens the columns on it. filterBandGrid later finds that source through the grid and puts a
 * condition on it, so its field names have to be those given as `field` to the first.
 */
#include "awards/summaries/summary_grid.h"

#include <memory>

#include "platform/grid/array_server.h"
#include "platform/grid/column.h"
#include "platform/grid/grid.h"

namespace awards::summaries {

void showBandGrid(grid::Grid& g, const std::string& firstCaption, int nameWidth, int countWidth,
                  const std::vector<std::string>& bandNames,
                  const std::vector<CountColumn>& columns, std::optional<int> captionHeight) {
  static const gui::Font bold("MS Sans Serif", 8, gui::FW_BOLD);
  xbase::Array structure;
  structure.add(xbase::Array{xbase::Value(firstCaption), xbase::Value("C"), xbase::Value(nameWidth),
                             xbase::Value(0)});
  for (const CountColumn& c : columns)
    structure.add(xbase::Array{xbase::Value(c.field), xbase::Value("N"), xbase::Value(countWidth),
                               xbase::Value(0)});
  xbase::Array rows;
  for (std::size_t b = 0; b < bandNames.size(); ++b) {
    xbase::Array row{xbase::Value(bandNames[b])};
    for (const CountColumn& c : columns) row.add(xbase::Value(c.values[b]));
    rows.add(std::move(row));
  }
  g.release();
  g.use(std::make_shared<grid::ArrayServer>(rows, structure));
  g.columnMoveEnabled = false;
  g.columnResizeEnabled = false;
  g.captionFont = bold;
  if (captionHeight) g.setCaptionHeight(*captionHeight);
  g.clear(false);
  // Binding names a column after its field: the captions come after the open.
  auto first = std::make_shared<grid::Column>(xbase::Value(1));
  g.openColumn(first, 1);
  first->caption = firstCaption;
  first->font = bold;
  first->calculateWidth = true;
  // Field 1 is the band name; the counts follow from field 2 in the order the structure was built
  // in.
  int n = 2;
  for (const CountColumn& c : columns) {
    auto column = std::make_shared<grid::Column>(xbase::Value(n));
    g.openColumn(column, n++);
    column->caption = c.caption;
    column->font = bold;
    column->captionForeground = c.colour;
    column->calculateWidth = true;
  }
  g.recalculate();
  g.refresh();
}

void filterBandGrid(grid::Grid& g, const std::vector<std::string>& fields, bool on) {
  auto* server = dynamic_cast<grid::ArrayServer*>(g.source());
  // Before the first fill, or over another kind of source, there is nothing to filter.
  if (!server) return;
  std::string condition;
  // For ACFM and AWKD the condition reads "Server:ACFM > 0 .or. Server:AWKD > 0".
  for (const std::string& f : fields)
    condition += (condition.empty() ? "" : " .or. ") + ("Server:" + f + " > 0");
  server->SETFILTER(on ? condition : std::string());
  g.refresh();
}

}  // namespace awards::summaries
