/*
 * Edits the mode texts and the frequency precision of the CAT settings. One table ties each text
 * edit to its settings field, for both loading and storing. The constructor shows the stored
 * values, and OK checks the texts before it changes the settings.
 */
#include "config/k_cat_xlt.h"

#include <string>
#include <vector>

#include "config/config_messages.h"
#include "config/dialog_values.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace config {

namespace {

using V = settings::VEL_DEFINITIONS;

struct Substitution {
  const char* edit;
  std::string V::*field;
};

constexpr Substitution kSubstitutions[] = {
    {"K_CAT_XLT_LSB_SLE", &V::DEF_ULSB}, {"K_CAT_XLT_USB_SLE", &V::DEF_UUSB},
    {"K_CAT_XLT_CWW_SLE", &V::DEF_UCW},  {"K_CAT_XLT_AM_SLE", &V::DEF_UAM},
    {"K_CAT_XLT_FM_SLE", &V::DEF_UFM},   {"K_CAT_XLT_RTTY_SLE", &V::DEF_URTTY},
    {"K_CAT_XLT_FSK_SLE", &V::DEF_UFSK}, {"K_CAT_XLT_PKT_SLE", &V::DEF_UPKT},
};

constexpr const char* kPrecision = "K_CAT_XLT_KOMMA_SLE";

// Takes the first character after trimming: " 2" gives 2, "12" gives 1, and an empty text or one
// starting with a letter gives 0.
int precision(const std::string& text) {
  const std::string digits = xbase::ALLTRIM(text);
  return !digits.empty() && digits[0] >= '0' && digits[0] <= '9' ? digits[0] - '0' : 0;
}

}  // namespace

K_CAT_XLT::K_CAT_XLT(gui::Window* owner) : K_CAT_XLT_VO(owner) {
  const V& def = settings::definitions();
  for (const Substitution& s : kSubstitutions) setEditText(control(s.edit), def.*s.field);
  setEditText(control(kPrecision), std::to_string(def.DEF_UQRG));
}

xbase::Symbol K_CAT_XLT::className() const {
  static const xbase::Symbol name("K_CAT_XLT");
  return name;
}

void K_CAT_XLT::editFocusChange(gui::Window& edit, bool gained) {
  K_CAT_XLT_VO::editFocusChange(edit, gained);
  // An empty edit counts as 0 and may be left.
  if (!gained && &edit == control(kPrecision) && precision(editText(&edit)) > 3) edit.setFocus();
}

// The texts are collected first, so a refusal leaves the settings unchanged. Both loops follow
// kSubstitutions, which pairs texts[i] with its field.
void K_CAT_XLT::K_CAT_XLT_PBOK() {
  std::vector<std::string> texts;
  for (const Substitution& s : kSubstitutions)
    texts.push_back(xbase::UPPER(editText(control(s.edit))));
  // The CAT save writes them to the file, which would stop halfway at such a text.
  if (refuseUnstorableText(this, texts)) return;
  V& def = settings::definitions();
  for (std::size_t i = 0; i < std::size(kSubstitutions); ++i)
    def.*kSubstitutions[i].field = texts[i];
  def.DEF_UQRG = std::uint8_t(precision(editText(control(kPrecision))));
  endDialog(gui::IDOK);
}

}  // namespace config
