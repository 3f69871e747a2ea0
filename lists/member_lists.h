// MGDUPDATE: the registry of club member lists MEMBRDAT.DBF in an editable grid, one row per
// member file with what a hit adds to a QSO. Changes take effect when the window closes: deleted
// rows are packed away, the shell's list of searched member files is rebuilt and their index
// files brought up to date. Edit File opens the current row's member file in MGDFILEUPDATE
// (lists/member_file_editor.h), one at a time. GUI thread only.
#pragma once

#include <memory>
#include <string>

#include "lists/layouts/member_lists_vo.h"

namespace table {
class DbServer;
}

namespace lists {

class MGDFILEUPDATE;

class MGDUPDATE : public MGDUPDATE_VO {
 public:
  // The registry on `server` when given (the caller keeps it), else on a new MEMBERFILE.
  explicit MGDUPDATE(gui::Window* owner, table::DbServer* server = nullptr);
  ~MGDUPDATE() override;
  xbase::Symbol className() const override;

  bool packNeeded() const { return deleted_; }
  // The member file editor opened from this window while it is open; null otherwise.
  MGDFILEUPDATE* editor() const;

  void _BROWSERCOLOR();
  void PUSH_DELETE();
  void PUSH_NEW();
  // Opens the current row's member file, FILE_NAME up to its first ".", in the editor; nothing
  // for a file that is missing or no table.
  void PUSH_EDIT();
  void SAVEBROWSERSETTINGS();
  void SETBBFONT();

  // Shown with the grid focused, as after New and Delete: the keys go to the rows.
  void show(int command) override;
  bool queryClose() override;

 private:
  void packRegistry();

  std::unique_ptr<table::DbServer> own_;
  table::DbServer* server_ = nullptr;
  std::weak_ptr<gui::Window> editor_;
  bool deleted_ = false;  // a row was deleted in this window
};

// The member file `name` of MemberFiles in the program folder, cut at its first "."; "" when the
// name is blank or would leave that folder.
std::string memberFilePath(const std::string& name);

}  // namespace lists
