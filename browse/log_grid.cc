/*
 * Sets up the grid of one log page, from its columns to the offer to save a changed layout. The
 * short buildGrid hands the log's captions and fallback fields to the long one, which binds the
 * server, loads the columns of the layout section, applies the operator's settings and clears the
 * layout-changed flag last. SAVEBROWSERSETTINGS later tests that same flag to decide whether there
 * is anything to ask. Each step that works on the page's grid fetches it anew through grid_() and
 * does nothing when it is null.
 */
#include "browse/log_grid.h"

#include <string>
#include <vector>

#include "browse/award_columns.h"
#include "browse/window_menus.h"
#include "framework/global_store.h"
#include "framework/grid/column_layout.h"
#include "platform/grid/column.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace browse {

using xbase::Symbol;
using xbase::Value;

namespace {

// The numbers do not follow the order of the rows (MODE with 1612 stands between ORT with 1604 and
// DATUM with 1605), so a new field needs its own number and cannot take one from its position.
const framework::CaptionNumber kCaptions[] = {
    {Symbol("PREFIX"), 1600},  {Symbol("CALLSIGN"), 1601}, {Symbol("SUFFIX"), 1602},
    {Symbol("OP_NAME"), 1603}, {Symbol("ORT"), 1604},      {Symbol("MODE"), 1612},
    {Symbol("DATUM"), 1605},   {Symbol("AZEIT"), 1606},    {Symbol("EZEIT"), 1607},
    {Symbol("DOK"), 1608},     {Symbol("DISTRICT"), 1609}, {Symbol("BAND"), 1610},
    {Symbol("FREQ"), 1611},    {Symbol("LOCATOR"), 1613},  {Symbol("DIG"), 1614},
    {Symbol("SPEZ"), 1615},    {Symbol("ERPT"), 1616},     {Symbol("GRPT"), 1617},
    {Symbol("EQSL"), 1618},    {Symbol("GQSL"), 1619},     {Symbol("ZONE"), 1620},
    {Symbol("DXCC"), 1621},    {Symbol("WAE"), 1622},      {Symbol("WPX"), 1623},
    {Symbol("IOTA"), 1624},    {Symbol("CN"), 1625},       {Symbol("PWR"), 1626},
    {Symbol("RIG"), 1627},     {Symbol("QSLMGR"), 1628},   {Symbol("BEM"), 1629},
    {Symbol("POINTS"), 1630},  {Symbol("SATMODE"), 1636},  {Symbol("SATNAME"), 1637},
    {Symbol("QTHREF"), 1412},  {Symbol("ITU"), 1638},
};

constexpr const char* kLogFallback[] = {"CALLSIGN", "DATUM",   "AZEIT", "BAND",   "FREQ",
                                        "MODE",     "OP_NAME", "ORT",   "LOCATOR"};

// Without a layout file the grid still shows its table, in the default colours.
framework::ColumnList fallbackColumns(std::span<const char* const> fields) {
  // The lookup answers every key with an empty text, so no stored colour can come in from a layout
  // file.
  const framework::GridColors colors =
      framework::browserColors([](std::string_view) { return std::string(); });
  framework::ColumnList columns;
  for (const char* field : fields)
    columns.push_back({field, Value(Symbol(field)), std::nullopt,
                       std::vector<xbase::Rgb>(colors.begin(), colors.end())});
  return columns;
}

}  // namespace

// The span points into a constant table, so callers may keep it for the whole run.
std::span<const framework::CaptionNumber> logCaptionTable() {
  return kCaptions;
}

void colourOrderCaptions(grid::Grid& grid, bool byCallsign) {
  const gui::Color red = gui::predefinedColor(gui::COLORRED);
  const gui::Color blue = gui::predefinedColor(gui::COLORBLUE);
  // A layout may lack either column; the other caption is still coloured.
  if (grid::Column* c = grid.findColumn(Symbol("CALLSIGN")))
    c->captionForeground = byCallsign ? red : blue;
  if (grid::Column* c = grid.findColumn(Symbol("DATUM")))
    c->captionForeground = byCallsign ? blue : red;
  grid.invalidate();
}

void LogGrid::buildGrid(table::DbServer& server, const char* menu) {
  buildGrid(server, menu, logCaptionTable(), kLogFallback);
}

// The server must be bound before the columns are created, and the layout flag reset after
// everything else. When the grid is gone or refuses the server, the method returns early and
// freeze_ keeps its former value.
void LogGrid::buildGrid(table::DbServer& server, const char* menu,
                        std::span<const framework::CaptionNumber> captions,
                        std::span<const char* const> fallbackFields) {
  framework::BRWBBROWSER* g = grid_();
  grid::ReadBatch batch;  // the source, its columns and the frozen ones: one read of the rows
  // A log that did not open leaves the grid without columns rather than half built.
  if (!g || !g->use(server)) return;
  framework::ColumnList columns =
      framework::CREATEBBROWSERINI(framework::layoutFileName(), section_);
  // Only the first column is checked: its colours must reach index kSelCellBack, so the list needs
  // at least kSelCellBack + 1 entries. One entry fewer and the whole column list is replaced by
  // the fallback, not just that column.
  if (columns.empty() || columns.front().colors.size() < std::size_t(framework::kSelCellBack) + 1)
    columns = fallbackColumns(fallbackFields);
  const Value frozen = framework::GETGLOBAL(framework::frozenColumnGlobal(section_));
  // A global that holds no number counts as 0 and a negative one is raised to 0, so -2 freezes
  // nothing.
  freeze_ = frozen.isNumber() ? std::max(0, int(frozen.asNumber())) : 0;
  framework::CREATEBBROWSER(*g, columns, captions, freeze_);
  g->setFreeze(freeze_);
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  g->currentMode = 1;
  // The operator's focus stays in the entry form: the row F12 or an edit acts on stays marked.
  g->inactiveSelection = true;
  g->deletedForeground = gui::predefinedColor(gui::COLORRED);
  // Trailing blanks are cut before the comparison, so a setting padded to "2 " still counts as
  // "2".
  g->autoEdit = xbase::TRIM(d.DEF_BRW_EDIT_MODE) == "2";
  // "1" keeps the editor's own selection (the whole text); the others are placed on opening.
  g->selectionMode = xbase::TRIM(d.DEF_BRW_SEL_MODE) == "1" ? 1 : 3;
  // The menu is looked up once for each place; when the name yields none, that place is left as it
  // was.
  for (auto place : {grid::Grid::MenuPlace::kData, grid::Grid::MenuPlace::kCaption,
                     grid::Grid::MenuPlace::kFrozen, grid::Grid::MenuPlace::kEmpty})
    if (auto m = menuByName(menu, page_)) g->setContextMenu(place, m);
  // Column moves made while the page was built are the layout's, not the operator's.
  g->setLayoutChanged(false);
}

// The flag is cleared before the question is asked, so a No is final until the layout changes
// again, and a second call made while the box is open returns at once.
void LogGrid::SAVEBROWSERSETTINGS() {
  framework::BRWBBROWSER* g = grid_();
  if (!g || !g->layoutChanged()) return;
  g->setLayoutChanged(false);
  if (gui::messageBox(&page_, lang::text(1876), lang::text(saveCaption_),
                      gui::MB_YESNO | gui::MB_ICONQUESTION) == gui::IDYES)
    g->saveSettings(framework::layoutFileName(), section_);
}

void LogGrid::SETAWARDTITLE() {
  if (framework::BRWBBROWSER* g = grid_()) setAwardColumnTitles(*g);
}

}  // namespace browse
