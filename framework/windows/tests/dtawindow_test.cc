/*
 * Tests DTAWINDOW as a child of the shell and as the holder of tab pages. The first tests cover
 * registering, closing, centring and the frame; the later ones add pages from an array or an ini
 * section and follow them through TABSTANDARD. Page classes are registered by name with a factory,
 * the tab control makes a page when its tab is first selected, and CountedPage::made records each
 * construction. That map is static, so registerPages() has to run at the start of each test that
 * uses pages.
 */
#include "framework/windows/dtawindow.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/windows/tabstandard.h"
#include "framework/windows/tabwindow.h"
#include "framework/windows/tests/form_fixture.h"
#include "platform/gui/menus.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace framework::testing {
namespace {

using xbase::Symbol;
using xbase::Value;

TEST_F(FormTest, ChildrenRegisterWithTheShellAndReportThemselvesWhileActive) {
  auto a = openForm();
  auto b = openForm();
  // The list keeps the order in which the forms were opened.
  EXPECT_EQ(shell_->registered, (std::vector<gui::Window*>{a.get(), b.get()}));
  a->activate();
  EXPECT_EQ(shell_->current, a.get());
  b->activate();
  EXPECT_EQ(shell_->current, b.get());
  // Leaving the active form clears the shell's current window instead of falling back to the one
  // active before.
  b->deactivated();
  EXPECT_EQ(shell_->current, nullptr);
  b->destroy();
  EXPECT_EQ(shell_->registered, std::vector<gui::Window*>{a.get()});

  // A window whose owner is no shell is neither registered nor reported.
  auto inner = openForm(a.get());
  inner->activated();
  EXPECT_EQ(shell_->registered.size(), 1u);
}

TEST_F(FormTest, InvalidWindowGreysTheShellsCloseAndRefusesToClose) {
  auto form = openForm();
  gui::Menu& shellMenu = shell_->systemMenu();
  // Setting VALID by name has the same effect as setValid(), and the shell's Close item is greyed
  // at once, without a menuInit() call.
  xbase::set(*form, Symbol("VALID"), Value(false));
  EXPECT_FALSE(shellMenu.at(nullptr, 6)->enabled());
  EXPECT_FALSE(form->queryClose());
  driver_.post(*form, gui::WM_CLOSE);
  driver_.drain();
  EXPECT_TRUE(form->alive());
  EXPECT_TRUE(form->isVisible());
  // Its own Close item is grey when its system menu opens.
  form->menuInit(form->systemMenu());
  // The form's own item is brought up to date only when its menu opens, hence the menuInit()
  // before each check. Position 6, counted from 0, is the Close item.
  EXPECT_FALSE(form->systemMenu().at(nullptr, 6)->enabled());

  form->setValid(true);
  EXPECT_TRUE(shellMenu.at(nullptr, 6)->enabled());
  form->menuInit(form->systemMenu());
  EXPECT_TRUE(form->systemMenu().at(nullptr, 6)->enabled());
  // queryClose() is more than a question: when it agrees it also hides the window, as the next
  // line checks. When it refuses, the window stays visible.
  EXPECT_TRUE(form->queryClose());
  EXPECT_FALSE(form->isVisible());  // hidden at once, before it ends
  driver_.post(*form, gui::WM_CLOSE);
  driver_.drain();
  EXPECT_FALSE(form->alive());
}

TEST_F(FormTest, CenterPlacesOnTheOwnerOrTheScreenOnlyWhenThereIsRoom) {
  auto form = openForm();
  const gui::Size s = form->size();
  form->CENTER();
  // The shell is 900 by 700, so equal margins remain on both sides. A form 400 wide would start at
  // (900 - 400) / 2 = 250.
  EXPECT_EQ(form->rect().left, (900 - s.width) / 2);
  EXPECT_EQ(form->rect().top, (700 - s.height) / 2);

  // Wider than the owner: it stays where it was.
  form->setRect({7, 9, 1000, s.height});
  form->CENTER();
  EXPECT_EQ(form->rect().left, 7);
  EXPECT_EQ(form->rect().top, 9);

  // Without an owner: on the screen.
  auto loose = gui::create<LogForm>(nullptr, &kLogFormLayout, server_.get());
  // The screen size is set by the test so that the result does not depend on the machine it runs
  // on.
  gui::setScreenSize({1280, 1024});
  loose->CENTER();
  EXPECT_EQ(loose->rect().left, (1280 - loose->size().width) / 2);
  EXPECT_EQ(loose->rect().top, (1024 - loose->size().height) / 2);
}

TEST_F(FormTest, SetNonResizeFixesTheFrameOrKeepsItSizingWithAMaximiseBox) {
  auto form = openForm();
  EXPECT_TRUE(form->resizable());
  const gui::Rect before = form->rect();
  xbase::send(*form, Symbol("SETNONRESIZE"), {});  // as the windows call it, without an argument
  EXPECT_FALSE(form->resizable());
  EXPECT_FALSE(form->maximizeBox());
  EXPECT_EQ(form->rect(), before);  // position and size stay
  // With true both the maximise box and the sizing frame are there; a missing argument, as above,
  // counts as false and removes both.
  xbase::send(*form, Symbol("SETNONRESIZE"), {Value(true)});
  EXPECT_TRUE(form->maximizeBox());
  EXPECT_TRUE(form->resizable());
}

// Pages named by class; each counts how often it was made.
class CountedPage : public TABWINDOW {
 public:
  CountedPage(gui::Window* owner, Symbol name) : TABWINDOW(owner), name_(name) { ++made[name]; }
  Symbol className() const override { return name_; }
  // Constructions per class name, shared by all forms of a test. A page made twice would show as
  // 2.
  static inline std::map<Symbol, int> made;

 private:
  Symbol name_;
};

void registerPages() {
  for (const char* name : {"PAGEQSO", "PAGEQSL", "PAGENOTES"}) {
    // The symbol is copied into the factory, which runs long after the loop variable is gone. One
    // C++ class thus serves three page names.
    const Symbol sym(name);
    xbase::defineClass<CountedPage>(name)
        .inherits("TABWINDOW")
        .factory(
            [sym](gui::Window* owner, int) { return gui::create<CountedPage>(owner, sym).get(); });
  }
  // Counts left by an earlier test in the same process would spoil the comparisons.
  CountedPage::made.clear();
}

class TabbedForm : public LogForm {
 public:
  TabbedForm(gui::Window* owner, table::DbServer* server)
      : LogForm(owner, &kLogFormLayout, server) {
    // The tab control lies on the form's surface, as a page's owner may be either the data window
    // or its surface. TABWINDOW::form() climbs on from there to the form.
    tabs = gui::create<TABSTANDARD>(&surface(), 200).get();
    tabs->setRect({4, 120, 280, 100});
    tabs->show(gui::SW_SHOW);
  }
  TABSTANDARD* tabs;
};

TEST_F(FormTest, PageTableAddsTabsAndMakesEachPageOnceOnFirstSelection) {
  registerPages();
  auto form = gui::create<TabbedForm>(shell_.get(), server_.get());
  // The start page is set first because XADDTABPAGES selects it once the tabs are in. It counts
  // from 1, so 2 means PAGEQSL.
  form->setStartPage(2);
  // A row holds the page's class name, the caption, the image number and the tip. The last row
  // leaves out the final two.
  form->XADDTABPAGES(*form->tabs, xbase::Array{xbase::Array{Symbol("PAGEQSO"), "QSO", 1, "The QSO"},
                                               xbase::Array{Symbol("PAGEQSL"), "QSL", 2, "Cards"},
                                               xbase::Array{Symbol("PAGENOTES"), "Notes"}});
  EXPECT_EQ(form->tabs->tabCount(), 3);
  EXPECT_EQ(form->tabs->selectedTab(), Symbol("PAGEQSL"));
  EXPECT_EQ(form->tabs->tabImage(Symbol("PAGEQSO")), 1);
  EXPECT_EQ(form->tabs->tipText(Symbol("PAGEQSL")), "Cards");
  // The tab control selects the first tab appended at once, so that page is made too; the
  // others wait for their selection.
  EXPECT_EQ(CountedPage::made,
            (std::map<Symbol, int>{{Symbol("PAGEQSO"), 1}, {Symbol("PAGEQSL"), 1}}));
  // The pointer is kept so that a later lookup can prove that the very same window is returned,
  // not a new one of the same class.
  gui::Window* qsl = form->tabs->currentPage();
  ASSERT_NE(qsl, nullptr);
  EXPECT_EQ(qsl->className(), Symbol("PAGEQSL"));
  EXPECT_TRUE(qsl->isVisible());

  // PAGENOTES is selected twice and PAGEQSL goes back to a page already made, so every count must
  // still be 1 afterwards.
  form->tabs->SELECTTAB(Symbol("PAGENOTES"));
  form->tabs->SELECTTAB(Symbol("PAGEQSL"));
  form->tabs->SELECTTAB(Symbol("PAGENOTES"));
  EXPECT_EQ(form->tabs->currentPage()->className(), Symbol("PAGENOTES"));
  EXPECT_EQ(form->tabs->GETPAGESYM(Symbol("PAGEQSL")), qsl);
  EXPECT_EQ(CountedPage::made[Symbol("PAGEQSL")], 1);
  EXPECT_EQ(CountedPage::made[Symbol("PAGENOTES")], 1);
  EXPECT_EQ(CountedPage::made[Symbol("PAGEQSO")], 1);
  EXPECT_FALSE(qsl->isVisible());

  // The pages lie over the tab control wherever it goes.
  const gui::Rect before = qsl->rect();
  form->tabs->setRect({14, 130, 300, 120});
  // The control moves from 4, 120 to 14, 130 and grows from 280 to 300, which gives the shifts of
  // 10 and 10 and the extra width of 20. The page is hidden at this point, so hidden pages follow
  // too.
  EXPECT_EQ(qsl->rect().left, before.left + 10);
  EXPECT_EQ(qsl->rect().top, before.top + 10);
  EXPECT_EQ(qsl->rect().width, before.width + 20);
}

TEST_F(FormTest, ShortFirstRowMeansNoImagesOrTipsAndAStartOutsideSelectsNothing) {
  registerPages();
  auto form = gui::create<TabbedForm>(shell_.get(), server_.get());
  // There are two tabs, so start page 5 matches none and no selection is made for it.
  form->setStartPage(5);
  // The first row decides for the whole table. It has two columns, so the image 2 and the tip x of
  // the second row are ignored.
  form->XADDTABPAGES(*form->tabs, xbase::Array{xbase::Array{Symbol("PAGEQSO"), "QSO"},
                                               xbase::Array{Symbol("PAGEQSL"), "QSL", 2, "x"}});
  EXPECT_EQ(form->tabs->tabImage(Symbol("PAGEQSL")), 0);
  EXPECT_EQ(form->tabs->tipText(Symbol("PAGEQSL")), "");
  EXPECT_EQ(form->tabs->selectedTab(), Symbol("PAGEQSO"));  // only the tab control's own choice
  // PAGEQSL was never selected, so its page was never made.
  EXPECT_EQ(CountedPage::made.size(), 1u);
  form->XADDTABPAGES(*form->tabs, xbase::Array{});
  EXPECT_EQ(form->tabs->tabCount(), 2);
}

TEST_F(FormTest, IniSectionDescribesThePages) {
  registerPages();
  // Laschen gives the number of tabs, and each Lasche line holds class name, caption, image and
  // tip separated by commas, with blanks around the parts dropped. In the section Empty the count
  // 0 wins over the Lasche1 line that follows it.
  dir_.write("pages.ini",
             "[Editor]\r\nLaschen=2\r\nLasche1= PAGEQSO , QSO page ,3, First \r\n"
             "Lasche2=PAGEQSL,QSL\r\n[Empty]\r\nLaschen=0\r\nLasche1=PAGENOTES,Notes\r\n");
  auto form = gui::create<TabbedForm>(shell_.get(), server_.get());
  form->ADDTABPAGESINI(*form->tabs, dir_ / "pages.ini", "Editor");
  ASSERT_EQ(form->tabs->tabCount(), 2);
  EXPECT_EQ(form->tabs->GETTABTEXT(Symbol("PAGEQSO")), "QSO page");
  EXPECT_EQ(form->tabs->tabImage(Symbol("PAGEQSO")), 3);
  EXPECT_EQ(form->tabs->tipText(Symbol("PAGEQSO")), "First");
  EXPECT_EQ(form->tabs->tabImage(Symbol("PAGEQSL")), 0);
  EXPECT_EQ(form->tabs->selectedTab(), Symbol("PAGEQSO"));

  auto empty = gui::create<TabbedForm>(shell_.get(), server_.get());
  empty->ADDTABPAGESINI(*empty->tabs, dir_ / "pages.ini", "Empty");
  // A section or a file that does not exist is treated like an empty one: no tabs and no failure.
  empty->ADDTABPAGESINI(*empty->tabs, dir_ / "pages.ini", "NoSuchSection");
  empty->ADDTABPAGESINI(*empty->tabs, dir_ / "missing.ini", "Editor");
  EXPECT_EQ(empty->tabs->tabCount(), 0);
}

TEST_F(FormTest, PageValidityIsTheWindowsAndPagesLinkWithTheirServer) {
  registerPages();
  auto form = gui::create<TabbedForm>(shell_.get(), server_.get());
  form->XADDTABPAGES(*form->tabs, xbase::Array{xbase::Array{Symbol("PAGEQSO"), "QSO"},
                                               xbase::Array{Symbol("PAGEQSL"), "QSL"}});
  // PAGEQSO was made when its tab was appended first; this selection makes PAGEQSL, so both
  // lookups below find a page.
  form->tabs->SELECTTAB(Symbol("PAGEQSL"));
  auto* qso = dynamic_cast<TABWINDOW*>(form->tabs->GETPAGESYM(Symbol("PAGEQSO")));
  auto* qsl = dynamic_cast<TABWINDOW*>(form->tabs->GETPAGESYM(Symbol("PAGEQSL")));
  ASSERT_TRUE(qso && qsl);
  qso->setValid(false);
  EXPECT_FALSE(form->valid());
  EXPECT_FALSE(form->queryClose());
  // The page qso keeps its own false flag. The form takes the last value written instead of
  // combining its pages, so it may close again.
  qsl->setValid(true);  // the last page to set it decides
  EXPECT_TRUE(form->queryClose());

  qso->LINKSERVER(*server_);
  EXPECT_EQ(qso->server(), server_.get());
  qso->UNLINKSERVER();
  EXPECT_EQ(qso->server(), nullptr);
}

}  // namespace
}  // namespace framework::testing
