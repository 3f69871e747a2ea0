// COPY_PREVQSO: the modal dialog in which the operator picks the fields of an earlier QSO that F12
// of the previous-QSO page copies, and whether they overwrite the entry fields ("übernehmen") or
// only fill the empty ones ("ergänzen"). It opens with the configured ticks and the award titles
// and hands the choice back; it never writes the configuration. GUI thread only.
#pragma once

#include "platform/xbase/value.h"
#include "qso/layouts/copy_prevqso_vo.h"

namespace gui {
class CheckBox;
}

namespace qso {

class COPY_PREVQSO : public COPY_PREVQSO_VO {
 public:
  explicit COPY_PREVQSO(gui::Window* owner, xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Box n (1 to 26, copy order); null outside that range or once destroyed.
  gui::CheckBox* copyBox(int n) const;
  // COPY_FIELDS from the ticks on screen.
  void SETCOPYVALUES();
  void COPY_PB();
  void SEL_PB();
  // The array itself: 26 logicals, all FALSE until a push button was pressed.
  const xbase::Array& GETFIELDS() const { return fields_; }
  bool GETCOPYSEL() const { return copySel_; }
  // CENTER: over the owner's window, or the screen without one.
  void CENTER();

 private:
  xbase::Array fields_;
  bool copySel_ = true;
};

void defineCopyPrevQsoDialog();

}  // namespace qso
