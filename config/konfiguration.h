// KONFIGURATION: the configuration selection. It lists the configurations of VelCfg with the
// active one marked; the buttons stay grey until the operator selects one (and again after a
// deletion). OK makes the chosen configuration active (config_switch.h) and ends the dialog, or
// stays open when its log cannot be used. Copy asks for a name (K_NEWCFGNAME) and copies the
// active configuration, whatever is selected; Delete erases the chosen one after a question,
// never the active one.
//
// K_NEWCFGNAME: the name dialog of Copy; Save hands a usable name to its owner's PUTCONFIGNAME.
#pragma once

#include <string>
#include <vector>

#include "config/konfiguration_vo.h"

namespace config {

class KONFIGURATION : public KONFIGURATION_VO {
 public:
  explicit KONFIGURATION(gui::Window* owner);
  xbase::Symbol className() const override;

  void FILLCONFIGLISTBOX();
  void KONFIG_SEL_PB();
  void KONFIG_OK_PB();
  void KONFIG_COPY_PB();
  void KONFIG_DEL_PB();
  // Copies the active configuration's files to `name` (see copyConfiguration); a failed copy is
  // reported.
  void PUTCONFIGNAME(const std::string& name);

  // "" until the operator selects an item, and again after a deletion.
  const std::string& chosenName() const { return chosen_; }

  void listBoxSelect(gui::Window& list) override;
  void listBoxClick(gui::Window& list) override;

 private:
  void enableButtons(bool on);
  void showCaption(const std::string& name);

  std::vector<std::string> names_;  // the names listed, in listing order
  std::string chosen_;              // the item the operator selected last
};

class K_NEWCFGNAME : public K_NEWCFGNAME_VO {
 public:
  explicit K_NEWCFGNAME(gui::Window* owner);
  xbase::Symbol className() const override;

  void SAVEPB();
};

}  // namespace config
