// CREATEKORRIN: builds the Korrin QSL-manager list VXKORRIN.DBF in the program folder from its
// published text file (lists/korrin_source.h). The new list is written under a temporary name and
// put in the place of the old one only when it is complete, so a wrong file, a failed write or a
// reader holding the old list leaves the old list whole. The shell's side-file index service then
// builds VXKORRIN.CDX. Entries holding characters the table cannot store are said in a message.
#pragma once

#include "lists/layouts/createkorrin_vo.h"

namespace lists {

class CREATEKORRIN : public CREATEKORRIN_VO {
 public:
  explicit CREATEKORRIN(gui::Window* owner);
  xbase::Symbol className() const override;

  // Lets the operator choose the source file; its path goes into the path field.
  void BROWSEPB();
  // Runs the import; nothing happens for a path that names no readable file.
  void STARTPB();
};

}  // namespace lists
