/*
 * Lists the QSOs behind one matrix cell, read-only, with a caption that follows the cursor. The
 * constructor binds the grid and builds its columns; SET_INDEX then narrows the log to the cell
 * through an index file, and can be called again for another cell. Cursor moves arrive in follow
 * as notifications, from which listCaption works out the place in the list. Closing or destroying
 * the window leads to closeList, which unsubscribes, closes the log and drops the index file.
 */
#include "qso/pages/qslmatrixselect.h"

#include <algorithm>
#include <array>

#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/grid/column_layout.h"
#include "framework/grid/grid_build.h"
#include "platform/grid/grid.h"
#include "platform/table/dbserver.h"
#include "platform/table/notifications.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "qso/layouts/form_factory.h"
#include "qso/pages/qslmatrixselect_index.h"
#include "settings/settings.h"
#include "settings/window_pos.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

constexpr std::string_view kLayoutSection = "BrowserLastQso";
constexpr std::string_view kPlaceKey = "QslMatrixSelect";

// The index file of a new list: one name per list, so lists open side by side never share one.
std::string newIndexFileName() {
  // Counts up for the life of the program, so the name of a closed list is not used again: the
  // first is QslMatrixSelect.cdx, the second QslMatrixSelect2.cdx.
  static int lists = 0;
  ++lists;
  return "QslMatrixSelect" + (lists == 1 ? std::string() : std::to_string(lists)) + ".cdx";
}

// Captions of the log columns by field (0 keeps the layout's caption).
const std::array<framework::CaptionNumber, 41>& captionNumbers() {
  // The number of entries stands here and in the return type; a further field needs both raised.
  static const std::array<framework::CaptionNumber, 41> table = {{
      {Symbol("SQSL"), 0},       {Symbol("PREFIX"), 1600},  {Symbol("CALLSIGN"), 1601},
      {Symbol("SUFFIX"), 1602},  {Symbol("OP_NAME"), 1603}, {Symbol("ORT"), 1604},
      {Symbol("MODE"), 1612},    {Symbol("DATUM"), 1605},   {Symbol("AZEIT"), 1606},
      {Symbol("EZEIT"), 1607},   {Symbol("DOK"), 1608},     {Symbol("DISTRICT"), 1609},
      {Symbol("BAND"), 1610},    {Symbol("FREQ"), 1611},    {Symbol("LOCATOR"), 1613},
      {Symbol("DIG"), 1614},     {Symbol("SPEZ"), 1615},    {Symbol("ERPT"), 1616},
      {Symbol("GRPT"), 1617},    {Symbol("EQSL"), 1618},    {Symbol("GQSL"), 1619},
      {Symbol("ZONE"), 1620},    {Symbol("DXCC"), 1621},    {Symbol("WAE"), 1622},
      {Symbol("WPX"), 1623},     {Symbol("IOTA"), 1624},    {Symbol("CN"), 1625},
      {Symbol("PWR"), 1626},     {Symbol("RIG"), 1627},     {Symbol("QSLMGR"), 1628},
      {Symbol("BEM"), 1629},     {Symbol("POINTS"), 1630},  {Symbol("SATMODE"), 1636},
      {Symbol("SATNAME"), 1637}, {Symbol("QTHREF"), 1412},  {Symbol("ITU"), 1638},
      {Symbol("QSLTYPE"), 0},    {Symbol("LOTW_STATE"), 0}, {Symbol("QSLRDATE"), 0},
      {Symbol("USSTATE"), 0},    {Symbol("USCOUNTY"), 0},
  }};
  return table;
}

// The columns when the layout file offers none: the QSO's essentials in the default colours.
framework::ColumnList essentialColumns() {
  // The lookup answers each setting with an empty string, so no stored colour is taken up.
  const framework::GridColors colors =
      framework::browserColors([](std::string_view) { return std::string(); });
  framework::ColumnList columns;
  for (const char* field : {"CALLSIGN", "DATUM", "AZEIT", "BAND", "MODE", "EQSL", "DXCC"})
    columns.push_back({field, Value(Symbol(field)), std::nullopt,
                       std::vector<xbase::Rgb>(colors.begin(), colors.end())});
  return columns;
}

// The additional DXCC of `dxcc` in the named global ADDDXCC; "" when it has none.
std::string additionalDxcc(const std::string& dxcc) {
  // The global is read on each call. Both sides of the comparison go through cellKey, so they meet
  // in one form. The first matching pair decides: if its second element is no string the result is
  // empty, whatever later pairs hold.
  const Value list = framework::GETGLOBAL(Symbol("ADDDXCC"));
  if (!list.isArray()) return {};
  const std::string key = cellKey("DXCC", dxcc);
  for (const Value& pair : list.asArray().items()) {
    if (!pair.isArray() || pair.asArray().size() < 2) continue;
    const Value& first = pair.asArray().items()[0];
    const Value& second = pair.asArray().items()[1];
    if (first.isString() && cellKey("DXCC", first.asString()) == key)
      return second.isString() ? second.asString() : std::string();
  }
  return {};
}

}  // namespace

void setAwardColumnTitles(grid::Grid& grid) {
  const std::vector<std::string> titles = framework::GETINIQSOAWARDFIELDS();
  // A list of another length is ignored as a whole, which keeps titles[n - 1] in range. AWARD1
  // takes titles[0], and a column the layout lacks is skipped.
  if (titles.size() == std::size_t(framework::kAwardFieldCount)) {
    for (int n = 1; n <= framework::kAwardFieldCount; ++n) {
      grid::Column* column = grid.findColumn(Symbol("AWARD" + std::to_string(n)));
      if (!column) continue;
      column->caption = titles[std::size_t(n - 1)];
      // Without a caption number the title just set stays in force.
      column->captionNumber = 0;
    }
  }
  grid.invalidate();
}

QSLMATRIXSELECT::QSLMATRIXSELECT(gui::Window* owner, int id, table::DbServer* server, Value extra)
    : QSLMATRIXSELECT_VO(owner, id, server, std::move(extra)) {
  setMinSize(size());
  grid::Grid* g = QSLMATRIXSELECTBROWSER;
  // Without a grid or a server the window stays bare and subscribes to nothing.
  if (!g || !this->server()) return;
  g->use(*this->server());
  framework::ColumnList columns =
      framework::CREATEBBROWSERINI(framework::layoutFileName(), kLayoutSection);
  if (columns.empty()) columns = essentialColumns();
  const Value frozen = framework::GETGLOBAL(Symbol("DEF_LASTQSO_SPLIT"));
  // A missing or non-numeric setting freezes no column, and a negative one is raised to 0.
  const int freeze = frozen.isNumber() ? std::max(0, int(frozen.asNumber())) : 0;
  framework::CREATEBBROWSER(*g, columns, captionNumbers(), freeze);
  g->setFreeze(freeze);
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  g->currentMode = 1;
  g->autoEdit = def.DEF_BRW_EDIT_MODE == "2";
  g->deletedForeground = gui::predefinedColor(gui::COLORRED);
  // Has to follow CREATEBBROWSER, since it looks up the AWARD columns by name.
  SETAWARDTITLE();
  // The form's binding takes the server's notifications for the controls; the caption needs its
  // own.
  const xbase::ObjectRef self = xbase::ObjectRef::checked(*this);
  // The callback holds a checked reference instead of a bare pointer: once the window is gone the
  // cast yields null and the notification is dropped. The id is kept so that closeList can
  // unsubscribe.
  followId_ = this->server()->clients().add([self](int code, const Value&) {
    if (auto* w = dynamic_cast<QSLMATRIXSELECT*>(self.get())) w->follow(code);
  });
}

QSLMATRIXSELECT::~QSLMATRIXSELECT() = default;

Symbol QSLMATRIXSELECT::className() const {
  static const Symbol name("QSLMATRIXSELECT");
  return name;
}

// Stores what the caption needs, has the index made for the cell, then moves the grid to the top.
// Without a server it stops after storing, and the caption stays as it was.
void QSLMATRIXSELECT::SET_INDEX(const std::string& kind, const std::string& key, int band,
                                const std::string& mode, const std::string& bandText) {
  table::DbServer* log = server();
  kind_ = kind;
  key_ = cellKey(kind, key);
  bandText_ = bandText;
  mode_ = mode;
  byMode_ = settings::definitions().DEF_SMODE;
  // The remembered places belong to the previous index and would give wrong numbers for the new
  // one.
  places_.clear();
  placesRead_ = false;
  if (!log) return;
  // The file name is chosen once and used again for later cells, until closeList empties it.
  if (bag_.empty()) {
    const std::string folder = privateTempFolder();
    if (!folder.empty()) bag_ = folder + newIndexFileName();
  }
  MatrixCell cell{kind, key, band, mode, byMode_, {}};
  if (kind == "DXCC") cell.partner = additionalDxcc(key);
  if (bag_.empty() || !selectCell(*log, cell, bag_)) {
    // Without its index the list would be the whole log: it stays empty instead.
    log->setFilter(Value(".F."));
    log->goTop();
  }
  if (grid::Grid* g = QSLMATRIXSELECTBROWSER) {
    g->goTop();
    g->refresh();
    g->invalidate();
  }
  // The grid has just gone to the top, so the place is known to be 1, or 0 for an empty list,
  // without walking the index.
  setCaption(listCaption(Place::kFirst));
}

// Gives the position of the current record in index order, counting from 1; 0 means no open log,
// end of file or a record outside the list. The first call walks the whole list and remembers it,
// later ones need a binary search.
std::uint64_t QSLMATRIXSELECT::placeOfCurrent() {
  table::DbServer* log = server();
  if (!log || !log->used() || log->eof()) return 0;
  if (!placesRead_) {
    // One walk through the index; the server's record and its clients are left as they were.
    table::WorkArea& area = log->area();
    const std::uint32_t at = area.recNo();
    std::uint32_t place = 0;
    // If the index runs through records 40, 7 and 19, the pairs are (40,1), (7,2), (19,3), sorted
    // to (7,2), (19,3), (40,1). For record 19 the search for (19,0) lands on (19,3), which is
    // place 3. Zero serves as lower bound because places start at 1.
    for (area.goTop(); !area.eof(); area.skip(1)) places_.emplace_back(area.recNo(), ++place);
    area.goTo(at);
    std::sort(places_.begin(), places_.end());
    placesRead_ = true;
  }
  const std::uint32_t recno = log->recNo();
  auto it = std::lower_bound(places_.begin(), places_.end(), std::make_pair(recno, 0u));
  return it != places_.end() && it->first == recno ? it->second : 0;
}

std::string QSLMATRIXSELECT::listCaption(Place known) {
  table::DbServer* log = server();
  // Keys are counted only with an open log and a selected order; otherwise the caption ends in
  // "QSO 0 of 0 QSOs".
  const std::uint64_t count =
      log && log->used() && log->area().order() != 0 ? log->orderKeyCount() : 0;
  std::uint64_t place = 0;
  if (count > 0) {
    if (known == Place::kFirst)
      place = 1;
    else if (known == Place::kLast)
      place = count;
    else
      place = placeOfCurrent();
  }
  // For DXCC "DL", band text " 20" and byMode_ off, this gives "QSL Matrix: DXCC=DL, Band=20,
  // Mode=ALL", ten blanks and, say, "QSO 1 of 12 QSOs". The mode passed to SET_INDEX shows only
  // when byMode_ is on.
  return "QSL Matrix: " + kind_ + "=" + xbase::RTRIM(key_) + ", Band=" + xbase::LTRIM(bandText_) +
         ", Mode=" + (byMode_ ? xbase::RTRIM(mode_) : std::string("ALL")) + std::string(10, ' ') +
         "QSO " + std::to_string(place) + " of " + std::to_string(count) + " QSOs";
}

// The base class handles the notification first, then the caption follows.
void QSLMATRIXSELECT::notify(int code, const Value& description) {
  QSLMATRIXSELECT_VO::notify(code, description);
  follow(code);
}

// Going to the top or bottom gives the place directly and spares the walk through the index. Codes
// other than these three leave the caption alone.
void QSLMATRIXSELECT::follow(int code) {
  if (code == table::kNotifyGoTop)
    setCaption(listCaption(Place::kFirst));
  else if (code == table::kNotifyGoBottom)
    setCaption(listCaption(Place::kLast));
  else if (code == table::kNotifyRecordChange)
    setCaption(listCaption());
}

void QSLMATRIXSELECT::SETAWARDTITLE() {
  if (grid::Grid* g = QSLMATRIXSELECTBROWSER) setAwardColumnTitles(*g);
}

// The answer of the base class is ignored: the log is already closed by then, so the window has to
// go.
bool QSLMATRIXSELECT::queryClose() {
  settings::SAVEWINCOORD(*this, kPlaceKey);
  closeList();
  QSLMATRIXSELECT_VO::queryClose();
  return true;
}

// Covers a window that is destroyed without being asked first. After a queryClose the second
// closeList finds no id, no open log and no file name, and does nothing.
void QSLMATRIXSELECT::destroy() {
  closeList();
  QSLMATRIXSELECT_VO::destroy();
}

// Closes the log ahead of the window; a later closeList then skips that step but still
// unsubscribes and drops the index file.
void QSLMATRIXSELECT::endList() {
  if (table::DbServer* log = server()) log->close();
  ENDWINDOW();
}

// Unsubscribing comes first, so that closing the log cannot call back into the caption. The log is
// closed before its index file is dropped, as the file is in use until then. Resetting the id and
// the name lets this run more than once.
void QSLMATRIXSELECT::closeList() {
  if (table::DbServer* log = server(); log && followId_) log->clients().remove(followId_);
  followId_ = 0;
  if (table::DbServer* log = server(); log && log->used()) log->close();
  if (!bag_.empty()) dropCellList(bag_);
  bag_.clear();
}

// Hands the window out as a CellList, so an opener need not know the class.
WindowMaker<CellList>& cellListMaker() {
  static WindowMaker<CellList> maker(
      [](gui::Window* owner) -> CellList* { return gui::create<QSLMATRIXSELECT>(owner).get(); });
  return maker;
}

void registerQslMatrixSelectClasses() {
  defineQslMatrixSelectLayout();
  auto def = xbase::defineClass<QSLMATRIXSELECT>("QSLMATRIXSELECT");
  def.inherits("QSLMATRIXSELECT_VO")
      .factory(formFactory<QSLMATRIXSELECT>())
      .method("SET_INDEX", &QSLMATRIXSELECT::SET_INDEX)
      .method("SETAWARDTITLE", &QSLMATRIXSELECT::SETAWARDTITLE)
      // The list is a view of the log: no cell edit may begin or be stored.
      .method("CELLEDIT", [](QSLMATRIXSELECT&, Value) { return false; });
}

}  // namespace qso
