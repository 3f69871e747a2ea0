// TABQSOIMPORTFILENAMES: the file names page of the import: the three names as typed, and the
// browse buttons of the input and the output file. The dialogs start in the program folder, which
// is the table layer's default folder again afterwards.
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
  // Offers the mode's filters. In dBase mode a file that is no valid table is refused and the
  // dialog opens again; a valid one replaces the mapping page's table, after asking when that
  // page has rows.
  void QSOIMPINFILEPB();
  // Loads a definition file the user chooses into the pages (its name shown first); a file that
  // cannot be read or holds none of the page sections is refused with a box and changes nothing.
  void QSOIMPDEFFILEPB();
  // "Import.dbf" is proposed for a blank name; a cancelled dialog keeps the name.
  void QSOIMPOUTFILEPB();
};

void defineFileNamesPage();

}  // namespace qsoimport
