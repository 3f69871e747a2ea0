// FOLDERSLE: a folder field; a double-click opens the folder dialog at the field's folder (at
// the root folder when the field is empty) and writes the chosen folder into the field. A
// cancelled dialog changes nothing. GUI thread.
#pragma once

#include <string>

#include "framework/controls/rightsle.h"

namespace framework {

class FOLDERSLE : public RIGHTSLE {
 public:
  FOLDERSLE(gui::Window* owner, int id, std::uint32_t style = gui::ES_AUTOHSCROLL);
  xbase::Symbol className() const override;

  void TITLE(std::string title) { XTITLE = std::move(title); }
  void INITIALDIRECTORY(std::string folder) { XSTARTFOLDER = std::move(folder); }

  virtual void SHOWFOLDERDIALOG();
  std::int64_t dispatch(const gui::Message& m) override;

  std::string XSTARTFOLDER;
  std::string XTITLE = "Enter Folder";
};

}  // namespace framework
