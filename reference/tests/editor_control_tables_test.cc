// The control tables of every reference editor's window and grid page, row by row against the
// values the editors were designed with: id, name, kind, text, position, size, font, anchoring,
// tooltip and tab order (the order of the rows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reference/editor_member.h"

namespace reference {
namespace {

// How a control follows its owner's size.
enum class Anchor { kNone, kGrows, kRightBottom, kBottom, kSpreads };

std::uint16_t alignmentOf(Anchor a) {
  switch (a) {
    case Anchor::kGrows:
      return 0x0580;
    case Anchor::kRightBottom:
      return 0x5080;
    case Anchor::kBottom:
      return 0x1080;
    case Anchor::kSpreads:
      return 0xCC80;
    case Anchor::kNone:
      break;
  }
  return 0;
}

enum class Font { kDialog, kButton, kEdit, kLabel };

gui::FontSpec fontOf(Font f) {
  switch (f) {
    case Font::kButton:
      return {.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
    case Font::kEdit:
      return {.face = "Microsoft Sans Serif", .points = 8, .weight = gui::FW_BOLD};
    case Font::kLabel:
      return {.face = "MS Sans Serif", .points = 8};
    case Font::kDialog:
      break;
  }
  return {};
}

struct Row {
  int id;
  const char* name;
  const char* kind;
  int textId;
  const char* text;
  gui::Rect at;
  Font font;
  Anchor anchor;
  const char* tooltip = "";
  const char* picture = "";
  int limit = 0;
};

struct Table {
  const char* layout;
  gui::Size size;
  int textId;
  const char* caption;
  std::vector<Row> rows;  // in tab order
};

void expectTable(const gui::LayoutSpec& spec, const Table& t) {
  SCOPED_TRACE(t.layout);
  EXPECT_EQ(spec.name, t.layout);
  EXPECT_EQ(std::pair(spec.dlu.width, spec.dlu.height), std::pair(t.size.width, t.size.height));
  EXPECT_EQ(spec.textId, t.textId);
  EXPECT_EQ(spec.caption, t.caption);
  ASSERT_EQ(spec.controls.size(), t.rows.size());
  for (std::size_t i = 0; i < t.rows.size(); ++i) {
    const gui::ControlSpec& c = spec.controls[i];
    const Row& r = t.rows[i];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.id, r.id);
    EXPECT_EQ(c.name, r.name);
    EXPECT_EQ(c.className, r.kind);
    EXPECT_EQ(c.textId, r.textId);
    EXPECT_EQ(c.caption, r.text);
    EXPECT_EQ((std::vector{c.dlu.left, c.dlu.top, c.dlu.width, c.dlu.height}),
              (std::vector{r.at.left, r.at.top, r.at.width, r.at.height}));
    const gui::FontSpec f = fontOf(r.font);
    EXPECT_EQ(c.font.face, f.face);
    EXPECT_EQ(c.font.points, f.points);
    EXPECT_EQ(c.font.weight, f.weight);
    EXPECT_EQ(c.ownerAlignment, alignmentOf(r.anchor));
    EXPECT_EQ(c.tooltip, r.tooltip);
    EXPECT_EQ(c.picture, r.picture);
    EXPECT_EQ(c.textLimit, r.limit);
  }
}

// The window's three controls: ids and order by variant, positions by member.
std::vector<Row> windowRows(bool variant1, gui::Rect del, gui::Rect add, gui::Rect tabs) {
  const Row d{variant1 ? 100 : 101, "PUSH_DELETE",        "PUSHBUTTON",   1270, "&Löschen", del,
              Font::kButton,        Anchor::kRightBottom, "Delete record"};
  const Row n{variant1 ? 101 : 102, "PUSH_NEW",      "PUSHBUTTON",    1269, "&Neu", add,
              Font::kButton,        Anchor::kBottom, "Add new record"};
  const Row t{variant1 ? 102 : 100, "TABCONTROL",  "TABSTANDARD", 0, "", tabs,
              Font::kDialog,        Anchor::kGrows};
  if (variant1) return {d, n, t};
  return {t, d, n};
}

TEST(EditorControlTables, WindowsHoldTheirVariantsThreeControls) {
  const struct {
    const EditorMember& member;
    Table table;
  } cases[] = {
      {kCountryMember,
       {"PrefixUpdate_vo",
        {465, 264},
        1275,
        "Prefixdatei ändern",
        windowRows(true, {353, 246, 107, 15}, {6, 246, 100, 15}, {6, 6, 454, 234})}},
      {kSpecialPrefixMember,
       {"sPrefixUpdate_vo",
        {466, 251},
        1276,
        "Spezial Prefixdatei ändern",
        windowRows(true, {353, 233, 107, 16}, {6, 233, 100, 16}, {6, 6, 454, 221})}},
      {kPointerMember,
       {"ZeigerUpdate_vo",
        {179, 248},
        1278,
        "Prefixzeigerliste ändern",
        windowRows(false, {93, 227, 80, 16}, {6, 227, 80, 16}, {6, 6, 167, 215})}},
      {kSynonymMember,
       {"SynonymUpdate_vo",
        {179, 248},
        1277,
        "Synonymliste ändern",
        windowRows(false, {93, 227, 80, 16}, {6, 227, 80, 16}, {6, 6, 167, 215})}},
      {kAdditionalDxccMember,
       {"ERSATZupdate_vo",
        {198, 248},
        1273,
        "Aufgehobene DXCCs ändern",
        windowRows(false, {106, 227, 87, 16}, {6, 227, 87, 16}, {6, 6, 187, 215})}},
      {kDokMember,
       {"DOKupdate_vo",
        {332, 248},
        1272,
        "DOK Datei ändern",
        windowRows(false, {233, 227, 93, 16}, {6, 227, 94, 16}, {6, 6, 320, 215})}},
      {kIotaMember,
       {"IotaUpdate_vo",
        {466, 251},
        1274,
        "IOTA Datei ändern",
        windowRows(true, {353, 233, 107, 16}, {6, 233, 100, 16}, {6, 6, 454, 221})}},
      {kDigListMember,
       {"DiglisteUpdate_vo",
        {258, 245},
        1267,
        "DIGLISTE editieren",
        windowRows(true, {153, 227, 100, 16}, {6, 227, 100, 16}, {6, 6, 247, 215})}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.member.windowKeys, c.table.rows.front().id == 100 &&
                                       std::string(c.table.rows.front().name) == "PUSH_DELETE");
    expectTable(*c.member.window, c.table);
  }
}

TEST(EditorControlTables, GridPagesHoldOneGrowingGrid) {
  const struct {
    const EditorMember& member;
    const char* layout;
    gui::Size page;
    const char* grid;
    gui::Rect at;
  } cases[] = {
      {kCountryMember, "tabPREFIXbrowse_vo", {442, 208}, "PREFIXBROWSER", {0, 0, 441, 208}},
      {kSpecialPrefixMember, "tabsPREFIXbrowse_vo", {442, 196}, "SPREFIXBROWSER", {0, 0, 443, 195}},
      {kPointerMember, "tabZEIGERbrowse_vo", {155, 196}, "ZEIGERBROWSER", {0, 0, 155, 195}},
      {kSynonymMember, "tabSYNONYMbrowse_vo", {156, 196}, "SYNONYMBROWSER", {0, 0, 153, 195}},
      {kAdditionalDxccMember, "tabERSATZbrowse_vo", {176, 196}, "ERSATZBROWSER", {0, 0, 173, 195}},
      {kDokMember, "tabDOKbrowse_vo", {310, 196}, "DOKBROWSER", {0, 0, 306, 194}},
      {kIotaMember, "tabIOTAbrowse_vo", {442, 196}, "IOTABROWSER", {0, 0, 440, 195}},
      {kDigListMember, "tabDIGLISTEbrowse_vo", {232, 195}, "DIGLISTEBROWSER", {0, 0, 232, 195}},
  };
  for (const auto& c : cases) {
    expectTable(*c.member.browse,
                {c.layout,
                 c.page,
                 0,
                 "",
                 {{100, c.grid, "BRWBBROWSER", 0, "", c.at, Font::kDialog, Anchor::kGrows}}});
    EXPECT_TRUE(c.member.browse->controls[0].style & gui::WS_TABSTOP);
  }
}

}  // namespace
}  // namespace reference
