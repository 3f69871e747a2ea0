/*
 * Edits the Europe map's symbols, colours, line width and regions. The constructor copies the
 * settings into the controls and into colours_, the colour buttons open a picker that answers
 * through SETELCOLOR, and EUROLOCOKPB gathers everything for saveSettings. Regions take another
 * path: EUROSAVEPB changes the settings' region array directly, and OK turns that array into the
 * stored text. selector_ links a colour button to the later answer, so it must be set before the
 * picker is shown.
 */
#include "config/k_europaloc.h"

#include <string>
#include <vector>

#include "config/config_messages.h"
#include "config/dialog_values.h"
#include "platform/gui/control.h"
#include "platform/gui/listbox.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"
#include "radio/qsl_state.h"
#include "settings/settings.h"
#include "settings/settings_colours.h"

namespace config {

namespace {

using namespace europe_map;

// Same order as colours_: confirmed, worked, distance graphic. paintSwatches() uses one index for
// both.
constexpr const char* kSwatches[] = {"EUROCLOCCOLORSLE", "EUROWLOCCOLORSLE", "EUROQRBCOLORSLE"};
// The order X1, Y1, X2, Y2 is shared with elements 1 to 4 of a stored region and with the fields
// of Region.
constexpr const char* kCorners[] = {"EUROCOORDX1SLE", "EUROCOORDY1SLE", "EUROCOORDX2SLE",
                                    "EUROCOORDY2SLE"};

gui::ListBox* listBox(const K_EUROPALOC& d, const char* name) {
  return dynamic_cast<gui::ListBox*>(d.control(name));
}

// Rows are added in the order of kSymbols, so a row's index is also its table index;
// chosenSymbol() relies on this. A symbol with a text id falls back to its code, such as "Symbol
// 7" for code 7, and one without uses its caption.
void fillSymbols(gui::ListBox* list, std::uint16_t code) {
  if (!list) return;
  list->clear();
  for (const europe_map::Symbol& s : kSymbols)
    list->addItem(s.textId ? lang::textOr(s.textId, "Symbol " + std::to_string(s.code))
                           : std::string(s.caption),
                  xbase::Value(double(s.code)));
  if (const std::optional<int> at = symbolIndex(code)) list->selectItem(*at);
}

// The code of the selected symbol; `stored` when none is selected.
std::uint16_t chosenSymbol(const gui::ListBox* list, std::uint16_t stored) {
  const int at = list ? list->selectedIndex() : -1;
  return at >= 0 && std::size_t(at) < kSymbols.size() ? kSymbols[std::size_t(at)].code : stored;
}

// VAL reads the number at the start of the text and the cast drops any fraction: "12.7" gives 12
// and an empty edit gives 0.
int whole(const std::string& text) {
  return int(xbase::VAL(text));
}

}  // namespace

K_EUROPALOC::K_EUROPALOC(gui::Window* owner) : K_EUROPALOC_VO(owner) {
  settings::VEL_DEFINITIONS& def = settings::definitions();
  if (gui::Window* width = control("EUROLINEWIDTHSLE")) width->enable(true);
  fillSymbols(listBox(*this, "EUROCFMDLOCLB"), def.DEF_EL_CFMD);
  fillSymbols(listBox(*this, "EUROWRKDLOCLB"), def.DEF_EL_WRKD);
  // The region array is brought up before the loop below reads it. In each region element 5 is the
  // name, as these arrays count from 1.
  radio::FILLREGIONARRAY();
  if (gui::ListBox* regions = listBox(*this, "EUROREGIONLB")) {
    regions->clear();
    for (const xbase::Value& r : def.DEF_EL_REGA.items()) {
      const xbase::Value& name = r.asArray().at(5);
      regions->addItem(name.isString() ? name.asString() : std::string());
    }
  }
  setEditText(control("EUROLINEWIDTHSLE"), std::to_string(def.DEF_EL_WIDTH));
  colours_ = {split(def.DEF_EL_CCLR), split(def.DEF_EL_WCLR), split(def.DEF_EL_QCLR)};
  selector_ = 1;
  paintSwatches();
}

xbase::Symbol K_EUROPALOC::className() const {
  static const xbase::Symbol name("K_EUROPALOC");
  return name;
}

void K_EUROPALOC::paintSwatches() {
  for (std::size_t i = 0; i < colours_.size(); ++i)
    if (auto* swatch = dynamic_cast<gui::Control*>(control(kSwatches[i])))
      swatch->setBackground(packed(colours_[i]));
}

// The selector is stored first because SETELCOLOR receives a colour without being told which one
// it is for. The picker is made by class name, and if that yields no window nothing is shown.
// LOADBRUSH passes it the present colour before it appears.
void K_EUROPALOC::pickColour(int selector) {
  selector_ = selector;
  const xbase::Value made = xbase::createInstance(xbase::Symbol("DLGSCROLLBAREL"), {value()});
  auto* picker = made.objectAs<gui::Window>();
  if (!picker) return;
  const Rgb& c = colour(selector);
  xbase::send(*picker, xbase::Symbol("LOADBRUSH"),
              {xbase::Value(double(c[0])), xbase::Value(double(c[1])), xbase::Value(double(c[2]))});
  picker->show(gui::SW_SHOWNORMAL);
}

void K_EUROPALOC::EUROCLOCPB() {
  pickColour(1);
}

void K_EUROPALOC::EUROWLOCPB() {
  pickColour(2);
}

void K_EUROPALOC::EUROQRBPB() {
  pickColour(3);
}

void K_EUROPALOC::SETELCOLOR(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  // Selectors run from 1 to 3 and colours_ from 0 to 2, so selector 3 changes colours_[2]; other
  // values are ignored.
  if (selector_ < 1 || selector_ > 3) return;
  colours_[std::size_t(selector_ - 1)] = {red, green, blue};
  paintSwatches();
}

void K_EUROPALOC::listBoxSelect(gui::Window& list) {
  K_EUROPALOC_VO::listBoxSelect(list);
  gui::ListBox* regions = listBox(*this, "EUROREGIONLB");
  if (&list != regions) return;
  // The list counts from 0 and the region array from 1: row 2 gives n = 3, hence rega.at(3) but
  // itemText(2). No selection is -1, which gives n = 0 and ends here.
  const int n = regions->selectedIndex() + 1;
  const xbase::Array& rega = settings::definitions().DEF_EL_REGA;
  if (n <= 0 || std::size_t(n) > rega.size()) return;
  setEditText(control("EURONAMESLE"), regions->itemText(n - 1));
  const xbase::Array& region = rega.at(std::size_t(n)).asArray();
  for (std::size_t i = 0; i < 4; ++i) {
    const xbase::Value& v = region.at(i + 1);
    setEditText(control(kCorners[i]), std::to_string(v.isNumber() ? int(v.asNumber()) : 0));
  }
}

void K_EUROPALOC::EURONEWPB() {
  setEditText(control("EURONAMESLE"), "");
  for (const char* corner : kCorners) setEditText(control(corner), "");
  if (gui::Window* name = control("EURONAMESLE")) name->setFocus();
}

void K_EUROPALOC::EUROSAVEPB() {
  Region region{xbase::ALLTRIM(editText(control("EURONAMESLE"))),
                whole(editText(control(kCorners[0]))), whole(editText(control(kCorners[1]))),
                whole(editText(control(kCorners[2]))), whole(editText(control(kCorners[3])))};
  if (gui::Window* name = control("EURONAMESLE")) name->setFocus();
  // The region list goes into the configuration file with the name.
  if (refuseUnstorableText(this, std::vector<std::string>{region.name})) return;
  // A faulty region is reported and never reaches saveRegion. A fault without a text id is the one
  // about # and @.
  if (const std::optional<RegionFault> fault = checkRegion(region)) {
    const std::string text =
        fault->textId ? radio::ERR_MSG(fault->textId)
                      : lang::pick("Der Name darf weder # noch @ enthalten.",
                                   "The name must not hold # or @: they part the regions.");
    gui::messageBox(this, text, lang::pick("Fehler", "Error"), gui::MB_OK | gui::MB_ICONSTOP);
    // Turns the fault's field into an index of kCorners by its distance from kX1, so kX1 gives 0.
    // This needs the Field values to follow the order of kCorners.
    const char* target = fault->field == Field::kName
                             ? "EURONAMESLE"
                             : kCorners[std::size_t(int(fault->field) - int(Field::kX1))];
    if (gui::Window* field = control(target)) field->setFocus();
    return;
  }
  // The result of saveRegion decides whether the list gets a new row. Rows must keep the order of
  // the region array, since listBoxSelect() finds a region by its row.
  if (saveRegion(settings::definitions().DEF_EL_REGA, region))
    if (gui::ListBox* regions = listBox(*this, "EUROREGIONLB")) regions->addItem(region.name);
}

void K_EUROPALOC::EUROLOCOKPB() {
  const std::uint16_t confirmed =
      chosenSymbol(listBox(*this, "EUROCFMDLOCLB"), settings::definitions().DEF_EL_CFMD);
  const std::uint16_t worked =
      chosenSymbol(listBox(*this, "EUROWRKDLOCLB"), settings::definitions().DEF_EL_WRKD);
  const auto width = std::uint8_t(whole(editText(control("EUROLINEWIDTHSLE"))));
  // The region text the saved regions make, kept out of the settings until the file holds it.
  settings::VEL_DEFINITIONS& def = settings::definitions();
  const std::string storedRegions = def.DEF_EL_REGS;
  // This call leaves the new region text in DEF_EL_REGS itself, so the old text is saved before it
  // and put back after the result has been copied. If the writer then fails, the settings still
  // hold the earlier text.
  radio::FILLELREGARRAY();
  const std::string regions = def.DEF_EL_REGS;
  def.DEF_EL_REGS = storedRegions;
  const auto store = [&](settings::VEL_DEFINITIONS& record) {
    record.DEF_EL_REGS = regions;
    record.DEF_EL_CFMD = confirmed;
    record.DEF_EL_CCLR = packed(colours_[0]);
    record.DEF_EL_WRKD = worked;
    record.DEF_EL_WCLR = packed(colours_[1]);
    record.DEF_EL_WIDTH = width;
    record.DEF_EL_QCLR = packed(colours_[2]);
  };
  if (saveSettings(this, store, [](const settings::VEL_DEFINITIONS& record) {
        return settings::PUTELVALUES(record);
      }))
    endDialog(gui::IDOK);
}

}  // namespace config
