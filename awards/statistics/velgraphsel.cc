/*
 * Lets the user choose a chart kind, a date span, bands and a mode, then counts the log and opens
 * a chart window with the result. A start checks the dates, opens the log in date order through an
 * index of its own, runs the count for the chosen kind and closes the log again. The counts share
 * one filter read from the fields, whose bands depend on the list shown at that moment. The index
 * file is kept between starts and erased with the window. The menu item that opens the window
 * stays disabled for as long as it exists.
 */
#include "awards/statistics/velgraphsel.h"

#include <algorithm>

#include "awards/statistics/band_list.h"
#include "awards/statistics/velgraphaxis.h"
#include "data/log_checks.h"
#include "data/log_date_range.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "framework/dialogs/dlgprogress.h"
#include "framework/menu_helpers.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "radio/dates.h"
#include "radio/own_position.h"
#include "settings/settings.h"

namespace awards::statistics {
namespace {

using xbase::Symbol;

// The number carried by the ALL row, which has no band of its own.
constexpr double kAllBands = 9999999;

// Does nothing when the shell is null or already gone, which matters when this window is destroyed
// along with it.
void enableEvent(gui::Window* shell, const char* event, bool on) {
  if (!shell || !shell->alive()) return;
  if (gui::Menu* m = shell->menu().get()) m->enableItem(framework::MENUGETID(m, Symbol(event)), on);
}

// Works on its own copy and puts ALL first, so row 0 means ALL in whichever list is shown. The
// tests on row 0 further down depend on it.
std::vector<settings::BandPair> withAll(std::vector<settings::BandPair> bands) {
  bands.insert(bands.begin(), {"ALL", static_cast<int>(kAllBands)});
  return bands;
}

// Puts commas between the names: 40m and 20m give "40m,20m", and an empty list gives an empty
// text.
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ",") + n;
  return text;
}

}  // namespace

VELGRAPHSEL::VELGRAPHSEL(gui::Window* owner, int id, table::DbServer* server, xbase::Value extra)
    : VELGRAPHSEL_VO(owner, id, server, std::move(extra)) {
  // destroy() enables the item again.
  enableEvent(owner, "_QSOSTATISTIC", false);
  allBands_ = withAll(radio::velBands().GETACTIVENAMESBANDS());
  swBands_ = withAll(radio::velBands().GETACTIVENAMESBANDSSW());
  vhfBands_ = withAll(radio::velBands().GETACTIVENAMESBANDSUHF());
  // Reads the three band lists, so they must be filled before this call.
  fillBands(BandList::kAll);
  // A log whose end records carry no date still offers the range its dated QSOs span.
  const auto [firstDate, lastDate] = data::logDateRange();
  const std::string first = xbase::DTOC(firstDate);
  const std::string last = xbase::DTOC(lastDate);
  if (gui::Window* label = control("GRAPHSELDATE1TEXT")) label->setCaption(first);
  if (gui::Window* label = control("GRAPHSELDATE2TEXT")) label->setCaption(last);
  setFieldText("GRAPHSELDATE1SLE", first);
  setFieldText("GRAPHSELDATE2SLE", last);
  setCaption(lang::text(2180));
  // The end date that comes back when the one-year box is unticked.
  savedEnd_ = last;
}

VELGRAPHSEL::~VELGRAPHSEL() = default;

xbase::Symbol VELGRAPHSEL::className() const {
  static const xbase::Symbol name("VELGRAPHSEL");
  return name;
}

std::string VELGRAPHSEL::indexPath() {
  return os::programFolder() + "$QSOSTAT.CDX";
}

gui::ListBox* VELGRAPHSEL::bandBox() const {
  return dynamic_cast<gui::ListBox*>(control("GRAPHSELBANDBOX"));
}

// The list box rows stand in the order of this list, so a row number serves directly as an index
// into it.
const std::vector<settings::BandPair>& VELGRAPHSEL::shownBands() const {
  switch (shown_) {
    case BandList::kShortwave:
      return swBands_;
    case BandList::kVhf:
      return vhfBands_;
    case BandList::kAll:
      break;
  }
  return allBands_;
}

// Records the list before looking for the box, so shown_ is right even without one. Refilling
// drops the earlier band choice and selects ALL.
void VELGRAPHSEL::fillBands(BandList list) {
  shown_ = list;
  gui::ListBox* box = bandBox();
  if (!box) return;
  box->clear();
  for (const settings::BandPair& b : shownBands())
    box->addItem(b.name, xbase::Value(double(b.number)));
  box->selectItem(0);
}

// A control that is missing or is no edit field reads as empty text.
std::string VELGRAPHSEL::fieldText(std::string_view name) const {
  auto* edit = dynamic_cast<gui::Edit*>(control(name));
  return edit ? edit->currentText() : std::string();
}

void VELGRAPHSEL::setFieldText(std::string_view name, const std::string& text) {
  if (auto* edit = dynamic_cast<gui::Edit*>(control(name))) edit->setText(text);
}

xbase::Date VELGRAPHSEL::startDate() const {
  return xbase::CTOD(fieldText("GRAPHSELDATE1SLE"));
}

// Stretches the span to twelve whole months: 15 March 2021 becomes 1 March 2021 to 28 February
// 2022, eleven months on and then to the end of that month.
void VELGRAPHSEL::applyYear(xbase::Date start) {
  setFieldText("GRAPHSELDATE1SLE", xbase::DTOC(radio::_BOM(start)));
  setFieldText("GRAPHSELDATE2SLE", xbase::DTOC(radio::_EOM(radio::_ADDMONTH(start, 11))));
}

void VELGRAPHSEL::enableAxisButtons(bool shortwave, bool vhf) {
  if (gui::Window* b = control("GRAPHSELKWPB")) shortwave ? b->enable() : b->disable();
  if (gui::Window* b = control("GRAPHSELVHFPB")) vhf ? b->enable() : b->disable();
}

// Adapts dates, band list and axis buttons to the button clicked. The base reacts first, and the
// start date is read before a branch rewrites the fields.
void VELGRAPHSEL::buttonClick(gui::Window& button) {
  VELGRAPHSEL_VO::buttonClick(button);
  const xbase::Date start = startDate();
  const Symbol name = button.nameSymbol();
  gui::Window* end = control("GRAPHSELDATE2SLE");
  auto* year = dynamic_cast<gui::Button*>(control("GRAPHSEL1YEARCB"));
  // The kinds with their band list and axis buttons.
  struct Kind {
    const char* button;
    BandList list;
    bool shortwave, vhf;
  };
  // The distance kinds show their own band list and enable the matching axis button; the other two
  // use the full list. A button with no row here, such as the start button, changes nothing in the
  // loop.
  static constexpr Kind kKinds[] = {{"BANDSTATRB", BandList::kAll, false, false},
                                    {"CONTSTATRB", BandList::kAll, false, false},
                                    {"SWQRBSTATRB", BandList::kShortwave, true, false},
                                    {"VHFQRBSTATRB", BandList::kVhf, false, true}};
  if (name == Symbol("GRAPHSEL1YEARCB") && year) {
    if (year->checked()) {
      // Saved before applyYear overwrites the field. Unticking brings this end date back, while
      // the start stays on the first of its month.
      savedEnd_ = fieldText("GRAPHSELDATE2SLE");
      if (end) end->disable();
      applyYear(start);
    } else {
      if (end) end->enable();
      setFieldText("GRAPHSELDATE2SLE", savedEnd_);
    }
    // The axis button of a distance chart stays usable.
    enableAxisButtons(shown_ == BandList::kShortwave, shown_ == BandList::kVhf);
  } else if (name == Symbol("QSOSTATRB")) {
    // This kind always covers one year, so the box is ticked and locked and the end date cannot be
    // typed.
    if (end) end->disable();
    if (year) {
      year->setCheckState(gui::BST_CHECKED);
      year->disable();
    }
    applyYear(start);
    enableAxisButtons(false, false);
    fillBands(BandList::kAll);
  } else {
    for (const Kind& k : kKinds) {
      if (name != Symbol(k.button)) continue;
      if (end) end->enable();
      if (year) {
        year->setCheckState(gui::BST_UNCHECKED);
        year->enable();
      }
      // Goes back to the last date of the log, not to the saved end date, because the field may
      // still hold the end of a one-year span.
      setFieldText("GRAPHSELDATE2SLE", xbase::DTOC(data::logDateRange().second));
      enableAxisButtons(k.shortwave, k.vhf);
      fillBands(k.list);
    }
  }
  // Selects ALL again when the caret is on it but the row has lost its selection.
  if (gui::ListBox* box = bandBox(); box && box->caretIndex() == 0 && !box->isSelected(0))
    box->selectItem(0);
}

void VELGRAPHSEL::editFocusChange(gui::Window& edit, bool gained) {
  VELGRAPHSEL_VO::editFocusChange(edit, gained);
  // Acts when the field is left, so a half-typed date does not move the end date.
  if (!gained) startDateLeft(edit);
}

void VELGRAPHSEL::startDateLeft(gui::Window& edit) {
  auto* year = dynamic_cast<gui::Button*>(control("GRAPHSEL1YEARCB"));
  if (edit.nameSymbol() == Symbol("GRAPHSELDATE1SLE") && year && year->checked())
    applyYear(startDate());
}

void VELGRAPHSEL::listBoxSelect(gui::Window& list) {
  VELGRAPHSEL_VO::listBoxSelect(list);
  // Reacts to the band list alone; a selection in another list box goes no further than the base.
  if (gui::ListBox* box = bandBox(); box == &list) applyBandClick(*box);
}

// Undoes the disabling in GRAPHSELSTARTPB. Within this class it is called where a start ends
// without a chart; after a chart has opened, the button stays disabled until this is called from
// elsewhere.
void VELGRAPHSEL::ENAOKPB() {
  if (gui::Window* start = control("GRAPHSELSTARTPB")) start->enable();
}

// Drops this window's hold on the chart, so destroy() finds none to close.
void VELGRAPHSEL::REMOVEGW() {
  chart_.reset();
}

void VELGRAPHSEL::destroy() {
  // Whichever way the window ends: the chart with it, the index erased, the menu item back.
  if (std::shared_ptr<GRAPHWINDOW> chart = std::exchange(chart_, nullptr);
      chart && chart->alive()) {
    // chart_ is already empty here, so a REMOVEGW call while the chart goes down has nothing left
    // to release.
    chart->forgetOwner();
    chart->destroy();
  }
  os::deleteFile(indexPath());
  // Needs the owner, so it runs before the base takes the window down.
  enableEvent(owner(), "_QSOSTATISTIC", true);
  VELGRAPHSEL_VO::destroy();
}

// On true, log_ is open and in the order QSOSTAT, keyed on DATUM. On false, log_ is null and there
// is nothing to close.
bool VELGRAPHSEL::openStatisticsLog() {
  log_ = std::make_unique<data::LOG_FILE>();
  if (!log_->used()) {
    gui::messageBox(this, data::logTablePath(), lang::pick("Fehler", "Error"),
                    gui::MB_OK | gui::MB_ICONHAND);
    log_.reset();
    return false;
  }
  log_->clearIndex();
  // The result is not used; whether the index file still exists below decides between building and
  // reusing it.
  data::CHECKINDEXVALID(data::logTablePath(), indexPath());
  // Only an index this window built over the log in use holds its records: one a session left
  // behind when it ended with the window open, or the one of the log before another
  // configuration's, would count other records, however old the log's file is.
  if (indexedLog_ != data::logTablePath()) {
    // Cleared before the rebuild, so that after a failed build the next start removes what was
    // left and tries again.
    indexedLog_.clear();
    os::deleteFile(indexPath());
  }
  bool ready = false;
  if (!os::fileExists(indexPath())) {
    log_->goTop();
    // CREATEINDEX reports its own failure; nothing is counted without the order.
    ready = data::CREATEINDEX(*log_, owner(), "QSOSTAT", indexPath(), "DATUM", {}, false,
                              "Index file for QSO Statistics", "Index file 1 of 1");
    if (ready) indexedLog_ = data::logTablePath();
  } else {
    // Reached on a further start over the same log, which saves building the index again.
    ready = log_->setIndex(indexPath());
  }
  // The order is set only if the index was built or opened; a failure at either step ends in the
  // same cleanup.
  ready = ready && log_->setOrder(xbase::Value("QSOSTAT"));
  if (!ready) log_.reset();
  return ready;
}

void VELGRAPHSEL::GRAPHSELSTARTPB() {
  // Started by its letter, the cursor is still in the start date just typed, which was never
  // left: a one-year span follows it here, or the chart would cover the span of the date before.
  if (gui::Window* focus = gui::focusWindow(); focus && focus->isWithin(*this))
    startDateLeft(*focus);
  const xbase::Date from = startDate();
  const xbase::Date to = xbase::CTOD(fieldText("GRAPHSELDATE2SLE"));
  // Equal dates pass and give a span of one day. The start button is still enabled at this point,
  // so returning needs no cleanup.
  if (to < from) {
    gui::messageBox(this, lang::text(2179), lang::pick("Fehler", "Error"),
                    gui::MB_OK | gui::MB_ICONHAND);
    return;
  }
  auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("SELGRAPHRBGRP"));
  const xbase::Value chosen = group ? group->value() : xbase::Value();
  const std::string kind = chosen.isString() ? chosen.asString() : std::string();
  // Without a chosen chart there is nothing to start.
  if (kind.empty()) return;
  gui::Window* start = control("GRAPHSELSTARTPB");
  // The count's progress updates let window messages run, so an enabled button could begin a
  // second count in the middle of this one.
  if (start) start->disable();
  if (!openStatisticsLog()) {
    ENAOKPB();
    return;
  }
  if (kind == "1") GRAPHQSOBANDSTAT();
  if (kind == "2") GRAPHQSOMONTHSTAT();
  if (kind == "3" || kind == "4") {
    // The mode comes first, because the distance count picks its class setting and its caption by
    // it.
    SET_MODE(kind == "3");
    GRAPHQSOQRBSTAT();
  }
  if (kind == "5") GRAPHQSOCONTSTAT();
  // The chart holds its own entries, so the log can close while the chart stays open. The index
  // file remains for the next start.
  if (log_) log_->close();
  log_.reset();
}

// Builds the filter from the fields as they stand. When names is given, it grows in step with
// filter.bands, so entry i of both is the same band; the band chart pairs names and counts this
// way.
ChartFilter VELGRAPHSEL::filterOfFields(std::vector<std::string>* names) const {
  ChartFilter filter{.from = startDate(),
                     .to = xbase::CTOD(fieldText("GRAPHSELDATE2SLE")),
                     .mode = xbase::ALLTRIM(fieldText("GRAPHSELMODESLE"))};
  const std::vector<settings::BandPair>& bands = shownBands();
  if (const gui::ListBox* box = bandBox())
    for (int item : chosenBandItems(*box)) {
      // Skips a row that has no entry in the list, which would otherwise be read past its end.
      if (item >= static_cast<int>(bands.size())) continue;
      filter.bands.push_back(bands[static_cast<std::size_t>(item)].number);
      if (names) names->push_back(bands[static_cast<std::size_t>(item)].name);
    }
  return filter;
}

// Needs an open log. With an estimate of 0 it returns null, which tickOf and endProgress both
// accept.
std::shared_ptr<gui::Window> VELGRAPHSEL::openProgress(const ChartFilter& filter) {
  const std::uint32_t count = rangeEstimate(log_->area(), filter.from, filter.to);
  if (count == 0) return nullptr;
  auto progress = gui::create<framework::DLGPROGRESS>(owner());
  progress->setCaption(lang::text(2101));
  progress->setCancel(false);
  progress->setCount(count);
  progress->UPDATETEXT("Record # 1");
  progress->show(gui::SW_SHOW);
  return progress;
}

namespace {

// The progress of a count; each update lets the window messages run, so only every 1024th
// record shows.
RecordTick tickOf(const std::shared_ptr<gui::Window>& window) {
  auto* progress = dynamic_cast<framework::DLGPROGRESS*>(window.get());
  if (!progress) return {};
  // Captures a plain pointer, so the caller must hold the window until the count is done; the
  // chart methods keep it in a local variable.
  return [progress](std::uint32_t n) {
    // Updates at records 1, 1025, 2049 and so on.
    if (n % 1024 == 1) progress->UPDATEBOTH(n, "Record # " + std::to_string(n));
  };
}

void endProgress(const std::shared_ptr<gui::Window>& window) {
  // The alive test covers a progress window that has already gone while messages ran.
  if (auto* progress = dynamic_cast<framework::DLGPROGRESS*>(window.get());
      progress && progress->alive())
    progress->endDialog(0);
}

}  // namespace

// True means there is nothing to draw: the user has been told and the start button is back, so the
// caller just returns. An empty list is refused as well.
bool VELGRAPHSEL::refuseEmpty(const std::vector<chart::Entry>& entries) {
  if (std::any_of(entries.begin(), entries.end(),
                  [](const chart::Entry& e) { return e.value > 0; }))
    return false;
  gui::messageBox(this, lang::text(2173), lang::pick("Fehler", "Error"),
                  gui::MB_OK | gui::MB_ICONHAND);
  ENAOKPB();
  return true;
}

// Reads the date fields as text, so the caption shows the dates as they stand in the window. An
// empty mode is replaced by text 1922, which the month and continent charts also use when ALL
// bands are chosen.
std::string VELGRAPHSEL::captionOf(int text) const {
  const std::string mode = xbase::ALLTRIM(fieldText("GRAPHSELMODESLE"));
  return lang::text(text) + fieldText("GRAPHSELDATE1SLE") + " " + lang::text(2145) + " " +
         fieldText("GRAPHSELDATE2SLE") + ", Mode = " + (mode.empty() ? lang::text(1922) : mode);
}

// Without a band text the chart is placed at 10, 10 and gets no toolbar text; with one it is
// centred, after its size has been set.
void VELGRAPHSEL::openChart(std::vector<chart::Entry> entries, int text, int width,
                            const std::string* bandText) {
  chart_ = gui::create<GRAPHWINDOW>(owner(), std::move(entries), Symbol("DRAWCOLUMN"), this);
  chart_->setFrameSize({width, 400});
  if (!bandText) chart_->setOrigin({10, 10});
  chart_->setCaption(captionOf(text));
  if (bandText) {
    chart_->CENTER();
    chart_->CREATETOOLBARCONTROL(*bandText);
  }
  chart_->show(gui::SW_SHOWNORMAL);
}

void VELGRAPHSEL::GRAPHQSOBANDSTAT() {
  std::vector<std::string> names;
  const ChartFilter filter = filterOfFields(&names);
  const std::shared_ptr<gui::Window> progress = openProgress(filter);
  const std::vector<int> counts = countPerBand(log_->area(), filter, tickOf(progress));
  endProgress(progress);
  std::vector<chart::Entry> entries;
  // Pairs by position, so the counts must come back in the order of the filter's bands.
  for (std::size_t i = 0; i < names.size(); ++i) entries.push_back({names[i], double(counts[i])});
  if (refuseEmpty(entries)) return;
  openChart(std::move(entries), 2174, 680, nullptr);
}

// Counts the month now in month_, which the month chart moves on between calls. Without an open
// log it returns 0.
int VELGRAPHSEL::COUNTMONTH_QSO() {
  return log_ ? countRange(log_->area(), month_) : 0;
}

void VELGRAPHSEL::GRAPHQSOMONTHSTAT() {
  std::vector<std::string> names;
  month_ = filterOfFields(&names);
  const bool all = bandBox() && bandBox()->isSelected(0);
  const std::string bandText = all ? lang::text(1922) : joined(names);
  // The filter supplies bands and mode, while its dates are replaced: counting begins with the
  // start date's month, and the end date field plays no part.
  month_.from = radio::_BOM(startDate());
  month_.to = radio::_EOM(month_.from);
  std::vector<chart::Entry> entries;
  // Twelve bars, labelled with the first three letters of the month. A start in November 2020 runs
  // to October 2021.
  for (int m = 0; m < 12; ++m) {
    entries.push_back({xbase::LEFT(xbase::CMONTH(month_.from), 3), double(COUNTMONTH_QSO())});
    // from is the first of a month, so adding a month cannot run into a shorter one; the end is
    // worked out afresh for it.
    month_.from = radio::_ADDMONTH(month_.from, 1);
    month_.to = radio::_EOM(month_.from);
  }
  if (refuseEmpty(entries)) return;
  openChart(std::move(entries), 2176, 700, &bandText);
}

void VELGRAPHSEL::GRAPHQSOCONTSTAT() {
  std::vector<std::string> names;
  const ChartFilter filter = filterOfFields(&names);
  const bool all = bandBox() && bandBox()->isSelected(0);
  const std::string bandText = all ? lang::text(1922) : joined(names);
  const std::shared_ptr<gui::Window> progress = openProgress(filter);
  const std::array<int, 6> counts = countPerContinent(log_->area(), filter, tickOf(progress));
  endProgress(progress);
  std::vector<chart::Entry> entries;
  // Labels and counts are matched by position, so the order of kContinents must agree with that of
  // countPerContinent.
  for (std::size_t i = 0; i < kContinents.size(); ++i)
    entries.push_back({std::string(kContinents[i]), double(counts[i])});
  if (refuseEmpty(entries)) return;
  openChart(std::move(entries), 2175, 700, &bandText);
}

std::vector<ConfigPosition> VELGRAPHSEL::GETALLLOCATOR() const {
  // The namespace is needed: without it the name would find this method itself, which takes no
  // argument.
  return statistics::GETALLLOCATOR(os::programFolder());
}

void VELGRAPHSEL::GRAPHQSOQRBSTAT() {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  // Empty settings (or commas only) get the built-in classes, stored before the count.
  for (bool shortwave : {true, false}) {
    if (!classItems(shortwave ? d.DEF_STATSW : d.DEF_STATVHF).empty()) continue;
    // This dialog is not shown. FILLINPFIELDS falls back to the built-in classes when the setting
    // is empty, and PBOK then stores what the fields hold.
    auto axis = gui::create<VELGRAPHAXIS>(owner());
    axis->setStatMode(shortwave);
    axis->FILLINPFIELDS();
    axis->PBOK();
  }
  const std::optional<DistanceClasses> classes =
      distanceClasses(shortwave_ ? d.DEF_STATSW : d.DEF_STATVHF);
  if (!classes) {
    ENAOKPB();
    return;
  }
  const std::optional<radio::OwnPosition> active = radio::knownOwnPosition();
  // An unknown own position is passed as 0, 0 with activeKnown false, so the zeros must not be
  // taken for a place.
  const OwnPositions own{.activeNumber = d.DEF_CFGNBR,
                         .longitude = active ? active->longitude : 0,
                         .latitude = active ? active->latitude : 0,
                         .activeKnown = active.has_value(),
                         .configs = GETALLLOCATOR()};
  std::vector<std::string> names;
  const ChartFilter filter = filterOfFields(&names);
  const std::shared_ptr<gui::Window> progress = openProgress(filter);
  const std::vector<int> counts =
      countPerDistance(log_->area(), filter, *classes, own, tickOf(progress));
  endProgress(progress);
  std::vector<chart::Entry> entries;
  // classes->labels has to hold a label for each count, in the same order.
  for (std::size_t i = 0; i < counts.size(); ++i)
    entries.push_back({classes->labels[i], double(counts[i])});
  if (refuseEmpty(entries)) return;
  const std::string bandText = joined(names);
  // Here the band names are joined from the chosen rows without the separate text for ALL that the
  // month and continent charts use.
  openChart(std::move(entries), shortwave_ ? 2177 : 2178, 710, &bandText);
}

void VELGRAPHSEL::GRAPHSELKWPB() {
  auto axis = gui::create<VELGRAPHAXIS>(owner());
  // Must come before FILLINPFIELDS, which reads the setting this selects.
  axis->setStatMode(true);
  axis->FILLINPFIELDS();
  axis->setCaption(axis->caption() + " Short Wave");
  axis->show(gui::SW_SHOWNORMAL);
}

void VELGRAPHSEL::GRAPHSELVHFPB() {
  auto axis = gui::create<VELGRAPHAXIS>(owner());
  axis->setStatMode(false);
  axis->FILLINPFIELDS();
  axis->setCaption(axis->caption() + " VHF/UHF");
  axis->show(gui::SW_SHOWNORMAL);
}

void registerGraphSelClasses() {
  using W = VELGRAPHSEL;
  gui::registerLayout(graphSelLayout());
  // The base class is defined before the class that inherits from it by name.
  xbase::defineClass<VELGRAPHSEL_VO>("VELGRAPHSEL_VO").inherits("DTAWINDOW");
  xbase::defineClass<W>("VELGRAPHSEL")
      .inherits("VELGRAPHSEL_VO")
      .factory([](gui::Window* owner, xbase::Value id, xbase::Value server, xbase::Value extra) {
        // A server that is no object, or an object of another kind, becomes null, and an id that
        // is no number becomes 0.
        auto* db = server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
        return gui::create<W>(owner, id.isNumber() ? int(id.asNumber()) : 0, db, std::move(extra))
            .get();
      })
      .method("GRAPHSELSTARTPB", &W::GRAPHSELSTARTPB)
      .method("ENAOKPB", &W::ENAOKPB)
      .method("REMOVEGW", &W::REMOVEGW)
      .method("GRAPHQSOBANDSTAT", &W::GRAPHQSOBANDSTAT)
      .method("GRAPHQSOMONTHSTAT", &W::GRAPHQSOMONTHSTAT)
      .method("COUNTMONTH_QSO", &W::COUNTMONTH_QSO)
      .method("GRAPHQSOCONTSTAT", &W::GRAPHQSOCONTSTAT)
      .method("GRAPHQSOQRBSTAT", &W::GRAPHQSOQRBSTAT)
      .method("GRAPHSELKWPB", &W::GRAPHSELKWPB)
      .method("GRAPHSELVHFPB", &W::GRAPHSELVHFPB)
      .assign("SET_MODE", [](W& w, xbase::Value on) { w.SET_MODE(on.asLogic()); })
      .method("LISTBOXSELECT",
              [](W& w, xbase::Value list) {
                if (auto* l = list.objectAs<gui::Window>()) w.listBoxSelect(*l);
              })
      .method("BUTTONCLICK",
              [](W& w, xbase::Value button) {
                if (auto* b = button.objectAs<gui::Window>()) w.buttonClick(*b);
              })
      .method("EDITFOCUSCHANGE",
              [](W& w, xbase::Value edit, xbase::Value gained) {
                // An argument that is no window is ignored. A gained value that is not logical
                // counts as focus lost.
                if (auto* e = edit.objectAs<gui::Window>())
                  w.editFocusChange(*e, gained.isLogic() && gained.asLogic());
              })
      .method("GETALLLOCATOR", [](W& w) {
        // Hands each position over as an array of four: number, locator, longitude, latitude.
        // Callers depend on this order.
        xbase::Array list;
        for (const ConfigPosition& p : w.GETALLLOCATOR())
          list.add(xbase::Value(xbase::Array{xbase::Value(p.number), xbase::Value(p.locator),
                                             xbase::Value(p.longitude), xbase::Value(p.latitude)}));
        return xbase::Value(list);
      });
}

}  // namespace awards::statistics
