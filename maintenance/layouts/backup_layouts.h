// The layouts of the backup dialog (LOGBACKUP_VO), the restore dialog (LOGRESTORE_VO) and the
// restore's log name conflict dialog (LOGRESTCF_VO).
#pragma once

#include <string>
#include <string_view>

#include "maintenance/layouts/run_dialog.h"

namespace maintenance {

// The base of the three, with the kind group.
class BackupDialogBase : public RunDialogBase {
 public:
  BackupDialogBase(gui::Window* owner, const gui::LayoutSpec* layout);
  // The kind radio group's value "1", "2" or "3"; "1" when none is pressed. Dialogs without
  // the group answer "1".
  std::string kindValue() const;
  // Presses the radio button of the kind.
  void selectKind(std::string_view value);
};

class LOGBACKUP_VO : public BackupDialogBase {
 public:
  explicit LOGBACKUP_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

class LOGRESTORE_VO : public BackupDialogBase {
 public:
  explicit LOGRESTORE_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

class LOGRESTCF_VO : public BackupDialogBase {
 public:
  explicit LOGRESTCF_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

}  // namespace maintenance
