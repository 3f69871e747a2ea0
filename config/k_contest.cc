/*
 * Shows the contest switches and the counted contest from the shared settings and, on OK, stores
 * them again through saveSettings. One table pairs each check box with its settings member, so
 * loading and storing walk the same pairs. The shell's menu update and the closing of the dialog
 * wait until saveSettings has succeeded.
 */
#include "config/k_contest.h"

#include "config/dialog_values.h"
#include "platform/gui/combobox.h"
#include "settings/settings_contest_grid.h"
#include "shell/winshell.h"

namespace config {

namespace {

using V = settings::VEL_DEFINITIONS;

namespace k_contest {

constexpr SwitchBox kBoxes[] = {
    {"CONTST_FASTINPUTCB", &V::DEF_FASTIN}, {"CONTST_DBLQSOCB", &V::DEF_DOUBLE},
    {"CONTST_QSONOCB", &V::DEF_QSONR},      {"CONTST_FELDERCB", &V::DEF_CONTST},
    {"CONTST_AUTOCALCCB", &V::DEF_CTAUTO},
};

// The list shows text, while DEF_CTPKT holds value: picking IARU-Fieldday stores FD.
struct ContestType {
  const char* text;
  const char* value;
};
constexpr ContestType kTypes[] = {
    {"No Contest", ""},     {"IARU-Fieldday", "FD"},       {"UKW-Contest", "UKW"},
    {"WPX-Contest", "WPX"}, {"DIG-QSO-Party SW", "DIGSW"}, {"DIG-QSO-Party VHF", "DIGVHF"},
};

}  // namespace k_contest
}  // namespace

K_CONTEST::K_CONTEST(gui::Window* owner) : K_CONTEST_VO(owner) {
  const V& def = settings::definitions();
  showSwitches(*this, k_contest::kBoxes, def);
  if (auto* list = dynamic_cast<gui::ComboBox*>(control("CONTST_POINTSCB"))) {
    for (const k_contest::ContestType& type : k_contest::kTypes)
      list->addItem(type.text, xbase::Value(type.value));
    list->selectValue(xbase::Value(def.DEF_CTPKT));
  }
}

xbase::Symbol K_CONTEST::className() const {
  static const xbase::Symbol name("K_CONTEST");
  return name;
}

void K_CONTEST::CONTSTOKPB() {
  auto* list = dynamic_cast<gui::ComboBox*>(control("CONTST_POINTSCB"));
  const xbase::Value chosen = list ? list->value() : xbase::Value();
  const auto store = [&](V& record) {
    storeSwitches(*this, k_contest::kBoxes, record);
    // A stored type the list does not know selects nothing and stays as it is.
    if (chosen.isString()) record.DEF_CTPKT = chosen.asString();
  };
  if (!saveSettings(this, store, [](const V& record) { return settings::PUTINICONTEST(record); }))
    return;
  // The menu follows settings that are already saved. With an owner that is not the shell the cast
  // gives null and the update is left out.
  if (auto* shell = dynamic_cast<shell::WINSHELL*>(owner())) shell->UPDATECONTESTMENU();
  endDialog(gui::IDOK);
}

}  // namespace config
