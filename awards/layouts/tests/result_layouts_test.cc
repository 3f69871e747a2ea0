/*
 * Checks the result layouts on two levels. The table test reads the layout constants without
 * creating a window and applies the common rules to each entry; the fixture tests create real
 * windows and check captions, the drawing of "&", resizing and the binding of a server. The table
 * test pins the alignment values, and the resize test shows their effect on actual rectangles, so
 * a change to either needs a look at both.
 */
#include "awards/layouts/result_layouts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "awards/windows/tests/result_window_fixture.h"
#include "platform/gui/control.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout.h"

namespace awards {
namespace {

using xbase::Symbol;
using xbase::Value;

// The expected ownerAlignment values: kGrow for the grid, which takes up the extra space, and
// kBottom for every other control.
constexpr std::uint16_t kGrow = 0x0580;
constexpr std::uint16_t kBottom = 0x1080;

// Returns a pointer into the layout's own table, or null when no control has that name, so callers
// check it before use.
const gui::ControlSpec* row(const gui::LayoutSpec& l, std::string_view name) {
  for (const gui::ControlSpec& c : l.controls)
    if (c.name == name) return &c;
  return nullptr;
}

std::uint32_t colour(int predefined) {
  return gui::predefinedColor(predefined).value;
}

// What every layout shares: template order from id 100, the resize kinds, the column titles with
// their text numbers and fallbacks, the legend of the matrices, the entity line's treatment of
// "&", the dialog font, the caption and that every control lies on the template.
TEST(ResultLayoutTable, RulesCommonToTheTwelveLayouts) {
  // The legend flag has to be stated for each layout because the name does not settle it:
  // ALLDIPLOM9_VO has a legend, ALLDIPLOM9I_VO has none.
  const struct {
    const char* layout;
    gui::Size size;
    bool legend;
  } kLayouts[] = {
      {"ALLDIPLOM_VO", {419, 257}, false},   {"ALLDIPLOMI_VO", {419, 251}, false},
      {"ALLDIPLOMW_VO", {419, 251}, false},  {"ALLDIPLOMS_VO", {419, 251}, false},
      {"ALLDIPLOMC_VO", {419, 171}, false},  {"ALLDIPLOMWAE_VO", {418, 257}, false},
      {"ALLDIPLOM5_VO", {418, 257}, true},   {"ALLDIPLOM9_VO", {418, 258}, true},
      {"ALLDIPLOM9I_VO", {419, 251}, false}, {"ALLDIPLOM5C_VO", {419, 171}, true},
      {"ALLDIPLOM5S_VO", {419, 251}, true},  {"ALLDIPLOM5W_VO", {418, 251}, true},
  };
  // The three arrays run in parallel: index i picks a title, its fallback caption and its pair of
  // text colour and background.
  const char* titles[] = {"DIPLCFMDTTITEL", "DIPLWRKDTTITEL", "DIPLMISSEDTTITEL"};
  const char* fallbacks[] = {"Bestätigt", "Gearbeitet", "Fehlend"};
  const std::pair<int, int> legend[] = {
      {gui::COLORRED, gui::COLORYELLOW},
      {gui::COLORBLACK, gui::COLORGREEN},
      {gui::COLORBLACK, gui::COLORWHITE},
  };
  for (const auto& e : kLayouts) {
    SCOPED_TRACE(e.layout);
    const gui::LayoutSpec* l = resultLayout(e.layout);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->dlu, e.size);
    EXPECT_EQ(l->caption, "Diplom");
    EXPECT_EQ(l->font.face, "MS Shell Dlg");
    EXPECT_EQ(l->font.points, 8);
    // Ids must run from 100 without gaps in table order, so inserting a control means renumbering
    // all that follow it.
    int id = 100;
    for (const gui::ControlSpec& c : l->controls) {
      SCOPED_TRACE(std::string(c.name));
      EXPECT_EQ(c.id, id++);
      const bool isGrid = c.className == "BRWBBROWSER";
      EXPECT_EQ(c.ownerAlignment, isGrid ? kGrow : kBottom);
      EXPECT_LE(c.dlu.right(), e.size.width);
      EXPECT_LE(c.dlu.bottom(), e.size.height);
      const bool entityLine = c.name == "DIPLINFOTEXT";
      // SS_NOPREFIX must be set on the entity line and on no other control. Without it an "&" in
      // the text is taken as a prefix mark and not drawn.
      EXPECT_EQ((c.style & gui::SS_NOPREFIX) != 0, entityLine);
      if (entityLine) {
        // Two truth values are compared, so the no-wrap type is required in ALLDIPLOM9I_VO and
        // forbidden in the other layouts. The mask is needed because the static type is a number
        // in the low bits of the style, not a separate flag.
        EXPECT_EQ((c.style & gui::SS_TYPEMASK) == gui::SS_LEFTNOWORDWRAP,
                  std::string_view(e.layout) == "ALLDIPLOM9I_VO");
      }
    }
    for (int i = 0; i < 3; ++i) {
      const gui::ControlSpec* t = row(*l, titles[i]);
      ASSERT_NE(t, nullptr);
      // The numbers run 1302, 1303 and 1304 in the order of the titles.
      EXPECT_EQ(t->textId, 1302 + i);
      EXPECT_EQ(t->caption, fallbacks[i]);
      EXPECT_EQ(t->textColor, colour(e.legend ? legend[i].first : gui::COLORBLACK));
      // Without a legend the background must be unset, which differs from being set to white. With
      // one, the first title is red on yellow.
      EXPECT_EQ(t->background, e.legend ? std::optional(colour(legend[i].second)) : std::nullopt);
    }
  }
}

class ResultLayoutTest : public testing::ResultWindowTest {};

TEST_F(ResultLayoutTest, WithoutItsTextsTheTitlesShowTheFallbacksAndTheCountersStartEmpty) {
  // Comes before the window is created, so that the captions have to come from the layout table.
  lang::unload();
  auto w = gui::create<AwardResultLayout>(nullptr, "ALLDIPLOM5_VO");
  EXPECT_EQ(w->control("DIPLCFMDTTITEL")->caption(), "Bestätigt");
  EXPECT_EQ(w->control("DIPLWRKDTTITEL")->caption(), "Gearbeitet");
  EXPECT_EQ(w->control("DIPLMISSEDTTITEL")->caption(), "Fehlend");
  for (const char* empty : {"DIPLINFOTEXT", "DIPLQSOINFOTEXT", "DIPLALLCOUNT", "DIPLDELCOUNT",
                            "DIPLCFMDACTCOUNT", "DIPLWRKDMISSEDCOUNT"})
    EXPECT_EQ(w->control(empty)->caption(), "") << empty;
  EXPECT_EQ(w->caption(), "Diplom");
}

TEST_F(ResultLayoutTest, TheAmpersandShowsLiterallyOnlyInTheEntityLine) {
  auto w = gui::create<AwardResultLayout>(nullptr, "ALLDIPLOMS_VO");
  // Both controls get the same caption, so the different results below come from the controls
  // themselves: "A&B" in the entity line, "AB" in the title.
  for (const char* name : {"DIPLINFOTEXT", "DIPLACTTITEL"}) w->control(name)->setCaption("A&B");
  EXPECT_EQ(dynamic_cast<gui::FixedText*>(w->control("DIPLINFOTEXT"))->displayText(), "A&B");
  EXPECT_EQ(dynamic_cast<gui::FixedText*>(w->control("DIPLACTTITEL"))->displayText(), "AB");
}

TEST_F(ResultLayoutTest, EnlargingWidensAndHeightensOnlyTheGridAndMovesTheRestDown) {
  for (const char* layout : {"ALLDIPLOM_VO", "ALLDIPLOMC_VO", "ALLDIPLOM5W_VO"}) {
    SCOPED_TRACE(layout);
    auto w = gui::create<AwardResultLayout>(nullptr, layout);
    const gui::LayoutSpec& spec = *resultLayout(layout);
    std::vector<gui::Rect> before;
    // Stored in table order, so before[i] belongs to spec.controls[i] in the loop after the
    // resize.
    for (const gui::ControlSpec& c : spec.controls) before.push_back(w->control(c.name)->rect());
    // The growth is converted to pixels because window sizes and control rectangles are compared
    // in pixels.
    const int dx = gui::dluToPixelsX(100), dy = gui::dluToPixelsY(50);
    w->setSize({w->size().width + dx, w->size().height + dy});
    for (std::size_t i = 0; i < spec.controls.size(); ++i) {
      const gui::ControlSpec& c = spec.controls[i];
      SCOPED_TRACE(std::string(c.name));
      const gui::Rect now = w->control(c.name)->rect();
      const gui::Rect& was = before[i];
      const bool isGrid = c.className == "BRWBBROWSER";
      EXPECT_EQ(now.left, was.left);
      // The grid keeps its top and gains dy in height, while the others move down by dy at
      // unchanged size, so the gap between them stays the same.
      EXPECT_EQ(now.top, isGrid ? was.top : was.top + dy);
      EXPECT_EQ(now.width, isGrid ? was.width + dx : was.width);
      EXPECT_EQ(now.height, isGrid ? was.height + dy : was.height);
    }
  }
}

// A result window binds a new server of its award when given none, and only binds one handed
// in.
TEST_F(ResultLayoutTest, TheDefaultServerOrTheOneHandedIn) {
  // The log must hold a contact before evaluateDxcc runs, and the evaluation must precede the
  // creation of the window that shows its result.
  dxccLog({{"K", 20, "20000101", "SSB", "E"}});
  for (const auto& [window, bandItem] : {std::pair{"DXCCDIPLOM", 1}, std::pair{"DXCCDIPLOM9", 4}}) {
    SCOPED_TRACE(window);
    evaluateDxcc(bandItem);
    // The only argument is an empty value and no server is passed, so the window has to make its
    // own, of the class named by its member entry.
    const Value own = xbase::createInstance(Symbol(window), {Value()});
    auto* w = own.objectAs<AWARDDIPLOM>();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->server(), nullptr);
    EXPECT_EQ(w->server()->className(), Symbol(w->member().serverClass));
    xbase::send(*w, Symbol("QUERYCLOSE"));

    const Value handed = xbase::createInstance(Symbol(w->member().serverClass), {});
    // The server is the third argument; the two before it are left empty.
    const Value made = xbase::createInstance(Symbol(window), {Value(), Value(), handed});
    auto* bound = made.objectAs<AWARDDIPLOM>();
    ASSERT_NE(bound, nullptr);
    // Compares addresses, not class names, since a server the window had made for itself would
    // have the same class and go unnoticed.
    EXPECT_EQ(bound->server(), handed.objectAs<table::DbServer>());
    xbase::send(*bound, Symbol("QUERYCLOSE"));
    gui::destroyAllWindows();
  }
}

}  // namespace
}  // namespace awards
