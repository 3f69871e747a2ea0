// PBFOLDERSLE: the folder field with a folder button that opens its dialog.
#pragma once

#include "framework/controls/foldersle.h"

namespace framework {

class PBFOLDERSLE : public FOLDERSLE {
 public:
  PBFOLDERSLE(gui::Window* owner, int id, std::uint32_t style = gui::ES_AUTOHSCROLL);
  xbase::Symbol className() const override;
};

}  // namespace framework
