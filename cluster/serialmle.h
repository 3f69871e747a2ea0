// SERIALMLE: the packet terminal's keyboard line, a multi-line edit. In a terminal it hands each
// key stroke to it (what the stroke sends is the terminal's); elsewhere it is a plain
// multi-line edit. GUI thread only.
#pragma once

#include "platform/gui/multiline_edit.h"

namespace cluster {

class SERIALMLE : public gui::MultiLineEdit {
 public:
  using MultiLineEdit::MultiLineEdit;
  xbase::Symbol className() const override;
  std::int64_t dispatch(const gui::Message& m) override;

 private:
  int lastKey_ = 0;  // the key of the character that follows
};

// Registers SERIALMLE by name, a MULTILINEEDIT.
void registerSerialMleClass();

}  // namespace cluster
