#include "browse/award_columns.h"

#include <string>
#include <vector>

#include "framework/award_titles.h"
#include "platform/grid/grid.h"
#include "platform/gui/layout.h"

namespace browse {

void setAwardColumnTitles(grid::Grid& grid) {
  const std::vector<std::string> titles = framework::GETINIQSOAWARDFIELDS();
  if (titles.size() == std::size_t(framework::kAwardFieldCount)) {
    for (int n = 1; n <= framework::kAwardFieldCount; ++n) {
      grid::Column* column = grid.findColumn(xbase::Symbol("AWARD" + std::to_string(n)));
      if (!column) continue;
      column->caption = titles[std::size_t(n - 1)];
      column->captionNumber = 0;  // a language text would hide the operator's title
    }
  }
  grid.invalidate();
}

void setAwardLabelTitles(const gui::Layout& layout) {
  const std::vector<std::string> titles = framework::GETINIQSOAWARDFIELDS();
  if (titles.size() != std::size_t(framework::kAwardFieldCount)) return;
  for (int n = 1; n <= framework::kAwardFieldCount; ++n)
    if (gui::Window* label = layout.control(xbase::Symbol("SC_AWARD" + std::to_string(n))))
      label->setCaption(titles[std::size_t(n - 1)]);
}

}  // namespace browse
