// K_COPY_PREV_QSO: which fields the QSO entry takes from an earlier QSO with the station, whether
// its copy command copies them at once or first offers them for selection, and whether the
// automatic copy replaces the entry fields or fills only the empty ones. The award boxes carry the
// configuration's award titles. Save stores everything into the settings object and writes
// velmar_prev_fields_copy; the previous-QSO page reads the settings at each copy. Closing
// otherwise changes nothing. A writer's failure is reported and the dialog stays open.
#pragma once

#include "config/k_copy_prev_qso_vo.h"
#include "settings/settings.h"

namespace config {

class K_COPY_PREV_QSO : public K_COPY_PREV_QSO_VO {
 public:
  explicit K_COPY_PREV_QSO(gui::Window* owner);
  xbase::Symbol className() const override;

  void SAVE_PB();

 private:
  void fill();
  void store(settings::VEL_DEFINITIONS& record) const;
};

}  // namespace config
