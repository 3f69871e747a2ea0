// The grid context menus and the browse windows' menus: every entry's number, event, caption,
// key and start state against the menu resources, and what keys, toolbar buttons and menu choices
// raise on a window that uses them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "browse/colour_classes.h"
#include "browse/context_menus.h"
#include "browse/window_menus.h"
#include "framework/menu_helpers.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace browse {
namespace {

using xbase::Symbol;

// One entry as the resource has it: number, the pop-up it lies in (0: the bar), event, text
// number (0: fixed caption), built-in caption, key name, grey at start.
struct Row {
  int id;
  int parent;
  const char* event;
  int text;
  const char* caption;
  // An empty key is checked too: the entry must then have no accelerator.
  const char* key = "";
  bool grey = false;
};
// Stands in the last column of a row for an entry that starts grey; rows without it start enabled.
constexpr bool G = true;

// Each table begins with its top entry and lists a pop-up before what lies in it. Separators have
// no row, since the comparison passes over them.
const std::vector<Row> kBrowserMenu = {{1471, 0, "_MAIN", 0, "&Main"},
                                       {1472, 1471, "_BROWSERCOLOR", 1802, "Farben"}};
// The two county entries have text number 0, so their captions stay the same in whatever language
// is loaded.
const std::vector<Row> kCountyMenu = {{2991, 0, "_MAIN", 0, "&Main"},
                                      {2992, 2991, "_BROWSERCOLOR", 1802, "Farben"},
                                      {2994, 2991, "_SHOWCOUNTIES", 0, "&Show Counties"},
                                      {2995, 2991, "_SHOWALLCOUNTIES", 0, "Show &All Counties"}};
const std::vector<Row> kPostponeMenu = {
    {5900, 0, "_MAIN", 0, "&Main"},
    {5901, 5900, "_BROWSERCOLOR", 1802, "Farben"},
    {5903, 5900, "_SAVEPOSTPONEDQSO", 2371, "&Save selected QSO"},
    {5904, 5900, "_SAVEPOSTPONEDQSOS", 2372, "Save &all QSOs"}};
// The matrix menus raise a colour event of their own but share text 1802 with the other colour
// entries.
const std::vector<Row> kMatrixMenu = {{1486, 0, "_MAIN", 0, "Main"},
                                      {1487, 1486, "_BRWQSLMATRIXCOLOR", 1802, "Farben"}};
const std::vector<Row> kMatrixModeMenu = {{1814, 0, "_MAIN", 0, "Main"},
                                          {1815, 1814, "_BRWQSLMATRIXCOLOR", 1802, "Farben"},
                                          {1817, 1814, "_QSLMATRIXMODES", 0, "Modes"}};

// The captions here are the built-in ones, which appear when no library supplies the text number.
// Skipping a record has no key, while going to either end has F11 and F12.
const std::vector<Row> kUpdateMenu = {
    {13321, 0, "_EDIT", 1257, "&Edit"},
    {13322, 13321, "GOTOP", 1258, "Go&Top", "F11"},
    {13323, 13321, "SKIPPREVIOUS", 1260, "Skip&Back"},
    {13324, 13321, "SKIPNEXT", 1259, "Skip&Next"},
    {13325, 13321, "GOBOTTOM", 1261, "GoB&ottom", "F12"},
    {13327, 13321, "TAB1", 1263, "&1 - Table", "ALT+1"},
    {13328, 13321, "TAB2", 1264, "&2 - Form", "ALT+2"},
    {13330, 13321, "DATENSATZSUCHE", 1279, "&Suche", "ALT+S"},
    {13331, 13321, "PUSH_NEW", 1280, "&Neuer Satz", "ALT+N"},
    {13332, 13321, "PUSH_DELETE", 1281, "Satz &löschen", "ALT+L"},
    {13333, 13321, "SAVEBROWSERSETTINGS", 1351, "S&ave Settings"}};

// The pop-ups are enabled while most of their entries start grey. Several entries share one text
// number, as the three for marked QSLs do with 1301, so an entry is told by its event and not by
// its caption. ALT+N here sets a QSL status, whereas in the table editor's menu it makes a new
// record.
const std::vector<Row> kQslMenu = {
    {23853, 0, "EVENT_NAME", 1257, "&Edit"},
    {23854, 23853, "GOTOP", 1258, "Go&Top", "F11"},
    {23855, 23853, "SKIPPREVIOUS", 1260, "Skip&Back"},
    {23856, 23853, "SKIPNEXT", 1259, "Skip&Next"},
    {23857, 23853, "GOBOTTOM", 1261, "GoB&ottom", "F12"},
    {23859, 23853, "TAB1", 1263, "&1 - Table", "ALT+1"},
    {23860, 23853, "TAB2", 1264, "&2 - Form", "ALT+2"},
    {23862, 23853, "DATENSATZSUCHE", 1279, "&Suche", "ALT+S"},
    {23863, 0, "_QSL_STATUS", 0, "&QSL Status"},
    {23864, 23863, "_QSLSTATUSEQSL_E", 1284, "QSL Eingang", "F9", G},
    {23865, 23863, "_QSLSTATUSEQSL_J", 2073, "QSL Eingang = Erwartet", "ALT+W", G},
    {23866, 23863, "_QSLSTATUSEQSL_N", 2074, "QSL Eingang = Keine", "ALT+N", G},
    {23868, 23863, "_QSLSTATUSGQSLA", 1287, "QSL Ausgang = Abgeschickt", "ALT+A", G},
    {23869, 23863, "_QSLSTATUSGQSLJ", 1286, "QSL Ausgang = Senden", "F8", G},
    {23870, 23863, "_QSLSTATUSGQSLN", 1285, "QSL Ausgang = Keine", "ALT+Q", G},
    {23872, 23863, "QSLSELECTQSO", 1298, "&Mark QSO", "F10", G},
    {23874, 23863, "QSLUNSELECTQSO", 1299, "&Unmark QSOs", "", G},
    {23875, 0, "_QSL_DRUCKAUSWAHL", 1297, "QS&L Druckauswahl"},
    {23876, 23875, "_QSL_DRUCK_MARKED", 1301, "&Markierte QSLs", "", G},
    {23877, 23875, "_QSL_DRUCK_ALL", 1300, "&Alle abgeh. QSLs", "", G},
    {23878, 23875, "_QSL_DRUCK_BURO", 2302, "&Buro QSLs", "", G},
    {23879, 23875, "_QSL_DRUCK_DIRECT", 2286, "&Direct QSLs", "", G},
    {23880, 23875, "_QSL_DRUCK_ELECTRONIC", 2288, "&Electronic QSLs", "", G},
    {23881, 23875, "_QSL_DRUCK_BLANKO", 2056, "&Blanko QSLs", "", G},
    {23883, 23875, "_QSL_MULTI_DRUCK_MARKED", 1472, "Markierte QSLs multi", "", G},
    {23884, 23875, "_QSL_MULTI_DRUCK_ALL", 1473, "Alle abgeh. QSLs multi", "", G},
    {23885, 23875, "_QSL_MULTI_DRUCK_BURO", 2303, "&Buro QSLs multi", "", G},
    {23886, 23875, "_QSL_MULTI_DRUCK_DIRECT", 2287, "Direct QSLs multi", "", G},
    {23887, 23875, "_QSL_MULTI_DRUCK_ELECTRONIC", 2289, "Electronic QSLs multi", "", G},
    {23888, 23875, "_QSL_MULTI_DRUCK_BLANKO", 2057, "Blanko QSLs multi", "", G},
    {23889, 0, "_LISTEN_DRUCKAUSWAHL", 1296, "&Listen Druckauswahl"},
    {23890, 23889, "_QSL_LIST_MARKED", 1301, "&Markierte QSLs", "", G},
    {23891, 23889, "_QSL_LIST_ALL", 1300, "&Alle abgeh. QSLs", "", G},
    {23892, 23889, "_QSL_LIST_BURO", 2302, "&Buro QSLs", "", G},
    {23893, 23889, "_QSL_LIST_DIRECT", 2286, "&Direct QSLs", "", G},
    {23894, 23889, "_QSL_LIST_ELECTRONIC", 2288, "Electronic QSLs", "", G},
    {23895, 0, "_DATA_EXPORT", 0, "Data E&xport"},
    {23896, 23895, "_QSL_ADIF_MARKED", 1301, "&Markierte QSLs", "", G},
    {23897, 23895, "_QSL_ADIF_ALL", 1300, "&Alle abgeh. QSLs", "", G},
    {23898, 0, "_CALLBOOK_CD", 0, "&Callbook CD"},
    {23899, 23898, "_QSL_CALLBOOK", 1871, "&Show Callbook CD Data", "F6"},
    {23900, 23898, "_QSL_FINDCALLBOOK", 1872, "&Find Callbook CD Data", "F7", G}};

// Pop-ups nest here: 7925 lies in 7924, which lies in 7923, and all three start grey. Entries such
// as 7916 and 7918 stand on the bar itself and raise their event without a pop-up.
const std::vector<Row> kEditMenu = {
    {7901, 0, "_EDIT", 1230, "&Edit"},
    {7902, 7901, "GOTOP", 1231, "Go&Top", "F11"},
    {7903, 7901, "SKIPPREVIOUS", 1233, "Skip&Back"},
    {7904, 7901, "SKIPNEXT", 1232, "Skip&Next"},
    {7905, 7901, "GOBOTTOM", 1234, "Go&Bottom", "F12"},
    {7907, 7901, "TAB1", 1236, "&1 - Table", "ALT+1"},
    {7908, 7901, "TAB2", 1237, "&2 - Form", "ALT+2"},
    {7910, 7901, "DATENSATZSUCHE", 1279, "&Suche", "ALT+S", G},
    {7911, 7901, "_FINDREPLACE", 2428, "Find/Replace"},
    {7912, 7901, "PUSH_DELETE", 1337, "&Delete/Recall", "ALT+L"},
    {7913, 7901, "SAVEBROWSERSETTINGS", 2133, "S&ave settings"},
    {7914, 0, "_NOTES", 1238, "&Notes"},
    {7915, 7914, "_LE_NOTIZ", 1239, "Edit Notes", "F9"},
    {7916, 0, "_LE_MARK", 1241, "&MarkQSO", "F10"},
    {7917, 0, "_LE_UNMARK", 1253, "&UnmarkQSO", "ALT+F10"},
    {7918, 0, "_LE_LISTEN_FILE", 1242, "Data E&xport"},
    {7919, 0, "_CALLBOOK_CD", 0, "&Callbook CD"},
    {7920, 7919, "_LE_CALLBOOK", 1871, "&Show Callbook CD Data", "F6", G},
    {7921, 7919, "_LE_FINDCALLBOOK", 1872, "&Find Callbook CD Data", "F7", G},
    {7922, 0, "_LE_LISTEN_PRINT", 1254, "List->&Print", "F5", G},
    {7923, 0, "_GRAPHIC", 2134, "&Graphic", "", G},
    {7924, 7923, "_LE_STRAHLEN", 1798, "&Strahlen", "", G},
    {7925, 7924, "_LE_STRAHLENWORLD", 1810, "&StrahlenWelt", "", G},
    {7926, 7924, "_LE_STRAHLENEU", 1812, "&StrahlenEU", "", G},
    {7927, 7924, "_LE_STRAHLENDL", 11814, "&StrahlenDL", "", G},
    {7928, 7923, "_LE_KREISE", 1799, "&Kreise", "", G},
    {7929, 7928, "_LE_KREISEWORLD", 1811, "&KreiseWorld", "", G},
    {7930, 7928, "_LE_KREISEEU", 1813, "&KreiseEU", "", G},
    {7931, 7928, "_LE_KREISEDL", 1815, "&KreiseDL", "", G},
    {7932, 7923, "_LE_EUROSTRAHLEN", 2310, "EuroStrahlen", "", G},
    {7933, 7923, "_LE_EUROLOC", 1347, "&Europa", "", G},
    {7934, 0, "_QSL_DRUCKAUSWAHL", 1297, "QS&L Druckauswahl", "", G},
    {7935, 7934, "_QSL_DRUCK_ALL", 2444, "Alle abgehenden QLSs", "", G},
    {7936, 7934, "_QSL_DRUCK_MARKED", 1301, "Markierte QSLs", "", G},
    {7938, 7934, "_QSL_MULTI_DRUCK_ALL", 2445, "Alle abgeh. QSLs multi", "", G},
    {7939, 7934, "_QSL_MULTI_DRUCK_MARKED", 1472, "Markierte QSLs multi", "", G}};

// Gives key and command number as one text, for example "F11 13322", in the order of the
// accelerator table, so that a changed order shows as well as a changed key.
std::vector<std::string> keyNames(const gui::Menu& menu) {
  std::vector<std::string> names;
  for (const gui::Accelerator& a : menu.accelerators().entries())
    names.push_back(gui::keyName(a.chord) + " " + std::to_string(a.commandId));
  return names;
}

// Every registered entry (separators aside) is a row, in order, and nothing else.
void expectEntries(const gui::Menu& menu, const std::vector<Row>& rows, const char* what) {
  std::vector<const gui::MenuItem*> items;
  for (const gui::MenuItem* item : menu.items())
    if (!item->isSeparator()) items.push_back(item);
  // The counts must agree before the loop below may index both lists with one number. The ASSERT
  // ends this helper, not the calling test.
  ASSERT_EQ(items.size(), rows.size()) << what;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const gui::MenuItem& item = *items[i];
    EXPECT_EQ(item.id(), r.id) << what;
    // An entry on the bar has no parent, which the rows write as 0.
    EXPECT_EQ(item.parent() ? item.parent()->id() : 0, r.parent) << what << " " << r.id;
    EXPECT_EQ(item.event(), Symbol(r.event)) << what << " " << r.id;
    // With a text number the loaded library is asked and the built-in caption is the fallback;
    // with 0 the built-in caption must stand whatever is loaded. The explicit string gives both
    // branches one type.
    EXPECT_EQ(item.caption(), r.text ? lang::textOr(r.text, r.caption) : std::string(r.caption))
        << what << " " << r.id;
    EXPECT_EQ(item.enabled(), !r.grey) << what << " " << r.id;
    // Looked up by number for rows without a key as well: no chord becomes an empty text, so a key
    // that the row does not list fails too.
    const std::optional<gui::KeyChord> chord = menu.accelerators().chordOf(r.id);
    EXPECT_EQ(chord ? gui::keyName(*chord) : std::string(), r.key) << what << " " << r.id;
  }
}

// Used to collect the text numbers for the numbered library. A menu left out here would find no
// "#n" texts for numbers that belong to it alone.
const std::vector<Row>* const kAllMenus[] = {&kBrowserMenu, &kCountyMenu,     &kPostponeMenu,
                                             &kMatrixMenu,  &kMatrixModeMenu, &kUpdateMenu,
                                             &kQslMenu,     &kEditMenu};

// "": no library (every caption built-in); "numbered": a library whose text n reads "#n", so
// each caption tells its number; else a shipped library.
class MenuTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Registered before a test asks for a menu by its class name.
  MenuTest() { registerBrowseColourClasses(); }
  // The loaded library is shared by the whole process, so it is taken out again; otherwise the
  // next test would see its captions.
  ~MenuTest() override { lang::unload(); }
  void load(const std::string& library) {
    if (library.empty()) {
      // Unloads explicitly, so the run without a library does not depend on what ran before it.
      lang::unload();
    } else if (library == "numbered") {
      // A set, because one number can serve several entries: 1802 occurs in five of the menus but
      // needs one line in the library.
      std::set<int> numbers;
      for (const auto* rows : kAllMenus)
        for (const Row& r : *rows)
          if (r.text) numbers.insert(r.text);
      std::string texts;
      // Number 1802 becomes the line "1802=#1802". An entry that asked for a wrong number then
      // shows that number in its caption.
      for (int n : numbers) texts += std::to_string(n) + "=#" + std::to_string(n) + "\n";
      // The text file lies in the lang folder, while the load below names a DLL beside that
      // folder; the file's name matches the library's apart from the ending.
      dir_.write("lang/VELMARUK.txt", texts);
      ASSERT_TRUE(lang::load(dir_ / "VELMARUK.DLL"));
    } else {
      // A shipped library is read from the source tree, whose path the build supplies as a macro.
      ASSERT_TRUE(lang::load(std::string(VELMAR_SOURCE_DIR) + "/resources/" + library));
    }
  }
  os::testing::ScratchFolder dir_;
};

TEST_P(MenuTest, EveryEntryAsTheResourcesHaveIt) {
  // Loaded before a menu is made, so that captions fetched at construction and the texts looked up
  // by expectEntries come from the same library.
  load(GetParam());
  struct Case {
    const char* className;
    const std::vector<Row>* rows;
  };
  for (const Case& c :
       {Case{"BBROWSERMENU", &kBrowserMenu}, Case{"BBROWSERCOUNTYMENU", &kCountyMenu},
        Case{"BBROWSERPOSTPONEMENU", &kPostponeMenu}, Case{"BBROWSERMATRIXMENU", &kMatrixMenu},
        Case{"BBROWSERMATRIXMODEMENU", &kMatrixModeMenu}, Case{"QSO_UPDATE_MENU", &kUpdateMenu},
        Case{"QSL_STATUS_MENU", &kQslMenu}, Case{"VEL_EDIT_MENU", &kEditMenu}}) {
    // Made by class name, as the windows make them.
    xbase::Value made = xbase::createInstance(Symbol(c.className));
    // A plain pointer to the object held by the value above, which therefore has to stay alive
    // during the comparison. An object of another type would be caught by the check that follows.
    auto* menu = made.objectAs<gui::Menu>();
    ASSERT_NE(menu, nullptr) << c.className;
    expectEntries(*menu, *c.rows, c.className);
  }
}

// One run with built-in captions, one that makes the text numbers visible and one with a real
// library.
INSTANTIATE_TEST_SUITE_P(Languages, MenuTest, ::testing::Values("", "numbered", "VELMARGE.DLL"));

TEST(MenuKeys, KeyTablesInResourceOrder) {
  // Seven of the eleven rows have a key; the skip entries, the save entry and the pop-up itself
  // leave no trace in the table.
  EXPECT_EQ(keyNames(QSO_UPDATE_MENU()),
            (std::vector<std::string>{"F11 13322", "F12 13325", "ALT+1 13327", "ALT+2 13328",
                                      "ALT+S 13330", "ALT+N 13331", "ALT+L 13332"}));
  // Keys of entries that start grey are in the table too, such as ALT+N for 23866. Being grey
  // stops the command, not the key's registration.
  EXPECT_EQ(keyNames(QSL_STATUS_MENU()),
            (std::vector<std::string>{"F11 23854", "F12 23857", "ALT+1 23859", "ALT+2 23860",
                                      "ALT+S 23862", "F9 23864", "ALT+W 23865", "ALT+N 23866",
                                      "ALT+A 23868", "F8 23869", "ALT+Q 23870", "F10 23872",
                                      "F6 23899", "F7 23900"}));
  // The order follows the entries and not the keys: F5 comes last because entry 7922 follows those
  // of F6 and F7.
  EXPECT_EQ(keyNames(VEL_EDIT_MENU()),
            (std::vector<std::string>{"F11 7902", "F12 7905", "ALT+1 7907", "ALT+2 7908",
                                      "ALT+S 7910", "ALT+L 7912", "F9 7915", "F10 7916",
                                      "ALT+F10 7917", "F6 7920", "F7 7921", "F5 7922"}));
  // The navigation entries of the log editor's menu carry help texts.
  VEL_EDIT_MENU edit;
  EXPECT_EQ(edit.findId(7905)->helpContext, "Go to last record");
  // The page entries have no help text, which reads as empty.
  EXPECT_EQ(edit.findId(7907)->helpContext, "");
}

// A grid page that saves its column layout when asked.
class GridPage : public gui::Window {
 public:
  using gui::Window::Window;
  Symbol className() const override { return Symbol("TESTGRIDPAGE"); }
  // Raised by the method registered in the WindowMenuTest constructor; it shows that the command
  // got through to the page.
  int saved = 0;
};

// A window of the browse family: what reaches its command handler is recorded, and with pages
// it follows the page rule.
class BrowseWindow : public gui::Window {
 public:
  BrowseWindow() { setRect({0, 0, 600, 400}); }
  Symbol className() const override { return Symbol("TESTBROWSEWINDOW"); }
  // Keys, toolbar buttons and menu choices all arrive here, so one list records them whatever
  // their source. The name is noted before the page rule runs, and the command counts as handled
  // even if that rule does nothing.
  bool menuCommand(const gui::MenuCommandEvent& e) override {
    events.push_back(std::string(e.name.name()));
    if (tabs) pagedWindowCommand(*tabs, e.name);
    return true;
  }
  std::vector<std::string> events;
  // Empty unless a test sets it; the window then records commands without switching pages.
  std::shared_ptr<gui::TabControl> tabs;
};

class WindowMenuTest : public ::testing::Test {
 protected:
  // GridPage must be registered with its save method before a window is asked to save, because the
  // method is found through the class registry by name.
  WindowMenuTest() {
    registerBrowseColourClasses();
    xbase::defineClass<GridPage>("TESTGRIDPAGE")
        .inherits("WINDOW")
        .method("SAVEBROWSERSETTINGS", [](GridPage& p) { ++p.saved; });
  }
  // Creates a window with the given menu and shows it. The toolbar is kept in bar_ and replaces
  // the former one, so pressButton works on the window opened last.
  template <typename Menu>
  std::shared_ptr<BrowseWindow> open() {
    auto w = gui::create<BrowseWindow>();
    bar_ = USEWINDOWMENU(*w, std::make_shared<Menu>());
    w->show(gui::SW_SHOWNORMAL);
    return w;
  }
  // Presses the toolbar button of `command`; false when there is none or it cannot be pressed.
  bool pressButton(int command) {
    // A negative index means that the toolbar has no button for the command, and the click is then
    // not tried.
    int index = bar_->commandToIndex(command);
    bool pressed = index >= 0 && bar_->click(index);
    // Lets waiting messages run, so that the window has recorded the command by the time the test
    // looks at its events.
    driver_.drain();
    return pressed;
  }

  gui::test::Driver driver_;
  std::shared_ptr<gui::ToolBar> bar_;
};

TEST_F(WindowMenuTest, ToolbarsRaiseTheirEntriesWithTheirPicturesAndTips) {
  struct Case {
    std::shared_ptr<BrowseWindowMenu> menu;
    std::vector<ToolButton> buttons;
    bool strip;
  };
  // Each button is listed as picture, command number and tip. The last value tells whether the
  // pictures come from the strip or from the standard set, as only the table editor's do.
  const Case cases[] = {{std::make_shared<QSO_UPDATE_MENU>(),
                         {{129, 13322, "Go Top"},
                          {127, 13323, "Previous Record"},
                          {128, 13324, "Next Record"},
                          {130, 13325, "Go Bottom"},
                          {131, 13327, "Browse View"},
                          {132, 13328, "Form View"}},
                         false},
                        {std::make_shared<QSL_STATUS_MENU>(),
                         {{129, 23854, "Go Top"},
                          {127, 23855, "Previous Record"},
                          {128, 23856, "Next Record"},
                          {130, 23857, "Go Bottom"},
                          {131, 23859, "Browse View"},
                          {132, 23860, "Form View"},
                          {45, 23872, "Mark a QSO"},
                          {118, 23899, "Show Callbook CD window"}},
                         true},
                        {std::make_shared<VEL_EDIT_MENU>(),
                         {{129, 7902, "Go to first record"},
                          {127, 7903, "Previous Record"},
                          {128, 7904, "Next Record"},
                          {130, 7905, "Go Bottom"},
                          {131, 7907, "Browse View"},
                          {25, 7908, "Form View"},
                          {112, 7915, "Edit QSO Notes"},
                          {45, 7916, "Mark a QSO"},
                          {31, 7918, "Copy QSOs into a file"},
                          {118, 7920, "Show Callbook CD window"},
                          {5, 7922, "Print"}},
                         true}};
  for (const Case& c : cases) {
    auto w = gui::create<BrowseWindow>();
    std::shared_ptr<gui::ToolBar> bar = USEWINDOWMENU(*w, c.menu);
    // The window must hold the very menu object passed in, not a copy.
    EXPECT_EQ(w->menu(), c.menu);
    // Compared first, since the loop below indexes the expected buttons by the toolbar's own
    // count.
    ASSERT_EQ(bar->buttonCount(), int(c.buttons.size())) << c.menu->className().name();
    for (int i = 0; i < bar->buttonCount(); ++i) {
      const gui::ToolBar::Button& b = bar->button(i);
      EXPECT_EQ(b.image, c.buttons[i].image);
      EXPECT_EQ(b.commandId, c.buttons[i].command);
      EXPECT_EQ(b.tooltip, c.buttons[i].tooltip);
      EXPECT_EQ(b.source,
                c.strip ? gui::ToolBar::ImageSource::kStrip : gui::ToolBar::ImageSource::kStandard);
      // A button may raise only a command that its menu has, or it would have no entry to take its
      // enabled state from.
      EXPECT_NE(c.menu->findId(b.commandId), nullptr) << b.commandId;
    }
  }
}

TEST_F(WindowMenuTest, AltNIsNewRecordInTheTableEditorsButNoCardInTheQslWindows) {
  auto editor = open<QSO_UPDATE_MENU>();
  ASSERT_TRUE(driver_.pressKey('N', {.alt = true}));
  ASSERT_TRUE(driver_.pressKey('L', {.alt = true}));
  EXPECT_EQ(editor->events, (std::vector<std::string>{"PUSH_NEW", "PUSH_DELETE"}));
  // Command 13324 is the SKIPNEXT entry, so the button raises the same event as the menu would.
  EXPECT_TRUE(pressButton(13324));
  EXPECT_EQ(editor->events.back(), "SKIPNEXT");
  // The first window goes before the next opens, so that the following keys can reach only the QSL
  // window.
  editor->destroy();

  auto qsl = open<QSL_STATUS_MENU>();
  // Grey at start: nothing by key, button or menu.
  ASSERT_TRUE(driver_.pressKey('N', {.alt = true}));
  ASSERT_TRUE(driver_.pressKey(gui::VK_F1 + 8));  // F9
  // The result is not checked here; what counts is that no event has arrived by the end of the
  // block.
  pressButton(23872);
  EXPECT_FALSE(driver_.chooseMenuItem(*qsl, Symbol("_QSLSTATUSEQSL_N")));
  EXPECT_TRUE(qsl->events.empty());
  // Enabled by the number its event name finds, as the incoming-QSL window does.
  for (const char* event : {"_QSLSTATUSEQSL_N", "QSLSELECTQSO"})
    qsl->menu()->enableItem(framework::MENUGETID(qsl->menu().get(), Symbol(event)));
  // The same key as before now gets through, so it was the grey state that held it back.
  ASSERT_TRUE(driver_.pressKey('N', {.alt = true}));
  EXPECT_TRUE(pressButton(23872));
  EXPECT_TRUE(driver_.chooseMenuItem(*qsl, Symbol("_QSLSTATUSEQSL_N")));
  // Three events in the order of key, button and menu choice; the attempts made while the entries
  // were grey left nothing behind.
  EXPECT_EQ(qsl->events,
            (std::vector<std::string>{"_QSLSTATUSEQSL_N", "QSLSELECTQSO", "_QSLSTATUSEQSL_N"}));
}

TEST_F(WindowMenuTest, GreyPopupsHoldTheirEntriesBackUntilEnabledToo) {
  auto w = open<VEL_EDIT_MENU>();
  gui::Menu& menu = *w->menu();
  // Enables the innermost entry alone. Its two pop-ups, 7924 and 7923, are still grey, so the
  // choice below must fail.
  menu.enableItem(7925);
  EXPECT_FALSE(driver_.chooseMenuItem(*w, Symbol("_LE_STRAHLENWORLD")));
  // Passes if the button cannot be pressed or if pressing it raises nothing; either way no print
  // command may reach the window.
  EXPECT_FALSE(pressButton(7922) && !w->events.empty());  // print: grey
  // Both levels above the entry have to be enabled before it can be chosen.
  for (int id : {7923, 7924}) menu.enableItem(id);
  EXPECT_TRUE(driver_.chooseMenuItem(*w, Symbol("_LE_STRAHLENWORLD")));
  // Alt makes the difference between two entries on F10: without it the key marks a QSO, with it
  // the key unmarks.
  ASSERT_TRUE(driver_.pressKey(gui::VK_F1 + 9, {.alt = true}));  // Alt+F10
  EXPECT_EQ(w->events, (std::vector<std::string>{"_LE_STRAHLENWORLD", "_LE_UNMARK"}));
}

TEST_F(WindowMenuTest, PageCommandsSelectAnEnabledOtherPage) {
  auto w = open<QSO_UPDATE_MENU>();
  // Setting the tabs switches the window's handler from mere recording to following the page rule.
  w->tabs = gui::create<gui::TabControl>(w.get(), 10);
  auto page = gui::create<GridPage>(w->tabs.get());
  // The position decides which command selects a page: TAB1 goes to index 0, TAB2 to index 1. The
  // names TABLE and FORM play no part in that.
  w->tabs->appendTab(Symbol("TABLE"), "Table", page.get());
  w->tabs->appendTab(Symbol("FORM"), "Form", gui::create<gui::Window>(w->tabs.get()).get());
  w->tabs->selectIndex(0);
  // Tabs count from 0, so this disables the page that TAB2 would select.
  w->tabs->setTabEnabled(1, false);
  ASSERT_TRUE(driver_.pressKey('2', {.alt = true}));
  EXPECT_EQ(w->tabs->selectedIndex(), 0);  // the form page is not enabled
  w->tabs->setTabEnabled(1, true);
  ASSERT_TRUE(driver_.pressKey('2', {.alt = true}));
  EXPECT_EQ(w->tabs->selectedIndex(), 1);
  // The result tells whether the page changed, so asking for the page already shown gives false.
  EXPECT_FALSE(selectPageOfCommand(*w->tabs, Symbol("TAB2")));  // already selected
  EXPECT_TRUE(driver_.chooseMenuItem(*w, Symbol("TAB1")));
  EXPECT_EQ(w->tabs->selectedIndex(), 0);
  // A number beyond the two pages, zero, no number at all and commands of another kind must each
  // be refused and leave the selection where it was.
  for (const char* other : {"TAB3", "TAB0", "TAB", "DATENSATZSUCHE", "_QSL_DRUCK_ALL"})
    EXPECT_FALSE(selectPageOfCommand(*w->tabs, Symbol(other))) << other;
  EXPECT_EQ(w->tabs->selectedIndex(), 0);
  // The window leaves saving the column layout to its grid page.
  EXPECT_TRUE(driver_.chooseMenuItem(*w, Symbol("SAVEBROWSERSETTINGS")));
  // The page, not the window, carries the save method. It is the selected page at this point,
  // since TAB1 was chosen above.
  EXPECT_EQ(page->saved, 1);
  // A window without pages takes TAB1 and TAB2 and does nothing.
  auto single = open<QSO_UPDATE_MENU>();
  ASSERT_TRUE(driver_.pressKey('1', {.alt = true}));
  // The command still reaches the window and is recorded, but with no tab control there is nothing
  // to switch.
  EXPECT_EQ(single->events, (std::vector<std::string>{"TAB1"}));
}

}  // namespace
}  // namespace browse
