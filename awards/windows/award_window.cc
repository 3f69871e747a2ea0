/*
 * Drives the result window of an award: it binds a result table to a grid, keeps the text lines in
 * step with the current row and column, and carries out the window's commands. The AwardMember row
 * supplies the class names, texts, bands and colours, so the same code serves list windows and
 * multi-band matrix windows. Row changes arrive through notify and column changes through
 * CELLSELECT, and both end in the refresh methods. Closing must save the grid layout and release
 * the grid before the table is closed.
 */
#include "awards/windows/award_window.h"

#include <optional>
#include <span>

#include "awards/export/award_adif.h"
#include "awards/results/result_servers.h"
#include "awards/windows/award_dialogs.h"
#include "awards/windows/result_counts.h"
#include "awards/windows/result_texts.h"
#include "browse/context_menus.h"
#include "browse/grid_colour_command.h"
#include "browse/stored_fonts.h"
#include "framework/global_store.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/grid/column_layout.h"
#include "framework/grid/grid_build.h"
#include "platform/grid/column.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/table/copy_to.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/date.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"

namespace awards {

namespace {

// The fields each kind of window names for its columns; each caption comes from the layout file.
std::vector<framework::CaptionNumber> captionList(const AwardMember& m) {
  // The entity column comes first in both kinds of window. A list window adds the fields of one
  // QSO, a matrix window one CALL column per band, such as CALL20 for a band number of 20.
  std::vector<framework::CaptionNumber> list{{xbase::Symbol(m.entityField), 0}};
  if (!m.multiBand()) {
    for (const char* f :
         {"PREFIX_", "CALL_", "SUFFIX_", "DATE_", "TIME_", "MODE_", "BAND_", "DSTATUS"})
      list.push_back({xbase::Symbol(f), 0});
    return list;
  }
  for (int band : m.bands) list.push_back({xbase::Symbol("CALL" + std::to_string(band)), 0});
  if (m.colours == StatusColours::kStatusMb) list.push_back({xbase::Symbol("STATUSMB"), 0});
  return list;
}

// The code an order switch sends the server's clients: one of those that make the window read
// the current row again, and the grid its page.
constexpr int kRowsChanged = table::kNotifyGoBottom;

// "$1$ already holds a saved result. Replace it?"
constexpr int kReplaceSavedText = 3910;

gui::Brush brush(int colour) {
  return gui::Brush(gui::predefinedColor(colour));
}

}  // namespace

// A server passed in is used as it is; otherwise the window makes one from the member's server
// class and owns it through ownServer_. If neither gives a server, the window still opens, but
// buildGrid stops early and the texts stay unbound.
AWARDDIPLOM::AWARDDIPLOM(gui::Window* owner, const AwardMember& member, table::DbServer* server)
    : AwardResultLayout(owner, member.layoutClass), member_(member), className_(member.className) {
  if (!server) {
    if (const ResultServerSpec* spec = resultServerSpec(member.serverClass)) {
      ownServer_ = std::make_unique<AwardResultServer>(*spec);
      server = ownServer_.get();
    }
  }
  if (server) {
    use(*server);
    // The form binding follows the server for the controls; the window's own texts follow
    // through NOTIFY.
    server->registerClient(*this);
  }
  setMinSize(size());
  setCaption(lang::textOr(member.titleText, ""));
  const auto caption = [this](const char* name, int number) {
    if (number == 0) return;  // the layout's own caption stays
    if (gui::Window* c = control(name)) c->setCaption(lang::textOr(number, ""));
  };
  caption("DIPLINFOGB", member.infoText);
  if (member.multiBand()) caption("DIPLQSOINFOGB", 2106);
  caption("DIPLSTANDGB", member.standText);
  caption("DIPLACTTITEL", member.actText);
  if (member.waeAwards) caption("DIPLINFOPKTGB", 2266);
  if (member.hasDeletedRow()) caption("DIPLDELTITEL", member.delText);
  // Zeros stand in the counters until real figures are assigned.
  if (member.zeroCounters) {
    for (const char* name :
         {"DIPLALLCOUNT", "DIPLCFMDACTCOUNT", "DIPLWRKDACTCOUNT", "DIPLWRKDMISSEDCOUNT"})
      setCounter(name, "0");
    // The deleted-entity counters stand only in the tables that have their row.
    if (member.hasDeletedRow())
      for (const char* name : {"DIPLDELCOUNT", "DIPLCFMDDELCOUNT", "DIPLWRKDDELCOUNT"})
        setCounter(name, "0");
  }
  // Comes last because the grid needs the server to be bound already.
  buildGrid();
}

AWARDDIPLOM::~AWARDDIPLOM() = default;

// Looked up on each call and null when the layout has no such grid, which is why callers test it.
framework::BRWBBROWSER* AWARDDIPLOM::grid() const {
  return dynamic_cast<framework::BRWBBROWSER*>(control(member_.grid));
}

void AWARDDIPLOM::buildGrid() {
  framework::BRWBBROWSER* g = grid();
  table::DbServer* s = server();
  if (!g || !s || !s->used()) return;
  g->use(*s);
  const framework::ColumnList columns =
      framework::CREATEBBROWSERINI(framework::layoutFileName(), member_.section);
  if (member_.colours == StatusColours::kWaePoints) {
    // The operator's setting decides how many columns stay fixed in the WAE window; a value that
    // is no number, or a negative one such as -2, gives 0.
    const xbase::Value split = framework::GETGLOBAL(xbase::Symbol("DEF_WAEAWARD_SPLIT"));
    freeze_ = split.isNumber() ? std::max(0, static_cast<int>(split.asNumber())) : 0;
  }
  // An empty layout section leaves the grid's columns alone. The colours come after this step
  // because addStatusColours has to find the finished columns by field.
  if (!columns.empty()) framework::CREATEBBROWSER(*g, columns, captionList(member_), freeze_);
  addStatusColours();
  g->setFreeze(freeze_);
  g->currentMode = 1;
  g->deletedForeground = gui::predefinedColor(gui::COLORRED);
  browse::setGridContextMenus<browse::BBROWSERMENU>(*g);
  if (member_.refresh > 0) g->refresh();
}

void AWARDDIPLOM::addStatusColours() {
  framework::BRWBBROWSER* g = grid();
  if (!g) return;
  const auto add = [](grid::Column* column, const char* condition, int text, int back) {
    column->conditions.push_back(
        std::make_shared<grid::ColorCondition>(condition, gui::predefinedColor(text), brush(back)));
  };
  // The three conditions cover confirmed, worked and missing rows. The missing code that
  // printFilter tests for, byte 0xA0, lies above 'W' (0x57) in byte order, so it falls under the
  // third.
  if (member_.colours == StatusColours::kStatusMb) {
    if (grid::Column* c = g->findColumn(xbase::Symbol("STATUSMB"))) {
      add(c, "Server:FIELDGET('statusmb')='C'", gui::COLORRED, gui::COLORYELLOW);
      add(c, "Server:Fieldget('statusmb')='W'", gui::COLORBLACK, gui::COLORGREEN);
      add(c, "Server:Fieldget('statusmb')>'W'", gui::COLORBLACK, gui::COLORWHITE);
    }
  } else if (member_.colours == StatusColours::kWaePoints) {
    if (grid::Column* c = g->findColumn(xbase::Symbol("WAE")))
      add(c, "Server:Fieldget('punkte')>=5", gui::COLORBLACK, gui::COLORGREEN);
  }
}

void AWARDDIPLOM::setCounter(std::string_view name, const std::string& text) {
  if (gui::Window* c = control(name)) c->setCaption(text);
}

std::string AWARDDIPLOM::counter(std::string_view name) const {
  gui::Window* c = control(name);
  return c ? c->caption() : std::string();
}

// Only a flag of exactly 1 turns the line red. The colour is set on each call, so a row after a
// deleted entity goes back to black.
void AWARDDIPLOM::PUTDXLAND(const std::string& code, const std::string& name, int deleted) {
  auto* line = dynamic_cast<gui::Control*>(control("DIPLINFOTEXT"));
  if (!line) return;
  line->setTextColor(gui::predefinedColor(deleted == 1 ? gui::COLORRED : gui::COLORBLACK).value);
  line->setCaption(dxLandLine(code, name, deleted));
}

void AWARDDIPLOM::PUTIOTALAND(const std::string& reference, const std::string& dxcc,
                              const std::string& name) {
  auto* line = dynamic_cast<gui::Control*>(control("DIPLINFOTEXT"));
  if (!line) return;
  line->setTextColor(gui::predefinedColor(gui::COLORBLACK).value);
  line->setCaption(iotaLandLine(reference, dxcc, name));
}

void AWARDDIPLOM::PUTNAME(const std::string& code, const std::string& name) {
  auto* line = dynamic_cast<gui::Control*>(control("DIPLINFOTEXT"));
  if (!line) return;
  line->setTextColor(gui::predefinedColor(gui::COLORBLACK).value);
  line->setCaption(entityNameLine(code, name));
}

void AWARDDIPLOM::PUTDOKNAME(const std::string& dok, const std::string& name) {
  auto* line = dynamic_cast<gui::Control*>(control("DIPLINFOTEXT"));
  if (!line) return;
  line->setTextColor(gui::predefinedColor(gui::COLORBLACK).value);
  line->setCaption(dokNameLine(dok, name));
}

void AWARDDIPLOM::SETQSOINFO(const std::string& text) {
  if (gui::Window* line = control("DIPLQSOINFOTEXT")) line->setCaption(text);
}

void AWARDDIPLOM::SHOW() {
  show(gui::SW_SHOWNORMAL);
  focusGrid();
}

void AWARDDIPLOM::focusGrid() {
  if (framework::BRWBBROWSER* g = grid()) g->setFocus();
}

// Keeps the handle and not the pointer: queryClose looks the button up again, and if the start
// window has gone by then the lookup can simply find nothing.
void AWARDDIPLOM::SETSPB(gui::Window* button) {
  startButton_ = button ? button->handle() : gui::kNoHandle;
}

// Order 0 is the table's natural record order. The switch itself is made with notifications held
// back, so clients do not react to it halfway; the final notify makes them read the rows again.
void AWARDDIPLOM::SETNULLORDER() {
  table::DbServer* s = server();
  if (!s || !s->used()) return;
  s->suspendNotification();
  s->setOrder(xbase::Value(0.0));
  s->resetNotification();
  s->goTop();
  s->notify(kRowsChanged);
}

void AWARDDIPLOM::SWITCHINDEX() {
  table::DbServer* s = server();
  if (!s || !s->used()) return;
  const xbase::Value active = s->orderInfo(table::DBOI_NAME);
  // A missing or blank order name means record order, so the command toggles: record order goes to
  // the status tag, and any named order goes back to record order.
  const bool natural = !active.isString() || xbase::TRIM(active.asString()).empty();
  if (!s->setOrder(natural ? xbase::Value(std::string(member_.statusTag)) : xbase::Value(0.0))) {
    // The status order's file went missing under the window: the grid stays as it was.
    gui::messageBox(this,
                    lang::pick("Die Statusordnung dieses Ergebnisses fehlt: bitte neu auswerten.",
                               "The status order of this result is missing: evaluate it again."),
                    lang::textOr(member_.titleText, ""), gui::MB_OK | gui::MB_ICONSTOP);
    return;
  }
  s->goTop();
  s->notify(kRowsChanged);
  if (framework::BRWBBROWSER* g = grid()) g->refresh();
}

void AWARDDIPLOM::_BROWSERCOLOR() {
  if (grid()) browse::showGridColourDialog(*this, member_.section, *this, GETFREEZE(), false);
  focusGrid();
}

void AWARDDIPLOM::SETBBFONT() {
  if (framework::BRWBBROWSER* g = grid())
    if (std::optional<settings::FontSpec> font = browse::storeFont("FONTBBROWSER"))
      g->setCellFont(browse::guiFont(*font));
}

// Asks only when the layout has changed, and writes to the same file and section that buildGrid
// reads.
void AWARDDIPLOM::SAVEBROWSERSETTINGS() {
  framework::BRWBBROWSER* g = grid();
  if (!g || !g->layoutChanged()) return;
  if (gui::messageBox(nullptr, lang::text(1876), lang::textOr(member_.titleText, ""),
                      gui::MB_YESNO | gui::MB_ICONQUESTION) == gui::IDYES)
    g->saveSettings(framework::layoutFileName(), member_.section);
}

// Gives a field of the current row as display text. An unknown field or a closed table gives an
// empty string, so callers need no checks of their own. Numbers are formatted ten wide and then
// trimmed, so 5 becomes "5".
std::string AWARDDIPLOM::fieldText(std::string_view field) const {
  table::DbServer* s = server();
  if (!s || !s->used() || s->fieldPos(field) == 0) return {};
  const xbase::Value v = s->fieldGet(xbase::Value(std::string(field)));
  if (v.isDate()) return xbase::DTOC(v.asDate());
  if (v.isNumber()) return xbase::ALLTRIM(xbase::STR(v.asNumber(), 10));
  return v.isString() ? v.asString() : std::string();
}

// The member row names the fields to show, and entityLine decides how many are read and which
// method formats them. In the kDxLand case a blank deleted field becomes 0 through atoi, which
// shows as not deleted.
void AWARDDIPLOM::refreshTexts() {
  const auto& a = member_.entityArgs;
  switch (member_.entityLine) {
    case EntityLine::kDxLand:
      PUTDXLAND(fieldText(a[0]), fieldText(a[1]), std::atoi(fieldText(a[2]).c_str()));
      break;
    case EntityLine::kIotaLand:
      PUTIOTALAND(fieldText(a[0]), fieldText(a[1]), fieldText(a[2]));
      break;
    case EntityLine::kName:
      PUTNAME(fieldText(a[0]), fieldText(a[1]));
      break;
    case EntityLine::kDok:
      PUTDOKNAME(fieldText(a[0]), fieldText(a[1]));
      break;
  }
  if (member_.waeAwards)
    if (gui::Window* points = control("DIPLINFOPKTTEXT")) points->setCaption(fieldText("PUNKTE"));
  if (member_.multiBand()) refreshQsoLine();
}

// Finds the band from the column the cursor is in, then reads that band's fields in the current
// row: a block whose band number is 20 uses PREFIX20, CALL20 and so on. A column outside the band
// blocks, such as the entity column, clears the line.
void AWARDDIPLOM::refreshQsoLine() {
  framework::BRWBBROWSER* g = grid();
  const grid::Column* column = g ? g->getOpenColumn(g->currentColumn()) : nullptr;
  const int block = column ? bandBlockOfField(column->fieldSym().name(), member_.bands) : -1;
  if (block < 0) {
    SETQSOINFO("");
    return;
  }
  const std::string band = std::to_string(member_.bands[static_cast<std::size_t>(block)]);
  SETQSOINFO(qsoInfoText({.prefix = fieldText("PREFIX" + band),
                          .call = fieldText("CALL" + band),
                          .suffix = fieldText("SUFFIX" + band),
                          .date = fieldText("DATE" + band),
                          .time = fieldText("TIME" + band),
                          .mode = fieldText("MODE" + band),
                          .status = fieldText("DSTATUS" + band)}));
}

void AWARDDIPLOM::notify(int code, const xbase::Value& description) {
  AwardResultLayout::notify(code, description);
  // The range test relies on the codes from record change to go bottom being consecutive. The base
  // class runs first, so the form's controls are handled before these texts.
  if (code >= table::kNotifyRecordChange && code <= table::kNotifyGoBottom) refreshTexts();
}

// Moving sideways changes the column but not the record, so no record notification would update
// the QSO line.
void AWARDDIPLOM::CELLSELECT() {
  if (member_.multiBand()) refreshQsoLine();
}

void AWARDDIPLOM::DXCCTOPLIST() {
  table::DbServer* s = server();
  if (!s || !member_.topList) return;
  // The result holds one count per band in the order of member_.bands, followed by the total,
  // which is read below as the last element.
  const std::vector<long> counts = topListCounts(*s, member_.bands);
  // The dialog comes in two sizes: nine bands get the nine-band form, any other number the
  // five-band one.
  auto dialog = gui::create<WINDXCCTOPLIST>(this, member_.bands.size() == 9 ? 9 : 5);
  for (std::size_t k = 0; k < member_.bands.size(); ++k)
    dialog->setCount("TOPLISTBAND" + std::to_string(member_.bands[k]), topListCount(counts[k]));
  dialog->setCount("TOPLISTBANDTOTAL", topListCount(counts.back()));
  dialog->show(gui::SW_SHOWNORMAL);
  focusGrid();
}

void AWARDDIPLOM::showWaeAward(bool classic) {
  // Points and mode are handed over before CREATEWAEAW, and the dialog is shown only after that.
  auto dialog = gui::create<WAEAWARD>(this, classic);
  dialog->PUTWAEVARS(state_.waePoints);
  dialog->PUTMODE(state_.modeText);
  dialog->CREATEWAEAW();
  dialog->show(gui::SW_SHOWNORMAL);
  focusGrid();
}

void AWARDDIPLOM::DIPLADIF() {
  // Null when this class has no export entry; the command then just returns the focus to the grid.
  const AdifExportMember* export_ = adifExportMember(member_.className);
  if (table::DbServer* s = server(); export_ && s && s->used()) exportAwardAdif(*s, *export_, this);
  focusGrid();
}

void AWARDDIPLOM::DIPL_SAVE() {
  if (state_.mode == "New") saveResult();
  focusGrid();
}

// Copies the result table to the program folder under the name set for this run, then puts order
// and record back so the operator stays on the same row. It returns false when there is nothing to
// save, the operator declines to replace a file, or the copy fails.
bool AWARDDIPLOM::saveResult() {
  table::DbServer* s = server();
  if (!s || !s->used() || state_.resultName.empty()) return false;
  const std::string title = lang::textOr(member_.titleText, "");
  const std::string target = os::programFolder() + state_.resultName + ".DBF";
  // Two modes of an award may share a file name: an earlier result is not replaced unasked.
  if (!savedHere_ && os::fileExists(target) &&
      gui::messageBox(this, radio::ERR_MSG(kReplaceSavedText, state_.resultName + ".DBF"), title,
                      gui::MB_YESNO | gui::MB_ICONQUESTION) != gui::IDYES)
    return false;
  const xbase::Value active = s->orderInfo(table::DBOI_NAME);
  const std::uint32_t at = s->recNo();
  xbase::Error error;
  // Held back until order and position are restored, so the grid and texts do not follow the table
  // while it is being copied.
  s->suspendNotification();
  const bool written = table::copyTable(s->area(), target, &error);
  s->setOrder(active.isString() && !xbase::TRIM(active.asString()).empty() ? active
                                                                           : xbase::Value(0.0));
  s->goTo(at);
  s->resetNotification();
  // Checked after the restore above, so a failed copy leaves the window where it was too.
  if (!written) {
    const std::string why =
        error.description.empty() ? std::string(xbase::describe(error.kind)) : error.description;
    gui::messageBox(this, radio::ERR_MSG(3882, target, why), title, gui::MB_OK | gui::MB_ICONSTOP);
    return false;
  }
  // Set only after a successful copy; a further save from this window then replaces its own file
  // without asking.
  savedHere_ = true;
  gui::messageBox(this, lang::text(1908), title, gui::MB_OK | gui::MB_ICONINFORMATION);
  return true;
}

// The order matters: the layout question needs the live grid, and the grid must let go of the
// server before the table is closed. The start button is enabled whether or not a table is open.
bool AWARDDIPLOM::queryClose() {
  if (gui::Window* button = gui::findWindow(startButton_)) button->enable();
  SAVEBROWSERSETTINGS();
  if (table::DbServer* s = server(); s && s->used()) {
    if (framework::BRWBBROWSER* g = grid()) g->release();
    s->close();
  }
  hide();
  return true;
}

}  // namespace awards
