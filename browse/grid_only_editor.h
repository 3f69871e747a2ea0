// The behaviour the grid-only editors of a callsign-keyed side table share (the special
// callsigns, the QSL image index): a grid over the window's own server with deleted rows
// hidden on that server only, a toolbar search box that jumps to the first key beginning with
// the typed text, New and Delete, the grid's layout, colours and font, and a close that stores a
// cell still being edited, drops the rows left without a callsign and packs when a row was
// deleted. GUI thread only.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "browse/callsign_table_editor.h"
#include "browse/grid_colour_command.h"
#include "browse/log_cell_edit.h"
#include "browse/search_box.h"
#include "browse/stored_fonts.h"
#include "browse/window_menus.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/grid/column_layout.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/gui/toolbar.h"
#include "platform/lang/texts.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "settings/window_pos.h"

namespace browse {

// What sets one editor apart.
struct GridEditorSetup {
  std::string_view section;        // the grid's section of the grid file
  std::string_view colourSection;  // the section of its colours
  int searchX;                     // left edge of the toolbar search's label
  int searchLabel;                 // text number of that label
  int questionTitle;               // text number of the caption of the window's questions
  std::string_view positionKey;    // key of the window's placement in WindowPos
  int searchLabelExtra = -5;       // added to the label's measured text width
};

// REQUIRES: Vo is a data window with grid() (its BRWBBROWSER, or null). The subclass opens its
// table, binds it (use) and then calls setUpGrid.
template <class Vo>
class GridOnlyEditor : public Vo {
 public:
  template <class... Args>
  explicit GridOnlyEditor(const GridEditorSetup& setup, Args&&... voArgs)
      : Vo(std::forward<Args>(voArgs)...), setup_(setup) {}

  SUCHE_SINGLELINEEDIT* searchBox() const { return search_; }
  // A row was deleted in this window, so the close packs the table.
  bool packNeeded() const { return deleted_; }

  void CREATETOOLBARCONTROLS() {
    if (!toolBar_) {
      toolBar_ = gui::create<OwnerToolBar>(this);
      toolBar_->show(gui::SW_SHOWNA);
    }
    search_ =
        addToolbarSearch(*toolBar_, setup_.searchX, setup_.searchLabel, 0, setup_.searchLabelExtra)
            .box;
  }
  void DATENSATZSUCHE() {
    if (search_) search_->setFocus();
  }
  void PUSH_NEW() {
    table::DbServer* s = bound();
    if (!s) return;
    appendShownRecord(*s);
    if (framework::BRWBBROWSER* g = this->grid()) g->setFocus();
  }
  void PUSH_DELETE() {
    if (ask(1897) && this->deleteRecord()) {
      deleted_ = true;
      if (table::DbServer* s = bound()) s->notify(table::kNotifyFileChange);
    }
    if (framework::BRWBBROWSER* g = this->grid()) g->setFocus();
  }
  void SAVEBROWSERSETTINGS() {
    framework::BRWBBROWSER* g = this->grid();
    if (!g || !g->layoutChanged()) return;
    g->setLayoutChanged(false);
    if (ask(1876)) g->saveSettings(framework::layoutFileName(), setup_.section);
  }
  void _BROWSERCOLOR() { showGridColourDialog(*this, setup_.colourSection, *this, 0, false); }
  void SETBBFONT() {
    if (framework::BRWBBROWSER* g = this->grid())
      if (std::optional<settings::FontSpec> font = storeFont("FONTBBROWSER"))
        g->setCellFont(guiFont(*font));
  }

  // The grid's cell edit: the editor takes the field's picture, so a callsign typed in small
  // letters is kept in capitals, as every other window seeks it; a text with a character the
  // table cannot hold is refused when it is taken over (it would be stored as "?"); the editor
  // stays open with it.
  xbase::Value CELLEDIT(const xbase::Value& event) {
    auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
    auto* editor = e ? e->editControl.objectAs<grid::EditControl>() : nullptr;
    if (editor && e->mode == grid::kEditCreated && editor->picture.empty()) {
      auto* column = e->column.objectAs<grid::Column>();
      if (table::DbServer* s = bound(); s && column && !column->isBlock())
        editor->picture = cellPicture(*s, column->fieldSym().name());
    }
    if (editor && e->mode == grid::kEditTakeOver && refuseUnstorableText(*this, editor->text()))
      return xbase::Value(false);
    return xbase::Value(true);
  }

  void editChange(gui::Window& edit) override {
    Vo::editChange(edit);
    if (&edit != search_) return;
    if (table::DbServer* s = bound()) seekSearchText(*s, search_->currentText(), this->owner());
  }
  void resized() override {
    Vo::resized();
    if (toolBar_) placeBelowToolBar(*this, *toolBar_);
  }
  bool queryClose() override {
    if (framework::BRWBBROWSER* g = this->grid()) g->storeOpenEdit();
    SAVEBROWSERSETTINGS();
    if (table::DbServer* s = bound()) {
      s->suspendNotification();
      if (deleteBlankCallsigns(*s)) deleted_ = true;
      s->resetNotification();
      s->commit();
      if (framework::BRWBBROWSER* g = this->grid()) g->release();
      s->close();
    }
    if (deleted_) packAtClose();
    closing();
    settings::SAVEWINCOORD(*this, setup_.positionKey);
    return Vo::queryClose();
  }

 protected:
  // Hides deleted rows on the bound server only, goes top, gives the grid its columns (the
  // section's, else `shipped`), then the toolbar and the window's size.
  void setUpGrid(std::span<const ShippedColumn> shipped) {
    if (table::DbServer* s = bound()) {
      s->setFilter(xbase::Value("!DELETED()"));
      s->goTop();
      if (framework::BRWBBROWSER* g = this->grid())
        setUpEditorGrid(*g, *s, *this, setup_.section, shipped);
    }
    CREATETOOLBARCONTROLS();
    fitGridOnlyEditor(*this);
    resized();
  }
  // Yes/No with the window's question caption; true on Yes.
  bool ask(int textNumber) {
    return gui::messageBox(this, lang::text(textNumber), lang::text(setup_.questionTitle),
                           gui::MB_YESNO | gui::MB_ICONQUESTION) == gui::IDYES;
  }
  // The bound server when its table is open.
  table::DbServer* bound() const {
    table::DbServer* s = this->server();
    return s && s->used() ? s : nullptr;
  }
  // Removes the deleted rows for good, once the window's own server is closed.
  virtual void packAtClose() = 0;
  // The window's own last steps of a close, before its placement is saved.
  virtual void closing() {}

 private:
  const GridEditorSetup& setup_;
  std::shared_ptr<gui::ToolBar> toolBar_;
  SUCHE_SINGLELINEEDIT* search_ = nullptr;  // owned by the toolbar
  bool deleted_ = false;
};

}  // namespace browse
