// FILESLE: a file-name field; a double-click opens the file-open dialog (DIALOGTYPE 1) or the
// save dialog (any other type) and writes the chosen path into the field. An empty field starts
// the dialog in INITIALDIRECTORY, a filled one at its own path. A cancelled dialog changes
// nothing. GUI thread.
#pragma once

#include <string>

#include "framework/controls/rightsle.h"

namespace framework {

class FILESLE : public RIGHTSLE {
 public:
  FILESLE(gui::Window* owner, int id, std::uint32_t style = gui::ES_AUTOHSCROLL);
  xbase::Symbol className() const override;

  int DIALOGTYPE() const { return dialogType_; }
  void DIALOGTYPE(int type) { dialogType_ = type; }
  void TITLE(std::string title) { STITLE = std::move(title); }
  void INITIALDIRECTORY(std::string folder) { SINITDIR = std::move(folder); }
  void FILTER(std::string pattern) { XFILTER = std::move(pattern); }
  void FILTERDESCRIPTION(std::string description) { XFILTERDESC = std::move(description); }

  virtual void SHOWFILEDIALOG();
  std::int64_t dispatch(const gui::Message& m) override;

  std::string XFILTER;
  std::string XFILTERDESC;
  std::string SINITDIR;
  std::string STITLE;

 private:
  int dialogType_ = 1;
};

}  // namespace framework
