/*
 * Ties three tables per menu together by command number: the rows of the menu bar, the toolbar
 * buttons and the shortcut keys. A menu's constructor builds the rows and then installs the keys;
 * the buttons wait in the menu's layout until USEWINDOWMENU has makeToolBar turn them into a bar
 * on the window. Renumbering a row therefore means changing the same number in the button and key
 * tables, as nothing here checks that they agree. The remaining functions serve the windows
 * themselves: finding a menu by class name, placing the form under the bar, and turning leftover
 * events into page changes.
 */
#include "browse/window_menus.h"

#include <algorithm>
#include <string>

#include "platform/gui/data_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/menu_rows.h"
#include "platform/gui/messages.h"
#include "platform/gui/tabcontrol.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"

namespace browse {

namespace {

using gui::MenuRow;
using namespace gui::menu_rows;

// Marks a row that starts disabled; a row that leaves the flag out, or passes false to reach the
// description after it, starts enabled.
constexpr bool kGrey = true;

// Relies on the function keys having consecutive codes: F(11) is VK_F1 + 10, which is VK_F11.
constexpr int F(int n) {
  return gui::VK_F1 + n - 1;
}
// Letters must be given in upper case, because a letter's key code equals its capital's character
// code. alt('S') is Alt+S, while a small 's' has the code of F4.
constexpr gui::KeyChord alt(int key) {
  return {key, true};
}

// --- QSO_UPDATE_MENU ---

constexpr MenuRow kUpdateRows[] = {
    popup(13321, 1257, "&Edit", "_EDIT"),
    entry(13322, 1258, "Go&Top", "GOTOP"),
    entry(13323, 1260, "Skip&Back", "SKIPPREVIOUS"),
    entry(13324, 1259, "Skip&Next", "SKIPNEXT"),
    entry(13325, 1261, "GoB&ottom", "GOBOTTOM"),
    separator(),
    entry(13327, 1263, "&1 - Table", "TAB1"),
    entry(13328, 1264, "&2 - Form", "TAB2"),
    separator(),
    entry(13330, 1279, "&Suche", "DATENSATZSUCHE"),
    entry(13331, 1280, "&Neuer Satz", "PUSH_NEW"),
    entry(13332, 1281, "Satz &löschen", "PUSH_DELETE"),
    entry(13333, 1351, "S&ave Settings", "SAVEBROWSERSETTINGS"),
    end(),
};

// The middle number must be that of an entry in kUpdateRows: 13327 is the row with event TAB1, so
// its button raises the same command. Search, new, delete and save have rows but no button.
constexpr ToolButton kUpdateButtons[] = {
    {129, 13322, "Go Top"},    {127, 13323, "Previous Record"}, {128, 13324, "Next Record"},
    {130, 13325, "Go Bottom"}, {131, 13327, "Browse View"},     {132, 13328, "Form View"},
};

// --- QSL_STATUS_MENU ---

constexpr MenuRow kQslRows[] = {
    popup(23853, 1257, "&Edit", "EVENT_NAME"),
    entry(23854, 1258, "Go&Top", "GOTOP"),
    entry(23855, 1260, "Skip&Back", "SKIPPREVIOUS"),
    entry(23856, 1259, "Skip&Next", "SKIPNEXT"),
    entry(23857, 1261, "GoB&ottom", "GOBOTTOM"),
    separator(),
    entry(23859, 1263, "&1 - Table", "TAB1"),
    entry(23860, 1264, "&2 - Form", "TAB2"),
    separator(),
    entry(23862, 1279, "&Suche", "DATENSATZSUCHE"),
    end(),
    popup(23863, 0, "&QSL Status", "_QSL_STATUS"),
    entry(23864, 1284, "QSL Eingang", "_QSLSTATUSEQSL_E", kGrey),
    entry(23865, 2073, "QSL Eingang = Erwartet", "_QSLSTATUSEQSL_J", kGrey),
    entry(23866, 2074, "QSL Eingang = Keine", "_QSLSTATUSEQSL_N", kGrey),
    separator(),
    entry(23868, 1287, "QSL Ausgang = Abgeschickt", "_QSLSTATUSGQSLA", kGrey),
    entry(23869, 1286, "QSL Ausgang = Senden", "_QSLSTATUSGQSLJ", kGrey),
    entry(23870, 1285, "QSL Ausgang = Keine", "_QSLSTATUSGQSLN", kGrey),
    separator(),
    entry(23872, 1298, "&Mark QSO", "QSLSELECTQSO", kGrey),
    separator(),
    entry(23874, 1299, "&Unmark QSOs", "QSLUNSELECTQSO", kGrey),
    end(),
    popup(23875, 1297, "QS&L Druckauswahl", "_QSL_DRUCKAUSWAHL"),
    entry(23876, 1301, "&Markierte QSLs", "_QSL_DRUCK_MARKED", kGrey),
    entry(23877, 1300, "&Alle abgeh. QSLs", "_QSL_DRUCK_ALL", kGrey),
    entry(23878, 2302, "&Buro QSLs", "_QSL_DRUCK_BURO", kGrey),
    entry(23879, 2286, "&Direct QSLs", "_QSL_DRUCK_DIRECT", kGrey),
    entry(23880, 2288, "&Electronic QSLs", "_QSL_DRUCK_ELECTRONIC", kGrey),
    entry(23881, 2056, "&Blanko QSLs", "_QSL_DRUCK_BLANKO", kGrey),
    separator(),
    entry(23883, 1472, "Markierte QSLs multi", "_QSL_MULTI_DRUCK_MARKED", kGrey),
    entry(23884, 1473, "Alle abgeh. QSLs multi", "_QSL_MULTI_DRUCK_ALL", kGrey),
    entry(23885, 2303, "&Buro QSLs multi", "_QSL_MULTI_DRUCK_BURO", kGrey),
    entry(23886, 2287, "Direct QSLs multi", "_QSL_MULTI_DRUCK_DIRECT", kGrey),
    entry(23887, 2289, "Electronic QSLs multi", "_QSL_MULTI_DRUCK_ELECTRONIC", kGrey),
    entry(23888, 2057, "Blanko QSLs multi", "_QSL_MULTI_DRUCK_BLANKO", kGrey),
    end(),
    popup(23889, 1296, "&Listen Druckauswahl", "_LISTEN_DRUCKAUSWAHL"),
    entry(23890, 1301, "&Markierte QSLs", "_QSL_LIST_MARKED", kGrey),
    entry(23891, 1300, "&Alle abgeh. QSLs", "_QSL_LIST_ALL", kGrey),
    entry(23892, 2302, "&Buro QSLs", "_QSL_LIST_BURO", kGrey),
    entry(23893, 2286, "&Direct QSLs", "_QSL_LIST_DIRECT", kGrey),
    entry(23894, 2288, "Electronic QSLs", "_QSL_LIST_ELECTRONIC", kGrey),
    end(),
    popup(23895, 0, "Data E&xport", "_DATA_EXPORT"),
    entry(23896, 1301, "&Markierte QSLs", "_QSL_ADIF_MARKED", kGrey),
    entry(23897, 1300, "&Alle abgeh. QSLs", "_QSL_ADIF_ALL", kGrey),
    end(),
    popup(23898, 0, "&Callbook CD", "_CALLBOOK_CD"),
    entry(23899, 1871, "&Show Callbook CD Data", "_QSL_CALLBOOK"),
    entry(23900, 1872, "&Find Callbook CD Data", "_QSL_FINDCALLBOOK", kGrey),
    end(),
};

// Button 23872 starts grey because its row does, whereas 23899 works from the start. The other six
// point at navigation and page rows, which start enabled.
constexpr ToolButton kQslButtons[] = {
    {129, 23854, "Go Top"},      {127, 23855, "Previous Record"},
    {128, 23856, "Next Record"}, {130, 23857, "Go Bottom"},
    {131, 23859, "Browse View"}, {132, 23860, "Form View"},
    {45, 23872, "Mark a QSO"},   {118, 23899, "Show Callbook CD window"},
};

// --- VEL_EDIT_MENU ---

constexpr MenuRow kEditRows[] = {
    popup(7901, 1230, "&Edit", "_EDIT"),
    entry(7902, 1231, "Go&Top", "GOTOP", false, "Go to first record"),
    entry(7903, 1233, "Skip&Back", "SKIPPREVIOUS", false, "Go to previous record"),
    entry(7904, 1232, "Skip&Next", "SKIPNEXT", false, "Go to next record"),
    entry(7905, 1234, "Go&Bottom", "GOBOTTOM", false, "Go to last record"),
    separator(),
    entry(7907, 1236, "&1 - Table", "TAB1"),
    entry(7908, 1237, "&2 - Form", "TAB2"),
    separator(),
    entry(7910, 1279, "&Suche", "DATENSATZSUCHE", kGrey),
    entry(7911, 2428, "Find/Replace", "_FINDREPLACE"),
    entry(7912, 1337, "&Delete/Recall", "PUSH_DELETE"),
    entry(7913, 2133, "S&ave settings", "SAVEBROWSERSETTINGS"),
    end(),
    popup(7914, 1238, "&Notes", "_NOTES"),
    entry(7915, 1239, "Edit Notes", "_LE_NOTIZ"),
    end(),
    entry(7916, 1241, "&MarkQSO", "_LE_MARK"),
    entry(7917, 1253, "&UnmarkQSO", "_LE_UNMARK"),
    entry(7918, 1242, "Data E&xport", "_LE_LISTEN_FILE"),
    popup(7919, 0, "&Callbook CD", "_CALLBOOK_CD"),
    entry(7920, 1871, "&Show Callbook CD Data", "_LE_CALLBOOK", kGrey),
    entry(7921, 1872, "&Find Callbook CD Data", "_LE_FINDCALLBOOK", kGrey),
    end(),
    entry(7922, 1254, "List->&Print", "_LE_LISTEN_PRINT", kGrey),
    popup(7923, 2134, "&Graphic", "_GRAPHIC", kGrey),
    popup(7924, 1798, "&Strahlen", "_LE_STRAHLEN", kGrey),
    entry(7925, 1810, "&StrahlenWelt", "_LE_STRAHLENWORLD", kGrey),
    entry(7926, 1812, "&StrahlenEU", "_LE_STRAHLENEU", kGrey),
    entry(7927, 11814, "&StrahlenDL", "_LE_STRAHLENDL", kGrey),
    end(),
    popup(7928, 1799, "&Kreise", "_LE_KREISE", kGrey),
    entry(7929, 1811, "&KreiseWorld", "_LE_KREISEWORLD", kGrey),
    entry(7930, 1813, "&KreiseEU", "_LE_KREISEEU", kGrey),
    entry(7931, 1815, "&KreiseDL", "_LE_KREISEDL", kGrey),
    end(),
    entry(7932, 2310, "EuroStrahlen", "_LE_EUROSTRAHLEN", kGrey),
    entry(7933, 1347, "&Europa", "_LE_EUROLOC", kGrey),
    end(),
    popup(7934, 1297, "QS&L Druckauswahl", "_QSL_DRUCKAUSWAHL", kGrey),
    entry(7935, 2444, "Alle abgehenden QLSs", "_QSL_DRUCK_ALL", kGrey),
    entry(7936, 1301, "Markierte QSLs", "_QSL_DRUCK_MARKED", kGrey),
    separator(),
    entry(7938, 2445, "Alle abgeh. QSLs multi", "_QSL_MULTI_DRUCK_ALL", kGrey),
    entry(7939, 1472, "Markierte QSLs multi", "_QSL_MULTI_DRUCK_MARKED", kGrey),
    end(),
};

// Form View has picture 25 here, not 132 as in the other two tables. The buttons for 7920 and 7922
// start grey with their rows.
constexpr ToolButton kEditButtons[] = {
    {129, 7902, "Go to first record"},
    {127, 7903, "Previous Record"},
    {128, 7904, "Next Record"},
    {130, 7905, "Go Bottom"},
    {131, 7907, "Browse View"},
    {25, 7908, "Form View"},
    {112, 7915, "Edit QSO Notes"},
    {45, 7916, "Mark a QSO"},
    {31, 7918, "Copy QSOs into a file"},
    {118, 7920, "Show Callbook CD window"},
    {5, 7922, "Print"},
};

// The initializer_list parameter lets callers write nested braces without naming the pair type. A
// chord written {F(11)} leaves the second member at its default; alt() is what sets it.
void addKeys(gui::AcceleratorTable& table,
             std::initializer_list<std::pair<gui::KeyChord, int>> keys) {
  for (const auto& [chord, id] : keys) table.add(chord, id);
}

}  // namespace

// Goes through the class registry, so the caller needs no knowledge of the menu's C++ type.
std::shared_ptr<gui::Menu> menuByName(const char* name, gui::Window& window) {
  // Tested first so that a name nobody has registered ends in null and createInstance is never
  // asked for it.
  if (!xbase::isClassName(xbase::Symbol(name))) return nullptr;
  xbase::Value made = xbase::createInstance(xbase::Symbol(name), {window.value()});
  auto* menu = made.objectAs<gui::Menu>();
  // Takes a share in the menu before the local value goes out of scope, so the result does not
  // depend on that value. An instance that yields no gui::Menu gives null as well.
  return menu ? menu->shared_from_this() : nullptr;
}

// Covers the first and last record, both pages, search, new and delete. Stepping by one record and
// saving the settings have no shortcut here.
QSO_UPDATE_MENU_ACCELERATOR::QSO_UPDATE_MENU_ACCELERATOR() {
  addKeys(*this, {{{F(11)}, 13322},
                  {{F(12)}, 13325},
                  {alt('1'), 13327},
                  {alt('2'), 13328},
                  {alt('S'), 13330},
                  {alt('N'), 13331},
                  {alt('L'), 13332}});
}

// F9, Alt+W and Alt+N raise the three incoming QSL states, and Alt+A, F8 and Alt+Q the outgoing
// ones. The same chord can mean something else in another menu: Alt+N is a new record in
// QSO_UPDATE_MENU. F6 works at once, but F7 belongs to a row that starts grey.
QSL_STATUS_MENU_ACCELERATOR::QSL_STATUS_MENU_ACCELERATOR() {
  addKeys(*this, {{{F(11)}, 23854},
                  {{F(12)}, 23857},
                  {alt('1'), 23859},
                  {alt('2'), 23860},
                  {alt('S'), 23862},
                  {{F(9)}, 23864},
                  {alt('W'), 23865},
                  {alt('N'), 23866},
                  {alt('A'), 23868},
                  {{F(8)}, 23869},
                  {alt('Q'), 23870},
                  {{F(10)}, 23872},
                  {{F(6)}, 23899},
                  {{F(7)}, 23900}});
}

// F10 marks and Alt+F10 unmarks, so the two differ only in the modifier. Alt+S, F5, F6 and F7
// belong to rows that start grey.
VEL_EDIT_MENU_ACCELERATOR::VEL_EDIT_MENU_ACCELERATOR() {
  addKeys(*this, {{{F(11)}, 7902},
                  {{F(12)}, 7905},
                  {alt('1'), 7907},
                  {alt('2'), 7908},
                  {alt('S'), 7910},
                  {alt('L'), 7912},
                  {{F(9)}, 7915},
                  {{F(10)}, 7916},
                  {alt(F(10)), 7917},
                  {{F(6)}, 7920},
                  {{F(7)}, 7921},
                  {{F(5)}, 7922}});
}

// A control on the bar has the bar, not the window, as its owner, so the change is passed one
// level up. Without an owner it is dropped.
void OwnerToolBar::editChange(gui::Window& edit) {
  if (gui::Window* w = owner()) w->editChange(edit);
}

void OwnerToolBar::listBoxSelect(gui::Window& list) {
  if (gui::Window* w = owner()) w->listBoxSelect(list);
}

// The steps build on each other: the bar takes its fixed height, the form gets what is left, and
// the controls are aligned last.
void placeBelowToolBar(gui::DataWindow& window, gui::ToolBar& bar) {
  const gui::Rect area = window.canvasArea();
  bar.setRect({0, 0, area.width, gui::ToolBar::kHeight});
  // A canvas lower than the bar would give a negative height; the form then gets height 0.
  const int formHeight = std::max(0, area.height - gui::ToolBar::kHeight);
  // Only the frame is moved down by the bar's height. The surface gets the same size but starts at
  // 0, 0, so the shift is not applied twice.
  window.frame().setRect({0, gui::ToolBar::kHeight, area.width, formHeight});
  window.surface().setRect({0, 0, area.width, formHeight});
  // Must follow the setRect calls, since it aligns the controls to the size the surface has just
  // been given.
  window.layout().align(window.surface().size());
}

// Creates an OwnerToolBar, not a plain ToolBar, so that edits and lists placed on it later still
// report to the window.
std::shared_ptr<gui::ToolBar> BrowseWindowMenu::makeToolBar(gui::Window& window) const {
  std::shared_ptr<gui::ToolBar> bar = gui::create<OwnerToolBar>(&window);
  // A button is grey while its menu entry is: it would raise nothing.
  bar->followsOwnerMenu = true;
  // The width is only that of the canvas at this moment; placeBelowToolBar sets it anew when a
  // window calls it on resizing.
  bar->setRect({0, 0, window.canvasArea().width, gui::ToolBar::kHeight});
  // One source holds for the whole bar, so a layout cannot mix strip and standard pictures.
  const auto source = toolbar_.programStrip ? gui::ToolBar::ImageSource::kStrip
                                            : gui::ToolBar::ImageSource::kStandard;
  for (const ToolButton& b : toolbar_.buttons)
    bar->appendButton(b.image, b.command, std::string(b.tooltip), source);
  bar->show(gui::SW_SHOWNORMAL);
  return bar;
}

// The layout keeps only a span over the buttons. That is sound because the table is a constant of
// static lifetime and outlasts any menu.
QSO_UPDATE_MENU::QSO_UPDATE_MENU()
    : BrowseWindowMenu({.programStrip = false, .buttons = kUpdateButtons}) {
  buildMenu(*this, kUpdateRows);
  // The key class adds no fields to AcceleratorTable, so assigning it as a plain table loses
  // nothing.
  accelerators() = QSO_UPDATE_MENU_ACCELERATOR();
}

xbase::Symbol QSO_UPDATE_MENU::className() const {
  static const xbase::Symbol name("QSO_UPDATE_MENU");
  return name;
}

QSL_STATUS_MENU::QSL_STATUS_MENU()
    : BrowseWindowMenu({.programStrip = true, .buttons = kQslButtons}) {
  buildMenu(*this, kQslRows);
  accelerators() = QSL_STATUS_MENU_ACCELERATOR();
}

xbase::Symbol QSL_STATUS_MENU::className() const {
  static const xbase::Symbol name("QSL_STATUS_MENU");
  return name;
}

VEL_EDIT_MENU::VEL_EDIT_MENU()
    : BrowseWindowMenu({.programStrip = true, .movableBands = false, .buttons = kEditButtons}) {
  buildMenu(*this, kEditRows);
  accelerators() = VEL_EDIT_MENU_ACCELERATOR();
}

xbase::Symbol VEL_EDIT_MENU::className() const {
  static const xbase::Symbol name("VEL_EDIT_MENU");
  return name;
}

// The menu must not be null, as it is used at once to make the bar.
std::shared_ptr<gui::ToolBar> USEWINDOWMENU(gui::Window& window,
                                            std::shared_ptr<BrowseWindowMenu> menu) {
  std::shared_ptr<gui::ToolBar> bar = menu->makeToolBar(window);
  // Has to come after makeToolBar: the move leaves the local pointer empty.
  window.setMenu(std::move(menu));
  return bar;
}

// The first three characters are not checked. With two pages, TAB2 gives n = 2 and index 1, TAB3
// is out of range, and GOTOP leaves "OP", which counts as 0 and is refused.
bool selectPageOfCommand(gui::TabControl& tabs, xbase::Symbol event) {
  const std::string name(event.name());
  if (name.size() < 4) return false;
  const int n = static_cast<int>(xbase::VAL(name.substr(3)));
  const int index = n - 1;
  // The range is tested before the index reaches tabEnabled. A page that is already selected
  // returns false, so the caller sees the event as not taken.
  if (n < 1 || n > tabs.tabCount() || tabs.selectedIndex() == index || !tabs.tabEnabled(index))
    return false;
  return tabs.selectIndex(index);
}

// Meant to run after the window's own methods have had their chance at the event.
bool pagedWindowCommand(gui::TabControl& tabs, xbase::Symbol event) {
  static const xbase::Symbol kSaveSettings("SAVEBROWSERSETTINGS");
  if (event == kSaveSettings) {
    gui::Window* gridPage = tabs.tabPage(0);
    // Gives up here without trying the page rule when the first page is absent or lacks the
    // method.
    if (!gridPage || !xbase::hasMethod(*gridPage, kSaveSettings)) return false;
    xbase::send(*gridPage, kSaveSettings);
    // The event counts as taken once sent, whatever the method returns.
    return true;
  }
  return selectPageOfCommand(tabs, event);
}

}  // namespace browse
