// SERIALMLE: the packet terminal's keyboard line, a multi-line edit. Until the terminal comes it
// is a plain multi-line edit; its keys and macros belong to the terminal. GUI thread only.
#pragma once

#include "platform/gui/multiline_edit.h"

namespace cluster {

class SERIALMLE : public gui::MultiLineEdit {
 public:
  using MultiLineEdit::MultiLineEdit;
  xbase::Symbol className() const override;
};

// Registers SERIALMLE by name, a MULTILINEEDIT.
void registerSerialMleClass();

}  // namespace cluster
