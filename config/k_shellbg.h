// K_SHELLBG: what the shell shows behind its windows: gray, the gradient or an own picture file,
// whose name only the own-picture choice edits and replaces. OK stores the choice and writes it
// to velmar_config_general; the shell shows it from the next start. Closing otherwise changes
// nothing. A writer's failure is reported and the dialog stays open.
#pragma once

#include "config/k_shellbg_vo.h"

namespace config {

class K_SHELLBG : public K_SHELLBG_VO {
 public:
  explicit K_SHELLBG(gui::Window* owner);
  xbase::Symbol className() const override;

  // A radio button was clicked: the file name is editable only for the own picture.
  void buttonClick(gui::Window& button) override;
  void K_SHELLBGPBOK();

  // The group's value: 0 gray, 1 gradient, 2 own picture.
  int choice() const;
};

}  // namespace config
