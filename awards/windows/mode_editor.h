// ALLDIPLOMMODE: the award mode editor. Shows one award's mode groups (rows of six mode names,
// labelled per award) from the configuration, or the built-in groups when it holds none, and on
// "&Save" writes that award's keys only, rebuilds the program-wide mode groups and closes.
// Modal; GUI thread only.
#pragma once

#include <optional>
#include <string>

#include "awards/layouts/start_layouts.h"
#include "exchange/award_modes.h"

namespace awards {

class ALLDIPLOMMODE : public ALLDIPLOMMODE_VO {
 public:
  explicit ALLDIPLOMMODE(gui::Window* owner);
  xbase::Symbol className() const override;

  // DIPLART: the award type, "DXCC", "IOTA", "WAE", "WAS", "WAZ" or "WAC".
  void setAwardType(const std::string& type) { type_ = type; }
  const std::string& awardType() const { return type_; }
  // Adapts caption, labels and rows to the award type and fills the fields.
  void MODIFYMODEWINDOW();
  void SAVEMODESPB();

 private:
  std::optional<Award> award() const;
  std::string type_;
};

}  // namespace awards
