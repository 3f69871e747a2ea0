// What the two QSL windows share: their own log server (deleted QSOs hidden on it alone), the
// country tables of the route look-ups, the two tab pages over that server, the tab commands,
// marking, the callbook and county links, the grid colours and font, and closing. The incoming
// window (QSL_EINGANG) and the outgoing one (QSL_SELECTALL) add their views and captions.
// GUI thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/route_dxcc.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/toolbar.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/value.h"

namespace data {
class LA;
class LAZ;
class LOG_FILE;
class SYNONYM;
}  // namespace data

namespace framework {
class BRWBBROWSER;
}

namespace qsl {

// Which QSOs of the window's view a print or export command takes: to send (GQSL "J"/"Y"),
// marked (SQSL "M"), or to send by one QSLTYPE (bureau " ", direct "D", electronic "E").
enum class QslSelection { kToSend, kMarked, kBureau, kDirect, kElectronic };
enum class QslReport { kLabels, kList };

class QslWindow : public framework::DTAWINDOW {
 public:
  // Opens a shared LOG_FILE of its own and the country tables. `section`: the grid page's section
  // of the grid layout file; `placementKey`: the WindowPos key written on closing.
  QslWindow(gui::Window* owner, const gui::LayoutSpec& layout, std::string_view section);
  ~QslWindow() override;

  const std::string& section() const { return section_; }
  // The toolbar of the window menu QSL_STATUS_MENU, along the top edge above the form.
  gui::ToolBar* toolBar() const { return toolBar_.get(); }
  gui::TabControl* tabControl() const override;
  // Makes the pages of `table` ({class name, caption}) on the window's server, appends their tabs
  // and selects the start page.
  void ADDTABPAGES(gui::TabControl& tabs, const xbase::Array& table);
  xbase::Array GETTABPAGES() const { return pages_; }
  // The two pages, `gridPage` and the form page, with their tab images; the grid page first.
  void addPages(const char* gridPage);
  // Page `n` (1 the grid page, 2 the form page); null when none.
  gui::Window* tabPage(int n) const;
  // The grid of the grid page; null before it is built.
  framework::BRWBBROWSER* pageGrid() const;
  // Keyboard focus to the grid when the grid page shows, else to the form page.
  void focusToPage();
  // The moves of the menu, its keys and the toolbar store first what is typed and not yet left,
  // in the form page's field or a grid cell, into the QSO it was typed for.
  void beforeMove() override;

  std::uint32_t GETMARKEDQSO() const { return marked_; }
  void SETMARKEDQSO(std::uint32_t n) { marked_ = n; }
  // F10: toggles SQSL of the current QSO, commits and rewrites the caption.
  void QSLSELECTQSO();
  // Clears every "M" of the window's view in one pass, back on the same QSO.
  void QSLUNSELECTQSO();
  // The caption of the window's view with its counts.
  virtual void writeCaption() = 0;
  // Whether the server's order is what limits the view (the outgoing view's condition).
  virtual bool viewIsItsOrder() const { return false; }
  // A notice of the window's log server, after the controls followed it (NOTIFY).
  virtual void recordNotice(int /*code*/) {}

  // The marking dialog's answers; MARKRETURN is its "Unmark all QSOs".
  std::string QSLCALLSIGN;
  int QSLRETURN = 99;
  bool MARKRETURN = false;
  // The blank-label dialog's count and the QSOs per label of the multi-QSO labels.
  std::uint16_t BLANKOQSLLABEL = 0;
  std::uint16_t QSOPERLABEL = 0;

  // Grid colours, font and layout.
  void _BROWSERCOLOR();
  void SETBBFONT();
  void SAVEBROWSERSETTINGS();

  // Callbook link.
  void _QSL_CALLBOOK();
  virtual void _QSL_FINDCALLBOOK();
  void DELCALLBOOK();
  void PUSH_CB_ALL();
  void PUSH_CB_SEL();
  void ENACBPB();
  // Writes a callbook answer into the current QSO: QTH, name and locator as the callbook settings
  // say, state and county for US answers only, the manager always. Without `overwrite` a field is
  // written only while it is blank; with it an empty answer empties the field.
  void PUT_CD_FELDER_ALL(const std::string& qth, const std::string& name,
                         const std::string& locator, const std::string& state,
                         const std::string& county, const std::string& manager, bool overwrite,
                         bool usa);
  gui::Window* callbookWindow() const;

  // US counties and the special field.
  void _SHOWCOUNTIES();
  void _SHOWALLCOUNTIES();
  void CLEARUSCOUNTY();
  void PUTSPECIAL(const std::string& text);
  void PUTUSSTATE(const std::string& text);
  void PUTUSCOUNTY(const std::string& text);

  // The route DXCC of the open work table `work`: DXCCMGR from DXCC, then the home call's country
  // when there is a prefix, then the manager's with `manager`.
  void DXCCQSLMGR(table::DbServer& work, bool manager);
  // The country of `callsign` on the work table's QSO date into its DXCCMGR; nothing when none.
  void FND_PREFIX(table::DbServer& work, const std::string& callsign);
  // Whether the country table, from its record on, holds a record of `reference` valid on the
  // work table's QSO date; it stays on that record.
  bool DBL_DXCC(table::DbServer& work, const std::string& reference);

  // The print and export commands (qsl_print.cc, qsl_multi_print.cc). Each copies its selection
  // of the view into a work table of the program folder, orders it by route DXCC and callsign,
  // runs the chosen report or the export dialog and then the mark step; the log server ends on
  // the record it stood on. A work table that cannot be opened exclusively is reported and the
  // command stops before the selection.
  void printSelection(QslSelection selection, QslReport report);
  void printMultiLabels(QslSelection selection);
  // Folds the open selection into qslMulti.dbf, QSOPERLABEL QSOs a label, prints the labels and
  // runs the mark step of `type` ("A", " ", "D", "E"; the marked command's own step when the
  // running command is the marked one).
  void COPYQSLFORPRINT(const std::string& type);
  // Blank labels: BLANKOQSLLABEL empty records of qsl_sort.dbf (`multi`: of qslMulti.dbf).
  void printBlankLabels(bool multi);
  void exportSelection(QslSelection selection);
  // The export dialog's request to order the open selection anew, by the manager's country when
  // `byManager`, else by the QSO's own.
  void _INDEX_DBF(bool byManager);
  // Marks the QSO of record `recno` as uploaded to LoTW unless LoTW confirmed it; only a record
  // whose QSONBR is `recno` counts. The current QSO stays.
  void SETLOTW2U(std::uint32_t recno);

  // The mark step: asks QSL_MARKQSO which printed cards went out and books them as sent.
  // MARKPRINTED books every marked QSO of the view; MARKPRINTEDALL every QSO to send of the
  // view, of `type`'s QSLTYPE when it is " ", "D" or "E". Then unmarks all when asked and counts
  // the marks anew.
  void MARKPRINTED();
  void MARKPRINTEDALL(const std::string& type);
  // Whether the export dialog starts with "QSL Manager" ticked (the incoming window's choice).
  virtual bool exportsByManager() const { return false; }
  // Whether the window shows every QSO (the outgoing window's to-send view says no).
  virtual bool showsAllQsos() const { return true; }
  // Answer 2 of the mark step: books the open selection up to the typed callsign.
  virtual void bookUpToCallsign(table::DbServer& selection) = 0;
  // The open selection table of the running command; null between commands.
  table::DbServer* selectionTable() const { return selection_.get(); }

  // Writes `letter` into `field` of the current QSO through the window's server, nothing else;
  // the pages and the radio groups are told of the field.
  void putField(const char* field, const std::string& letter);
  std::string fieldText(const char* field) const;

  bool queryClose() override;
  bool menuCommand(const gui::MenuCommandEvent& e) override;
  void resized() override;

 protected:
  // The WindowPos key of the window's placement.
  virtual std::string placementKey() const = 0;
  static std::string textOrCaptionOf(const gui::LayoutSpec& layout);
  // Makes the county picker with the shell as owner and this window as its call input.
  void makeCountyPicker();
  // The menu items the window serves, enabled by event name.
  void enableItems(std::initializer_list<const char*> events, bool on = true);
  // The grid page saves its layout, the form commits, the look-ups end, the tables close.
  void closeAll();

  std::shared_ptr<gui::ToolBar> toolBar_;
  std::unique_ptr<data::LOG_FILE> log_;
  RouteDxcc& route();
  std::unique_ptr<RouteDxcc> route_;
  xbase::Array pages_;
  std::uint32_t marked_ = 0;
  std::string section_;
  xbase::Value callbook_;  // the CALLBOOKCD window opened here
  xbase::Value counties_;  // the SHOWUSCOUNTIES picker opened here
  int clientId_ = 0;       // the window's registration with its log server
  bool closed_ = false;

 private:
  // Opens `file` of the program folder as the selection table, empty; false (reported) when it
  // cannot be had exclusively.
  bool openSelection(const std::string& file);
  // Copies the QSOs of the view that meet `selection`; the log server comes back to its record.
  void copySelection(QslSelection selection);
  // Route DXCC and the order _sqsl_ on the open selection.
  void orderSelection(bool byManager);
  // The file dialog on `folder` and `mask`, then the report over `source`; true when a report
  // was chosen and opened (then the mark step may follow).
  bool runReport(const std::string& folder, const std::string& mask, const std::string& caption,
                 const std::string& source, table::DbServer& table, bool indexed);
  void markStep(const std::string* type);
  void closeSelection();
  // The marks of the view counted anew into the caption (the mark step keeps the count and the
  // caption true).
  void recountMarks();
  // Runs `pass` over the log server's area with notifications suspended: in record order unless
  // the view's order is what makes the view. The order and record come back; with `changed` the
  // clients hear that the whole file changed and the server returns to `backTo`.
  void passOverView(const std::function<void(table::WorkArea&)>& pass, bool changed,
                    std::uint32_t backTo);

  std::unique_ptr<table::DbServer> selection_;    // qsl_sort.dbf or qsl_adif.dbf
  std::unique_ptr<table::DbServer> multiLabels_;  // qslMulti.dbf
  std::uint32_t savedPosition_ = 0;
  bool printAll_ = false;
};

// The print, export and mark commands of both windows, by name.
template <class W>
void defineQslPrintCommands(xbase::ClassDef<W>& def) {
  using xbase::Value;
  using S = QslSelection;
  struct Command {
    const char* name;
    S selection;
  };
  static constexpr Command kBySelection[] = {
      {"ALL", S::kToSend},    {"MARKED", S::kMarked},         {"BURO", S::kBureau},
      {"DIRECT", S::kDirect}, {"ELECTRONIC", S::kElectronic},
  };
  for (const Command& c : kBySelection) {
    const S s = c.selection;
    def.method(std::string("_QSL_DRUCK_") + c.name,
               [s](W& w) { w.printSelection(s, QslReport::kLabels); })
        .method(std::string("_QSL_LIST_") + c.name,
                [s](W& w) { w.printSelection(s, QslReport::kList); })
        .method(std::string("_QSL_MULTI_DRUCK_") + c.name, [s](W& w) { w.printMultiLabels(s); });
  }
  def.method("_QSL_ADIF_ALL", [](W& w) { w.exportSelection(S::kToSend); })
      .method("_QSL_ADIF_MARKED", [](W& w) { w.exportSelection(S::kMarked); })
      .method("_QSL_DRUCK_BLANKO", [](W& w) { w.printBlankLabels(false); })
      .method("_QSL_MULTI_DRUCK_BLANKO", [](W& w) { w.printBlankLabels(true); })
      .method("COPYQSLFORPRINT", [](W& w, Value type) { w.COPYQSLFORPRINT(type.asString()); })
      .method(
          "_INDEX_DBF",
          [](W& w, Value byManager) { w._INDEX_DBF(byManager.isLogic() && byManager.asLogic()); })
      .method("SETLOTW2U", [](W& w, Value n) { w.SETLOTW2U(std::uint32_t(n.asNumber())); })
      .method("MARKPRINTED", [](W& w, Value) { w.MARKPRINTED(); })
      // The outgoing window's form takes its view first; its view is its own all the same.
      .method("MARKPRINTEDALL", [](W& w, Value a, Value b) {
        w.MARKPRINTEDALL(a.isString() ? a.asString() : b.isString() ? b.asString() : "A");
      });
}

// The members every QSL window class offers by name.
template <class W>
void defineQslWindowMembers(xbase::ClassDef<W>& def) {
  using xbase::Value;
  def.access("GETTABPAGES", [](W& w) { return w.GETTABPAGES(); })
      .access("TABCONTROL", [](W& w) -> gui::Window* { return w.tabControl(); })
      .access("GETMARKEDQSO", [](W& w) { return double(w.GETMARKEDQSO()); })
      .assign("SETMARKEDQSO", [](W& w, Value n) { w.SETMARKEDQSO(std::uint32_t(n.asNumber())); })
      .method("SETMARKEDQSO", [](W& w, Value n) { w.SETMARKEDQSO(std::uint32_t(n.asNumber())); })
      .access("QSLCALLSIGN", [](W& w) { return w.QSLCALLSIGN; })
      .assign("QSLCALLSIGN", [](W& w, Value v) { w.QSLCALLSIGN = v.asString(); })
      .access("MARKRETURN", [](W& w) { return w.MARKRETURN; })
      .assign("MARKRETURN", [](W& w, Value on) { w.MARKRETURN = on.isLogic() && on.asLogic(); })
      .access("QSLRETURN", [](W& w) { return double(w.QSLRETURN); })
      .assign("QSLRETURN", [](W& w, Value v) { w.QSLRETURN = int(v.asNumber()); })
      .access("BLANKOQSLLABEL", [](W& w) { return double(w.BLANKOQSLLABEL); })
      // Six digits can be typed; more labels than the count holds are the most it holds.
      .assign("BLANKOQSLLABEL",
              [](W& w, Value n) {
                w.BLANKOQSLLABEL = std::uint16_t(std::clamp(n.asNumber(), 0.0, 65535.0));
              })
      .access("QSOPERLABEL", [](W& w) { return double(w.QSOPERLABEL); })
      .assign("QSOPERLABEL", [](W& w, Value n) { w.QSOPERLABEL = std::uint16_t(n.asNumber()); })
      .method("QSLSELECTQSO", &W::QSLSELECTQSO)
      .method("QSLUNSELECTQSO", &W::QSLUNSELECTQSO)
      .method("_BROWSERCOLOR", &W::_BROWSERCOLOR)
      .method("SETBBFONT", &W::SETBBFONT)
      .method("SAVEBROWSERSETTINGS", &W::SAVEBROWSERSETTINGS)
      .method("_QSL_CALLBOOK", &W::_QSL_CALLBOOK)
      .method("_QSL_FINDCALLBOOK", [](W& w) { w._QSL_FINDCALLBOOK(); })
      .method("DELCALLBOOK", &W::DELCALLBOOK)
      .method("PUSH_CB_ALL", &W::PUSH_CB_ALL)
      .method("PUSH_CB_SEL", &W::PUSH_CB_SEL)
      .method("ENACBPB", &W::ENACBPB)
      .method("PUT_CD_FELDER_ALL",
              [](W& w, Value qth, Value name, Value loc, Value state, Value county, Value mgr,
                 Value overwrite, Value usa) {
                w.PUT_CD_FELDER_ALL(qth.asString(), name.asString(), loc.asString(),
                                    state.asString(), county.asString(), mgr.asString(),
                                    overwrite.isLogic() && overwrite.asLogic(),
                                    usa.isLogic() && usa.asLogic());
              })
      .method("_SHOWCOUNTIES", &W::_SHOWCOUNTIES)
      .method("_SHOWALLCOUNTIES", &W::_SHOWALLCOUNTIES)
      .method("CLEARUSCOUNTY", &W::CLEARUSCOUNTY)
      .method("PUTSPECIAL", [](W& w, Value v) { w.PUTSPECIAL(v.asString()); })
      .method("PUTUSSTATE", [](W& w, Value v) { w.PUTUSSTATE(v.asString()); })
      .method("PUTUSCOUNTY", [](W& w, Value v) { w.PUTUSCOUNTY(v.asString()); })
      .method("ADDTABPAGES",
              [](W& w, Value tabs, Value table) {
                auto* control = tabs.objectAs<gui::TabControl>();
                if (control && table.isArray()) w.ADDTABPAGES(*control, table.asArray());
              })
      // The route look-ups on the work table a print or export command hands in.
      .method("DXCCQSLMGR",
              [](W& w, Value work, Value manager) {
                if (auto* t = work.objectAs<table::DbServer>())
                  w.DXCCQSLMGR(*t, manager.isLogic() && manager.asLogic());
              })
      .method("FND_PREFIX",
              [](W& w, Value work, Value call) {
                if (auto* t = work.objectAs<table::DbServer>()) w.FND_PREFIX(*t, call.asString());
              })
      .method("DBL_DXCC",
              [](W& w, Value work, Value reference) {
                auto* t = work.objectAs<table::DbServer>();
                return t ? w.DBL_DXCC(*t, reference.asString()) : false;
              })
      .method("QUERYCLOSE", [](W& w) { return w.queryClose(); });
  defineQslPrintCommands(def);
}

}  // namespace qsl
