// CREATEDIGLISTE: replaces the rows of the DIG member list dig_list.dbf in the program folder with
// the members of a text file (lists/dig_list_source.h). The file is read and checked whole first:
// a file of the wrong form, or one without a single member, leaves the table as it was. After an
// import the shell's side-file index service rebuilds the list's orders, and a message says how
// many lines were passed over and how many members hold characters the table cannot store.
#pragma once

#include "lists/layouts/creatediglist_vo.h"

namespace lists {

class CREATEDIGLISTE : public CREATEDIGLISTE_VO {
 public:
  explicit CREATEDIGLISTE(gui::Window* owner);
  xbase::Symbol className() const override;

  // Lets the operator choose the source file; its path goes into the path field.
  void BROWSEPB();
  // Runs the import; nothing happens for a path that names no readable file.
  void STARTPB();
};

}  // namespace lists
