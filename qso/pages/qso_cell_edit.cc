#include "qso/pages/qso_cell_edit.h"

#include <algorithm>
#include <string>

#include "browse/shell_child.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/window.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/qso_page_helpers.h"
#include "radio/bands.h"
#include "settings/settings.h"
#include "shell/packet_dxcc.h"

namespace qso {

using xbase::Symbol;
using xbase::Value;

namespace {

// "The log changed" as the program tells a server's views.
constexpr int kNotifyLogChanged = -1;

table::DbServer* serverOf(xbase::Object* holder) {
  const Value server = readIfPresent(holder, "SERVER");
  return server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
}

// Tells a log view that another view changed a record: -1 for those that take it, then a re-read
// for the grids, which follow only their server's own codes.
void showChange(table::DbServer* log) {
  if (!log || !log->used()) return;
  log->notify(kNotifyLogChanged);
  log->refresh();
  log->notify(table::kNotifyFileChange);
}

std::string fieldText(table::DbServer& log, const char* field) {
  return log.fieldGet(Value(field)).asString();
}

}  // namespace

void placeEditorCaret(grid::EditControl& editor, std::string_view selectionMode) {
  const std::string mode = xbase::TRIM(selectionMode);
  if (mode == "2") {
    editor.caretTo(0);
  } else if (mode == "3") {
    const std::string kept = xbase::RTRIM(editor.text());
    editor.caretTo(std::size_t(std::count_if(kept.begin(), kept.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    })));
  }
}

gui::Window* entryWindowOf(gui::Window& page) {
  static const Symbol pages("GETTABPAGES");
  for (gui::Window* w = page.owner(); w; w = w->owner())
    if (xbase::hasAccess(*w, pages)) return w;
  return nullptr;
}

gui::Window* shellOf(gui::Window& page) {
  gui::Window* entry = entryWindowOf(page);
  gui::Window* start = entry ? entry->owner() : page.owner();
  return start ? ownerWith(start, "GETCHILD") : nullptr;
}

Value QSOCELLEDIT(gui::Window& page, const Value& event, int otherPage) {
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  if (!e) return Value(true);
  auto* column = e->column.objectAs<grid::Column>();
  auto* editor = e->editControl.objectAs<grid::EditControl>();
  auto* view = e->control.objectAs<grid::Grid>();
  table::DbServer* log = serverOf(&page);
  const Symbol field = column ? column->fieldSym() : Symbol();

  switch (e->mode) {
    case grid::kEditShown:
      if (editor) {
        if (view) view->setFocus();
        placeEditorCaret(*editor, settings::definitions().DEF_BRW_SEL_MODE.empty()
                                      ? "3"
                                      : settings::definitions().DEF_BRW_SEL_MODE);
      }
      break;
    case grid::kEditTakeOver:
      if (field == Symbol("FREQ") && editor && log) {
        const int band = radio::velBands().GETBAND(xbase::TRIM(editor->text()));
        log->fieldPut(Value("BAND"), Value(double(band)));
      }
      break;
    case grid::kEditStored: {
      if (!log) break;
      log->commit();
      if (field == Symbol("EQSL") || field == Symbol("DXCC") || field == Symbol("MODE"))
        shell::UPDATEPACKETDXCC(fieldText(*log, "DXCC"), fieldText(*log, "EQSL"),
                                fieldText(*log, "MODE"),
                                int(log->fieldGet(Value("BAND")).asNumber()));
      gui::Window* shell = shellOf(page);
      if (gui::Window* entry = browse::shellChild(shell, Symbol("CALLINPUT")))
        showChange(serverOf(tabPage(entry, otherPage)));
      if (gui::Window* editorWindow = browse::shellChild(shell, Symbol("LOGEDIT")))
        showChange(serverOf(editorWindow));
      break;
    }
    default:
      break;
  }
  return Value(true);
}

}  // namespace qso
