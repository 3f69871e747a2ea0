#include "awards/statistics/velgraph_menu.h"

#include <string>

#include "platform/gui/menu_rows.h"
#include "platform/lang/texts.h"

namespace awards::statistics {
namespace {

using namespace gui::menu_rows;

constexpr browse::ToolButton kButtons[] = {
    {51, 7757, "Column"},
    {54, 7758, "Pie Chart"},
    {5, 7759, "Print"},
};

}  // namespace

VELGRAPH::VELGRAPH() : BrowseWindowMenu({.programStrip = false, .buttons = kButtons}) {
  // The chart kinds in the program's language; the menu resource has no language texts for them.
  const std::string column = lang::pick("&Balken", "&Column");
  const std::string pie = lang::pick("&Kuchen", "&Pie Chart");
  const gui::MenuRow rows[] = {
      entry(7757, 0, column, "_VELGRAPHBAR"),
      entry(7758, 0, pie, "_VELGRAPHPIE"),
      entry(7759, 0, "&Print", "_VELGRAPHPRINT"),
  };
  buildMenu(*this, rows);
}

xbase::Symbol VELGRAPH::className() const {
  static const xbase::Symbol name("VELGRAPH");
  return name;
}

}  // namespace awards::statistics
