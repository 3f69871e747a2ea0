// LOGBACKUP: saves the log, the QSO notes or the configuration files to a folder or a set of
// removable media (maintenance/backup_run.h), and keeps the backup path the restore shares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "maintenance/backup_format.h"
#include "maintenance/layouts/backup_layouts.h"

namespace maintenance {

class LOGBACKUP : public LOGBACKUP_VO {
 public:
  // Takes the sizes of the three kinds' files once; they show in the media count.
  explicit LOGBACKUP(gui::Window* owner);
  xbase::Symbol className() const override;

  void buttonClick(gui::Window& button) override;
  // Stores the path field as the default backup path.
  void LOGBKDRIVEPB();
  void LOGBKBRWPB();
  // One backup run of the chosen kind.
  void LOGBKSTARTPB();

 private:
  std::uint64_t totalOf(const std::string& kind) const;
  void showCount();
  void info(const std::string& text);

  std::uint64_t logSize_ = 0;
  std::uint64_t notesTableSize_ = 0;
  std::uint64_t notesMemoSize_ = 0;  // 0 without the notes table
  std::vector<MarkerEntry> config_;  // "*.cfg", then "*.bro"
};

// PUTLOGSAVEVALUES: writes DEF_LOGBK as the configuration's BackupPath.
void PUTLOGSAVEVALUES();

// The configuration folder VelCfg of the program folder, native.
std::string configFolder();

// A folder picker for the path field `field` of `dialog`, as both dialogs' browse buttons use it.
void browseInto(BackupDialogBase& dialog, const char* field, const std::string& start);

}  // namespace maintenance
