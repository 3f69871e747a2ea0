/*
 * Runs an award's start window: the operator's choices become a StartRun, the window's evaluation
 * engine works on it, and a result window is created by class name and filled with the outcome.
 * The StartAward row decides which bands, modes, files, windows and menu commands apply. Window
 * and engine share the EvaluationFields: the start code writes inputs such as home QTH and power
 * there, and openResult reads the counts back once evaluate has succeeded. Band and mode items
 * count from 1, while list box indexes count from 0.
 */
#include "awards/windows/award_start.h"

#include "awards/windows/award_result_window.h"
#include "awards/windows/mode_editor.h"
#include "framework/global_store.h"
#include "framework/menu_helpers.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/listbox.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "radio/bands.h"

namespace awards {

namespace {

using xbase::Symbol;
using xbase::Value;

// The band item whose run needs no mode: the fourteenth band behind the two special items.
constexpr int kModelessItem = 16;

// Null when the control is absent or of another type; callers test for it, since the layouts need
// not hold the same controls.
gui::ListBox* listBox(const DIPLOMPRO_VO& w, const char* name) {
  return dynamic_cast<gui::ListBox*>(w.control(name));
}

std::string editText(const DIPLOMPRO_VO& w, const char* name) {
  auto* e = dynamic_cast<gui::Edit*>(w.control(name));
  return e ? e->currentText() : std::string();
}

bool isChecked(const DIPLOMPRO_VO& w, const char* name) {
  auto* b = dynamic_cast<gui::Button*>(w.control(name));
  return b && b->checked();
}

// An id of 0 counts as "not in this menu", and the call then changes nothing. The same happens
// when the window has no menu.
void enableMenuItem(gui::Window& w, std::string_view event, bool on) {
  if (gui::Menu* menu = w.menu().get())
    if (const int id = framework::MENUGETID(menu, Symbol(event))) menu->enableItem(id, on);
}

// The additional-code list as the result windows keep it: {code, added code, from, to} rows.
Value rows(const std::vector<AdditionalCode>& list) {
  xbase::Array out;
  for (const AdditionalCode& a : list)
    out.add(Value(xbase::Array{Value(a.code), Value(a.addCode), Value(a.from), Value(a.to)}));
  return Value(out);
}

}  // namespace

// The engine is made in the initialiser list because the body fills its fields at once. The award
// row is kept by reference and must outlive the window.
AWARDSTART::AWARDSTART(gui::Window* owner, const StartAward& award)
    : DIPLOMPRO_VO(owner),
      award_(award),
      className_(award.className),
      engine_(award.makeEngine(this)) {
  EvaluationFields& f = fields();
  std::vector<std::string> texts;
  // Codes and texts grow side by side, special items first and active bands after them, so list
  // item n has its code at BANDCODES[n - 1]. The active codes and names must therefore come in the
  // same order. Without band table items no codes are added here.
  for (const SpecialBand& s : award.specials) {
    if (award.bandTableItems) f.BANDCODES.push_back(s.code);
    texts.emplace_back(s.text);
  }
  if (award.bandTableItems) {
    for (int band : radio::velBands().GETACTIVEBANDS()) f.BANDCODES.push_back(band);
    for (std::string& name : radio::velBands().GETACTIVEBANDNAMES()) texts.push_back(name);
  }
  // Start stays grey until listBoxSelect has seen enough choices, and the shell's command stays
  // grey until queryClose.
  setStartEnabled(false);
  enableShellCommand(false);
  setCaption(lang::text(award.captionText));
  if (gui::ListBox* bands = listBox(*this, "DIPLBANDLB"))
    for (std::size_t i = 0; i < texts.size(); ++i) bands->addItem(texts[i], Value(double(i + 1)));
  if (gui::ListBox* modes = listBox(*this, "DIPLMODELB"))
    for (std::size_t i = 0; i < award.modeTexts.size(); ++i)
      modes->addItem(std::string(award.modeTexts[i]), Value(double(i + 1)));
  // The box starts checked, so the edit line for a single home QTH starts disabled; buttonClick
  // keeps the two opposed from then on.
  if (auto* all = dynamic_cast<gui::Button*>(control("DIPLALLHOMEQTHCB")))
    all->setCheckState(gui::BST_CHECKED);
  if (gui::Window* home = control("DIPLHOMEQTHSLE")) home->disable();
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("DIPLRBGROUP")))
    group->setValue(Value("New"));
}

AWARDSTART::~AWARDSTART() = default;

void AWARDSTART::setStartEnabled(bool on) {
  if (gui::Window* start = control("DIPLSTARTPB")) on ? start->enable() : start->disable();
}

void AWARDSTART::enableShellCommand(bool on) {
  if (gui::Window* shell = owner()) enableMenuItem(*shell, award_.menuCommand, on);
}

// Start opens once a band and a mode have both been chosen, in either order. The flags are not
// taken back, so later changes of either list leave it open.
void AWARDSTART::listBoxSelect(gui::Window& list) {
  DIPLOMPRO_VO::listBoxSelect(list);
  if (list.nameSymbol() == Symbol("DIPLBANDLB")) {
    bandChosen_ = true;
    if (award_.item16Rule) {
      auto* bands = dynamic_cast<gui::ListBox*>(&list);
      // Index 15 is item 16: it locks the mode list and opens Start by itself. Moving on to
      // another band greys Start again, unless a mode was chosen earlier, in which case the test
      // at the end of the method reopens it.
      const bool modeless = bands && bands->selectedIndex() + 1 == kModelessItem;
      if (gui::Window* modes = control("DIPLMODELB")) modeless ? modes->disable() : modes->enable();
      setStartEnabled(modeless);
    }
  } else if (list.nameSymbol() == Symbol("DIPLMODELB")) {
    modeChosen_ = true;
  }
  if (bandChosen_ && modeChosen_) setStartEnabled(true);
}

void AWARDSTART::buttonClick(gui::Window& button) {
  DIPLOMPRO_VO::buttonClick(button);
  if (button.nameSymbol() != Symbol("DIPLALLHOMEQTHCB")) return;
  gui::Window* home = control("DIPLHOMEQTHSLE");
  if (!home) return;
  if (isChecked(*this, "DIPLALLHOMEQTHCB")) {
    home->disable();
  } else {
    home->enable();
    home->setFocus();
  }
}

void AWARDSTART::DIPLMODEPB() {
  auto editor = gui::create<ALLDIPLOMMODE>(this);
  editor->setAwardType(std::string(awardPrefix(award_.award)));
  editor->MODIFYMODEWINDOW();
  editor->show(gui::SW_SHOWNORMAL);
}

std::string AWARDSTART::bandText(int item) const {
  gui::ListBox* bands = listBox(*this, "DIPLBANDLB");
  return bands && item >= 1 ? bands->itemText(item - 1) : std::string();
}

// Where the row has no separate mode names, the texts shown in the list serve as names. No
// selection gives "Mixed", and an item past the end gives an empty name.
std::string AWARDSTART::modeName(int item) const {
  if (item < 1) return "Mixed";
  const auto names = award_.modeNames.empty() ? award_.modeTexts : award_.modeNames;
  return item <= int(names.size()) ? std::string(names[std::size_t(item - 1)]) : std::string();
}

void AWARDSTART::DIPLSTARTPB() {
  // A result window of this award still holds the result tables the run is about to replace.
  endResultWindows();
  // This must follow the closing of the old result windows: a result window enables this button in
  // its own queryClose, which would undo an earlier greying.
  setStartEnabled(false);
  EvaluationFields& f = fields();
  const bool allHome = isChecked(*this, "DIPLALLHOMEQTHCB");
  f.allHomeQth = allHome;
  f.HOMEQTHREF = allHome ? "1 " : editText(*this, "DIPLHOMEQTHSLE");
  gui::ListBox* bands = listBox(*this, "DIPLBANDLB");
  gui::ListBox* modes = listBox(*this, "DIPLMODELB");
  StartRun run{.bandItem = bands ? bands->selectedIndex() + 1 : 0,
               .modeItem = modes ? modes->selectedIndex() + 1 : 0,
               .lotw = isChecked(*this, "DIPLALLLOTWCB")};
  // With no band selected, 0 stands for "no item" in a band table list; the other awards fall back
  // to their first item.
  if (run.bandItem < 1) run.bandItem = award_.bandTableItems ? 0 : 1;
  run.modeName = modeName(run.modeItem);
  auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("DIPLRBGROUP"));
  const Value kind = group ? group->value() : Value();
  run.runKind = kind.isString() ? kind.asString() : "New";
  // Item 3 reads BANDCODES[2]; an item outside the list gives code 0 instead of reading past the
  // end.
  const int code = run.bandItem >= 1 && std::size_t(run.bandItem) <= f.BANDCODES.size()
                       ? f.BANDCODES[std::size_t(run.bandItem - 1)]
                       : 0;
  run.base = resultFileBase(award_, code, run.modeName);
  // Both refusals leave the start window ready for another try. After a successful run the button
  // stays grey, and the result window enables it when it closes.
  const auto refuse = [&] {
    setStartEnabled(true);
    if (group) group->setFocus();
  };
  // A saved run needs its table on disk, so this is checked before the engine starts and before
  // the mode item and power are written to the fields.
  if (run.runKind == "Saved" && !os::fileExists(os::programFolder() + run.base + ".DBF")) {
    gui::messageBox(this, lang::text(1920) + run.base + ".DBF " + lang::text(1921), "",
                    gui::MB_OK | gui::MB_ICONSTOP);
    refuse();
    return;
  }
  f.MODEITEM = run.modeItem;
  const double power = xbase::VAL(editText(*this, "DIPLMAXPOWERSLE"));
  // The fraction is cut off: 100.7 becomes 100. Empty text or anything below 1 becomes 0, which
  // openResult treats as no limit to show in the caption.
  f.MAXPOWER = power >= 1 ? std::uint32_t(power) : 0;
  if (!evaluate(run)) {
    refuse();
    return;
  }
  // The test for firstMultiItem above 0 keeps an award without multi-band items out of this
  // branch. openResult relies on the range when it indexes multiWindows.
  const bool multiBand = run.bandItem >= award_.firstMultiItem &&
                         run.bandItem <= award_.lastMultiItem && award_.firstMultiItem > 0;
  const std::string file = run.runKind == "Saved" ? run.base + ".DBF"
                           : multiBand            ? std::string(award_.multiFile)
                                                  : std::string(award_.singleFile);
  // Stored before openResult, so code that runs while the result window is being created can
  // already read the file name.
  framework::SETGLOBAL(Symbol(award_.global), Value(file));
  openResult(run, multiBand);
}

gui::Window* AWARDSTART::openResult(const StartRun& run, bool multiBand) {
  const std::string_view cls =
      multiBand ? award_.multiWindows[std::size_t(run.bandItem - award_.firstMultiItem)]
                : award_.singleWindow;
  Value made = xbase::createInstance(Symbol(cls), {owner() ? owner()->value() : Value()});
  auto* result = made.objectAs<AwardResultWindow>();
  if (!result) return nullptr;
  gui::Window* w = &result->window();
  const EvaluationFields& f = engine_->fields();
  // Hands over the button so that the result window can enable it again on closing.
  result->SETSPB(control("DIPLSTARTPB"));
  const bool allHome = isChecked(*this, "DIPLALLHOMEQTHCB");
  const std::string band = award_.bandTableItems ? bandText(run.bandItem) : "Mixed";
  std::string home = f.HOMEQTHREF;
  if (allHome)
    home = award_.award == Award::kIota && multiBand ? lang::pick("Alle", "All") : lang::text(1922);
  std::string caption = lang::text(award_.resultCaption) + ", Mode: " + run.modeName +
                        ", Band: " + band + ", HomeQth: " + home;
  if (f.MAXPOWER != 0) caption += ", Max. Power: " + std::to_string(f.MAXPOWER) + " W";
  w->setCaption(caption);
  // The deleted-entity counters are left out for awards that do not keep them. The names are
  // assigned through the object model because the window is known here only by its interface.
  std::vector<std::pair<const char*, std::string>> counts = {{"ALLCOUNT", f.ALLCOUNT}};
  if (award_.deletedCounts) counts.push_back({"DELCOUNT", f.DELCOUNT});
  counts.push_back({"CFMDACTCOUNT", f.CFMDACTCOUNT});
  if (award_.deletedCounts) counts.push_back({"CFMDDELCOUNT", f.CFMDDELCOUNT});
  counts.push_back({"WRKDACTCOUNT", f.WRKDACTCOUNT});
  if (award_.deletedCounts) counts.push_back({"WRKDDELCOUNT", f.WRKDDELCOUNT});
  counts.push_back({"WRKDMISSEDCOUNT", f.WRKDMISSEDCOUNT});
  for (const auto& [name, text] : counts) xbase::set(*w, Symbol(name), Value(text));
  xbase::set(*w, Symbol("SETMODUS"), Value(run.runKind));
  xbase::set(*w, Symbol("SETFNAME"), Value(run.base));
  if (award_.award == Award::kDxcc) xbase::set(*w, Symbol("PUTADDDXCC"), rows(f.ADDDXCCLIST));
  xbase::set(*w, Symbol("SETSELBAND"), Value(double(f.SELBAND)));
  xbase::set(*w, Symbol("MBCOUNT"), Value(double(f.MBCOUNT)));
  xbase::set(*w, Symbol("SETMODETEXT"), Value(" " + run.modeName));
  xbase::set(*w, Symbol("SETBANDTEXT"), Value(" " + band));
  if (award_.award == Award::kWae) {
    xbase::Array points;
    for (int n : f.WAEVARS) points.add(Value(double(n)));
    xbase::set(*w, Symbol("SETWAEVARS"), Value(points));
    xbase::set(*w, Symbol("PUTADDWAE"), rows(f.ADDWAELIST));
  }
  xbase::set(*w, Symbol("SETLOTWSTATE"), Value(run.lotw));
  // Saving applies to a new run only; the window's DIPL_SAVE checks its mode for the same word.
  enableMenuItem(*w, "DIPL_SAVE", run.runKind == "New");
  if (!award_.topList.empty()) enableMenuItem(*w, award_.topList, multiBand);
  // A command the window cannot serve stays grey.
  if (award_.adifInAllBand && !multiBand && result->exportsAdif())
    enableMenuItem(*w, "DIPLADIF", true);
  if (award_.award == Award::kWae) {
    enableMenuItem(*w, "WAEEVALUATION", true);
    enableMenuItem(*w, "WAECLASSICEVAL", run.modeItem == 1 || run.modeItem == 2);
  }
  // The table is put in record order after the window is shown, so the grid is already visible
  // when it moves to the first record.
  result->SHOW();
  result->SET0ORDER();
  return w;
}

// Asks the shell for one child of each result class this award can open, the single-band class and
// the multi-band ones, and closes those it finds. A shell without GETCHILD is left alone.
void AWARDSTART::endResultWindows() {
  std::vector<std::string_view> classes;
  if (!award_.singleWindow.empty()) classes.push_back(award_.singleWindow);
  classes.insert(classes.end(), award_.multiWindows.begin(), award_.multiWindows.end());
  gui::Window* shell = owner();
  if (!shell || !xbase::hasMethod(*shell, Symbol("GETCHILD"))) return;
  for (std::string_view cls : classes) {
    const Value child = xbase::send(*shell, Symbol("GETCHILD"), {Value(Symbol(cls))});
    if (gui::Window* w = child.objectAs<gui::Window>()) gui::sendMessage(*w, gui::WM_CLOSE);
  }
}

// The result windows go first, while the start button they enable still exists. Closing is not
// refused, whatever the base class answers.
bool AWARDSTART::queryClose() {
  endResultWindows();
  enableShellCommand(true);
  DIPLOMPRO_VO::queryClose();
  return true;
}

}  // namespace awards
