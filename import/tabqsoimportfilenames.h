// TABQSOIMPORTFILENAMES: the file names page of the import: the three names as typed. The browse
// buttons are wired by name and do nothing yet.
#pragma once

#include <string>

#include "import/layouts/tabqsoimportfilenames_vo.h"

namespace qsoimport {

class TABQSOIMPORTFILENAMES : public TABQSOIMPORTFILENAMES_VO {
 public:
  using TABQSOIMPORTFILENAMES_VO::TABQSOIMPORTFILENAMES_VO;
  xbase::Symbol className() const override;

  std::string GETINPFILENAME() const { return editText("SLEQSOIMPINPUTFILE"); }
  std::string GETDEFFILENAME() const { return editText("SLEQSOIMPDEFFILE"); }
  std::string GETOUTFILENAME() const { return editText("SLEQSOIMPOUTPUTFILE"); }
  void PUTDEFFILENAME(const std::string& name) { setEditText("SLEQSOIMPDEFFILE", name); }
  void QSOIMPINFILEPB() {}
  void QSOIMPDEFFILEPB() {}
  void QSOIMPOUTFILEPB() {}
};

void defineFileNamesPage();

}  // namespace qsoimport
