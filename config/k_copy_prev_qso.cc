/*
 * Moves the copy options between the shared settings and the dialog: fill() shows them once the
 * base constructor has made the controls, and SAVE_PB hands store() to saveSettings as the step
 * that changes the record. Two radio pairs stand for one flag each, and a table pairs the field
 * boxes with their flags for both directions.
 */
#include "config/k_copy_prev_qso.h"

#include <string>

#include "config/dialog_values.h"
#include "framework/award_titles.h"
#include "settings/config_file.h"
#include "settings/settings_qso_defaults.h"

namespace config {

namespace {

using V = settings::VEL_DEFINITIONS;

namespace k_copy_prev_qso {

// A new field needs a row here and a check box of the same name in the layout; fill() and store()
// then both cover it.
constexpr SwitchBox kBoxes[] = {
    {"K_COPY_NAME", &V::DEF_PF_NAME},         {"K_COPY_QTH", &V::DEF_PF_QTH},
    {"K_COPY_LOC", &V::DEF_PF_LOC},           {"K_COPY_DOK", &V::DEF_PF_DOK},
    {"K_COPY_SPEZ", &V::DEF_PF_SPEZ},         {"K_COPY_QSLMGR", &V::DEF_PF_QSLMGR},
    {"K_COPY_BEM", &V::DEF_PF_BEM},           {"K_COPY_DIG", &V::DEF_PF_DIG},
    {"K_COPY_IOTA", &V::DEF_PF_IOTA},         {"K_COPY_USSTATE", &V::DEF_PF_USSTATE},
    {"K_COPY_USCOUNTY", &V::DEF_PF_USCOUNTY}, {"K_COPY_SATNAME", &V::DEF_PF_SATNAME},
    {"K_COPY_SATMODE", &V::DEF_PF_SATMODE},   {"K_COPY_AWARD1", &V::DEF_PF_AWRD1},
    {"K_COPY_AWARD2", &V::DEF_PF_AWRD2},      {"K_COPY_AWARD3", &V::DEF_PF_AWRD3},
    {"K_COPY_AWARD4", &V::DEF_PF_AWRD4},      {"K_COPY_AWARD5", &V::DEF_PF_AWRD5},
    {"K_COPY_AWARD6", &V::DEF_PF_AWRD6},      {"K_COPY_AWARD7", &V::DEF_PF_AWRD7},
    {"K_COPY_AWARD8", &V::DEF_PF_AWRD8},      {"K_COPY_AWARD9", &V::DEF_PF_AWRD9},
    {"K_COPY_AWARD10", &V::DEF_PF_AWRD10},    {"K_COPY_AWARD11", &V::DEF_PF_AWRD11},
    {"K_COPY_AWARD12", &V::DEF_PF_AWRD12},    {"K_COPY_AWARD13", &V::DEF_PF_AWRD13},
    {"K_COPY_AWARD14", &V::DEF_PF_AWRD14},    {"K_COPY_AWARD15", &V::DEF_PF_AWRD15},
};

}  // namespace k_copy_prev_qso
}  // namespace

K_COPY_PREV_QSO::K_COPY_PREV_QSO(gui::Window* owner) : K_COPY_PREV_QSO_VO(owner) {
  fill();
}

xbase::Symbol K_COPY_PREV_QSO::className() const {
  static const xbase::Symbol name("K_COPY_PREV_QSO");
  return name;
}

void K_COPY_PREV_QSO::fill() {
  const std::vector<std::string> titles = framework::GETINIQSOAWARDFIELDS();
  // Control names count from 1 and titles from 0, so titles[0] becomes the caption of
  // K_COPY_AWARD1. The loop ends at the shorter of the title list and kAwardFieldCount; boxes
  // beyond it keep the layout's caption.
  for (std::size_t n = 0; n < titles.size() && n < std::size_t(framework::kAwardFieldCount); ++n)
    if (gui::Window* box = control(("K_COPY_AWARD" + std::to_string(n + 1)).c_str()))
      box->setCaption(titles[n]);
  const V& def = settings::definitions();
  // A set flag presses the first button named and a clear one its partner, so each pair starts
  // with a choice.
  press(control(def.DEF_PF_COPY_AUTO ? "K_COPY_FIELDS_AUTO_PB" : "K_COPY_FIELDS_MANU_PB"));
  press(control(def.DEF_PF_COPY_SEL ? "K_COPY_FIELDS_SEL_PB" : "K_COPY_FIELDS_ALL_PB"));
  showSwitches(*this, k_copy_prev_qso::kBoxes, def);
}

void K_COPY_PREV_QSO::store(settings::VEL_DEFINITIONS& record) const {
  // Reading one button of each pair is enough: when it is not checked, the flag becomes false,
  // which fill() shows as manual or as all fields.
  record.DEF_PF_COPY_AUTO = isChecked(control("K_COPY_FIELDS_AUTO_PB"));
  record.DEF_PF_COPY_SEL = isChecked(control("K_COPY_FIELDS_SEL_PB"));
  storeSwitches(*this, k_copy_prev_qso::kBoxes, record);
}

void K_COPY_PREV_QSO::SAVE_PB() {
  if (saveSettings(
          this, [this](settings::VEL_DEFINITIONS& record) { store(record); },
          [](const settings::VEL_DEFINITIONS& record) { return settings::PUTINIPFCOPY(record); }))
    endDialog(gui::IDOK);
}

}  // namespace config
