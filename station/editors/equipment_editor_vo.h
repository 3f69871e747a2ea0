// The layouts of the station, transceiver and antenna editors: the window (the tab control with
// New and Delete below it), the grid page (one editable grid) and the form page (the table's
// fields with their labels), one set per table. No behaviour. GUI thread only.
#pragma once

#include <memory>
#include <span>

#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"
#include "framework/windows/tabwindow.h"
#include "platform/gui/layout.h"

namespace station::editors {

// What tells the three editors apart.
struct EditorKind {
  const char* windowClass;  // STATIONUPDATE ...
  const char* layoutClass;  // STATIONUPDATE_VO ...
  const char* browsePage;   // TABSTATIONUPDATEBROWSE ...
  const char* formPage;     // TABSTATIONUPDATEFORM ...
  const gui::LayoutSpec* window;
  const gui::LayoutSpec* browse;
  const gui::LayoutSpec* form;
  const char* gridName;     // the grid control of the browse page
  const char* section;      // the grid's section of the configuration's layout file
  const char* reload;       // the entry page's method that re-reads its list of the table
  bool askBeforeNew;        // New asks first
  const char* formCaption;  // caption of the form page
  std::span<const char* const> fallbackFields;  // grid columns when the layout has none
  // A new server of the table (program folder): shared, or alone for the pack.
  std::unique_ptr<table::DbServer> (*open)(bool shared);
};

const EditorKind& stationKind();
const EditorKind& transceiverKind();
const EditorKind& antennaKind();

class EquipmentEditorLayout : public framework::DTAWINDOW {
 public:
  // Without `server` the window opens its table itself (shared, made empty when missing) and
  // owns it; a given server must outlive the window.
  EquipmentEditorLayout(gui::Window* owner, const EditorKind& kind,
                        table::DbServer* server = nullptr);
  ~EquipmentEditorLayout() override;
  xbase::Symbol className() const override;
  const EditorKind& kind() const { return kind_; }
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
  gui::TabControl* tabControl() const override;

 private:
  const EditorKind& kind_;
  std::unique_ptr<table::DbServer> ownTable_;  // opened here when no server was handed in
};

class EquipmentBrowseLayout : public framework::TABWINDOW {
 public:
  EquipmentBrowseLayout(gui::Window* owner, const EditorKind& kind,
                        table::DbServer* server = nullptr);
  xbase::Symbol className() const override;
  const EditorKind& kind() const { return kind_; }
  framework::BRWBBROWSER* browser() const;

 private:
  const EditorKind& kind_;
};

class EquipmentFormLayout : public framework::TABWINDOW {
 public:
  EquipmentFormLayout(gui::Window* owner, const EditorKind& kind,
                      table::DbServer* server = nullptr);
  xbase::Symbol className() const override;
  const EditorKind& kind() const { return kind_; }
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }

 private:
  const EditorKind& kind_;
};

}  // namespace station::editors
