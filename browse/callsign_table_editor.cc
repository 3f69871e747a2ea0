#include "browse/callsign_table_editor.h"

#include <array>
#include <vector>

#include "browse/shell_child.h"
#include "browse/window_menus.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/grid/column_layout.h"
#include "framework/grid/grid_build.h"
#include "framework/menu_helpers.h"
#include "platform/gui/data_window.h"
#include "platform/lang/texts.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace browse {

void setUpEditorGrid(framework::BRWBBROWSER& g, table::DbServer& server, gui::Window& window,
                     std::string_view section, std::span<const ShippedColumn> shipped,
                     std::span<const framework::CaptionNumber> captionNumbers) {
  g.use(server);
  g.setVariableRowHeights(true);
  framework::ColumnList columns =
      framework::CREATEBBROWSERINI(framework::layoutFileName(), section);
  if (columns.empty()) {
    // No layout file or section: the shipped columns in the default colours.
    const framework::GridColors colors =
        framework::browserColors([](std::string_view) { return std::string(); });
    for (const ShippedColumn& c : shipped)
      columns.push_back({c.caption, xbase::Value(xbase::Symbol(c.field)), c.width,
                         columns.empty() ? std::vector<xbase::Rgb>(colors.begin(), colors.end())
                                         : std::vector<xbase::Rgb>{}});
  }
  framework::CREATEBBROWSER(g, columns, captionNumbers, 0);
  const auto& def = settings::definitions();
  g.currentMode = 1;
  g.autoEdit = def.DEF_BRW_EDIT_MODE == "2";
  const int selection = int(xbase::VAL(def.DEF_BRW_SEL_MODE));
  g.selectionMode = selection >= 1 && selection <= 3 ? selection : 1;
  g.deletedForeground = gui::predefinedColor(gui::COLORRED);
  for (auto place : {grid::Grid::MenuPlace::kData, grid::Grid::MenuPlace::kCaption,
                     grid::Grid::MenuPlace::kFrozen, grid::Grid::MenuPlace::kEmpty})
    if (auto menu = menuByName("BBROWSERMENU", window)) g.setContextMenu(place, menu);
  g.recalculate();
}

void fitGridOnlyEditor(gui::DataWindow& window) {
  // The toolbar lies above the form, so the window is that much taller than its layout.
  window.setSize({window.size().width, window.size().height + gui::ToolBar::kHeight});
  window.setMinSize(window.size());
  if (window.menu()) {
    std::array<xbase::Symbol, 2> tabs{xbase::Symbol("TAB1"), xbase::Symbol("TAB2")};
    framework::MENUENABLEALL(window.menu().get(), false, tabs);
  }
}

bool seekSearchText(table::DbServer& s, const std::string& text, gui::Window* shell) {
  s.suspendNotification();
  const std::uint32_t before = s.recNo();
  const bool found = s.seek(xbase::Value(text), false);
  if (!found) s.goTo(before);
  s.resetNotification();
  if (!found) {
    setShellMessage(shell, lang::text(1895));
    return false;
  }
  setShellMessage(shell, ".");
  s.notify(table::kNotifyRecordChange);
  return true;
}

void appendShownRecord(table::DbServer& s) {
  s.suspendNotification();
  s.goBottom();
  s.append();
  s.resetNotification();
  s.notify(table::kNotifyAppend);
}

bool deleteBlankCallsigns(table::DbServer& s) {
  bool any = false;
  s.goTop();
  while (!s.eof() && xbase::TRIM(s.fieldGet(xbase::Value("CALLSIGN")).asString()).empty()) {
    s.deleteRecord();
    any = true;
    s.skip(1);
  }
  return any;
}

}  // namespace browse
