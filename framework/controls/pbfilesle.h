// PBFILESLE: the file-name field with a folder button that opens its dialog.
#pragma once

#include "framework/controls/filesle.h"

namespace framework {

class PBFILESLE : public FILESLE {
 public:
  PBFILESLE(gui::Window* owner, int id, std::uint32_t style = gui::ES_AUTOHSCROLL);
  xbase::Symbol className() const override;
};

}  // namespace framework
