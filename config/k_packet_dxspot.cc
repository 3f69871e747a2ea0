/*
 * Edits a per-band DX-spot filter, kept as one text entry per band in spots_. The constructor
 * gives each band the all-continents entry, overlays the stored ones and shows the first band.
 * GETSPOTARR turns an entry into list selections and CHANGESPOTARR turns the selections back into
 * an entry, so the shown band must be put away before another is shown or anything is saved. The
 * entity rows can be re-sorted, and firstLineOf_ then has to be rebuilt with them.
 */
#include "config/k_packet_dxspot.h"

#include <algorithm>

#include "config/config_messages.h"
#include "config/dialog_values.h"
#include "config/spot_dxcc_filter.h"
#include "platform/gui/listbox.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "settings/settings_packet.h"

namespace config {

namespace {

using xbase::Symbol;
using xbase::Value;

namespace k_packet_dxspot {

gui::ListBox* list(gui::Window* control) {
  return dynamic_cast<gui::ListBox*>(control);
}

}  // namespace k_packet_dxspot
}  // namespace

// The entity rows and their key index must exist before GETSPOTARR runs at the end, because a
// stored entity entry is selected through that index.
K_PACKET_DXSPOT::K_PACKET_DXSPOT(gui::Window* owner) : K_PACKET_DXSPOT_VO(owner) {
  const std::vector<settings::BandPair> bands = radio::velBands().GETACTIVENAMESBANDS();
  if (bands.empty()) {
    // Nothing to filter by: every spot passes until the band table has bands.
    gui::messageBox(owner,
                    lang::textOr(4122,
                                 "The band table holds no band: there is no band "
                                 "to set a DXCC filter for."),
                    "DX Spot Settings", gui::MB_OK | gui::MB_ICONEXCLAMATION);
    // Ends the dialog while it is still being made; openOwned in K_PACKET sees this and destroys
    // it unshown. The members stay empty.
    endDialog(gui::IDCANCEL);
    return;
  }
  enableControl(control("DXCCLB"), false);
  enableControl(control("SORTCONTCB"), false);
  if (gui::ListBox* bandList = k_packet_dxspot::list(control("BANDLB"))) {
    for (const settings::BandPair& band : bands)
      bandList->addItem(xbase::RTRIM(band.name), Value(double(band.number)));
    bandList->selectItem(0);
  }
  // A band without a stored value keeps this entry and so passes every continent.
  for (const settings::BandPair& band : bands)
    spots_.emplace_back(band.number, std::string(kAllContinents));
  if (gui::ListBox* continents = k_packet_dxspot::list(control("CONTINENTLB")))
    for (const Continent& c : kContinents) continents->addItem(c.name, Value(c.code));
  lines_ = readEntityLines(os::programFolder());
  sortEntityLines(lines_, false);
  fillLines();
  // Stored keys that name no band of the table are passed over, so they add no entry.
  for (const auto& [key, value] : settings::GETINIPRSPOTDXCC()) {
    const std::optional<int> band = bandOfSpotKey(key);
    if (std::string* entry = band ? entryOf(*band) : nullptr) *entry = entryOfStored(value);
  }
  GETSPOTARR(bands.front().number);
}

xbase::Symbol K_PACKET_DXSPOT::className() const {
  static const Symbol name("K_PACKET_DXSPOT");
  return name;
}

// The pointer goes into spots_ and holds only while that vector does not grow. The constructor
// adds all entries before the first call.
std::string* K_PACKET_DXSPOT::entryOf(int band) {
  auto it = std::find_if(spots_.begin(), spots_.end(),
                         [band](const auto& spot) { return spot.first == band; });
  return it == spots_.end() ? nullptr : &it->second;
}

// Falls back to the first band when the list has no numeric value, and to 0 when there are no
// bands.
int K_PACKET_DXSPOT::shownBand() const {
  const gui::ListBox* bandList = k_packet_dxspot::list(control("BANDLB"));
  const Value v = bandList ? bandList->value() : Value();
  if (v.isNumber()) return int(v.asNumber());
  return spots_.empty() ? 0 : spots_.front().first;
}

// The rows and the index are cleared together, since row numbers change with the sort order.
// Several lines may share a key; try_emplace keeps the first one. Padding gives short lines a key
// of full length.
void K_PACKET_DXSPOT::fillLines() {
  gui::ListBox* entities = k_packet_dxspot::list(control("DXCCLB"));
  if (!entities) return;
  entities->clear();
  firstLineOf_.clear();
  for (const std::string& line : lines_) {
    const int at = entities->addItem(line);
    firstLineOf_.try_emplace(
        xbase::UPPER(xbase::PADR(line.substr(0, kEntityKeyLength), kEntityKeyLength)), at);
  }
}

std::string K_PACKET_DXSPOT::chosenDxccEntry() const {
  const gui::ListBox* entities = k_packet_dxspot::list(control("DXCCLB"));
  std::vector<std::string> chosen;
  if (entities)
    for (int i : entities->selectedItems()) chosen.push_back(entities->itemText(i));
  return dxccEntry(chosen);
}

// Exactly one side is usable: the entity list with its sort switch, or the continents.
void K_PACKET_DXSPOT::showMode(bool dxcc) {
  setChecked(control("SELDXCCCB"), dxcc);
  enableControl(control("SORTCONTCB"), dxcc);
  enableControl(control("DXCCLB"), dxcc);
  enableControl(control("CONTINENTLB"), !dxcc);
}

// Keys are looked up in upper case, as fillLines stored them. Where lines share a key, the first
// of them is selected.
void K_PACKET_DXSPOT::selectEntities(const std::string& entry) {
  gui::ListBox* entities = k_packet_dxspot::list(control("DXCCLB"));
  if (!entities) return;
  entities->clearSelection();
  for (const std::string& key : entityKeys(entry)) {
    // A key that begins no line is passed over.
    const auto found = firstLineOf_.find(xbase::UPPER(key));
    if (found != firstLineOf_.end()) entities->selectItem(found->second);
  }
}

// The check box decides which list is read, so this must run while the controls still show this
// band. Selections in the other list are ignored.
void K_PACKET_DXSPOT::CHANGESPOTARR(int band) {
  std::string* entry = entryOf(band);
  if (!entry) return;
  if (isChecked(control("SELDXCCCB"))) {
    *entry = chosenDxccEntry();
    return;
  }
  const gui::ListBox* continents = k_packet_dxspot::list(control("CONTINENTLB"));
  const std::vector<int> chosen = continents ? continents->selectedItems() : std::vector<int>();
  *entry = continentEntry(chosen);
}

// Both lists are cleared first because they allow several selections, and those of the previous
// band would otherwise remain.
void K_PACKET_DXSPOT::GETSPOTARR(int band) {
  std::string* entry = entryOf(band);
  if (!entry) return;
  gui::ListBox* continents = k_packet_dxspot::list(control("CONTINENTLB"));
  gui::ListBox* entities = k_packet_dxspot::list(control("DXCCLB"));
  if (continents) continents->clearSelection();
  if (entities) entities->clearSelection();
  if (isContinentEntry(*entry)) {
    showMode(false);
    for (std::size_t i = 0; continents && i < std::size(kContinents); ++i)
      if (entryHasContinent(*entry, kContinents[i].code)) continents->selectItem(int(i));
    return;
  }
  showMode(true);
  selectEntities(*entry);
}

void K_PACKET_DXSPOT::RESELECTDXCC(int band) {
  if (std::string* entry = entryOf(band)) selectEntities(*entry);
}

// Moving from band A to band B first stores the lists under A, taken from valueBefore, and then
// shows B. In the opposite order A's unsaved choice would be overwritten by B's.
void K_PACKET_DXSPOT::listBoxSelect(gui::Window& window) {
  const bool bands = window.nameSymbol() == Symbol("BANDLB");
  gui::ListBox* bandList = bands ? k_packet_dxspot::list(&window) : nullptr;
  if (bandList && bandList->valueBefore().isNumber())
    CHANGESPOTARR(int(bandList->valueBefore().asNumber()));
  K_PACKET_DXSPOT_VO::listBoxSelect(window);
  if (bandList) GETSPOTARR(shownBand());
}

void K_PACKET_DXSPOT::buttonClick(gui::Window& button) {
  K_PACKET_DXSPOT_VO::buttonClick(button);
  // Ticking only switches the usable lists. The entry changes later, when CHANGESPOTARR reads the
  // box on a band change or at save.
  if (button.nameSymbol() == Symbol("SELDXCCCB")) {
    const bool dxcc = isChecked(&button);
    enableControl(control("DXCCLB"), dxcc);
    enableControl(control("SORTCONTCB"), dxcc);
    enableControl(control("CONTINENTLB"), !dxcc);
  } else if (button.nameSymbol() == Symbol("SORTCONTCB")) {
    const int band = shownBand();
    // The choice is saved as an entry before the sort, since refilling the list loses the selected
    // rows; RESELECTDXCC then finds the same entities at their new rows.
    if (std::string* entry = entryOf(band)) *entry = chosenDxccEntry();
    sortEntityLines(lines_, isChecked(&button));
    fillLines();
    RESELECTDXCC(band);
  }
}

// The shown band's choice exists only in the controls until this first call puts it into spots_.
void K_PACKET_DXSPOT::SAVEPB() {
  CHANGESPOTARR(shownBand());
  std::vector<std::pair<std::string, std::string>> pairs;
  pairs.reserve(spots_.size());
  for (const auto& [band, entry] : spots_) pairs.emplace_back(spotKey(band), storedEntry(entry));
  // A set error code means the write failed; returning here keeps spots_ and the dialog for
  // another try.
  if (std::error_code failed = settings::PUTINIPRSPOTDXCC(pairs)) {
    reportWriteFailure(this, settings::configurationPath(), failed);
    return;
  }
  endDialog(gui::IDOK);
}

}  // namespace config
