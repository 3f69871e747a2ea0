/*
 * Turns the search form into a log search and holds the state between its steps. LS_START reads
 * the edits, prepares the criteria, collects the matching record numbers, builds the result table
 * and opens the result editor; resultRequest supplies the sort and award options for the table.
 * Hits and the locator flag of a run stay in members, so LS_FILLDB can rebuild the table without
 * searching again. Saved definitions leave through LS_SAVE_VALUES and come back through LS_SETVAL.
 * What the constructor takes up, the menu lock and the remembered texts, is given back in
 * queryClose.
 */
#include "log/search/logsearch.h"

#include "data/log_location.h"
#include "framework/award_titles.h"
#include "log/search/last_search.h"
#include "log/search/result_editor.h"
#include "log/search/search_messages.h"
#include "log/search/search_run.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/date.h"
#include "platform/xbase/error.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"
#include "settings/settings.h"
#include "settings/window_pos.h"
#include "shell/window_placement.h"

namespace logsearch {
namespace {

using xbase::Symbol;
using xbase::Value;

// Index k means the same sort level in these three arrays, e.g. 1 is LS_SORT2_CB, LS_REIHE2_TXT
// and LS_S2AB_TXT; resultRequest and LS_SETVAL rely on it.
constexpr const char* kSortBoxes[3] = {"LS_SORT1_CB", "LS_SORT2_CB", "LS_SORT3_CB"};
constexpr const char* kDirections[3] = {"LS_REIHE1_TXT", "LS_REIHE2_TXT", "LS_REIHE3_TXT"};
constexpr const char* kDescending[3] = {"LS_S1AB_TXT", "LS_S2AB_TXT", "LS_S3AB_TXT"};
// The twelve controls that "Bemerkungen" and "Spezial" disable.
constexpr const char* kSortControls[12] = {"LS_SORT1_CB",   "LS_SORT2_CB",   "LS_SORT3_CB",
                                           "LS_REIHE1_TXT", "LS_REIHE2_TXT", "LS_REIHE3_TXT",
                                           "LS_S1AUF_TXT",  "LS_S1AB_TXT",   "LS_S2AUF_TXT",
                                           "LS_S2AB_TXT",   "LS_S3AUF_TXT",  "LS_S3AB_TXT"};

bool german() {
  return settings::definitions().DEF_LANGUAGE == 1;
}

}  // namespace

LOGSEARCH::LOGSEARCH(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : LOGSEARCH_VO(owner, id, server, std::move(extra)) {
  // queryClose enables the item again, so the two calls must stay paired.
  enableMenuItem(false);
  // The layout's date picture is the European one; the fields hold the date format in force, or
  // an American 03/01/2024 would be searched as the 3rd of January.
  for (const char* name : {"LS_ADATUM_VAR", "LS_EDATUM_VAR"})
    if (auto* date = dynamic_cast<gui::Edit*>(control(name)))
      date->setPicture(xbase::datePicture());
  // Each item's value equals its position counted from 0. SETAWARDTITLE replaces items by position
  // and depends on this, so the fields go in without gaps.
  for (const char* name : kSortBoxes) {
    auto* box = dynamic_cast<gui::ComboBox*>(control(name));
    if (!box) continue;
    for (int n = 0; n < kSortFieldCount; ++n)
      box->addItem(sortFieldCaption(n, german()), Value(static_cast<double>(n)));
    box->selectItem(0);
  }
  // At first the remembered texts are blanks up to each limit; setFormTexts strips them, so an
  // untouched criterion shows as empty.
  setFormTexts(gaLastSearch());
  for (const char* name : kDirections)
    if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control(name)))
      group->setValue(Value(0.0));
  setTicked("LS_MQSO_PBNO", false);
  setText("LS_TRENNZ_SLE", ",");
  SETAWARDTITLE();
  SETFOCUSCALLSIGN();
}

Symbol LOGSEARCH::className() const {
  static const Symbol name("LOGSEARCH");
  return name;
}

// A missing control, or one that is no edit, reads as an empty text and not as an error.
std::string LOGSEARCH::text(std::string_view name) const {
  auto* edit = dynamic_cast<gui::Edit*>(control(name));
  return edit ? edit->currentText() : std::string();
}

void LOGSEARCH::setText(std::string_view name, const std::string& value) {
  if (auto* edit = dynamic_cast<gui::Edit*>(control(name))) edit->setText(value);
}

// A control that is missing or no button counts as not ticked. resultRequest also asks this about
// the descending radio buttons.
bool LOGSEARCH::ticked(std::string_view name) const {
  auto* box = dynamic_cast<gui::Button*>(control(name));
  return box && box->checked();
}

void LOGSEARCH::setTicked(std::string_view name, bool on) {
  if (auto* box = dynamic_cast<gui::Button*>(control(name)))
    box->setCheckState(on ? gui::BST_CHECKED : gui::BST_UNCHECKED);
}

void LOGSEARCH::enableSortControls(bool on) {
  for (const char* name : kSortControls)
    if (gui::Window* c = control(name)) c->enable(on);
}

void LOGSEARCH::enableMenuItem(bool on) {
  if (!owner() || !owner()->menu()) return;
  gui::Menu& menu = *owner()->menu();
  menu.enableItem(menu.idOf(Symbol("_LOGSUCHE")), on);
}

void LOGSEARCH::SETFOCUSCALLSIGN() {
  if (gui::Window* call = control("LS_CALL_VAR")) call->setFocus();
}

// For n = 3 the item at position 23 is deleted and the new title goes in at 23 with the value 23,
// so positions and values still agree. The list of titles must hold at least kAwardFieldCount
// entries.
void LOGSEARCH::SETAWARDTITLE() {
  const std::vector<std::string> titles = framework::GETINIQSOAWARDFIELDS();
  for (int n = 1; n <= framework::kAwardFieldCount; ++n) {
    if (gui::Window* label = control("LS_AWARD" + std::to_string(n) + "_TXT"))
      label->setCaption(titles[n - 1]);
    for (const char* name : kSortBoxes) {
      auto* box = dynamic_cast<gui::ComboBox*>(control(name));
      if (!box) continue;
      // Deleting the selected item loses the selection, so the position is read first and selected
      // again once the renamed item is back.
      const int selected = box->selectedIndex();
      box->deleteItem(20 + n);
      box->addItem(titles[n - 1], Value(static_cast<double>(20 + n)), 20 + n);
      if (selected == 20 + n) box->selectItem(selected);
    }
  }
}

// Entry i belongs to criterionEdits()[i]; setFormTexts uses the same order, which makes the two
// counterparts.
SearchTexts LOGSEARCH::formTexts() const {
  SearchTexts t;
  for (int i = 0; i < kCriterionCount; ++i) t[i] = text(criterionEdits()[i].control);
  return t;
}

void LOGSEARCH::setFormTexts(const SearchTexts& texts) {
  // Without the blanks that pad remembered and saved texts to the edit's limit: a full edit in
  // insert mode would refuse every key, and trailing blanks mean nothing to a criterion.
  for (int i = 0; i < kCriterionCount; ++i) {
    const CriterionEdit& e = criterionEdits()[i];
    const bool date = e.kind == CriterionKind::kBeginDate || e.kind == CriterionKind::kEndDate;
    setText(e.control, date ? texts[i] : xbase::RTRIM(texts[i]));
  }
}

// The hits, the separator and both special-search boxes keep their state; the award values of the
// last run are dropped with the form. LS_SETVAL starts from here, so a control reset here shows
// its default until the definition fills it.
void LOGSEARCH::LS_CLR_FLD() {
  setFormTexts(clearedTexts());
  for (const char* name : kSortBoxes)
    if (auto* box = dynamic_cast<gui::ComboBox*>(control(name))) box->selectItem(0);
  for (const char* name : kDirections)
    if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control(name)))
      group->setValue(Value(0.0));
  setTicked("LS_MQSO_PBNO", false);
  cRemarksAward.clear();
  cSpecialAward.clear();
  nSpecSearch = 0;
  SETFOCUSCALLSIGN();
}

// Reads the form as it stands at the call, except for locatorSquares, which comes from the last
// LS_START.
ResultRequest LOGSEARCH::resultRequest() const {
  ResultRequest r;
  r.remarksAward = ticked("LS_BEMSPECIAL_CB");
  r.specialAward = ticked("LS_SPEZSPECIAL_CB");
  r.remarksText = text("LS_BEM_VAR");
  r.specialText = text("LS_SPEZIAL_VAR");
  r.separator = text("LS_TRENNZ_SLE");
  r.unique = ticked("LS_MQSO_PBNO");
  r.locatorSquares = lLocatorSquares;
  for (int k = 0; k < 3; ++k) {
    auto* box = dynamic_cast<gui::ComboBox*>(control(kSortBoxes[k]));
    // An absent box, or one whose value is no number, gives field 0, the entry selected at
    // opening.
    const Value v = box ? box->value() : Value();
    r.sort[k].field = v.isNumber() ? static_cast<int>(v.asNumber()) : 0;
    r.sort[k].descending = ticked(kDescending[k]);
  }
  return r;
}

bool LOGSEARCH::LS_FILLDB() {
  // Called by LS_START with the log open; alone it opens the log itself.
  table::WorkArea log;
  if (log.tryUse(data::logTablePath(), {}, {.shared = true, .readOnly = true}, nullptr)) {
    // The hits are those of the last run but the sort choices are the form's present ones, so a
    // changed sort box reorders the same records without a new search.
    ResultOutcome out = buildResultTable(os::programFolder(), log, aHitRecNo, resultRequest());
    cRemarksAward = out.award.remarksAward;
    cSpecialAward = out.award.specialAward;
    nSpecSearch = out.award.specSearch;
  }
  return false;
}

void LOGSEARCH::refocus() {
  // The control is looked up again by name, so no pointer to it has to be kept; without a recorded
  // name or a match the callsign field takes the focus.
  gui::Window* last = oLastControl.empty() ? nullptr : control(oLastControl.name());
  if (last)
    last->setFocus();
  else
    SETFOCUSCALLSIGN();
}

void LOGSEARCH::LS_START() {
  // Started by its letter, the cursor is still in the date just typed, which was never left: a
  // date refused there would search without that limit.
  if (gui::Window* focus = gui::focusWindow();
      focus && focus->isWithin(*this) && !checkDate(*focus))
    return;
  // From here on an exit that leaves no editor open has to enable the button again, or the user
  // could not press it for another search.
  gui::Window* start = control("LS_START");
  if (start) start->enable(false);
  // Emptied before anything can fail, so a run that ends early leaves no hits or award values of
  // the run before.
  aHitRecNo.clear();
  lLocatorSquares = false;
  cRemarksAward.clear();
  cSpecialAward.clear();
  nSpecSearch = 0;
  const std::string la2 = os::programFolder() + "la2.dbf";
  SearchTexts texts = formTexts();
  const SearchCriteria criteria =
      prepareCriteria(texts, [&](std::string_view dxcc) { return additionalDxcc(la2, dxcc); });
  // The form follows the criteria: each date field takes the entry of the other one, so begin and
  // end trade places.
  if (criteria.datesExchanged) {
    setText("LS_ADATUM_VAR", texts[criterionIndex("LS_EDATUM_VAR")]);
    setText("LS_EDATUM_VAR", texts[criterionIndex("LS_ADATUM_VAR")]);
  }
  // resultRequest copies this member, so it must be set before the table is built below.
  lLocatorSquares = criteria.locatorSquares;
  // As it returns nothing, "return fail(...)" reports the file, frees the button, puts the focus
  // back and leaves LS_START in one statement.
  auto fail = [&](const std::string& file) {
    reportUnusableFile(this, file);
    if (start) start->enable(true);
    refocus();
  };
  // A form without any criterion ends quietly: no box and no search, just the button freed and the
  // focus put back.
  if (!criteria.any()) {
    if (start) start->enable(true);
    refocus();
    return;
  }
  std::vector<std::uint32_t> hits;
  ResultOutcome out;
  {
    // The block ends the work area's life before the editor opens or the box about no hits
    // appears.
    table::WorkArea log;
    if (!log.tryUse(data::logTablePath(), "akt_log", {.shared = true, .readOnly = true}, nullptr))
      return fail(data::logTablePath());
    log.setIndex(data::logIndexPath());
    // An error raised while the log is searched is reported like a log that cannot be opened.
    try {
      hits = searchLog(log, criteria).records;
    } catch (const xbase::RuntimeError&) {
      return fail(data::logTablePath());
    }
    out = buildResultTable(os::programFolder(), log, hits, resultRequest());
  }
  if (!out.ok) return fail(out.failedFile);
  // Moved only now, because buildResultTable needed the local list; until it has succeeded,
  // aHitRecNo stays empty.
  aHitRecNo = std::move(hits);
  cRemarksAward = out.award.remarksAward;
  cSpecialAward = out.award.specialAward;
  nSpecSearch = out.award.specSearch;
  // After a special search the edit takes the separator returned with the result, so form and
  // table agree.
  if (nSpecSearch) setText("LS_TRENNZ_SLE", out.award.separator);
  // With hits the button stays disabled, and openSearchEdit takes over the duty to free it.
  if (!aHitRecNo.empty()) {
    openSearchEdit(false);
  } else {
    gui::messageBox(this, lang::text(2147), lang::text(2250), gui::MB_OK | gui::MB_ICONINFORMATION);
    if (start) start->enable(true);
  }
  refocus();
}

void LOGSEARCH::openSearchEdit(bool filled) {
  gui::Window* start = control("LS_START");
  gui::Window* shell = owner();
  ResultEditor* made = makeResultEditor(shell, filled);
  // Without an editor nobody else would enable the button, so it happens here; otherwise the
  // editor receives it through takeStartButton.
  if (!made) {
    if (start) start->enable(true);
    return;
  }
  gui::Window* editor = &made->window();
  // A weak reference: this window does not keep the editor alive, and searchEdit can tell when it
  // is gone.
  oSearchEdit = editor->weak_from_this();
  if (start) made->takeStartButton(start);
  if (shell)
    shell::applyStoredPlacement(*shell, *editor, "SearchEdit");
  else
    editor->show(gui::SW_SHOWNORMAL);
}

void LOGSEARCH::LS_SSAVE_FLD() {
  // Pressed by its letter from a date refused there, the definition would keep no such date.
  if (gui::Window* focus = gui::focusWindow();
      focus && focus->isWithin(*this) && !checkDate(*focus))
    return;
  gui::create<LS_SEARCHNAME>(this, *this)->show(gui::SW_SHOWNORMAL);
}

void LOGSEARCH::LS_SLOAD_FLD() {
  gui::create<LS_DEFINITIONS>(this, *this)->show(gui::SW_SHOWNORMAL);
  SETFOCUSCALLSIGN();
}

void LOGSEARCH::LS_SAVE_VALUES(const std::string& name) {
  DefinitionForm form;
  form.texts = formTexts();
  // Sort fields and directions are read through resultRequest, so a definition stores what a
  // search would use at this moment. The separator and the special-search boxes are not put into
  // the form structure.
  const ResultRequest request = resultRequest();
  for (int k = 0; k < 3; ++k) {
    form.sortField[k] = request.sort[k].field;
    form.direction[k] = request.sort[k].descending ? 1 : 0;
  }
  form.unique = request.unique;
  SaveRefusal refusal;
  // Success ends here. After a failure, a filled refusal means that fields were turned down, an
  // empty one that the table could not be used.
  if (saveDefinition(definitionsTable(), name, form, &refusal)) return;
  if (refusal.any())
    reportRefusedSave(this, definitionsTable(), refusal.missingFields, refusal.unstorableFields);
  else
    reportUnusableFile(this, definitionsTable());
}

void LOGSEARCH::LS_SETVAL(const DefinitionValues& values) {
  // Cleared first, because a sort field without a matching item selects nothing below and would
  // leave the old choice standing.
  LS_CLR_FLD();
  const DefinitionForm form = formOf(values);
  setFormTexts(form.texts);
  for (int k = 0; k < 3; ++k) {
    // Items are matched by value, not by position: a stored 5 selects the item whose value is 5.
    // The direction group also goes by value, 1 being descending.
    if (auto* box = dynamic_cast<gui::ComboBox*>(control(kSortBoxes[k])))
      for (int i = 0; i < box->itemCount(); ++i)
        if (box->itemValue(i) == Value(static_cast<double>(form.sortField[k]))) box->selectItem(i);
    if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control(kDirections[k])))
      group->setValue(Value(static_cast<double>(form.direction[k])));
  }
  setTicked("LS_MQSO_PBNO", form.unique);
  SETFOCUSCALLSIGN();
}

gui::Window* LOGSEARCH::searchEdit() const {
  // The object can outlive its window while something else holds it, so alive() is asked as well
  // as the lock. The returned pointer owns nothing and is meant for use at once.
  std::shared_ptr<gui::Window> editor = oSearchEdit.lock();
  return editor && editor->alive() ? editor.get() : nullptr;
}

// Controls other than the two date fields pass. The focus is set after the box, so that the cursor
// stands in the refused field once the box is closed.
bool LOGSEARCH::checkDate(gui::Window& edit) {
  const Symbol name = edit.nameSymbol();
  if (name != Symbol("LS_ADATUM_VAR") && name != Symbol("LS_EDATUM_VAR")) return true;
  if (!xbase::namesNoDay(text(name.name()))) return true;
  gui::messageBox(this, radio::ERR_MSG(1715), lang::pick("Datum", "Date"),
                  gui::MB_OK | gui::MB_ICONEXCLAMATION);
  edit.setFocus();
  return false;
}

void LOGSEARCH::editFocusChange(gui::Window& edit, bool gained) {
  LOGSEARCH_VO::editFocusChange(edit, gained);
  // checkDate may send the focus back, so the focus is read only afterwards and a refused date
  // field is itself recorded. When the focus has gone to another window, the last name stays.
  if (!gained) checkDate(edit);
  gui::Window* focus = gui::focusWindow();
  // Only fields: a push button that took the focus for its click is no place to come back to.
  if (focus && focus->owner() == this && !focus->nameSymbol().empty() &&
      !dynamic_cast<gui::Button*>(focus))
    oLastControl = focus->nameSymbol();
}

// Keeps the two special searches exclusive. Ticking LS_BEMSPECIAL_CB while LS_SPEZSPECIAL_CB is on
// clears the latter and leaves the sort controls disabled; unticking the active one enables them
// again.
void LOGSEARCH::buttonClick(gui::Window& button) {
  LOGSEARCH_VO::buttonClick(button);
  const Symbol name = button.nameSymbol();
  const bool remarks = name == Symbol("LS_BEMSPECIAL_CB");
  if (!remarks && name != Symbol("LS_SPEZSPECIAL_CB")) return;
  if (ticked(name.name())) {
    setTicked(remarks ? "LS_SPEZSPECIAL_CB" : "LS_BEMSPECIAL_CB", false);
    enableSortControls(false);
  } else {
    enableSortControls(true);
  }
}

bool LOGSEARCH::queryClose() {
  // The texts are read while the controls still exist, since the next opening starts from them.
  // The answer is true whatever the base class returns, so closing is not refused here.
  gaLastSearch() = formTexts();
  enableMenuItem(true);
  settings::SAVEWINCOORD(*this, "LogSearch");
  if (gui::Window* editor = searchEdit()) editor->close();
  LOGSEARCH_VO::queryClose();
  return true;
}

void registerLogSearchClasses() {
  gui::registerLayout(logSearchLayout());
  // Makes one factory per window class; type_identity carries the class without creating an object
  // of it.
  auto make = [](auto tag) {
    using T = typename decltype(tag)::type;
    return [](gui::Window* owner, Value id, Value server, Value extra) {
      // The arguments arrive untyped: a server that is no DbServer becomes null, and an id that is
      // no number becomes 0.
      auto* db = server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
      return gui::create<T>(owner, id.isNumber() ? static_cast<int>(id.asNumber()) : 0, db,
                            std::move(extra))
          .get();
    };
  };
  gui::registerLayout(definitionsLayout());
  gui::registerLayout(searchNameLayout());
  xbase::defineClass<LS_DEFINITIONS_VO>("LS_DEFINITIONS_VO").inherits("DATADIALOG");
  xbase::defineClass<LS_DEFINITIONS>("LS_DEFINITIONS")
      .inherits("LS_DEFINITIONS_VO")
      .method("ENDPB", &LS_DEFINITIONS::ENDPB)
      .method("COPYPB", &LS_DEFINITIONS::COPYPB)
      .method("DELETEPB", &LS_DEFINITIONS::DELETEPB);
  xbase::defineClass<LS_SEARCHNAME_VO>("LS_SEARCHNAME_VO").inherits("DATADIALOG");
  xbase::defineClass<LS_SEARCHNAME>("LS_SEARCHNAME")
      .inherits("LS_SEARCHNAME_VO")
      .method("LS_SAVE_PB", &LS_SEARCHNAME::LS_SAVE_PB);
  xbase::defineClass<LOGSEARCH_VO>("LOGSEARCH_VO")
      .inherits("DTAWINDOW")
      .factory(make(std::type_identity<LOGSEARCH_VO>{}));
  xbase::defineClass<LOGSEARCH>("LOGSEARCH")
      .inherits("LOGSEARCH_VO")
      .factory(make(std::type_identity<LOGSEARCH>{}))
      .method("SETFOCUSCALLSIGN", &LOGSEARCH::SETFOCUSCALLSIGN)
      .method("SETAWARDTITLE", &LOGSEARCH::SETAWARDTITLE)
      .method("LS_CLR_FLD", &LOGSEARCH::LS_CLR_FLD)
      .method("LS_START", &LOGSEARCH::LS_START)
      .method("LS_FILLDB", &LOGSEARCH::LS_FILLDB)
      .method("GETREMARKSAWARD", &LOGSEARCH::GETREMARKSAWARD)
      .method("GETSPECIALAWARD", &LOGSEARCH::GETSPECIALAWARD)
      .method("GETSPECSEARCH", &LOGSEARCH::GETSPECSEARCH)
      .method("LS_SSAVE_FLD", &LOGSEARCH::LS_SSAVE_FLD)
      .method("LS_SLOAD_FLD", &LOGSEARCH::LS_SLOAD_FLD)
      .method("LS_SAVE_VALUES", [](LOGSEARCH& w, std::string name) { w.LS_SAVE_VALUES(name); })
      .method("LS_SETVAL",
              [](LOGSEARCH& w, xbase::Array list) {
                // The list counts from 1, the definition from 0: a list of three strings fills
                // values[0] to values[2]. An entry that is no string leaves its place at the
                // default, and surplus entries are ignored.
                DefinitionValues values;
                for (std::size_t i = 0; i < values.size() && i < list.size(); ++i)
                  if (list.at(i + 1).isString()) values[i] = list.at(i + 1).asString();
                w.LS_SETVAL(values);
              })
      .method("FELDSUCHE", [](LOGSEARCH&, double n) { return FELDSUCHE(static_cast<int>(n)); });
}

}  // namespace logsearch
