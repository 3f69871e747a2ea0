/*
 * Connects the QSL check boxes to the settings record through a single table, kBoxes. The
 * constructor shows the current switches with it and then puts the award titles on the boxes; Save
 * runs the same table the other way, from boxes to record, before the record is written. Because
 * both directions share the table, a box cannot be shown from one member and stored into another.
 */
#include "config/k_qsl_criteria.h"

#include <string>
#include <vector>

#include "config/dialog_values.h"
#include "framework/award_titles.h"
#include "settings/settings_qsl_criteria.h"

namespace config {

namespace {

using V = settings::VEL_DEFINITIONS;

// Pairs a control name of the layout with a pointer to the member it edits. A new criterion needs
// a row here besides its box in the layout, or the box is neither filled nor saved.
constexpr SwitchBox kBoxes[] = {
    {"K_QSL_CRITERIA_MODE", &V::DEF_QSL_MODE},
    {"K_QSL_CRITERIA_DOK", &V::DEF_QSL_DOK},
    {"K_QSL_CRITERIA_IOTA", &V::DEF_QSL_IOTA},
    {"K_QSL_CRITERIA_LOCATOR", &V::DEF_QSL_LOCATOR},
    {"K_QSL_CRITERIA_USSTATE", &V::DEF_QSL_USSTATE},
    {"K_QSL_CRITERIA_USCOUNTY", &V::DEF_QSL_USCOUNTY},
    {"K_QSL_CRITERIA_AWARD1", &V::DEF_QSL_AWARD1},
    {"K_QSL_CRITERIA_AWARD2", &V::DEF_QSL_AWARD2},
    {"K_QSL_CRITERIA_AWARD3", &V::DEF_QSL_AWARD3},
    {"K_QSL_CRITERIA_AWARD4", &V::DEF_QSL_AWARD4},
    {"K_QSL_CRITERIA_AWARD5", &V::DEF_QSL_AWARD5},
    {"K_QSL_CRITERIA_AWARD6", &V::DEF_QSL_AWARD6},
    {"K_QSL_CRITERIA_AWARD7", &V::DEF_QSL_AWARD7},
    {"K_QSL_CRITERIA_AWARD8", &V::DEF_QSL_AWARD8},
    {"K_QSL_CRITERIA_AWARD9", &V::DEF_QSL_AWARD9},
    {"K_QSL_CRITERIA_AWARD10", &V::DEF_QSL_AWARD10},
    {"K_QSL_CRITERIA_AWARD11", &V::DEF_QSL_AWARD11},
    {"K_QSL_CRITERIA_AWARD12", &V::DEF_QSL_AWARD12},
    {"K_QSL_CRITERIA_AWARD13", &V::DEF_QSL_AWARD13},
    {"K_QSL_CRITERIA_AWARD14", &V::DEF_QSL_AWARD14},
    {"K_QSL_CRITERIA_AWARD15", &V::DEF_QSL_AWARD15},
};

}  // namespace

K_QSL_CRITERIA::K_QSL_CRITERIA(gui::Window* owner) : K_QSL_CRITERIA_VO(owner) {
  showSwitches(*this, kBoxes, settings::definitions());
  SETAWARDTITLE();
}

xbase::Symbol K_QSL_CRITERIA::className() const {
  static const xbase::Symbol name("K_QSL_CRITERIA");
  return name;
}

void K_QSL_CRITERIA::SETAWARDTITLE() {
  const std::vector<std::string> titles = framework::GETINIQSOAWARDFIELDS();
  // With any other number of titles the boxes keep the layout's captions, Award1 to Award15.
  if (titles.size() != std::size_t(framework::kAwardFieldCount)) return;
  // Titles count from 0 and boxes from 1: titles[0] captions K_QSL_CRITERIA_AWARD1, titles[14]
  // K_QSL_CRITERIA_AWARD15.
  for (std::size_t n = 0; n < titles.size(); ++n)
    if (gui::Window* box = control(("K_QSL_CRITERIA_AWARD" + std::to_string(n + 1)).c_str()))
      box->setCaption(titles[n]);
}

void K_QSL_CRITERIA::K_QSL_CRITERIA_PB() {
  if (saveSettings(
          this, [this](V& record) { storeSwitches(*this, kBoxes, record); },
          [](const V& record) { return settings::PUTINIQSL_CRITERIA(record); }))
    endDialog(gui::IDOK);
}

}  // namespace config
