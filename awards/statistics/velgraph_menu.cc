#include "awards/statistics/velgraph_menu.h"

#include "platform/gui/menu_rows.h"

namespace awards::statistics {
namespace {

using namespace gui::menu_rows;

constexpr gui::MenuRow kRows[] = {
    entry(7757, 0, "&Balken", "_VELGRAPHBAR"),
    entry(7758, 0, "&Kuchen", "_VELGRAPHPIE"),
    entry(7759, 0, "&Print", "_VELGRAPHPRINT"),
};

constexpr browse::ToolButton kButtons[] = {
    {51, 7757, "Column"},
    {54, 7758, "Pie Chart"},
    {5, 7759, "Print"},
};

}  // namespace

VELGRAPH::VELGRAPH() : BrowseWindowMenu({.programStrip = false, .buttons = kButtons}) {
  buildMenu(*this, kRows);
}

xbase::Symbol VELGRAPH::className() const {
  static const xbase::Symbol name("VELGRAPH");
  return name;
}

}  // namespace awards::statistics
