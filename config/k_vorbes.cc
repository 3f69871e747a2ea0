/*
 * Edits the default values for new QSO fields and, for some fields, a kind code that is picked
 * from a list. Values stay in their edits, while kind codes are held as text in pending_, starting
 * from the stored settings in fill. A kind button runs chooseKind, which opens the list;
 * K_VORBES_SETARTVAL puts a new code into pending_. Nothing reaches the settings until Save, when
 * store turns both sets into a record for saveSettings.
 */
#include "config/k_vorbes.h"

#include "config/dialog_values.h"
#include "platform/gui/desktop.h"
#include "platform/lang/texts.h"
#include "platform/xbase/numbers.h"
#include "settings/config_file.h"
#include "settings/settings_qso_defaults.h"

namespace config {

namespace {

using V = settings::VEL_DEFINITIONS;

// Selects the texts a kind list offers: the plain set, the set for the two QSL fields, or the
// plain set with a fourth entry.
enum class Codes { kPlain, kQsl, kWithPrevious };

// A field with a kind: its key, kind setting, kind button, the list's caption and the edit the
// focus goes to afterwards.
struct KindField {
  // The key identifies the field in K_VORBES_SETARTVAL and pendingKind, so it must be unique in
  // the table.
  const char* key;
  std::uint8_t V::*kind;
  const char* button;
  int caption;
  const char* edit;
  Codes codes;
};

// clang-format off
constexpr KindField kKinds[] = {
    {"QRG", &V::DEF_SQRG, "QRGPB", 2473, "K_VORBES_WERT_QRG_VAR", Codes::kPlain},
    {"MODE", &V::DEF_SMOD, "MODEPB", 2474, "K_VORBES_WERT_MODE_VAR", Codes::kPlain},
    {"ERPT", &V::DEF_SERP, "ERPTPB", 2476, "K_VORBES_WERT_ERPT_VAR", Codes::kPlain},
    {"GRPT", &V::DEF_SGRP, "GRPTPB", 2477, "K_VORBES_WERT_GRPT_VAR", Codes::kPlain},
    {"EQSL", &V::DEF_SEQ, "EQSLPB", 2478, "K_VORBES_WERT_EQSL_VAR", Codes::kQsl},
    {"GQSL", &V::DEF_SGQ, "GQSLPB", 2479, "K_VORBES_WERT_GQSL_VAR", Codes::kQsl},
    {"AZEIT", &V::DEF_SAZ, "AZEITPB", 2484, "K_VORBES_WERT_AZEIT_VAR", Codes::kPlain},
    {"EZEIT", &V::DEF_SEZ, "EZEITPB", 2485, "K_VORBES_WERT_EZEIT_VAR", Codes::kPlain},
    {"POWER", &V::DEF_SPWR, "POWERPB", 2475, "K_VORBES_WERT_PWR_VAR", Codes::kPlain},
    {"SPEZ", &V::DEF_SSP, "SPEZIALPB", 2482, "K_VORBES_WERT_SPEZ_VAR", Codes::kWithPrevious},
    {"REM", &V::DEF_SBEM, "REMPB", 2483, "K_VORBES_WERT_BEM_VAR", Codes::kWithPrevious},
    {"SATNAME", &V::DEF_SSAT, "SATNAMEPB", 2486, "K_VORBES_WERT_SATNAME_VAR", Codes::kPlain},
    {"SATMODE", &V::DEF_SSATMODE, "SATMODEPB", 2487, "K_VORBES_WERT_SATMODE_VAR", Codes::kPlain},
};
// clang-format on
static_assert(std::size(kKinds) == K_VORBES::kKindFields);

// A value edit and its setting; `width` > 0 pads the text as the configuration reader does.
struct ValueField {
  const char* edit;
  std::string V::*value;
  int width;
};

// Read by fill and store alike, so a row added here is both shown and saved. The rows with width 0
// are stored exactly as the edit shows them.
constexpr ValueField kValueFields[] = {
    {"K_VORBES_WERT_QRG_VAR", &V::DEF_VQRG, 16},
    {"K_VORBES_WERT_MODE_VAR", &V::DEF_VMOD, 8},
    {"K_VORBES_WERT_PWR_VAR", &V::DEF_VPWR, 4},
    {"K_VORBES_WERT_RIG_VAR", &V::DEF_VRIG, 4},
    {"K_VORBES_WERT_ERPT_VAR", &V::DEF_VERP, 7},
    {"K_VORBES_WERT_ERPTCW_VAR", &V::DEF_VERPCW, 7},
    {"K_VORBES_WERT_GRPT_VAR", &V::DEF_VGRP, 7},
    {"K_VORBES_WERT_GRPTCW_VAR", &V::DEF_VGRPCW, 7},
    {"K_VORBES_WERT_SPEZ_VAR", &V::DEF_VSP, 30},
    {"K_VORBES_WERT_BEM_VAR", &V::DEF_VBEM, 50},
    {"K_VORBES_WERT_SATNAME_VAR", &V::DEF_VSAT, 10},
    {"K_VORBES_WERT_SATMODE_VAR", &V::DEF_VSATMODE, 2},
    {"K_VORBES_WERT_EQSL_VAR", &V::DEF_VEQ, 0},
    {"K_VORBES_WERT_GQSL_VAR", &V::DEF_VGQ, 0},
    {"K_VORBES_WERT_AZEIT_VAR", &V::DEF_VAZ, 0},
    {"K_VORBES_WERT_EZEIT_VAR", &V::DEF_VEZ, 0},
};

// Codes 0 to 2 take consecutive texts: 2466 to 2468 for QSL fields, 2470 to 2472 otherwise. Code 3
// uses 2469, the number between the two ranges, so it is added separately.
std::vector<KindRow> rowsFor(Codes codes) {
  const int first = codes == Codes::kQsl ? 2466 : 2470;
  std::vector<KindRow> rows;
  for (int code = 0; code <= 2; ++code)
    rows.push_back({std::to_string(code), lang::textOr(first + code, "Vorbes")});
  if (codes == Codes::kWithPrevious) rows.push_back({"3", lang::textOr(2469, "Vorbes")});
  return rows;
}

}  // namespace

K_VORBES::K_VORBES(gui::Window* owner) : K_VORBES_VO(owner) {
  fill();
}

xbase::Symbol K_VORBES::className() const {
  static const xbase::Symbol name("K_VORBES");
  return name;
}

void K_VORBES::fill() {
  const V& def = settings::definitions();
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    // The setting is a std::uint8_t, which std::to_string promotes to int, so a stored 2 becomes
    // the text "2" and not a control character.
    pending_[i] = std::to_string(def.*kKinds[i].kind);
    if (gui::Window* button = control(kKinds[i].button)) button->setCaption(pending_[i]);
  }
  for (const ValueField& f : kValueFields) setEditText(control(f.edit), def.*f.value);
}

// An unknown key gives an empty string, which differs from any code.
std::string K_VORBES::pendingKind(const std::string& key) const {
  for (std::size_t i = 0; i < std::size(kKinds); ++i)
    if (key == kKinds[i].key) return pending_[i];
  return {};
}

// Changes only the pending code; the button's caption follows in chooseKind. An unknown key is
// ignored.
void K_VORBES::K_VORBES_SETARTVAL(const std::string& code, const std::string& key) {
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    if (key != kKinds[i].key) continue;
    pending_[i] = code;
    return;
  }
}

// The index is a position in kKinds and in pending_, which run in parallel. The list gets its
// rows, the current code and the key before it is shown.
void K_VORBES::chooseKind(std::size_t index) {
  const KindField& field = kKinds[index];
  auto list = gui::create<K_VORBES_LIST>(this);
  list->PUTLVVALUES(rowsFor(field.codes), pending_[index], field.key, field.caption);
  list->show(gui::SW_SHOWNORMAL);
  // The dialog itself may have been closed while the list was open, so its controls are touched
  // only if it is still alive.
  if (!alive()) return;
  // Shows whatever pending_ now holds: the new code if one was set while the list was open,
  // otherwise the old one.
  if (gui::Window* button = control(field.button)) button->setCaption(pending_[index]);
  if (gui::Window* edit = control(field.edit)) edit->setFocus();
}

// The numbers in this and the following handlers are positions in kKinds. The static_assert checks
// only the table's size, so moving a row without changing the handlers would compile and open the
// wrong field's list.
void K_VORBES::QRGPB() {
  chooseKind(0);
}
void K_VORBES::MODEPB() {
  chooseKind(1);
}
void K_VORBES::ERPTPB() {
  chooseKind(2);
}
void K_VORBES::GRPTPB() {
  chooseKind(3);
}
void K_VORBES::EQSLPB() {
  chooseKind(4);
}
void K_VORBES::GQSLPB() {
  chooseKind(5);
}
void K_VORBES::AZEITPB() {
  chooseKind(6);
}
void K_VORBES::EZEITPB() {
  chooseKind(7);
}
void K_VORBES::POWERPB() {
  chooseKind(8);
}
void K_VORBES::SPEZIALPB() {
  chooseKind(9);
}
void K_VORBES::REMPB() {
  chooseKind(10);
}
void K_VORBES::SATNAMEPB() {
  chooseKind(11);
}
void K_VORBES::SATMODEPB() {
  chooseKind(12);
}

// The kinds come from pending_, not from the button captions, and the values straight from the
// edits. The bounds 0 and 255 passed to wholeNumber are the range of the std::uint8_t settings.
void K_VORBES::store(settings::VEL_DEFINITIONS& record) const {
  for (std::size_t i = 0; i < std::size(kKinds); ++i)
    record.*kKinds[i].kind = std::uint8_t(settings::wholeNumber(pending_[i], 0, 255));
  for (const ValueField& f : kValueFields) {
    const std::string shown = editText(control(f.edit));
    record.*f.value = f.width > 0 ? settings::padded(shown, f.width) : shown;
  }
}

// The dialog closes only when saveSettings succeeds; otherwise the edits and pending codes remain
// for another try.
void K_VORBES::K_VORBES_SAVE_PB() {
  if (saveSettings(
          this, [this](settings::VEL_DEFINITIONS& record) { store(record); },
          [](const settings::VEL_DEFINITIONS& record) { return settings::PUTINIVORBES(record); }))
    endDialog(gui::IDOK);
}

}  // namespace config
