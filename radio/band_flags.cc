// The band-worked flags of VEL_BANDS.
#include "radio/bands.h"

#include "settings/settings.h"

namespace radio {
namespace {

constexpr int kInactive = 9;

bool validSlot(int slot) {
  return slot >= 0 && slot < kFlagSlots;
}

// The QSL criterion each slot from 1 on stands for.
using Criterion = bool settings::VEL_DEFINITIONS::*;
using V = settings::VEL_DEFINITIONS;
constexpr Criterion kCriteria[kFlagSlots] = {
    nullptr,
    &V::DEF_QSL_MODE,
    &V::DEF_QSL_DOK,
    &V::DEF_QSL_IOTA,
    &V::DEF_QSL_LOCATOR,
    &V::DEF_QSL_USSTATE,
    &V::DEF_QSL_USCOUNTY,
    &V::DEF_QSL_AWARD1,
    &V::DEF_QSL_AWARD2,
    &V::DEF_QSL_AWARD3,
    &V::DEF_QSL_AWARD4,
    &V::DEF_QSL_AWARD5,
    &V::DEF_QSL_AWARD6,
    &V::DEF_QSL_AWARD7,
    &V::DEF_QSL_AWARD8,
    &V::DEF_QSL_AWARD9,
    &V::DEF_QSL_AWARD10,
    &V::DEF_QSL_AWARD11,
    &V::DEF_QSL_AWARD12,
    &V::DEF_QSL_AWARD13,
    &V::DEF_QSL_AWARD14,
    &V::DEF_QSL_AWARD15,
};

}  // namespace

VEL_BANDS::Flag* VEL_BANDS::find(int slot, int band) {
  for (Flag& f : flags_[slot])
    if (f.band == band) return &f;
  return nullptr;
}

const VEL_BANDS::Flag* VEL_BANDS::find(int slot, int band) const {
  return const_cast<VEL_BANDS*>(this)->find(slot, band);
}

void VEL_BANDS::SETBANDWORKED(int band, int slot) {
  if (!validSlot(slot)) return;
  if (slot > 0) ACTIVATEARRAY(slot);
  if (Flag* f = find(slot, band)) f->flag = 1;
}

bool VEL_BANDS::GETBANDWORKED(int band) const {
  const Flag* worked = find(0, band);
  int running = worked ? worked->flag : 0;
  const settings::VEL_DEFINITIONS& settings = settings::definitions();
  for (int k = 1; k < kFlagSlots; ++k) {
    const Slot& slot = flags_[k];
    if (!(settings.*kCriteria[k]) || slot.empty() || slot.front().flag >= kInactive) continue;
    if (const Flag* f = find(k, band)) running &= f->flag;
  }
  return running == 1;
}

void VEL_BANDS::CLEARBANDWORKED(int slot) {
  if (!validSlot(slot)) return;
  for (Flag& f : flags_[slot]) f.flag = 0;
  if (slot > 0) DEACTIVATEARRAY(slot);
}

void VEL_BANDS::CLEARBANDWORKEDALL() {
  for (int slot = 0; slot < kFlagSlots; ++slot) CLEARBANDWORKED(slot);
}

void VEL_BANDS::ACTIVATEARRAY(int slot) {
  if (validSlot(slot) && !flags_[slot].empty()) flags_[slot].front().flag = 0;
}

void VEL_BANDS::DEACTIVATEARRAY(int slot) {
  if (validSlot(slot) && !flags_[slot].empty()) flags_[slot].front().flag = kInactive;
}

}  // namespace radio
