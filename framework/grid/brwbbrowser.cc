/*
 * Adds layout memory to the general grid. The move and resize hooks raise a flag, and saveSettings
 * matches the open columns with the stored entries, puts the current widths into them, writes them
 * back in display order and lowers the flag. The registration at the end makes the same hooks and
 * the save reachable by name.
 */
#include "framework/grid/brwbbrowser.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/grid/column_layout.h"
#include "framework/inifile.h"
#include "framework/tokens.h"
#include "platform/gui/desktop.h"
#include "platform/ini/profile_snapshot.h"
#include "platform/os/paths.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"

namespace framework {

namespace {

constexpr int kMinSavedWidth = 5;

// Replaces `section` of `layout` by the same section of `seedFile`, leaving every other section
// of the layout as it is.
void takeSectionFrom(INIFILE& layout, std::string_view seedFile, std::string_view section) {
  ini::Snapshot seed = ini::Snapshot::read(os::resolvePath(seedFile));
  std::vector<std::string> keys = seed.keys(section);
  // Checked before the delete, so a seed file that lacks the section leaves the layout's own
  // section alone.
  if (keys.empty()) return;
  // Deleting first removes keys the seed does not have; writing over the old section would leave
  // them behind.
  layout.deleteSection(section);
  for (const std::string& key : keys)
    layout.writeString(section, key, seed.value(section, key).value_or(""));
}

// The file entry of a shown column: a field column by its field token, a block column by the
// caption of a block entry. 0 when none.
std::size_t entryOf(const grid::Column& column, const std::vector<std::string>& entries) {
  // Entries are searched from the front and the first match wins. The result is the position plus
  // one, which leaves 0 free for "none".
  for (std::size_t q = 0; q < entries.size(); ++q) {
    std::string field = xbase::ALLTRIM(TOKEN(entries[q], 2));
    // A block has no field name to compare, so its caption identifies it, and only entries whose
    // field token holds "{" are considered. Both sides must therefore carry the same caption text.
    bool match = column.isBlock() ? field.find('{') != std::string::npos &&
                                        xbase::ALLTRIM(TOKEN(entries[q], 1)) == column.caption
                                  : xbase::Symbol(field) == column.name();
    if (match) return q + 1;
  }
  return 0;
}

}  // namespace

BRWBBROWSER::BRWBBROWSER(gui::Window* owner, int id, gui::Rect rect, std::uint32_t style)
    : grid::Grid(owner, id, rect, style) {}

xbase::Symbol BRWBBROWSER::className() const {
  static const xbase::Symbol name("BRWBBROWSER");
  return name;
}

void BRWBBROWSER::columnMoved(grid::Column& column, int from, int to) {
  grid::Grid::columnMoved(column, from, to);
  layoutChanged_ = true;
}

void BRWBBROWSER::columnResized(grid::Column& column, int oldWidth, int newWidth) {
  grid::Grid::columnResized(column, oldWidth, newWidth);
  layoutChanged_ = true;
}

void BRWBBROWSER::saveSettings(std::string_view layoutFile, std::string_view section) {
  INIFILE layout(layoutFile);
  // A missing count reads as 0, which is taken as a section that was never set up.
  std::uint32_t count = layout.getInt(section, "Spalten");
  if (count == 0) {
    takeSectionFrom(layout, kStandardLayout, section);
    count = layout.getInt(section, "Spalten");
  }
  if (count > 0) {
    // Read after the possible takeover, so the seeded entries are included. All old texts are held
    // in memory before any key is rewritten, because a moved column's entry may be overwritten by
    // another column's.
    ini::Snapshot file = ini::Snapshot::read(layout.nativePath());
    std::vector<std::string> entries;
    for (std::uint32_t i = 1; i <= count; ++i)
      entries.push_back(file.value(section, columnKey(i)).value_or(""));
    const auto& open = openColumns();
    std::vector<std::string> result(open.size());
    for (std::size_t p = 0; p < open.size(); ++p) {
      // `p` is the place on screen and `q` the place in the file. With LAND stored as entry 2 and
      // dragged to the front at width 3, p is 0 and q is 2: the text of entry 2 goes to "Spalte1"
      // with its third token set to 5.
      if (std::size_t q = entryOf(*open[p], entries)) {
        int width = std::max(kMinSavedWidth, open[p]->width);
        result[p] = CHGTOKEN(entries[q - 1], 3, std::to_string(width));
      }
    }
    // Collected first and written by one call, so the section is not rewritten key by key.
    std::vector<std::pair<std::string, std::string>> columns;
    for (std::size_t i = 0; i < result.size(); ++i)
      columns.emplace_back(columnKey(i + 1), std::move(result[i]));
    layout.writeStrings(section, columns);
  }
  layoutChanged_ = false;
}

void registerBrwBBrowserClass() {
  xbase::defineClass<BRWBBROWSER>("BRWBBROWSER")
      .inherits("BBROWSER")
      .factory([](gui::Window* owner, int id) {
        auto grid = gui::create<BRWBBROWSER>(owner, id);
        return grid.get();
      })
      .access("SAVESETTINGS", &BRWBBROWSER::layoutChanged)
      .assign("SAVESETTINGS", &BRWBBROWSER::setLayoutChanged)
      .method("SAVESETTINGS", &BRWBBROWSER::saveSettings)
      .method("COLUMNMOVE",
              [](BRWBBROWSER& g, grid::Column* c, int from, int to) {
                // A call by name may arrive without a column; it is ignored, since the hook takes
                // a reference.
                if (c) g.columnMoved(*c, from, to);
              })
      .method("COLUMNRESIZE", [](BRWBBROWSER& g, grid::Column* c, int oldWidth, int newWidth) {
        if (c) g.columnResized(*c, oldWidth, newWidth);
      });
}

}  // namespace framework
