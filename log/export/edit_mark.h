// EDIT_MARK_VO: the layout of the export dialog of marked QSOs (options on the left, the field
// list and Start on the right). EDIT_MARK: its set-up as the callers use it before showing it
// modally: the caller's server and mode, and the two check boxes; Start runs the export
// (export_run.h) and closes the dialog, or keeps it open after a refused dBase name. GUI thread
// only.
#pragma once

#include <string>

#include "log/export/export_run.h"
#include "platform/gui/data_dialog.h"

namespace logbook {

const gui::LayoutSpec& editMarkLayout();

class EDIT_MARK_VO : public gui::DataDialog {
 public:
  explicit EDIT_MARK_VO(gui::Window* owner, int id = 0, table::DbServer* server = nullptr);
  xbase::Symbol className() const override;
  gui::Window* control(const char* name) const { return layout().control(xbase::Symbol(name)); }
};

class EDIT_MARK : public EDIT_MARK_VO {
 public:
  // Fills the field list with "All" and the 55 fields, "All" selected; text format, append,
  // "marked only" ticked, no separator.
  explicit EDIT_MARK(gui::Window* owner);
  xbase::Symbol className() const override;

  table::DbServer* exportServer() const { return exportServer_; }
  void SET_SERVER(table::DbServer* server) { exportServer_ = server; }
  const std::string& mode() const { return mode_; }
  // "S", "E" or "Q"; the default file name follows it (EDITDATA for any other letter).
  void SET_EMODE(const std::string& mode);
  void EN_MARK_CB();
  void DIS_MARK_CB();
  void EN_SORT_CB();
  void DIS_SORT_CB();

  // The Start button (reached by its name): writes the file in the program folder and closes the
  // dialog.
  void LE_MARK_START_PB();

  void buttonClick(gui::Window& button) override;
  void listBoxSelect(gui::Window& list) override;

 private:
  void tick(const char* box, bool on, bool enabled);
  bool ticked(const char* box) const;
  bool pressed(const char* radio) const;
  ExportFlags fieldFlags() const;
  ExportOwner ownerCalls();
  // A refused dBase target: the warning, the focus back in the name, Start enabled again.
  void refuse(const std::string& message);
  void exportDbase(const std::string& name);
  void exportText(ExportFormat format, const std::string& name);

  table::DbServer* exportServer_ = nullptr;  // the caller's; outlives the dialog
  std::string mode_;
};

}  // namespace logbook
