// K_EUROPALOC: the Europe locator map settings. Symbols, colours and line width are held by the
// dialog until OK; a region saved with EUROSAVEPB goes into the settings' region list at once
// (the map dialogs parse the stored string again, so it counts only once OK has written it).
// Colours are chosen in DLGSCROLLBAREL, made by class name, which answers through SETELCOLOR.
// OK writes velmar_EuroLoc; a writer's failure is reported and the dialog stays open.
#pragma once

#include <cstdint>

#include "config/europe_map_regions.h"
#include "config/k_europaloc_vo.h"

namespace config {

class K_EUROPALOC : public K_EUROPALOC_VO {
 public:
  explicit K_EUROPALOC(gui::Window* owner);
  xbase::Symbol className() const override;

  void EUROCLOCPB();  // the confirmed colour
  void EUROWLOCPB();  // the worked colour
  void EUROQRBPB();   // the colour of the distance graphic
  void EURONEWPB();
  void EUROSAVEPB();
  void EUROLOCOKPB();
  // The picker's colour for the colour the last colour button named.
  void SETELCOLOR(std::uint32_t red, std::uint32_t green, std::uint32_t blue);

  void listBoxSelect(gui::Window& list) override;

  // 1 confirmed, 2 worked, 3 distance graphic.
  int colourSelector() const { return selector_; }
  const europe_map::Rgb& colour(int selector) const { return colours_[std::size_t(selector - 1)]; }

 private:
  void pickColour(int selector);
  void paintSwatches();

  std::array<europe_map::Rgb, 3> colours_{};  // confirmed, worked, distance graphic
  int selector_ = 1;
};

}  // namespace config
