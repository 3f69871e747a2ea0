/*
 * Loads the search settings into the dialog and writes them back. The constructor calls fill,
 * which sets the switches, lists the bands and offers the sounds; K_VOREIN_PB collects the
 * selected bands, gives saveSettings the store step and the writer, then has open windows refresh
 * themselves. List positions are the link between the controls and bands_ or kSearchSounds, so the
 * items must stay in the order they were added.
 */
#include "config/k_vorein.h"

#include "config/dialog_values.h"
#include "platform/gui/combobox.h"
#include "platform/gui/listbox.h"
#include "platform/lang/texts.h"
#include "platform/xbase/object_model.h"
#include "radio/bands.h"
#include "settings/settings_qso_defaults.h"
#include "shell/winshell.h"

namespace config {

namespace {

using V = settings::VEL_DEFINITIONS;
using xbase::Symbol;

// Ties each check box to its settings member. fill and store both use this table, so one row
// serves reading and writing, and a box missing from it would neither show nor save its state.
constexpr SwitchBox kSwitches[] = {
    {"K_CALL_SEARCH", &V::DEF_SCALL},     {"K_CALL_TON", &V::DEF_BCALL},
    {"K_DOK_SEARCH", &V::DEF_SDOK},       {"K_DOK_TON", &V::DEF_BDOK},
    {"K_LOCATOR_SEARCH", &V::DEF_SLOC},   {"K_LOC_TON", &V::DEF_BLOC},
    {"K_GROSSFELD_SEARCH", &V::DEF_SSQR}, {"K_SQR_TON", &V::DEF_BSQR},
    {"K_WAZ_SEARCH", &V::DEF_SWAZ},       {"K_WAZ_TON", &V::DEF_BWAZ},
    {"K_DXCC_SEARCH", &V::DEF_SDXC},      {"K_DXCC_TON", &V::DEF_BDXC},
    {"K_DIG_SEARCH", &V::DEF_SDIG},       {"K_DIG_TON", &V::DEF_BDIG},
    {"K_IOTA_SEARCH", &V::DEF_SIOTA},     {"K_IOTA_TON", &V::DEF_BIOTA},
    {"K_WPX_SEARCH", &V::DEF_SWPX},       {"K_WPX_TON", &V::DEF_BWPX},
    {"K_USSTATE_SEARCH", &V::DEF_SWAS},   {"K_USSTATE_TON", &V::DEF_BWAS},
    {"K_WAE_SEARCH", &V::DEF_SWAE},       {"K_WAE_TON", &V::DEF_BWAE},
    {"K_MODE_SEARCH", &V::DEF_SMODE},     {"K_PREV_QSO", &V::DEF_SRZ},
    {"K_PQSO_TON", &V::DEF_BQSO},
};

}  // namespace

K_VOREIN::K_VOREIN(gui::Window* owner) : K_VOREIN_VO(owner) {
  fill();
}

xbase::Symbol K_VOREIN::className() const {
  static const xbase::Symbol name("K_VOREIN");
  return name;
}

void K_VOREIN::fill() {
  const V& def = settings::definitions();
  showSwitches(*this, kSwitches, def);
  const radio::VEL_BANDS& table = radio::velBands();
  bands_ = table.GETACTIVENAMESBANDS();
  if (auto* list = dynamic_cast<gui::ListBox*>(control("BANDLB"))) {
    for (const settings::BandPair& band : bands_)
      list->addItem(band.name, xbase::Value(double(band.number)));
    for (int i = 0; i < list->itemCount(); ++i)
      if (table.ISSEARCHBAND(bands_[std::size_t(i)].number)) list->selectItem(i);
  }
  if (auto* sounds = dynamic_cast<gui::ComboBox*>(control("K_SOUNDCB"))) {
    for (const SearchSound& s : kSearchSounds)
      sounds->addItem(lang::text(s.text), xbase::Value(double(s.type)));
    // Selects by stored value: 48 is the third entry, so index 2. A value not in the table selects
    // nothing here, and store then leaves it untouched.
    for (std::size_t i = 0; i < std::size(kSearchSounds); ++i)
      if (kSearchSounds[i].type == def.DEF_SRCHSOUND) sounds->selectItem(int(i));
  }
}

void K_VOREIN::store(settings::VEL_DEFINITIONS& record) const {
  storeSwitches(*this, kSwitches, record);
  auto* sounds = dynamic_cast<gui::ComboBox*>(control("K_SOUNDCB"));
  if (sounds && sounds->selectedIndex() >= 0)
    record.DEF_SRCHSOUND = kSearchSounds[std::size_t(sounds->selectedIndex())].type;
}

void K_VOREIN::K_VOREIN_PB() {
  std::vector<std::string> names;
  if (auto* list = dynamic_cast<gui::ListBox*>(control("BANDLB")))
    for (int i = 0; i < list->itemCount() && std::size_t(i) < bands_.size(); ++i)
      if (list->isSelected(i)) names.push_back(bands_[std::size_t(i)].name);
  // Read afresh for the writer, while the names come from bands_, the list the user saw.
  const std::vector<settings::BandPair> table = radio::velBands().GETACTIVENAMESBANDS();
  if (!saveSettings(
          this, [this](settings::VEL_DEFINITIONS& record) { store(record); },
          [&](const settings::VEL_DEFINITIONS& record) {
            return settings::PUTINISEARCHES(names, table, record);
          }))
    return;
  // With another kind of owner the refresh is skipped and the dialog still ends.
  if (auto* shell = dynamic_cast<shell::WINSHELL*>(owner())) {
    if (gui::Window* entry = shell->GETCHILD(Symbol("CALLINPUT"))) {
      xbase::sendIfPresent(*entry, Symbol("REFRESHQSOIN"));
      // REFRESHQSOIN can run code that closes the entry window, so it is checked before the second
      // message.
      if (entry->alive()) xbase::sendIfPresent(*entry, Symbol("SETQSOCOLOR"));
    }
    if (gui::Window* matrix = shell->GETCHILD(Symbol("QSLMATRIX")))
      xbase::sendIfPresent(*matrix, Symbol("SETBUTTON"));
  }
  endDialog(gui::IDOK);
}

}  // namespace config
