/*
 * Turns a column list into the open, coloured columns of a grid. CREATEBBROWSER clears the grid,
 * opens all fields together, dresses each column from its entry, then sets the grid-wide colours
 * and font and repaints. The list must not be empty and its first entry needs at least eight
 * colours, because the cursor and current-cell colours are taken from there. buildEntityGrid uses
 * the same path with a fixed list, after attaching the table.
 */
#include "framework/grid/grid_build.h"

#include <memory>
#include <optional>
#include <vector>

#include "framework/global_store.h"
#include "platform/grid/grid.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/messages.h"

namespace framework {

namespace {

gui::Color colorOf(const xbase::Rgb& c) {
  return gui::RGB(c.red, c.green, c.blue);
}
gui::Brush brushOf(const xbase::Rgb& c) {
  return gui::Brush(colorOf(c));
}

// Returns 0 when the field has no number; code blocks and NIL fields have no name to look up and
// end there too.
int captionNumberOf(const xbase::Value& field, std::span<const CaptionNumber> numbers) {
  if (!field.isSymbol()) return 0;
  for (const CaptionNumber& n : numbers)
    if (n.field == field.asSymbol()) return n.text;
  return 0;
}

bool isQslMarkedField(const xbase::Value& field) {
  static const xbase::Symbol kMarked[] = {xbase::Symbol("PREFIX"), xbase::Symbol("CALLSIGN"),
                                          xbase::Symbol("SUFFIX")};
  if (!field.isSymbol()) return false;
  for (const xbase::Symbol& s : kMarked)
    if (field.asSymbol() == s) return true;
  return false;
}

// The grid font of the named global store: a FONT object, or the description {face, size,
// bold, italic} the configuration reader stores until a window first makes the font.
std::optional<gui::Font> storedGridFont() {
  // An object is used as it is. The description must have exactly four elements, counted from 1,
  // with a string face and a numeric size; otherwise there is no stored font. Bold and italic
  // count as off unless they are logical true. The font made here is not put back into the store,
  // so the description stays for later calls.
  xbase::Value stored = GETGLOBAL(xbase::Symbol("FONTBBROWSER"));
  if (auto* font = stored.objectAs<gui::Font>()) return *font;
  if (!stored.isArray() || stored.asArray().size() != 4) return std::nullopt;
  const xbase::Array& d = stored.asArray();
  if (!d.at(1).isString() || !d.at(2).isNumber()) return std::nullopt;
  gui::Font font(d.at(1).asString(), static_cast<int>(d.at(2).asNumber()),
                 d.at(3).isLogic() && d.at(3).asLogic() ? gui::FW_BOLD : gui::FW_NORMAL);
  font.italic = d.at(4).isLogic() && d.at(4).asLogic();
  return font;
}

}  // namespace

void CREATEBBROWSER(grid::Grid& grid, const ColumnList& columns,
                    std::span<const CaptionNumber> captionNumbers, int frozen) {
  grid::ReadBatch batch;  // columns, font and refresh: the rows are read once
  grid.clear(false);
  const auto& known = grid.columnList();
  const std::vector<xbase::Rgb>& first = columns.front().colors;

  std::shared_ptr<grid::ColorCondition> received, awaited;
  // The log grid is recognised by its number of columns alone, not by name.
  bool logGrid = columns.size() >= kLogGridColumns;
  // kNoQslBack is index 11, so all twelve colours must be present before either condition is made.
  // Both are made together, so testing `received` later also covers `awaited`.
  if (logGrid && first.size() > kNoQslBack) {
    received = std::make_shared<grid::ColorCondition>(std::string(kQslReceivedCondition),
                                                      colorOf(first[kGotQslText]),
                                                      brushOf(first[kGotQslBack]));
    awaited = std::make_shared<grid::ColorCondition>(
        std::string(kQslAwaitedCondition), colorOf(first[kNoQslText]), brushOf(first[kNoQslBack]));
  }

  std::vector<xbase::Value> fields;
  fields.reserve(columns.size());
  for (const ColumnEntry& entry : columns) fields.push_back(entry.field);
  // One call opens the whole list, and its result is read by the same index as `columns`. A slot
  // can be null, and that column is skipped below without shifting the others.
  std::vector<std::shared_ptr<grid::Column>> opened = grid.openColumns(fields);

  for (std::size_t i = 0; i < columns.size(); ++i) {
    const ColumnEntry& entry = columns[i];
    grid::Column* column = opened[i].get();
    if (!column) continue;
    // The grid hands out the same field column again on a rebuild; what an earlier build gave
    // it must not outlive the new list.
    column->foreground.reset();
    column->background.reset();
    column->conditions.clear();
    if (entry.width) {
      // The entry's own width comes first, then that of the grid's column at the same place. With
      // neither, the width the column already has stays.
      column->width = *entry.width;
    } else if (i < known.size()) {
      column->width = known[i]->width;
    }
    const auto& c = entry.colors;
    bool isFrozen = static_cast<int>(i) < frozen;
    // The background index directly follows its text index in GridColor, hence `text + 1`. With
    // `frozen` 2, columns 0 and 1 take colours 0 and 1, and column 2 onwards takes colours 2 and
    // 3. A shorter colour list leaves the column without its own colour, as reset above.
    std::size_t text = isFrozen ? kFreezeText : kNormalText;
    if (c.size() > text) column->foreground = colorOf(c[text]);
    if (c.size() > text + 1) column->background = brushOf(c[text + 1]);
    column->caption = entry.caption;
    column->captionNumber = captionNumberOf(entry.field, captionNumbers);
    if (received && c.size() > kGotQslText && isQslMarkedField(entry.field)) {
      // The condition objects are shared by the marked columns, not copied for each.
      column->conditions.push_back(received);
      column->conditions.push_back(awaited);
    }
  }

  // Read without a size check: these four are indexes 4 to 7 of the first entry, the reason for
  // the minimum of eight colours.
  grid.selectedBackground = brushOf(first[kCursorBack]);
  grid.selectedForeground = colorOf(first[kCursorText]);
  grid.currentForeground = colorOf(first[kSelCellText]);
  grid.currentBackground = brushOf(first[kSelCellBack]);
  // Without a usable stored font the grid keeps the one it has.
  if (std::optional<gui::Font> font = storedGridFont()) grid.setCellFont(*font);
  grid.refresh();
  grid.invalidate();
}

// Gives every column the same eight colours, just enough for the grid-wide ones and too few for
// the QSL conditions. Their order must follow GridColor.
ColumnList entityColumns(const std::array<int, 8>& widths) {
  // Frozen, normal, selected rows and current row: the same in every configuration.
  static const std::vector<xbase::Rgb> kColors = {{0, 0, 0},       {255, 255, 0}, {0, 0, 0},
                                                  {255, 255, 255}, {0, 0, 0},     {255, 242, 204},
                                                  {255, 255, 255}, {0, 0, 130}};
  // Matched with `widths` by position: widths[0] is for LAND and widths[7] for BREITE. Reordering
  // one needs the same change in the other.
  static constexpr std::pair<const char*, const char*> kColumns[] = {
      {"Land", "LAND"}, {"DXCC", "DXCC"}, {"WAE", "WAE"},      {"Cont.", "CN"},
      {"Zone", "ZN"},   {"ITU", "ITU"},   {"Long.", "LAENGE"}, {"Lat.", "BREITE"}};
  ColumnList columns;
  for (std::size_t i = 0; i < widths.size(); ++i)
    columns.push_back(
        {kColumns[i].first, xbase::Value(xbase::Symbol(kColumns[i].second)), widths[i], kColors});
  return columns;
}

std::span<const CaptionNumber> entityCaptionNumbers() {
  // Fields not listed here get number 0.
  static const CaptionNumber kCaptions[] = {{xbase::Symbol("LAND"), 1120},
                                            {xbase::Symbol("LAENGE"), 1121},
                                            {xbase::Symbol("BREITE"), 1122}};
  return kCaptions;
}

bool buildEntityGrid(grid::Grid& grid, table::DbServer& list, const std::array<int, 8>& widths,
                     xbase::Object& handler) {
  // The table is attached before the columns are opened on its fields; on failure the grid gets no
  // columns and no key command.
  if (!grid.use(list)) return false;
  // No column is frozen, so all take the normal pair, black on white.
  CREATEBBROWSER(grid, entityColumns(widths), entityCaptionNumbers(), 0);
  grid.currentMode = 1;
  grid.addKeyCommand(gui::VK_F12, handler, xbase::Symbol("ONPF12ORENTER"));
  return true;
}

}  // namespace framework
