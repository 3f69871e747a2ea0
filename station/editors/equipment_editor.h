// STATIONUPDATE, RIG_TX_UPDATE, RIG_ANT_UPDATE: the editors of the station, transceiver and
// antenna tables. Each shows its table in a grid page and a form page over one server of its
// own; New appends a blank record and edits it in the form (the station editor asks first);
// Delete asks first. Deleted records are hidden on the window's own server only and removed by
// one pack at close, when the table is free. A cell stored in the grid makes an open QSO entry
// window re-read its list of the table. GUI thread only.
#pragma once

#include <memory>

#include "browse/log_grid.h"
#include "platform/gui/toolbar.h"
#include "station/editors/equipment_editor_vo.h"

namespace station::editors {

class EquipmentBrowsePage;
class EquipmentFormPage;

class EquipmentEditor : public EquipmentEditorLayout {
 public:
  EquipmentEditor(gui::Window* owner, const EditorKind& kind, table::DbServer* server);
  ~EquipmentEditor() override;
  xbase::Symbol className() const override;

  EquipmentBrowsePage* gridPage() const { return gridPage_; }
  EquipmentFormPage* formPage() const { return formPage_; }
  // A delete was confirmed in this window and not yet packed.
  bool packNeeded() const { return deleted_; }

  void PUSH_NEW();
  void PUSH_DELETE();
  void _BROWSERCOLOR();
  void SETBBFONT();

  bool menuCommand(const gui::MenuCommandEvent& e) override;
  bool queryClose() override;
  void resized() override;

 private:
  void ADDTABPAGES(gui::TabControl& tabs);
  void focusGrid() const;
  void packAtClose();

  std::shared_ptr<gui::ToolBar> toolBar_;
  EquipmentBrowsePage* gridPage_ = nullptr;  // owned by the tab control
  EquipmentFormPage* formPage_ = nullptr;    // owned by the tab control
  bool deleted_ = false;
  bool closed_ = false;
};

class EquipmentBrowsePage : public EquipmentBrowseLayout {
 public:
  EquipmentBrowsePage(gui::Window* owner, const EditorKind& kind, table::DbServer* server);
  xbase::Symbol className() const override;
  int GETFREEZE() const { return grid_.GETFREEZE(); }
  void SAVEBROWSERSETTINGS() { grid_.SAVEBROWSERSETTINGS(); }
  // Phase 5 places the caret by SelectionMode; phase 7 commits and has an open QSO entry
  // window re-read its list of this table. Returns TRUE.
  xbase::Value CELLEDIT(const xbase::Value& event);
  std::int64_t dispatch(const gui::Message& m) override;

 private:
  browse::LogGrid grid_;
};

class EquipmentFormPage : public EquipmentFormLayout {
 public:
  EquipmentFormPage(gui::Window* owner, const EditorKind& kind, table::DbServer* server);
  xbase::Symbol className() const override;
  // Shows the page with the focus in ID.
  void show(int command) override;
  // The focus into ID, the caret at its start.
  void focusId();
};

// The classes the shell and the tab control make by name (owner, id, server, extra).
class STATIONUPDATE : public EquipmentEditor {
 public:
  explicit STATIONUPDATE(gui::Window* owner, int = 0, table::DbServer* server = nullptr,
                         xbase::Value = {})
      : EquipmentEditor(owner, stationKind(), server) {}
};
class RIG_TX_UPDATE : public EquipmentEditor {
 public:
  explicit RIG_TX_UPDATE(gui::Window* owner, int = 0, table::DbServer* server = nullptr,
                         xbase::Value = {})
      : EquipmentEditor(owner, transceiverKind(), server) {}
};
class RIG_ANT_UPDATE : public EquipmentEditor {
 public:
  explicit RIG_ANT_UPDATE(gui::Window* owner, int = 0, table::DbServer* server = nullptr,
                          xbase::Value = {})
      : EquipmentEditor(owner, antennaKind(), server) {}
};

// Pages of `kindOf` (stationKind ...), made by their class names.
template <const EditorKind& (*kindOf)()>
class BrowsePageOf : public EquipmentBrowsePage {
 public:
  explicit BrowsePageOf(gui::Window* owner, int = 0, table::DbServer* server = nullptr,
                        xbase::Value = {})
      : EquipmentBrowsePage(owner, kindOf(), server) {}
};
template <const EditorKind& (*kindOf)()>
class FormPageOf : public EquipmentFormPage {
 public:
  explicit FormPageOf(gui::Window* owner, int = 0, table::DbServer* server = nullptr,
                      xbase::Value = {})
      : EquipmentFormPage(owner, kindOf(), server) {}
};
using TABSTATIONUPDATEBROWSE = BrowsePageOf<stationKind>;
using TABSTATIONUPDATEFORM = FormPageOf<stationKind>;
using TABRIGTXUPDATEBROWSE = BrowsePageOf<transceiverKind>;
using TABRIGTXUPDATEFORM = FormPageOf<transceiverKind>;
using TABRIGANTUPDATEBROWSE = BrowsePageOf<antennaKind>;
using TABRIGANTUPDATEFORM = FormPageOf<antennaKind>;

// Registers the three editors, their pages and their layouts by name.
void registerEditorClasses();

}  // namespace station::editors
