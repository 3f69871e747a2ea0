/*
 * Collects the operator's choices for a DLD evaluation, runs it and passes its figures to a result
 * window. The constructor fills the lists and presets the dates and the check box, and the
 * selection handler decides when Start opens. DIPLSTARTPB turns the controls into a DldRequest,
 * evaluate adds the home QTH and special-DOK choice and calls the engine. openResult then reads
 * the engine's fields and totals, so it must follow a finished run. registerDldClasses makes the
 * window and its methods reachable by name.
 */
#include "awards/dld/dld_start.h"

#include <algorithm>

#include "awards/dld/dld_levels.h"
#include "awards/dld/dok_import.h"
#include "awards/windows/award_result_window.h"
#include "data/log_date_range.h"
#include "data/program_lists.h"
#include "framework/global_store.h"
#include "framework/menu_helpers.h"
#include "platform/gui/buttons.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/listbox.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/table/table_settings.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "radio/messages.h"

namespace awards {

namespace {

using xbase::Symbol;
using xbase::Value;

// The item is found by its event name. A window without a menu, or an id of 0, leaves everything
// as it is, so callers need not test for either.
void enableMenuItem(gui::Window& w, std::string_view event, bool on) {
  if (gui::Menu* menu = w.menu().get())
    if (const int id = framework::MENUGETID(menu, Symbol(event))) menu->enableItem(id, on);
}

}  // namespace

// Empty names are dropped everywhere, repeats only among the later sets: {CW, CW, SSB} followed by
// {SSB, FT8} gives Mixed, CW, CW, SSB, FT8. Mixed has to stay first, because DIPLSTARTPB derives
// the mode item from the list position and Mixed is item 1.
std::vector<std::string> dldModeNames(const ModeList& dxcc, const std::vector<ModeList>& later) {
  std::vector<std::string> names = {"Mixed"};
  for (const std::string& m : dxcc)
    if (!m.empty()) names.push_back(m);
  for (const ModeList& list : later)
    for (const std::string& m : list)
      if (!m.empty() && std::ranges::find(names, m) == names.end()) names.push_back(m);
  return names;
}

// Controls are looked up by name and cast, and one that is absent or of another kind is passed
// over, so the window still opens without it.
DLDDIPLOMPRO::DLDDIPLOMPRO(gui::Window* owner)
    : DLDDIPLOMPRO_VO(owner), engine_(std::make_unique<DldEvaluation>(this)) {
  setStartEnabled(false);
  // Greyed for the life of the window; queryClose turns it on again.
  enableShellCommand(false);
  // The band's number travels as the item's value, and DIPLSTARTPB reads it back from there rather
  // than from the name shown.
  if (auto* bands = dynamic_cast<gui::ListBox*>(control("DIPLBANDLB")))
    for (const settings::BandPair& b : radio::velBands().GETACTIVENAMESBANDS())
      bands->addItem(b.name, Value(double(b.number)));
  if (auto* modes = dynamic_cast<gui::ListBox*>(control("DIPLMODELB"))) {
    const auto names = dldModeNames(GETDXCCMODEVALUES(), {GETIOTAMODEVALUES(), GETWAEMODEVALUES(),
                                                          GETWASMODEVALUES(), GETWAZMODEVALUES()});
    for (std::size_t i = 0; i < names.size(); ++i) modes->addItem(names[i], Value(double(i + 1)));
  }
  if (auto* entities = dynamic_cast<gui::ListBox*>(control("DIPLDXCCLB"))) {
    std::vector<std::string> codes = data::CREATEDXCCLIST();
    // An empty DOK table still offers "DL", so a run can offer the import of a DOK list.
    if (codes.empty()) codes.push_back("DL");
    for (const std::string& e : codes) entities->addItem(e, Value(e));
  }
  // A log whose end records carry no date still offers the range its dated QSOs span.
  const auto [firstDate, lastDate] = data::logDateRange();
  // The dates are written as DTOC text and read back with CTOD by checkDate and DIPLSTARTPB, so
  // both directions must use the same date format.
  if (gui::Window* from = control("DIPLSTARTDATESLE")) from->setCaption(xbase::DTOC(firstDate));
  if (gui::Window* to = control("DIPLENDDATESLE")) to->setCaption(xbase::DTOC(lastDate));
  if (auto* all = dynamic_cast<gui::Button*>(control("DIPLALLQTH")))
    all->setCheckState(gui::BST_CHECKED);
  // Matches the check mark just set: with all home QTHs chosen there is no single one to type.
  // buttonClick keeps the two in step afterwards.
  if (gui::Window* home = control("DIPLHOMEQTHSLE")) home->disable();
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("DIPLRBGROUP")))
    group->setValue(Value("New"));
}

DLDDIPLOMPRO::~DLDDIPLOMPRO() = default;

xbase::Symbol DLDDIPLOMPRO::className() const {
  static const Symbol name("DLDDIPLOMPRO");
  return name;
}

void DLDDIPLOMPRO::setStartEnabled(bool on) {
  if (gui::Window* start = control("DIPLSTARTPB")) on ? start->enable() : start->disable();
}

void DLDDIPLOMPRO::enableShellCommand(bool on) {
  if (gui::Window* shell = owner()) enableMenuItem(*shell, "_DLD_AUSWERTUNG", on);
}

// The three flags are set and never cleared. Once each list has had a selection, any later
// selection opens Start again, which is also how it comes back after a run that left it grey.
void DLDDIPLOMPRO::listBoxSelect(gui::Window& list) {
  DLDDIPLOMPRO_VO::listBoxSelect(list);
  const Symbol name = list.nameSymbol();
  if (name == Symbol("DIPLBANDLB")) bandChosen_ = true;
  if (name == Symbol("DIPLMODELB")) modeChosen_ = true;
  if (name == Symbol("DIPLDXCCLB")) dxccChosen_ = true;
  if (bandChosen_ && modeChosen_ && dxccChosen_) setStartEnabled(true);
}

void DLDDIPLOMPRO::buttonClick(gui::Window& button) {
  DLDDIPLOMPRO_VO::buttonClick(button);
  // Other buttons need nothing beyond the base class's handling above.
  if (button.nameSymbol() != Symbol("DIPLALLQTH")) return;
  gui::Window* home = control("DIPLHOMEQTHSLE");
  auto* all = dynamic_cast<gui::Button*>(&button);
  if (!home || !all) return;
  if (all->checked()) {
    home->disable();
  } else {
    home->enable();
    home->setFocus();
  }
}

void DLDDIPLOMPRO::editFocusChange(gui::Window& edit, bool gained) {
  DLDDIPLOMPRO_VO::editFocusChange(edit, gained);
  // Closing the window moves no focus within it, so it is never held here.
  if (!gained) checkDate(edit);
}

// Returns true for every control but the two date fields, so callers may pass whatever holds the
// focus. Text that CTOD turns into an empty date is refused, and a blank field is such text.
bool DLDDIPLOMPRO::checkDate(gui::Window& edit) {
  const Symbol name = edit.nameSymbol();
  if (name != Symbol("DIPLSTARTDATESLE") && name != Symbol("DIPLENDDATESLE")) return true;
  auto* field = dynamic_cast<gui::Edit*>(&edit);
  if (!field || !xbase::CTOD(field->currentText()).empty()) return true;
  gui::messageBox(this, radio::ERR_MSG(1715), lang::text(1923),
                  gui::MB_OK | gui::MB_ICONEXCLAMATION);
  // Comes after the message, so the cursor ends up in the refused field and the operator can
  // correct it at once.
  edit.setFocus();
  return false;
}

// The request is a copy, so the special-DOK choice set here does not reach the caller's request.
// The home QTH goes into the engine's own fields instead, where openResult finds it for the
// caption.
bool DLDDIPLOMPRO::evaluate(DldRequest request) {
  auto* all = dynamic_cast<gui::Button*>(control("DIPLALLQTH"));
  auto* special = dynamic_cast<gui::Button*>(control("DIPLDOKCB"));
  EvaluationFields& f = engine_->fields();
  // Without the check box no home QTH is singled out and all of them count.
  f.allHomeQth = !all || all->checked();
  f.HOMEQTHREF = "1 ";
  // The reference is kept two characters wide, so a typed "2" becomes "2 ".
  if (!f.allHomeQth)
    if (auto* home = dynamic_cast<gui::Edit*>(control("DIPLHOMEQTHSLE")))
      f.HOMEQTHREF = xbase::PADR(home->currentText(), 2);
  request.noSpecialDoks = special && special->checked();
  return engine_->EVALUATEDLD(request);
}

void DLDDIPLOMPRO::DIPLSTARTPB() {
  // Started by its letter, the cursor is still in the date just typed, which was never left: a
  // date refused there would count as no limit at all.
  if (gui::Window* focus = gui::focusWindow();
      focus && focus->isWithin(*this) && !checkDate(*focus))
    return;
  // Greyed before the dialogs and the run, so a second start cannot begin meanwhile. Each failing
  // path below must call refuse, or the button would stay grey; a successful run leaves it grey
  // and hands it to the result window.
  setStartEnabled(false);
  auto* bands = dynamic_cast<gui::ListBox*>(control("DIPLBANDLB"));
  auto* modes = dynamic_cast<gui::ListBox*>(control("DIPLMODELB"));
  auto* entities = dynamic_cast<gui::ListBox*>(control("DIPLDXCCLB"));
  auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("DIPLRBGROUP"));
  const auto refuse = [&] {
    setStartEnabled(true);
    if (group) group->setFocus();
  };
  // An index below 0 means nothing is selected; the item reads below rely on this test.
  if (!bands || !modes || !entities || bands->selectedIndex() < 0 || modes->selectedIndex() < 0 ||
      entities->selectedIndex() < 0) {
    refuse();
    return;
  }
  DldRequest request;
  const int band = bands->selectedIndex();
  request.bandName = bands->itemText(band);
  // The band table's number: 2190m and 1.25cm have their own, which no name prefix gives.
  request.band = static_cast<int>(bands->itemValue(band).asNumber());
  // List positions count from 0 and mode items from 1: Mixed gives 1, the first DXCC mode gives 2.
  request.modeItem = modes->selectedIndex() + 1;
  request.mode = xbase::PADR(modes->itemText(modes->selectedIndex()), 8);
  request.entity = xbase::ALLTRIM(entities->itemText(entities->selectedIndex()));
  const auto dateOf = [this](const char* name) {
    auto* e = dynamic_cast<gui::Edit*>(control(name));
    return e ? xbase::CTOD(e->currentText()) : xbase::Date();
  };
  request.from = dateOf("DIPLSTARTDATESLE");
  request.to = dateOf("DIPLENDDATESLE");
  // Without the radio group, or with a value that is no string, the run counts as a new one.
  const Value kindValue = group ? group->value() : Value();
  const std::string kind = kindValue.isString() ? kindValue.asString() : "New";
  // Built for new runs too, since the result window receives the name either way; 80m, CW and DL
  // give "D80mCW_D".
  const std::string saved = dldSavedName(request.bandName, request.mode, request.entity);
  request.saved = kind == "Saved";
  request.savedName = saved;
  // Tested before the engine is called, so that the operator is told which file is absent.
  if (request.saved && !os::fileExists(os::programFolder() + saved + ".DBF")) {
    gui::messageBox(this, lang::text(1920) + saved + ".DBF " + lang::text(1921), "",
                    gui::MB_OK | gui::MB_ICONSTOP);
    refuse();
    return;
  }
  // Only a new run is offered the import; a saved one recounts a result table that already exists.
  if (!request.saved) offerDokImport(request.entity);
  if (!evaluate(request)) {
    refuse();
    return;
  }
  // Set only once the evaluation has succeeded, and before the result window is created, so code
  // run by that window already finds the name of this run's table.
  framework::SETGLOBAL(Symbol("GCDLDFNAME"),
                       Value(request.saved ? xbase::TRIM(saved) + ".DBF" : "DLD_DPL.DBF"));
  openResult(request, kind, saved);
}

void DLDDIPLOMPRO::offerDokImport(const std::string& entity) {
  // One DOK of the entity is enough to keep the question away.
  if (dokTableHolds(entity)) return;
  const std::string question = lang::pick(
      "Die DOK-Tabelle enthält keinen DOK von " + entity + ". Jetzt eine DOK-Liste importieren?",
      "The DOK table holds no DOK of " + entity + ". Import a DOK list now?");
  if (gui::messageBox(this, question, caption(), gui::MB_YESNO | gui::MB_ICONQUESTION) !=
      gui::IDYES)
    return;
  gui::FileDialog files(this, false, lang::pick("DOK-Liste wählen", "Select a DOK list"));
  files.initialFolder = os::programFolder();
  files.filters = {{"*.txt;*.TXT;*.csv;*.CSV", lang::pick("DOK-Listen", "DOK lists")},
                   {"*.*", lang::pick("Alle Dateien", "All files")}};
  // The outcome is kept in a variable so that the default folder is restored after a cancelled
  // dialog as well as after a choice.
  const bool chosen = files.show() && !files.fileName.empty();
  // The dialog may have moved the table layer's default folder.
  table::tableSettings().defaultFolder = os::programFolder();
  if (!chosen) return;
  std::string error;
  const std::optional<DokImport> done = importDokList(files.fileName, &error);
  if (!done) {
    gui::messageBox(this, lang::pick("Nicht gelesen: ", "Not read: ") + error, caption(),
                    gui::MB_OK | gui::MB_ICONSTOP);
    return;
  }
  gui::messageBox(this,
                  lang::pick("DOKs neu: ", "DOKs added: ") + std::to_string(done->added) +
                      lang::pick(", geändert: ", ", updated: ") + std::to_string(done->renamed) +
                      lang::pick(", zu lang: ", ", too long: ") + std::to_string(done->refused),
                  caption(), gui::MB_OK | gui::MB_ICONINFORMATION);
}

// The window is created by class name and filled through named properties before SHOW, so it has
// its totals, mode, band and dates when it appears.
void DLDDIPLOMPRO::openResult(const DldRequest& request, const std::string& kind,
                              const std::string& saved) {
  Value made = xbase::createInstance(Symbol("DLDDIPLOM"), {owner() ? owner()->value() : Value()});
  auto* result = made.objectAs<AwardResultWindow>();
  // With no result window to hand the Start button to, it has to be opened again here.
  if (!result) {
    setStartEnabled(true);
    return;
  }
  gui::Window* w = &result->window();
  // Passes on this window's Start button, which is still grey from DIPLSTARTPB.
  result->SETSPB(control("DIPLSTARTPB"));
  const EvaluationFields& f = engine_->fields();
  w->setCaption(lang::text(1903) + "Mode: " + request.mode + ", Band: " + request.bandName +
                ", DXCC: " + request.entity +
                ", HomeQth: " + (f.allHomeQth ? lang::text(1922) : f.HOMEQTHREF));
  const DldTotals& t = engine_->totals();
  xbase::set(*w, Symbol("ALLCOUNT"), Value(t.doks));
  xbase::set(*w, Symbol("CFMDACTCOUNT"), Value(t.confirmed));
  xbase::set(*w, Symbol("WRKDACTCOUNT"), Value(t.worked));
  xbase::set(*w, Symbol("WRKDMISSEDCOUNT"), Value(t.missing));
  xbase::set(*w, Symbol("SETMODUS"), Value(kind));
  xbase::set(*w, Symbol("SETFNAME"), Value(saved));
  xbase::set(*w, Symbol("SETSELBAND"), Value(double(request.band)));
  xbase::set(*w, Symbol("SETMODETEXT"), Value(request.mode));
  xbase::set(*w, Symbol("SETBANDTEXT"), Value(" " + request.bandName));
  xbase::set(*w, Symbol("SETDATE1"), Value(xbase::DTOC(request.from)));
  xbase::set(*w, Symbol("SETDATE2"), Value(xbase::DTOC(request.to)));
  // Saving is offered for a new run only, as a saved one already has its file.
  enableMenuItem(*w, "DIPL_SAVE", kind == "New");
  enableMenuItem(*w, "DLDEVALUATION", request.entity.starts_with("DL"));
  result->SHOW();
  result->SET0ORDER();
}

// Does nothing when there is no owner, when the owner has no GETCHILD, or when no DLDDIPLOM window
// comes back.
void DLDDIPLOMPRO::endResultWindow() {
  gui::Window* shell = owner();
  if (!shell || !xbase::hasMethod(*shell, Symbol("GETCHILD"))) return;
  const Value child = xbase::send(*shell, Symbol("GETCHILD"), {Value(Symbol("DLDDIPLOM"))});
  if (gui::Window* w = child.objectAs<gui::Window>()) gui::sendMessage(*w, gui::WM_CLOSE);
}

// The result window goes first, since it was given a button of this one. The base class's answer
// is dropped and true returned, so the closing is never refused here.
bool DLDDIPLOMPRO::queryClose() {
  endResultWindow();
  enableShellCommand(true);
  DLDDIPLOMPRO_VO::queryClose();
  return true;
}

// Scripts and the shell reach the classes through these names, so each must match the string used
// elsewhere, such as className's. The base class is defined ahead of the one that inherits from
// it.
void registerDldClasses() {
  registerDldLevelClasses();
  using W = DLDDIPLOMPRO;
  xbase::defineClass<DLDDIPLOMPRO_VO>("DLDDIPLOMPRO_VO").inherits("DTAWINDOW");
  xbase::defineClass<W>("DLDDIPLOMPRO")
      .inherits("DLDDIPLOMPRO_VO")
      .factory([](gui::Window* owner) { return gui::create<W>(owner).get(); })
      .method("DIPLSTARTPB", &W::DIPLSTARTPB)
      .method("QUERYCLOSE", [](W& w) { return w.queryClose(); })
      .method("DLDCDB", [](W& w) { return w.engine().DLDCDB(); })
      // For the DOK editor too: the number of DOKs added, or -1 when the list was not read.
      .method("IMPORTDOKLIST", [](W&, std::string file) {
        // No error text is asked for, so a caller by name learns only the number: 0 means the list
        // was read but brought nothing new.
        const std::optional<DokImport> done = importDokList(file, nullptr);
        return done ? double(done->added) : -1.0;
      });
}

}  // namespace awards
