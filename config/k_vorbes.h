// K_VORBES: the field defaults of the QSO entry. Each of thirteen fields has a kind (how a new
// QSO fills it, a small code) chosen in K_VORBES_LIST from its kind button, and a value edited in
// place; the rig has a value only. Save stores all kinds and values into the settings object and
// writes velmar_config_field_defaults; the entry window reads them at its next new QSO. Closing
// the dialog otherwise discards everything chosen in it. A writer's failure is reported and the
// dialog stays open with what was chosen.
#pragma once

#include <array>
#include <string>

#include "config/k_vorbes_list.h"
#include "config/k_vorbes_vo.h"
#include "settings/settings.h"

namespace config {

class K_VORBES : public K_VORBES_VO, public DefaultKindTaker {
 public:
  static constexpr int kKindFields = 13;

  explicit K_VORBES(gui::Window* owner);
  xbase::Symbol className() const override;

  void K_VORBES_SAVE_PB();
  // Makes `code` the pending kind of the field `key` ("QRG", "MODE", ... "SATMODE"); another key
  // changes nothing.
  void K_VORBES_SETARTVAL(const std::string& code, const std::string& key) override;
  void QRGPB();
  void MODEPB();
  void ERPTPB();
  void GRPTPB();
  void EQSLPB();
  void GQSLPB();
  void AZEITPB();
  void EZEITPB();
  void POWERPB();
  void SPEZIALPB();
  void REMPB();
  void SATNAMEPB();
  void SATMODEPB();

  // The kind the field `key` will be saved with; "" for another key.
  std::string pendingKind(const std::string& key) const;

 private:
  void fill();
  // Opens the list for kind field `index` of the field table, then shows its kind on its button
  // and focuses its value edit.
  void chooseKind(std::size_t index);
  // Puts the pending kinds and the edits into `record`.
  void store(settings::VEL_DEFINITIONS& record) const;

  std::array<std::string, kKindFields> pending_;  // by the field table's order, decimal codes
};

}  // namespace config
