// LOGRESTORE: restores a backup of the log, the QSO notes or the configuration files
// (maintenance/restore_run.h). LOGRESTCF asks for another name when a table of the restored
// name exists. A restored current log is converted and its index rebuilt.
#pragma once

#include <string>

#include "maintenance/layouts/backup_layouts.h"

namespace maintenance {

class LOGRESTORE : public LOGRESTORE_VO {
 public:
  explicit LOGRESTORE(gui::Window* owner);
  xbase::Symbol className() const override;

  void buttonClick(gui::Window& button) override;
  void LOGRESTDRIVEPB();
  void LOGRESTBRWSRCPB();
  void LOGRESTBRWDESTPB();
  // One restore run of the chosen kind.
  void LOGRESTSTARTPB();
  // Set by the conflict dialog.
  void PUTLOGFILENAME(const std::string& name) { tableName_ = name; }
  void PUTLCANCEL(bool cancel) { cancel_ = cancel; }
  // Converts old DBT notes in the program folder (maintenance/copy_notiz.h), then has the
  // shell rebuild the side-file indexes. False when old notes could not be converted.
  bool COPY_NOTIZ();

 private:
  void info(const std::string& text);

  std::string tableName_;  // the table being restored, without extension
  bool cancel_ = false;    // the conflict dialog was closed without OK
};

class LOGRESTCF : public LOGRESTCF_VO {
 public:
  explicit LOGRESTCF(gui::Window* owner);
  xbase::Symbol className() const override;

  // The existing name, shown and offered as the new one.
  void PUTOLDNAME(const std::string& name);
  // Gives the owner the new name and ends the dialog.
  void DUPLICATEOKPB();
  // Closing without OK tells the owner to cancel.
  bool queryClose() override;

 private:
  bool ok_ = false;
};

}  // namespace maintenance
