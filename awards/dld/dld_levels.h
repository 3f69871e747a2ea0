// The DLD award-level dialog DLDDIPLOMAW: the ten levels "DLD 100" to "DLD 1000", one per further
// 100 confirmed DOKs, the performance pin at 500 and the honour pin at 1000, beside the
// evaluation's criteria. It only shows what the result window hands it. GUI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "awards/layouts/dialog_layouts.h"

namespace awards {

// Which levels (index 0: DLD 100 ... 9: DLD 1000) `confirmed` reaches.
std::array<bool, 10> dldLevels(std::uint32_t confirmed);

const gui::LayoutSpec& dldLevelLayout();

class DLDDIPLOMAW : public AwardDialogLayout {
 public:
  explicit DLDDIPLOMAW(gui::Window* owner);
  xbase::Symbol className() const override;

  // Writes "OK" beside each level reached and each pin earned.
  void SETDLDOK(std::uint32_t confirmed);
  void SETCRITERIA(const std::string& band, const std::string& mode, const std::string& from,
                   const std::string& to);
  void SETPERFSTICKEROK();
  void SETHONORSTICKEROK();
  void DLDPBOK() { endDialog(0); }
};

// DLDEVALUATION of the result window `owner`: the dialog over the confirmed counter's caption
// (a text that is no number counts 0) and the criteria texts, shown.
void showDldLevels(gui::Window& owner, const std::string& confirmed, const std::string& band,
                   const std::string& mode, const std::string& from, const std::string& to);

void registerDldLevelClasses();

}  // namespace awards
