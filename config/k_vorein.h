// K_VOREIN: the look-ups of the QSO entry and their beeps: a search and a beep switch per kind of
// look-up, the mode switch, the search bands (the band table's bands, those it searches
// selected) and the beep's sound. Save stores the switches and the sound into the settings
// object, writes velmar_search_bands and velmar_config_search_defaults, has the band table re-read
// its search bands, lets an open entry window run its look-ups again and an open QSL matrix grey
// the kinds switched off. Closing otherwise changes nothing. A writer's failure is reported and
// the dialog stays open with what was chosen.
#pragma once

#include <vector>

#include "config/k_vorein_vo.h"
#include "settings/config_file.h"

namespace config {

class K_VOREIN : public K_VOREIN_VO {
 public:
  explicit K_VOREIN(gui::Window* owner);
  xbase::Symbol className() const override;

  void K_VOREIN_PB();

 private:
  void fill();
  // Puts the switches and the sound into `record`; a sound list without a selection keeps the
  // record's sound.
  void store(settings::VEL_DEFINITIONS& record) const;

  std::vector<settings::BandPair> bands_;  // the band table's bands when the dialog was built
};

// The sound types the beep can take, in the sound list's order, with their language texts.
struct SearchSound {
  int text;
  std::uint32_t type;
};
inline constexpr SearchSound kSearchSounds[] = {{1935, 0xFFFFFFFFu}, {1936, 0},  {1937, 48},
                                                {1938, 64},          {1939, 32}, {1940, 16}};

}  // namespace config
