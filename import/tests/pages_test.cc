// The import's pages inside the window: the field table's row rule and focus, the format page's
// defaults and PUT rules, the QSL page by language, and what the edits' pictures let through.
#include <gtest/gtest.h>

#include "framework/windows/tabstandard.h"
#include "import/tests/import_fixture.h"
#include "platform/gui/combobox.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace qsoimport {
namespace {

using testing::ImportTest;
using xbase::Symbol;
using xbase::Value;

// Opens the ASCII import window for each test and keeps its three pages at hand. The window is the
// owner of the pages, so the raw pointers hold until TearDown destroys all windows. The
// using-declarations make two protected fixture members public because typed(), a free function,
// needs them.
class ImportPagesTest : public ImportTest {
 public:
  using ImportTest::driver;
  using ImportTest::showPage;

 protected:
  void SetUp() override {
    // The base set-up must come first: it registers the window classes and shows the shell whose
    // menu open() uses.
    ImportTest::SetUp();
    w = open("_IMPORTASCII");
    ASSERT_NE(w, nullptr);
    fields = w->fieldsPage();
    format = w->formatPage();
    qsl = w->qslPage();
  }
  // {number, start, length} enabled of the row with `key`.
  std::array<bool, 3> row(const char* key) const {
    // The key is the middle of the control names: "DATE" gives SLEDATENR, SLEDATESTART and
    // SLEDATELEN. A name the page doesn't have reads as disabled, so a mistyped key looks like
    // kOff.
    const std::string stem = std::string("SLE") + key;
    return {enabled(*fields, stem + "NR"), enabled(*fields, stem + "START"),
            enabled(*fields, stem + "LEN")};
  }
  bool focused(const std::string& name) const {
    gui::Window* c = fields->control(name);
    return c && gui::focusWindow() == c;
  }

  QSOIMPORT* w = nullptr;
  TABQSOIMPORTFIELDS* fields = nullptr;
  TABQSOIMPORTFORMATING* format = nullptr;
  TABQSOIMPORTQSLCONV* qsl = nullptr;
};

// The three states of a row, in row()'s order of number, start, length. The fixed layout locates a
// field by start and length, the delimited one by field number.
constexpr std::array<bool, 3> kOff{false, false, false};
constexpr std::array<bool, 3> kFixed{false, true, true};
constexpr std::array<bool, 3> kDelimited{true, false, false};

// CALLSIGN is usable from the start without ticking anything, while each row that has a box starts
// disabled.
TEST_F(ImportPagesTest, TheRowRuleFollowsBoxAndLayout) {
  EXPECT_EQ(row("CALLSIGN"), kFixed);
  for (const FieldRow& r : fieldRows()) {
    if (!r.box.empty()) {
      EXPECT_EQ(row(std::string(r.key).c_str()), kOff) << r.key;
    }
  }
  struct Case {
    bool fixed;
    bool ticked;
    std::array<bool, 3> date;
    const char* focus;
  };
  // The order keeps clicks to a minimum: DATE is clicked on in the first case, stays on in the
  // second, is clicked off in the third and stays off in the fourth. With DATE off, the focus
  // falls back to the CALLSIGN row.
  const Case cases[] = {{true, true, kFixed, "SLEDATESTART"},
                        {false, true, kDelimited, "SLEDATENR"},
                        {true, false, kOff, "SLECALLSIGNSTART"},
                        {false, false, kOff, "SLECALLSIGNNR"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixed ? "fixed" : "delimited") + (c.ticked ? " ticked" : ""));
    format->PUTTEXTFORMAT(c.fixed ? "FIXED" : "");
    // tick() clicks and so toggles; clicking without this comparison would clear a box that should
    // stay ticked.
    if (fields->checked("CBDATE") != c.ticked) tick(*fields, "CBDATE");
    // PUTTEXTFORMAT changes the layout but not the rows, so the rule has to be applied explicitly
    // before they are checked.
    fields->SETINPUTFIELDALL();
    EXPECT_EQ(row("DATE"), c.date);
    EXPECT_EQ(row("CALLSIGN"), c.fixed ? kFixed : kDelimited);
    EXPECT_TRUE(focused(c.focus));
  }
}

TEST_F(ImportPagesTest, TickingABoxAppliesItsRowAndFocusesIt) {
  format->PUTTEXTFORMAT("VARIABLE");
  // The box and its row have different keys here: CBBTIME governs the SLEAZEIT edits.
  tick(*fields, "CBBTIME");
  EXPECT_EQ(row("AZEIT"), kDelimited);
  EXPECT_TRUE(focused("SLEAZEITNR"));
}

TEST_F(ImportPagesTest, ClearingABoxKeepsTheTextsAndTheFocus) {
  tick(*fields, "CBMODE");
  ASSERT_EQ(row("MODE"), kFixed);
  fields->setEditText("SLEMODESTART", "12");
  fields->setEditText("SLEMODELEN", "4");
  // The number edit is disabled in the fixed layout, yet its text can be set from code and must
  // survive as well.
  fields->setEditText("SLEMODENR", "7");
  // Ticking moved the focus into the row. It is put on the box so that the last check can tell
  // whether clearing moves it again.
  fields->control("CBMODE")->setFocus();
  tick(*fields, "CBMODE");
  EXPECT_EQ(row("MODE"), kOff);
  // Edit texts can carry the picture's trailing blanks, so they are trimmed before comparing.
  EXPECT_EQ(xbase::RTRIM(fields->editText("SLEMODESTART")), "12");
  EXPECT_EQ(xbase::RTRIM(fields->editText("SLEMODELEN")), "4");
  EXPECT_EQ(xbase::RTRIM(fields->editText("SLEMODENR")), "7");
  EXPECT_TRUE(focused("CBMODE"));
}

TEST_F(ImportPagesTest, TheFocusEndsInTheLastRowOfTheRuleOrder) {
  tick(*fields, "CBCN");
  tick(*fields, "CBZONE");
  showPage(*format);
  // Unlike PUTTEXTFORMAT, a click on the layout button also updates the rows: CN and ZONE change
  // below without a call to SETINPUTFIELDALL.
  dynamic_cast<gui::RadioButton*>(format->control("QSOIMPDELIRB"))->click();
  driver.drain();
  EXPECT_FALSE(w->GETASCIIFIXEDSTATE());
  EXPECT_EQ(row("CN"), kDelimited);
  EXPECT_EQ(row("ZONE"), kDelimited);
  EXPECT_EQ(row("DATE"), kOff);
  // CN comes after ZONE on the page but is applied before it.
  showPage(*fields);
  // Showing the page has just focused the CALLSIGN row, so the rule runs again to let its own last
  // focus be seen.
  fields->SETINPUTFIELDALL();
  EXPECT_TRUE(focused("SLEZONENR"));
  showPage(*format);
  dynamic_cast<gui::RadioButton*>(format->control("QSOIMPFIXEDRB"))->click();
  driver.drain();
  EXPECT_TRUE(w->GETASCIIFIXEDSTATE());
  EXPECT_EQ(row("CN"), kFixed);
  showPage(*fields);
  fields->SETINPUTFIELDALL();
  EXPECT_TRUE(focused("SLEZONESTART"));
}

TEST_F(ImportPagesTest, ShowingThePageFocusesTheCallsignRow) {
  // Moves the focus off the CALLSIGN row first; otherwise the check after returning would prove
  // nothing.
  tick(*fields, "CBDATE");
  EXPECT_TRUE(focused("SLEDATESTART"));
  showPage(*format);
  // Leaving the page hides it without taking the focus there.
  for (gui::Window* o = gui::focusWindow(); o; o = o->owner()) EXPECT_NE(o, fields);
  showPage(*fields);
  EXPECT_TRUE(focused("SLECALLSIGNSTART"));
  // The focus is chosen when the page is shown, so the new state is followed by leaving the page
  // and coming back.
  w->SETASCIIFIXEDSTATE(false);
  showPage(*format);
  showPage(*fields);
  EXPECT_TRUE(focused("SLECALLSIGNNR"));
}

TEST_F(ImportPagesTest, TheRowMembersAndOverrideAreCalledByName) {
  fields->setEditText("SLEAWARD7NR", "9");
  dynamic_cast<gui::Button*>(fields->control("CBAWARD7"))->setCheckState(gui::BST_CHECKED);
  w->SETASCIIFIXEDSTATE(false);
  xbase::send(*fields, Symbol("SETINPUTFIELDAWARD7"));
  EXPECT_EQ(row("AWARD7"), kDelimited);
  // The member's name ends in CALL although the row's key is CALLSIGN.
  xbase::send(*fields, Symbol("SETINPUTFIELDCALL"));
  EXPECT_EQ(row("CALLSIGN"), kDelimited);
  EXPECT_TRUE(xbase::get(*fields, Symbol("GETDXCCOVERRIDE")).asLogic());
  // The override starts ticked, so this click clears it. The AWARD7 row must not change with it.
  tick(*fields, "CBDXCCOVERRIDE");
  EXPECT_FALSE(fields->GETDXCCOVERRIDE());
  EXPECT_EQ(row("AWARD7"), kDelimited);
  // The page is reached as tab page 4.
  EXPECT_EQ(w->GETTABPAGES().at(4).objectAs<gui::Window>(), fields);
}

TEST_F(ImportPagesTest, TheFormatPageDefaultsAndPutRules) {
  struct Get {
    const char* name;
    const char* value;
  };
  // Some getters are registered as accesses and others as methods; hasAccess picks the matching
  // kind of call.
  auto read = [&](const char* name) {
    const Symbol s(name);
    return (xbase::hasAccess(*format, s) ? xbase::get(*format, s) : xbase::send(*format, s))
        .asString();
  };
  for (const Get& g : {Get{"GETTEXTFORMAT", "Fixed"},
                       {"GETDELIMITER", ","},
                       {"GETTEXTEND", "\""},
                       {"GETSLINE", "1"},
                       {"GETDATEFORM", "DD.MM.YYYY"},
                       {"GETTIMEFORM", "HH:MM"},
                       {"GETCALLSEP", "/"},
                       {"GETQRGVAL", "MHZ"},
                       {"GETTAKEQRG", "QRG"}})
    EXPECT_EQ(xbase::RTRIM(read(g.name)), g.value) << g.name;

  // The comparison is case-sensitive: the "Fixed" that the getter returns selects Variable when
  // put back, while "FIXED" selects the fixed layout.
  format->PUTTEXTFORMAT("Fixed");
  EXPECT_EQ(format->GETTEXTFORMAT(), "Variable");
  EXPECT_FALSE(w->GETASCIIFIXEDSTATE());
  format->PUTTEXTFORMAT("FIXED");
  EXPECT_EQ(format->GETTEXTFORMAT(), "Fixed");
  EXPECT_TRUE(w->GETASCIIFIXEDSTATE());

  auto* dates = dynamic_cast<gui::ComboBox*>(format->control("COMBOQSOIMPDATE"));
  ASSERT_EQ(dates->itemCount(), 17);
  // itemText counts from 0, so 16 is the last of the 17 entries.
  EXPECT_EQ(dates->itemText(16), "YYYY/MM/DD");
  format->PUTDATEFORM("DD.MM.YY");
  EXPECT_EQ(dates->value().asNumber(), 1);
  EXPECT_EQ(format->GETDATEFORM(), "DD.MM.YY");
  format->PUTDATEFORM("YYYYMMDD");
  EXPECT_EQ(dates->value().asNumber(), 11);
  // YYYYMMDD was selected just before, so this result can't be a leftover of the earlier choice.
  format->PUTDATEFORM("dd.mm.yyyy");
  EXPECT_EQ(format->GETDATEFORM(), "DD.MM.YYYY");
  format->PUTTIMEFORM("HHMMSS");
  EXPECT_EQ(format->GETTIMEFORM(), "HHMMSS");
  format->PUTTIMEFORM("");
  EXPECT_EQ(format->GETTIMEFORM(), "HH:MM");

  // An empty text selects the other choice of the pair, KHZ or BAND, and does not restore the
  // defaults MHZ and QRG.
  format->PUTQRGVAL("");
  EXPECT_EQ(format->GETQRGVAL(), "KHZ");
  format->PUTQRGVAL("MHZ");
  EXPECT_EQ(format->GETQRGVAL(), "MHZ");
  format->PUTTAKEQRG("");
  EXPECT_EQ(format->GETTAKEQRG(), "BAND");
  format->PUTTAKEQRG("QRG");
  EXPECT_EQ(format->GETTAKEQRG(), "QRG");
  // The pairs do not affect one another.
  EXPECT_EQ(format->GETQRGVAL(), "MHZ");
  EXPECT_EQ(format->GETTEXTFORMAT(), "Fixed");
}

TEST_F(ImportPagesTest, PutTextFormatLeavesTheFieldPageAlone) {
  tick(*fields, "CBDATE");
  format->PUTTEXTFORMAT("VARIABLE");
  // The row still shows the old layout until SETINPUTFIELDALL or a click on the layout button
  // updates it.
  EXPECT_EQ(row("DATE"), kFixed);
}

// What a new QSL page shows in one language: the characters in the order of names[] below, then
// the first three entries of the EQSLCB list.
struct Letters {
  int language;
  const char* characters[6];
  const char* incoming[3];
};

TEST_F(ImportPagesTest, TheQslPageByLanguage) {
  const Letters languages[] = {
      {1, {"E", "J", "N", "A", "J", "N"}, {"keine", "erwartet", "empfangen"}},
      {2, {"R", "Y", "N", "S", "Y", "N"}, {"none", "await", "received"}}};
  const char* names[] = {"GETEQSLE", "GETEQSLJ", "GETEQSLN", "GETGQSLA", "GETGQSLJ", "GETGQSLN"};
  for (const Letters& l : languages) {
    SCOPED_TRACE(l.language);
    // The language must be set before the page is created, because a new page takes its texts and
    // default characters from it.
    settings::definitions().DEF_LANGUAGE = l.language;
    auto page = gui::create<TABQSOIMPORTQSLCONV>(w);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(xbase::get(*page, Symbol(names[i])).asString(), l.characters[i]) << names[i];
    // These getters keep the blanks up to the picture's width, whereas the six QSL characters
    // above come back trimmed.
    EXPECT_EQ(page->GETPOWER(), "100 ");
    EXPECT_EQ(page->GETRIG(), "A   ");
    EXPECT_EQ(page->GETHOMEQTH(), "1 ");
    // Nothing typed: the picture's blanks only.
    EXPECT_EQ(xbase::RTRIM(page->GETMODE()), "");
    EXPECT_EQ(page->GETEQSL(), "N");
    EXPECT_EQ(page->GETGQSL(), "N");
    auto* list = dynamic_cast<gui::ComboBox*>(page->control("EQSLCB"));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list->itemText(i), l.incoming[i]);
    EXPECT_FALSE(page->GETRECQSLCONTESTMODE());
    page->destroy();
  }
}

TEST_F(ImportPagesTest, TheQslStateLettersFollowTheLanguageWhenAsked) {
  settings::definitions().DEF_LANGUAGE = 1;
  xbase::set(*qsl, Symbol("PUTEQSL"), Value("R"));
  auto* list = dynamic_cast<gui::ComboBox*>(qsl->control("EQSLCB"));
  EXPECT_EQ(list->value().asNumber(), 3);
  EXPECT_EQ(xbase::get(*qsl, Symbol("GETEQSL")).asString(), "E");
  // The same selection now reads "R" instead of "E": the letter is worked out from the language at
  // the time of the call, not stored.
  settings::definitions().DEF_LANGUAGE = 2;
  EXPECT_EQ(qsl->GETEQSL(), "R");
  struct Case {
    const char* letter;
    const char* incoming;  // GETEQSL afterwards, English
    const char* outgoing;  // GETGQSL afterwards, English
  };
  // Both setters accept the letters of either language, but E and R belong to the incoming state
  // and A and S to the outgoing one. A letter foreign to the list, an empty text or a lower-case
  // letter selects "N" rather than keeping the previous state; "A" after "E" shows this for
  // incoming, "X" after "S" for outgoing.
  for (const Case& c : {Case{"N", "N", "N"},
                        {"J", "Y", "Y"},
                        {"Y", "Y", "Y"},
                        {"E", "R", "N"},
                        {"A", "N", "S"},
                        {"S", "N", "S"},
                        {"X", "N", "N"},
                        {"", "N", "N"},
                        {"y", "N", "N"}}) {
    SCOPED_TRACE(c.letter);
    qsl->PUTEQSL(c.letter);
    qsl->PUTGQSL(c.letter);
    EXPECT_EQ(qsl->GETEQSL(), c.incoming);
    EXPECT_EQ(qsl->GETGQSL(), c.outgoing);
  }
  settings::definitions().DEF_LANGUAGE = 1;
  qsl->PUTGQSL("S");
  EXPECT_EQ(qsl->GETGQSL(), "A");
}

TEST_F(ImportPagesTest, QslCharactersAreTrimmedOnTheWayOut) {
  xbase::set(*qsl, Symbol("PUTEQSLE"), Value("R  "));
  EXPECT_EQ(qsl->editText("SLEQSOIMPEQSLE"), "R  ");
  EXPECT_EQ(xbase::get(*qsl, Symbol("GETEQSLE")).asString(), "R");
  // The mode is the contrast: its getter returns the text padded to eight characters.
  xbase::set(*qsl, Symbol("PUTMODE"), Value("SSB"));
  EXPECT_EQ(xbase::get(*qsl, Symbol("GETMODE")).asString(), "SSB     ");
}

// Typing into an edit of `page` as the user does.
std::string typed(ImportPagesTest& t, ImportPageVo& page, const char* name, const char* keys) {
  auto* e = dynamic_cast<gui::Edit*>(page.control(name));
  // A missing edit gives a text that matches no case, so the check fails with a readable message
  // instead of crashing.
  if (!e) return "<no edit>";
  t.showPage(page);
  e->setText("");
  e->setFocus();
  // Typing has to begin at the picture's first position, wherever setting the focus left the
  // caret.
  t.driver.pressKey(gui::VK_HOME);
  t.driver.typeKeys(keys);
  return e->currentText();
}

TEST_F(ImportPagesTest, PicturesRefuseLettersOrRaiseThem) {
  // SLEDATENR accepts typing only while enabled, which takes the ticked box, the delimited layout
  // and a run of the row rule.
  tick(*fields, "CBDATE");
  format->PUTTEXTFORMAT("VARIABLE");
  fields->SETINPUTFIELDALL();
  struct Case {
    ImportPageVo* page;
    const char* edit;
    const char* keys;
    const char* text;
  };
  // Refused characters use up no position: "1a2b34" drops the letters to 1234, and the three-digit
  // picture then stops at "123". Other edits raise letters instead, so "ic7" becomes "IC7".
  const Case cases[] = {
      {fields, "SLEDATENR", "1a2b34", "123"},     {fields, "SLECALLSIGNNR", "x7", "7"},
      {format, "SLEQSOIMPSLINE", "12x45", "124"}, {format, "SLEQSOIMPCALLSEP", "ab", "A"},
      {qsl, "SLEQSOIMPPOWER", "5w00", "500"},     {qsl, "SLEQSOIMPRIG", "ic7", "IC7"},
      {qsl, "SLEQSOIMPHOMEQTH", "a1", "A1"},      {qsl, "SLEQSOIMPMODE", "ssb", "SSB"},
      {qsl, "SLEQSOIMPEQSLE", "yes!", "yes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    EXPECT_EQ(xbase::RTRIM(typed(*this, *c.page, c.edit, c.keys)), c.text);
  }
  // The start and length edits are enabled in the fixed layout only, so the layout is switched
  // back before their limits of four and two digits are tried.
  format->PUTTEXTFORMAT("FIXED");
  fields->SETINPUTFIELDALL();
  EXPECT_EQ(xbase::RTRIM(typed(*this, *fields, "SLEDATESTART", "12345")), "1234");
  EXPECT_EQ(xbase::RTRIM(typed(*this, *fields, "SLEDATELEN", "123")), "12");
}

}  // namespace
}  // namespace qsoimport

namespace qsoimport {
namespace {

TEST_F(ImportPagesTest, TabVisitsTheActiveEditsRowByRow) {
  tick(*fields, "CBDATE");
  tick(*fields, "CBBTIME");
  fields->control("SLECALLSIGNSTART")->setFocus();
  std::vector<std::string> visited;
  // Three active rows with two enabled edits each make six stops, so the sixth Tab wraps round to
  // the starting edit. The disabled number edits and the boxes are passed over.
  for (int i = 0; i < 6; ++i) {
    driver.pressKey(gui::VK_TAB);
    visited.emplace_back(gui::focusWindow()->nameSymbol().name());
  }
  EXPECT_EQ(visited,
            (std::vector<std::string>{"SLECALLSIGNLEN", "SLEDATESTART", "SLEDATELEN",
                                      "SLEAZEITSTART", "SLEAZEITLEN", "SLECALLSIGNSTART"}));
}

}  // namespace
}  // namespace qsoimport
