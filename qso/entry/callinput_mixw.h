// The MixW choice dialog, and the member registration of the entry window's files for MixW, the
// DX message button, fonts and colours and the QSL matrix button. Not for other callers.
#pragma once

#include <string>
#include <vector>

#include "platform/xbase/class_registry.h"
#include "qso/entry/callinput.h"
#include "qso/layouts/callinputmixw_vo.h"

namespace qso {

// CALLINPUTMIXW: "MixW Selection", the modal choice among the configured MixW programs. Result
// 1 after OK (chosen() is the path), 0 after Cancel.
class CALLINPUTMIXW : public CALLINPUTMIXW_VO {
 public:
  explicit CALLINPUTMIXW(gui::Window* owner, xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Fills the list and selects its first entry.
  void setChoices(const std::vector<std::string>& entries);
  // AUSWAHL (assign): an array of texts, or one text of comma-separated entries.
  void assignAuswahl(const xbase::Value& entries);
  // AUSWAHL (access): the selected entry; "" when none.
  std::string AUSWAHL() const;
  // The entry selected when the dialog ended (the list is gone by then).
  const std::string& chosen() const { return chosen_; }
  void PSHOKCLICK();
  void PSHCANCELCLICK();

  void listBoxSelect(gui::Window& list) override;
  void listBoxClick(gui::Window& list) override;

 private:
  std::string chosen_;
};

void defineDxMsgMembers(xbase::ClassDef<CALLINPUT>& def);
void defineLookMembers(xbase::ClassDef<CALLINPUT>& def);
void defineQslMatrixMembers(xbase::ClassDef<CALLINPUT>& def);

}  // namespace qso
