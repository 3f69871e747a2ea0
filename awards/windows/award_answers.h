// What the award dialogs write back into the window that owns them, by property name: the
// alternate QSO choice its chosen line (ARRSELITEM, 0 for none), the print selection its choice
// (SETSELQSO). Every award window class offers both; the DLD award window will too.
#pragma once

#include <cstdint>

#include "platform/xbase/class_registry.h"

namespace awards {

class AwardDialogAnswers {
 public:
  virtual ~AwardDialogAnswers() = default;
  virtual void setChosenLine(std::uint32_t line) = 0;
  virtual void setPrintSelection(std::uint32_t selection) = 0;
};

// Adds the two assigns to the class definition of a window that offers the interface.
template <class W>
void defineAwardAnswers(xbase::ClassDef<W>& def) {
  def.assign("ARRSELITEM", [](W& w, double n) { w.setChosenLine(std::uint32_t(n)); })
      .assign("SETSELQSO", [](W& w, double n) { w.setPrintSelection(std::uint32_t(n)); });
}

}  // namespace awards
