// VELFORMATDIALOG: formats the medium in a removable drive (A:, B:) before a backup is written to
// it, after a confirmation of its own. The host's disk service does the work (os::MediumFormatter).
#pragma once

#include <string>

#include "platform/gui/window.h"
#include "platform/xbase/value.h"

namespace maintenance {

class VELFORMATDIALOG : public xbase::Object {
 public:
  // INIT: `owner` owns the boxes; without one the active window does. `drive` is the drive when
  // it is a string ("a:", "A:\"), else "A".
  VELFORMATDIALOG(gui::Window* owner, const xbase::Value& drive);
  xbase::Symbol className() const override;

  // Formats the medium of DRIVE's first letter: quick (the data blocks are left) when QUICKFORMAT,
  // else full (overwritten with zeros). SYSTEM has no meaning here and is ignored. TRUE when the
  // medium was formatted. An empty or blank DRIVE, or one not starting with a letter, gives FALSE
  // without a box; a drive that is not removable, no medium mounted at its folder, no disk service
  // or a failed format give FALSE after a message; No at the confirmation gives FALSE quietly.
  bool SHOW();

  std::string DRIVE;
  bool QUICKFORMAT = false;
  bool SYSTEM = false;

 private:
  gui::Window* owner_;
};

}  // namespace maintenance
