/*
 * Fills the tab pages of the QSL windows: two grids over the log and one form for a single QSO.
 * The grid pages take their server from the QslWindow found up the owner chain, and menu commands
 * travel back to that window the same way. An edit ends in the log record, after which the page
 * calls recordNotice so that the window's radio groups follow. The registration at the end lets
 * the pages be created by class name and checks the loosely typed arguments.
 */
#include "qsl/qsl_pages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "browse/award_columns.h"
#include "browse/log_cell_edit.h"
#include "browse/shell_child.h"
#include "exchange/qsl_states.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/grid/column_layout.h"
#include "framework/grid/grid_build.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/form_binding.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/date.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qsl/layouts/qsl_windows_vo.h"
#include "qsl/qsl_eingang.h"
#include "qsl/qsl_window.h"
#include "settings/settings.h"
#include "shell/packet_dxcc.h"

namespace qsl {

using xbase::Symbol;
using xbase::Value;

namespace {

// The QSO entry window's previous-QSO and last-QSO pages, in the order they re-read the log.
constexpr int kEntryPages[] = {7, 6};

// Caption text numbers by field for the incoming grid. The select-all grid uses the shared
// logCaptionTable instead.
const framework::CaptionNumber kIncomingCaptions[] = {
    {Symbol("CALLSIGN"), 1601}, {Symbol("ORT"), 1604},    {Symbol("MODE"), 1612},
    {Symbol("DATUM"), 1605},    {Symbol("AZEIT"), 1606},  {Symbol("EZEIT"), 1607},
    {Symbol("DISTRICT"), 1609}, {Symbol("BAND"), 1610},   {Symbol("FREQ"), 1611},
    {Symbol("LOCATOR"), 1613},  {Symbol("DIG"), 1614},    {Symbol("SPEZ"), 1615},
    {Symbol("ERPT"), 1616},     {Symbol("GRPT"), 1617},   {Symbol("EQSL"), 1618},
    {Symbol("GQSL"), 1619},     {Symbol("ZONE"), 1620},   {Symbol("WAE"), 1622},
    {Symbol("WPX"), 1623},      {Symbol("IOTA"), 1624},   {Symbol("CN"), 1625},
    {Symbol("PWR"), 1626},      {Symbol("RIG"), 1627},    {Symbol("QSLMGR"), 1628},
    {Symbol("BEM"), 1629},      {Symbol("POINTS"), 1630}, {Symbol("SATMODE"), 1636},
    {Symbol("SATNAME"), 1637},  {Symbol("QTHREF"), 1412}, {Symbol("ITU"), 1638},
};

// Without a layout section the grid still shows the log, the mark column first.
constexpr const char* kFallbackFields[] = {"SQSL", "CALLSIGN", "DATUM", "AZEIT",
                                           "BAND", "MODE",     "EQSL",  "GQSL"};

// Returns null when no class has this name or the instance is no menu, and the caller then leaves
// the field without a context menu.
std::shared_ptr<gui::Menu> menuByName(const char* name, gui::Window& window) {
  if (!xbase::isClassName(Symbol(name))) return nullptr;
  Value made = xbase::createInstance(Symbol(name), {window.value()});
  auto* menu = made.objectAs<gui::Menu>();
  // `made` goes out of scope here, so the caller gets a share in the ownership and not a bare
  // pointer.
  return menu ? menu->shared_from_this() : nullptr;
}

}  // namespace

// --- QslGridPage ---

QslGridPage::QslGridPage(gui::Window* owner, const gui::LayoutSpec& layout,
                         std::string_view section, int question,
                         std::span<const framework::CaptionNumber> captions)
    : TABWINDOW(owner, &layout, nullptr),
      logGrid_(
          *this, [this] { return grid(); }, section, question) {
  setCaption("");
  QslWindow* w = window();
  table::DbServer* log = w ? w->server() : nullptr;
  // Without a window or a log the page stays without columns. Otherwise the order counts: the
  // server is attached before the grid is built over it, and the award titles and the
  // recalculation need the finished columns.
  if (!log) return;
  use(*log);
  logGrid_.buildGrid(*log, "BBROWSERCOUNTYMENU", captions, kFallbackFields);
  SETAWARDTITLE();
  if (framework::BRWBBROWSER* g = grid()) g->recalculate();
}

// Looks the grid up by its control id at each call and gives null when control 100 is absent or of
// another class.
framework::BRWBBROWSER* QslGridPage::grid() const {
  return dynamic_cast<framework::BRWBBROWSER*>(layout().control(100));
}

// Climbs from the page's owner, as other windows may lie between the page and its QslWindow. Null
// means that the top was reached without finding one.
QslWindow* qslWindowOf(const gui::Window& page) {
  for (gui::Window* w = page.owner(); w; w = w->owner())
    if (auto* q = dynamic_cast<QslWindow*>(w)) return q;
  return nullptr;
}

// A command that the window does not have is dropped silently, as is one from a page outside a
// QslWindow.
void forwardToWindow(const gui::Window& page, Symbol command) {
  if (QslWindow* w = qslWindowOf(page); w && xbase::hasMethod(*w, command))
    xbase::send(*w, command);
}

QslWindow* QslGridPage::window() const {
  return qslWindowOf(*this);
}

// The base class shows the page first, so the grid is visible when it gets the focus. Hiding must
// not set the focus, or it would go to a page on its way out.
void QslGridPage::show(int command) {
  TABWINDOW::show(command);
  if (framework::BRWBBROWSER* g = grid(); g && command != gui::SW_HIDE) g->setFocus();
}

void QslGridPage::focusChange(bool gained) {
  TABWINDOW::focusChange(gained);
  if (framework::BRWBBROWSER* g = grid(); g && gained) g->setFocus();
}

void QslGridPage::forward(Symbol command) {
  forwardToWindow(*this, command);
}

// Serves the start of an edit and the steps after it. At the start the mark column runs
// QSLSELECTQSO and answers false in place of opening the cell, while another column answers true.
// The later steps go to LOGCELLEDIT, whose result is passed back.
Value QslGridPage::CELLEDIT(const Value& event) {
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  QslWindow* w = window();
  if (e && e->mode == grid::kEditStart) {
    // The first column is the mark column, whatever field it shows.
    auto* column = e->column.objectAs<grid::Column>();
    framework::BRWBBROWSER* g = grid();
    if (g && column && g->positionOf(*column) == 1) {
      if (w) w->QSLSELECTQSO();
      return Value(false);
    }
    return Value(true);
  }
  // Also reached when the event holds no GridEvent. The shell window goes along, or null without a
  // QslWindow, together with the entry pages that have to re-read the log.
  const Value result =
      browse::LOGCELLEDIT(*this, event, {w ? w->owner() : nullptr, kEntryPages, true});
  // A card state typed into its cell: the incoming window's radio groups show it at once.
  if (e && e->mode == grid::kEditStored && w) w->recordNotice(table::kNotifyFieldChange);
  return result;
}

// --- TABQSLEINGANGBROWSE ---

TABQSLEINGANGBROWSE::TABQSLEINGANGBROWSE(gui::Window* owner, int /*id*/,
                                         table::DbServer* /*server*/, Value /*extra*/)
    : QslGridPage(owner, qslEingangBrowseLayout(), "BrowserQslEingangStatus", 2248,
                  kIncomingCaptions) {
  setHyperLabel(std::make_shared<gui::HyperLabel>(Symbol("TABQSLEINGANGBROWSE_VO"), std::string()));
  // The window opens in callsign order, so that caption is marked before the first double click.
  colourOrderCaptions(true);
}

xbase::Symbol TABQSLEINGANGBROWSE::className() const {
  static const Symbol name("TABQSLEINGANGBROWSE");
  return name;
}

void TABQSLEINGANGBROWSE::colourOrderCaptions(bool byCallsign) {
  if (framework::BRWBBROWSER* g = grid()) browse::colourOrderCaptions(*g, byCallsign);
}

// Switches the log between callsign order and record order, and the search box with it. The cast
// to QSL_EINGANG is needed because the box belongs to that window. A double click on another
// column leaves the order alone and just writes the caption again.
void TABQSLEINGANGBROWSE::CAPTIONDOUBLECLICK(const Value& event) {
  auto* e = event.isObject() ? dynamic_cast<grid::GridEvent*>(event.asObject()) : nullptr;
  auto* column = e ? e->column.objectAs<grid::Column>() : nullptr;
  auto* w = dynamic_cast<QSL_EINGANG*>(window());
  if (!w) return;
  table::DbServer* log = w->server();
  const Symbol field = column ? column->fieldSym() : Symbol();
  if (log && field == Symbol("CALLSIGN")) {
    // The box is emptied before ENASLE shows it again, so no old search text stands beside the new
    // view.
    w->CLEARSLE();
    log->setOrder(Value(std::string("log1")));
    colourOrderCaptions(true);
    w->ENASLE();
  } else if (log && field == Symbol("DATUM")) {
    // Order 0 is record order. It has no key in which typed text could be sought, so the search
    // box is hidden while it is in force.
    log->setOrder(Value(0.0));
    colourOrderCaptions(false);
    w->DISSLE();
  }
  // The same rows now come in another sequence, so the grid has to be drawn again; for other
  // columns nothing has moved.
  if (framework::BRWBBROWSER* g = grid();
      g && (field == Symbol("CALLSIGN") || field == Symbol("DATUM")))
    g->refresh();
  w->writeCaption();
}

// --- TABQSLSELECTALLBROWSE ---

TABQSLSELECTALLBROWSE::TABQSLSELECTALLBROWSE(gui::Window* owner, int /*id*/,
                                             table::DbServer* /*server*/, Value /*extra*/)
    : QslGridPage(owner, qslSelectAllBrowseLayout(), "BrowserQslSelectAll", 2249,
                  browse::logCaptionTable()) {
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(Symbol("TABQSLSELECTALLBROWSE_VO"), std::string()));
}

xbase::Symbol TABQSLSELECTALLBROWSE::className() const {
  static const Symbol name("TABQSLSELECTALLBROWSE");
  return name;
}

// --- TABQSLEINGANGFORM ---

TABQSLEINGANGFORM::TABQSLEINGANGFORM(gui::Window* owner, int id, table::DbServer* server,
                                     Value extra)
    : TABQSLEINGANGFORM_VO(owner, id, server, std::move(extra)) {
  // Each field gets a menu instance of its own, created with this page as its window. The menu's
  // commands therefore arrive at the methods registered for the form at the end.
  for (const char* name : {"USSTATE", "USCOUNTY"})
    if (gui::Window* edit = fieldEdit(name))
      if (auto menu = menuByName("SPECIALFIELDMENU", *this)) edit->setContextMenu(menu);
  // The layout's date picture is the European one; the field holds the date format in force.
  if (auto* date = dynamic_cast<gui::Edit*>(fieldEdit("DATUM"))) {
    // The update comes after the new picture is set, so the date already in the field is shown in
    // that format too.
    date->setPicture(xbase::datePicture());
    update();
  }
  SETAWARDTITLE();
}

xbase::Symbol TABQSLEINGANGFORM::className() const {
  static const Symbol name("TABQSLEINGANGFORM");
  return name;
}

// This method and the next two are called by name. When the layout lacks the field, the focus
// stays where it is.
void TABQSLEINGANGFORM::FOCUSTOSPEZ() {
  if (gui::Window* e = fieldEdit("SPEZ")) e->setFocus();
}

void TABQSLEINGANGFORM::FOCUSTOUSSTATE() {
  if (gui::Window* e = fieldEdit("USSTATE")) e->setFocus();
}

void TABQSLEINGANGFORM::FOCUSTOUSCOUNTY() {
  if (gui::Window* e = fieldEdit("USCOUNTY")) e->setFocus();
}

void TABQSLEINGANGFORM::SETAWARDTITLE() {
  browse::setAwardLabelTitles(layout());
}

// A form that comes into view starts in PREFIX; hiding it leaves the focus alone.
void TABQSLEINGANGFORM::show(int command) {
  TABQSLEINGANGFORM_VO::show(command);
  if (command != gui::SW_HIDE)
    if (gui::Window* prefix = fieldEdit("PREFIX")) prefix->setFocus();
}

// Does its work when a field is left: check the text, correct it, let the base class take it over,
// commit, then tell the window and the packet data. Corrections must stand before the base class
// call, as later ones would miss the record.
void TABQSLEINGANGFORM::editFocusChange(gui::Window& edit, bool gained) {
  const Symbol name = edit.nameSymbol();
  // fieldPos is 0 for a name that is no field of the table, so edits not bound to the log skip
  // these checks.
  if (auto* e = dynamic_cast<gui::Edit*>(&edit);
      !gained && e && server() && server()->used() && server()->fieldPos(name.name())) {
    // A date typed that names no day goes back to the stored one before the field is written;
    // so does a text with a character the log cannot hold (it would be stored as "?").
    if (browse::refuseUnreadableDate(*this, *server(), name, e->currentText()))
      e->setText(xbase::DTOC(server()->fieldGet(Value(std::string(name.name()))).asDate()));
    else if (gui::controlChanged(edit) && browse::refuseUnstorableText(*this, e->currentText()))
      gui::readControl(edit);
  }
  // The comma the entry form takes: the log holds the point, as after a grid edit.
  if (auto* e = dynamic_cast<gui::Edit*>(&edit); !gained && e && name == Symbol("FREQ"))
    if (const std::string text = browse::frequencyWithPoint(e->currentText());
        text != e->currentText()) {
      // A text set by code is marked as changed by hand, so that it counts like typed text:
      // "14,25" goes on as "14.25".
      e->setText(text);
      e->setValueChanged(true);
    }
  // Asked before the base class call, which may clear the mark once it has taken the text over.
  const bool typed = !gained && gui::controlChanged(edit);
  TABQSLEINGANGFORM_VO::editFocusChange(edit, gained);
  // Gaining the focus ends here; the rest stores and announces a field that has been left.
  if (gained) return;
  const auto text = [this](const char* field) {
    auto* e = dynamic_cast<gui::Edit*>(fieldEdit(field));
    return e ? e->currentText() : std::string();
  };
  // These are values that UPDATEPACKETDXCC takes; FREQ joins them below because the band depends
  // on it. Leaving such a field is enough, whether or not its text changed.
  bool update = name == Symbol("EQSL") || name == Symbol("MODE") || name == Symbol("DXCC");
  if (name == Symbol("FREQ")) {
    // The band is derived from the frequency and put before the commit, so both are stored
    // together.
    if (table::DbServer* s = server()) browse::putBandOf(*s, text("FREQ"), typed);
    update = true;
  }
  // A field left is stored: the grid and the view's order see it at once.
  commit();
  // Comes after the commit, so the radio groups are set from the stored letter. GQSL counts here
  // but not for `update`, since the packet data takes no outgoing state.
  if (name == Symbol("EQSL") || name == Symbol("GQSL"))
    if (QslWindow* w = qslWindowOf(*this)) w->recordNotice(table::kNotifyFieldChange);
  if (table::DbServer* s = server(); update && s)
    shell::UPDATEPACKETDXCC(text("DXCC"), text("EQSL"), text("MODE"), browse::bandOfQso(*s));
}

// --- Registration ---

template <class P, class Extra>
void defineGridPage(const char* name, const char* gridAccess, Extra extra) {
  // Defines what the two grid pages have in common. `gridAccess` is a second property name for the
  // same grid as BROWSER, and `extra` receives the definition at the end to add what one page
  // alone has.
  auto def = xbase::defineClass<P>(name);
  def.inherits("TABWINDOW")
      .factory([](gui::Window* owner, Value id, Value server, Value more) {
        // A server argument of another class becomes null and an id that is no number becomes 0.
        // The grid pages ignore both and use their window's server.
        auto* db = server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
        return gui::create<P>(owner, id.isNumber() ? int(id.asNumber()) : 0, db, std::move(more))
            .get();
      })
      .access("BROWSER", [](P& p) -> gui::Window* { return p.grid(); })
      .access(gridAccess, [](P& p) -> gui::Window* { return p.grid(); })
      .access("GETFREEZE", [](P& p) { return double(p.GETFREEZE()); })
      .access("SERVER", [](P& p) -> xbase::Object* { return p.server(); })
      .method("SAVEBROWSERSETTINGS", &P::SAVEBROWSERSETTINGS)
      .method("SETAWARDTITLE", &P::SETAWARDTITLE)
      .method("CELLEDIT", [](P& p, Value e) { return p.CELLEDIT(e); });
  // The grid's context menu reaches the page; its commands are the window's.
  for (const char* command : {"_BROWSERCOLOR", "_SHOWCOUNTIES", "_SHOWALLCOUNTIES"})
    def.method(command, [command](P& p) { p.forward(Symbol(command)); });
  extra(def);
}

void defineQslPages() {
  defineQslFormLayout();
  defineGridPage<TABQSLEINGANGBROWSE>(
      "TABQSLEINGANGBROWSE", "QSLEINGANGBROWSER", [](xbase::ClassDef<TABQSLEINGANGBROWSE>& def) {
        // Only this page sorts by its captions, so the handler is added here and not in the shared
        // template.
        def.method("CAPTIONDOUBLECLICK",
                   [](TABQSLEINGANGBROWSE& p, Value e) { p.CAPTIONDOUBLECLICK(e); });
      });
  defineGridPage<TABQSLSELECTALLBROWSE>("TABQSLSELECTALLBROWSE", "QSLSELECTBROWSER",
                                        [](xbase::ClassDef<TABQSLSELECTALLBROWSE>&) {});
  using F = TABQSLEINGANGFORM;
  auto form = xbase::defineClass<F>("TABQSLEINGANGFORM");
  form.inherits("TABQSLEINGANGFORM_VO")
      .factory([](gui::Window* owner, Value id, Value server, Value extra) {
        // Unlike on the grid pages, the server counts here: the form's constructor passes it on to
        // its base class.
        auto* db = server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
        return gui::create<F>(owner, id.isNumber() ? int(id.asNumber()) : 0, db, std::move(extra))
            .get();
      })
      .access("SERVER", [](F& p) -> xbase::Object* { return p.server(); })
      .method("FOCUSTOSPEZ", &F::FOCUSTOSPEZ)
      .method("FOCUSTOUSSTATE", &F::FOCUSTOUSSTATE)
      .method("FOCUSTOUSCOUNTY", &F::FOCUSTOUSCOUNTY)
      .method("SETAWARDTITLE", &F::SETAWARDTITLE)
      .method("COMMIT", [](F& p) {
        // Commits the table directly, not through the form's own commit that runs when a field is
        // left, and does nothing while no table is open.
        if (table::DbServer* s = p.server(); s && s->used()) s->commit();
      });
  // The county menus of the US fields reach the page; their commands are the window's.
  for (const char* command : {"_SHOWCOUNTIES", "_SHOWALLCOUNTIES"})
    form.method(command, [command](F& p) { forwardToWindow(p, Symbol(command)); });
}

}  // namespace qsl
