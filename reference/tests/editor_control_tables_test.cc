// The control tables of every reference editor's window and grid page, row by row against the
// values the editors were designed with: id, name, kind, text, position, size, font, anchoring,
// tooltip and tab order (the order of the rows).
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "reference/editor_member.h"

namespace reference {
namespace {

// How a control follows its owner's size.
enum class Anchor { kNone, kGrows, kRightBottom, kBottom, kSpreads };

// Gives the number a control spec must hold as its ownerAlignment. The value is compared whole, so
// a control that follows its owner in one direction too many fails as well. kNone leaves the
// switch and gives 0.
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

// The fonts the tables tell apart. kDialog stands for a control that names no font of its own.
enum class Font { kDialog, kButton, kEdit, kLabel };

// Buttons and edits differ in the face alone, both being 8 point bold. Labels share the buttons'
// face but set no weight, so the weight expected of them is the FontSpec default.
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
  // A default FontSpec: its face, size and weight are still compared, so a control that should
  // name no font fails if it does.
  return {};
}

// One expected control. The tables fill it by position, so a member put in between shifts the
// values of every row written below. The members from tooltip on have defaults, and a row that
// leaves them out expects them to be empty or 0 rather than leaving them unchecked.
struct Row {
  int id;
  const char* name;
  const char* kind;
  // Checked apart from the text: a label such as "WPR" has 0 here, while "Land" has 1352 and its
  // text as well.
  int textId;
  const char* text;
  // Holds left, top, width and height, not two corners. The country window's delete button {353,
  // 246, 107, 15} ends at 460 across and 261 down, inside the 465 by 264 window.
  gui::Rect at;
  Font font;
  Anchor anchor;
  const char* tooltip = "";
  const char* picture = "";
  int limit = 0;
  // A string and not a pointer like its neighbours, because help contexts are put together at run
  // time; a pointer into the temporary result would be left dangling.
  std::string help = {};
};

// The expected layout as a whole. The position of a row is itself an expected value, since tab
// order is checked by comparing equal positions.
struct Table {
  const char* layout;
  gui::Size size;
  int textId;
  const char* caption;
  std::vector<Row> rows;  // in tab order
};

// Checks the layout's own values first and then each control against the row at the same position.
// Two controls swapped in tab order therefore fail in both rows, even if each is right in itself.
// The window, grid page and form tests all end here.
void expectTable(const gui::LayoutSpec& spec, const Table& t) {
  // The callers run through many layouts in one test, so a failure needs the layout's name beside
  // it, and further down the control's name too.
  SCOPED_TRACE(t.layout);
  EXPECT_EQ(spec.name, t.layout);
  // Comparing pairs puts width and height into one failure message.
  EXPECT_EQ(std::pair(spec.dlu.width, spec.dlu.height), std::pair(t.size.width, t.size.height));
  EXPECT_EQ(spec.textId, t.textId);
  EXPECT_EQ(spec.caption, t.caption);
  // This has to stop the function: the loop below reads both lists with one index, and a shorter
  // control list would be read past its end.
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
    // The four numbers are compared as one list, so a misplaced control shows its whole position
    // and size in the message.
    EXPECT_EQ((std::vector{c.dlu.left, c.dlu.top, c.dlu.width, c.dlu.height}),
              (std::vector{r.at.left, r.at.top, r.at.width, r.at.height}));
    // The row names a font by kind; it is turned into face, size and weight here, and these three
    // are what the control must match.
    const gui::FontSpec f = fontOf(r.font);
    EXPECT_EQ(c.font.face, f.face);
    EXPECT_EQ(c.font.points, f.points);
    EXPECT_EQ(c.font.weight, f.weight);
    EXPECT_EQ(c.ownerAlignment, alignmentOf(r.anchor));
    EXPECT_EQ(c.tooltip, r.tooltip);
    EXPECT_EQ(c.picture, r.picture);
    EXPECT_EQ(c.textLimit, r.limit);
    EXPECT_EQ(c.helpContext, r.help);
  }
}

// The window's three controls: ids and order by variant, positions by member.
std::vector<Row> windowRows(bool variant1, gui::Rect del, gui::Rect add, gui::Rect tabs) {
  // In both variants the ids run 100, 101, 102 in tab order. Variant 1 has delete, new, tab
  // control; the other has tab control, delete, new. The id chosen in each row must therefore
  // agree with the order returned at the end.
  const Row d{variant1 ? 100 : 101, "PUSH_DELETE",        "PUSHBUTTON",   1270, "&Löschen", del,
              Font::kButton,        Anchor::kRightBottom, "Delete record"};
  // The new button stays at the left and follows the bottom edge, while the delete button above
  // follows the right edge too.
  const Row n{variant1 ? 101 : 102, "PUSH_NEW",      "PUSHBUTTON",    1269, "&Neu", add,
              Font::kButton,        Anchor::kBottom, "Add new record"};
  // The tab control has no text or font of its own and grows with the window, filling the room the
  // two buttons leave above them.
  const Row t{variant1 ? 102 : 100, "TABCONTROL",  "TABSTANDARD", 0, "", tabs,
              Font::kDialog,        Anchor::kGrows};
  // The returned order is the tab order that expectTable checks, with the ids ascending from 100
  // either way.
  if (variant1) return {d, n, t};
  return {t, d, n};
}

// Runs over all eight editors. The country, special prefix, IOTA and DIG list windows use variant
// 1, the pointer, synonym, additional DXCC and DOK windows the other. Positions and sizes are
// given for each window, since even windows of the same size may place their buttons differently.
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
    // The expected table itself tells the variant: a first row with id 100 named PUSH_DELETE means
    // variant 1. The member's windowKeys must be true for exactly those windows, so a member moved
    // to the other variant needs both its flag and its table changed.
    EXPECT_EQ(c.member.windowKeys, c.table.rows.front().id == 100 &&
                                       std::string(c.table.rows.front().name) == "PUSH_DELETE");
    expectTable(*c.member.window, c.table);
  }
}

// The grid's rectangle is listed apart from the page size because the two need not agree: the DOK
// grid is 306 by 194 on a page of 310 by 196, and the special prefix grid is 443 wide on a page of
// 442.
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
    // A page has no caption and no text number, and its list has a single row. The count check in
    // expectTable therefore also proves that nothing but the grid stands on the page.
    expectTable(*c.member.browse,
                {c.layout,
                 c.page,
                 0,
                 "",
                 {{100, c.grid, "BRWBBROWSER", 0, "", c.at, Font::kDialog, Anchor::kGrows}}});
    // Row has no member for the style, so the tab stop is checked here. Without it the Tab key
    // would not reach the grid.
    EXPECT_TRUE(c.member.browse->controls[0].style & gui::WS_TABSTOP);
  }
}

// A form's bound edit: it shows its field, so it has no text of its own; its picture, text
// limit, tooltip and help context.
Row edit(int id, const char* name, gui::Rect at, const char* picture = "", int limit = 0,
         const char* tooltip = "", std::string help = {}) {
  // The text number 0 and the empty text are expected values too: an edit whose spec carried a
  // caption would fail. Font and anchoring are the same for every form's edits and so are not
  // parameters.
  return {id,      name,    "SLEBACKGROUND", 0,   "", at, Font::kEdit, Anchor::kSpreads,
          tooltip, picture, limit,           help};
}
Row label(const char* kind, Font font, int id, const char* name, int textId, const char* text,
          gui::Rect at) {
  // Tooltip, picture, limit and help context stay at Row's defaults, so a label that carries any
  // of them fails.
  return {id, name, kind, textId, text, at, font, Anchor::kSpreads};
}

// This form has its own test because its rows are written with two short helpers, one for edits
// and one for labels, which add what all rows of a kind share.
TEST(EditorControlTables, TheCountryFormShowsTwoColumnsOfLabelledFields) {
  const char* date = "99.99.9999";
  // Builds the help context from the field name, so REF_LA gives "La_vo_REF_LA", and expects no
  // tooltip. The limit is separate from the picture: BIS_DATUM and WAE_BIS share the date picture,
  // but the first expects limit 0 and the second 8.
  auto e = [](int id, const char* name, gui::Rect at, const char* picture, int limit = 0) {
    return edit(id, name, at, picture, limit, "", "La_vo_" + std::string(name));
  };
  // Class and font are fixed here for all labels of this form; the DOK form's labels use another
  // class and the dialog's own font.
  auto l = [](int id, const char* name, int textId, const char* text, gui::Rect at) {
    return label("VXFIXEDTEXT", Font::kLabel, id, name, textId, text, at);
  };
  // Tab order is not screen order. The first sixteen edits run down the left column, but their
  // labels then run upwards from First Land at 178 to Prefix at 6, with ADIF Number at 190 after
  // them. The right column, at 206 and 273, mixes labels and edits. Sorting the rows by position
  // would break the check.
  expectTable(*kCountryMember.form,
              {"tabPREFIXform_vo",
               {442, 208},
               0,
               "",
               {
                   e(100, "REF_LA", {113, 6, 100, 12}, "!!!!!!"),
                   e(101, "WAE", {113, 18, 73, 12}, "!!!!!"),
                   e(102, "LAND", {113, 30, 287, 13}, ""),
                   e(103, "BREITE", {113, 43, 100, 12}, ""),
                   e(104, "LAENGE", {113, 55, 100, 12}, ""),
                   e(105, "ZEIT", {113, 67, 47, 13}, ""),
                   e(106, "CN", {113, 80, 40, 12}, "!!"),
                   e(107, "ZN", {113, 92, 40, 12}, "99"),
                   e(108, "DXCC", {113, 104, 73, 12}, "!!!!!"),
                   e(109, "ITU", {113, 116, 47, 13}, "99"),
                   e(110, "WPR", {113, 129, 60, 12}, "!!!!"),
                   e(111, "DEL_CTRY", {113, 141, 27, 12}, "9"),
                   e(112, "BIS_DATUM", {113, 153, 73, 13}, date),
                   e(113, "VON_DATUM", {113, 166, 73, 12}, date),
                   e(114, "FIRST_LAND", {113, 178, 27, 12}, "9"),
                   e(115, "ADIF_NBR", {113, 190, 27, 13}, "99999"),
                   l(116, "SC_FIRST_LAND", 0, "First Land", {40, 178, 66, 12}),
                   l(117, "SC_VON_DATUM", 1357, "Von Datum", {40, 166, 66, 12}),
                   l(118, "SC_BIS_DATUM", 1356, "Bis Datum", {40, 153, 66, 13}),
                   l(119, "SC_DEL_CTRY", 0, "Del. Country", {40, 141, 66, 12}),
                   l(120, "SC_WPR", 0, "WPR", {40, 129, 66, 12}),
                   l(121, "SC_ITU", 0, "ITU", {40, 116, 66, 13}),
                   l(122, "SC_DXCC", 0, "DXCC", {40, 104, 66, 12}),
                   l(123, "SC_ZN", 0, "Zone", {40, 92, 66, 12}),
                   l(124, "SC_CN", 0, "Continent", {40, 80, 66, 12}),
                   l(125, "SC_ZEIT", 1355, "Stunden", {40, 67, 66, 13}),
                   l(126, "SC_LAENGE", 1354, "Länge", {40, 55, 66, 12}),
                   l(127, "SC_BREITE", 1353, "Breite", {40, 43, 66, 12}),
                   l(128, "SC_LAND", 1352, "Land", {40, 30, 66, 13}),
                   l(129, "SC_WAE", 0, "WAE", {40, 18, 66, 12}),
                   l(130, "SC_REF_LA", 0, "Prefix", {40, 6, 66, 12}),
                   l(131, "SC_ADIF_NBR", 0, "ADIF Number", {40, 190, 66, 13}),
                   l(132, "SC_DEL_WAE", 0, "Del. WAE", {206, 129, 60, 12}),
                   e(133, "DEL_WAE", {273, 129, 27, 12}, "9", 1),
                   l(134, "SC_WAE_BIS", 1356, "Bis Datum", {206, 141, 60, 12}),
                   l(135, "SC_WAE_VON", 1357, "Von Datum", {206, 153, 60, 13}),
                   l(136, "SC_FIRST_WAE", 0, "First WAE", {206, 166, 60, 12}),
                   e(137, "WAE_BIS", {273, 141, 73, 12}, date, 8),
                   e(138, "WAE_VON", {273, 153, 73, 13}, date, 8),
                   e(139, "FIRST_WAE", {273, 166, 27, 12}, "9", 1),
                   e(140, "OBLAST", {273, 178, 27, 12}, "!!", 2),
                   e(141, "OBLASTNAME", {273, 190, 167, 13}, ""),
                   l(142, "SC_OBLAST", 0, "Oblast", {206, 178, 60, 12}),
                   l(143, "SC_OBLASTNAME", 0, "Oblast Name", {206, 190, 60, 13}),
               }});
}

// Unlike the country form, each edit here has a tooltip, so the rows call edit directly. The DOK
// edit comes first, then all five labels, then the other four edits.
TEST(EditorControlTables, TheDokFormLabelsItsFiveFields) {
  // Pins the text number to 0: all five labels of this form expect a fixed text.
  auto l = [](int id, const char* name, const char* text, gui::Rect at) {
    return label("FIXEDTEXT", Font::kDialog, id, name, 0, text, at);
  };
  expectTable(
      *kDokMember.form,
      {"tabDOKform_vo",
       {299, 171},
       0,
       "",
       {
           // The DOK edit takes the field's twelve characters, not eight.
           edit(100, "DOK", {73, 43, 117, 12}, "!!!!!!!!!!!!", 12, "DOK", "DOK_vo_DOK"),
           l(101, "SC_DOK", "DOK:", {20, 43, 46, 12}),
           l(102, "SC_DOK_NAME", "DOK-Name:", {20, 61, 50, 12}),
           l(103, "SC_DXCC", "DXCC:", {20, 80, 46, 12}),
           l(104, "SC_DISTRICT", "District:", {20, 98, 46, 12}),
           l(105, "SC_FLAGS", "Flags:", {20, 116, 46, 13}),
           edit(106, "DOK_NAME", {73, 61, 200, 12}, "", 0, "DOK/Region Name", "DOK_vo_DOK_NAME"),
           edit(107, "DXCC", {73, 80, 67, 12}, "!!!!!", 0, "DXCC", "DOK_vo_DXCC"),
           edit(108, "DISTRICT", {73, 98, 47, 12}, "!!!", 0, "District", "DOK_vo_DISTRICT"),
           edit(109, "FLAGS", {73, 116, 33, 13}, "!!!", 3, "Flags", "DOK_vo_FLAGS"),
       }});
}

// The other members' forms: each edit's help context is the table's name, "_vo_" and the field.
struct E {
  int id;
  const char* name;
  gui::Rect at;
  // Left out, the picture is expected to be empty and the limit 0, as for LAND, which takes free
  // text.
  const char* picture = "";
  int limit = 0;
};
// Has no class or font, because these are the same for all labels of one form and are kept in
// Member.
struct L {
  int id;
  const char* name;
  int textId;
  const char* text;
  gui::Rect at;
};

// Covers the six forms besides the country and DOK forms. The rows are kept short, and what a
// whole form has in common, namely label class, label font and help prefix, is stated once per
// member and joined to each row in the loop at the end.
TEST(EditorControlTables, EachMembersFormLabelsItsFields) {
  const char* dots = "99.99.9999";
  const char* colons = "99:99:9999";  // the additional-DXCC table's own date picture
  // The form's size is its own and need not match the grid page of the same editor: the DIG list
  // form is 192 wide, its grid page 232.
  struct Member {
    const EditorMember& member;
    // The first part of the help contexts, compared with upper and lower case as written: "Laz"
    // and "IOTA" are both meant literally.
    const char* table;
    const char* labelClass;
    Font labelFont;
    const char* layout;
    gui::Size size;
    // Edits and labels share one list because their mixture is the tab order. In the IOTA form
    // edit 100 is followed by labels 101 to 108 and then edits 109 to 115, which two separate
    // lists could not express.
    std::vector<std::variant<E, L>> rows;  // in tab order
  };
  const Member members[] = {
      {kSpecialPrefixMember,
       "La1",
       "VXFIXEDTEXT",
       Font::kLabel,
       "tabsPREFIXform_vo",
       {442, 196},
       {E{100, "WPR", {100, 6, 66, 12}, "!!!!"},
        E{101, "WAE", {100, 18, 80, 12}, "!!!!!"},
        E{102, "LAND", {100, 30, 286, 13}},
        E{103, "BREITE", {100, 43, 106, 12}},
        E{104, "LAENGE", {100, 55, 106, 12}},
        E{105, "ZEIT", {100, 67, 53, 13}},
        E{106, "CN", {100, 80, 40, 12}, "!!"},
        E{107, "ZN", {100, 92, 40, 12}, "99"},
        E{108, "DXCC", {100, 104, 80, 12}, "!!!!!"},
        E{109, "ITU", {100, 116, 40, 13}, "99"},
        E{110, "DEL_CTRY", {100, 129, 33, 12}, "9"},
        E{111, "FIRST_LAND", {100, 141, 33, 12}, "9"},
        E{112, "ADIF_NBR", {100, 153, 33, 13}, "99999"},
        L{113, "SC_LAND", 1352, "Land", {26, 30, 67, 13}},
        L{114, "SC_BREITE", 1353, "Breite", {26, 43, 67, 12}},
        L{115, "SC_LAENGE", 1354, "Länge", {26, 55, 67, 12}},
        L{116, "SC_ZEIT", 1355, "Stunden", {26, 67, 67, 13}},
        L{117, "SC_CN", 0, "Continent", {26, 80, 67, 12}},
        L{118, "SC_ZN", 0, "Zone", {26, 92, 67, 12}},
        L{119, "SC_DXCC", 0, "DXCC", {26, 104, 67, 12}},
        L{120, "SC_ITU", 0, "ITU", {26, 116, 67, 13}},
        L{121, "SC_WAE", 0, "WAE", {26, 18, 67, 12}},
        L{122, "SC_WPR", 0, "WPR", {26, 6, 67, 13}},
        L{123, "SC_DEL_CTRY", 0, "Del. Country", {26, 129, 67, 12}},
        L{124, "SC_FIRST_LAND", 0, "First Land", {26, 141, 67, 12}},
        L{125, "SC_ADIF_NBR", 0, "ADIF Number", {26, 153, 67, 13}},
        L{126, "SC_FIRST_WAE", 0, "First WAE", {26, 166, 67, 12}},
        L{127, "SC_DEL_WAE", 0, "Del. WAE", {180, 166, 66, 12}},
        L{128, "SC_WAE_BIS", 0, "WAE until date", {26, 178, 67, 12}},
        L{129, "SC_WAE_VON", 0, "WAE from date", {180, 178, 66, 12}},
        E{130, "FIRST_WAE", {100, 166, 33, 12}, "9", 1},
        E{131, "DEL_WAE", {253, 166, 33, 12}, "9", 1},
        E{132, "WAE_BIS", {100, 178, 53, 12}, dots, 8},
        E{133, "WAE_VON", {253, 178, 53, 12}, dots, 8}}},
      {kPointerMember,
       "Laz",
       "VXFIXEDTEXT",
       Font::kDialog,
       "tabZEIGERform_vo",
       {156, 195},
       {E{100, "PREFIX", {66, 67, 74, 13}, "!!!!!!"}, E{101, "REF_LA", {66, 92, 74, 12}, "!!!!!!"},
        L{102, "SC_REF_LA", 0, "Ref La:", {13, 92, 47, 12}},
        L{103, "SC_PREFIX", 0, "Prefix:", {13, 67, 47, 13}}}},
      {kSynonymMember,
       "Synonym",
       "VXFIXEDTEXT",
       Font::kLabel,
       "tabSYNONYMform_vo",
       {156, 195},
       {E{100, "ERSATZ", {80, 98, 46, 12}, "!!!"}, E{101, "SYNONYME", {80, 73, 46, 13}, "!!"},
        L{102, "SC_ERSATZ", 1358, "Ersatz:", {20, 98, 60, 12}},
        L{103, "SC_SYNONYME", 0, "Synonyms:", {20, 73, 60, 13}}}},
      {kAdditionalDxccMember,
       "La2",
       "FIXEDTEXT",
       Font::kDialog,
       "tabERSATZform_vo",
       {176, 196},
       {E{100, "DXCC", {73, 49, 73, 12}, "!!!!!"}, E{101, "ADD_DXCC", {73, 73, 73, 13}, "!!!!!"},
        E{102, "FROM_DATE", {73, 98, 73, 12}, colons}, E{103, "TO_DATE", {73, 123, 73, 12}, colons},
        L{104, "SC_DXCC", 0, "DXCC", {26, 49, 47, 12}},
        L{105, "SC_ADD_DXCC", 1359, "Zus. DXCC", {26, 73, 47, 13}},
        L{106, "SC_FROM_DATE", 1357, "Datum ->", {26, 98, 47, 12}},
        L{107, "SC_TO_DATE", 1356, "-> Datum", {26, 123, 47, 12}}}},
      {kIotaMember,
       "IOTA",
       "VXFIXEDTEXT",
       Font::kDialog,
       "tabIOTAform_vo",
       {442, 195},
       {E{100, "IOTA", {66, 24, 74, 12}, "!!!!!"}, L{101, "SC_IOTA", 0, "IOTA", {6, 24, 54, 12}},
        L{102, "SC_DXCC", 0, "DXCC", {6, 43, 54, 12}},
        L{103, "SC_LA1", 0, "Lat. 1", {6, 61, 54, 12}},
        L{104, "SC_LA2", 0, "Lat. 2", {6, 80, 54, 12}},
        L{105, "SC_LO1", 0, "Long. 1", {6, 98, 54, 12}},
        L{106, "SC_LO2", 0, "Long. 2", {6, 116, 54, 13}}, L{107, "SC_A", 0, "A", {6, 135, 54, 12}},
        L{108, "SC_NAME", 0, "IOTA Name", {6, 153, 54, 13}},
        E{109, "DXCC", {66, 43, 140, 12}, "XXXXXXXXXXXXXXXXXXXX"}, E{110, "LA1", {66, 61, 100, 12}},
        E{111, "LA2", {66, 80, 100, 12}}, E{112, "LO1", {66, 98, 100, 12}},
        E{113, "LO2", {66, 116, 100, 13}}, E{114, "A", {66, 135, 27, 12}, "!"},
        E{115, "IOTANAME", {66, 153, 367, 13}}}},
      {kDigListMember,
       "DIG_LIST",
       "FIXEDTEXT",
       Font::kDialog,
       "tabDIGLISTEform_vo",
       {192, 195},
       {E{100, "DIGNR", {73, 36, 73, 13}, "!!!!!!"},
        E{101, "CALL_AKT", {73, 61, 100, 12}, "!!!!!!!!!!"}, E{102, "VORNAME", {73, 86, 100, 12}},
        E{103, "DOK", {73, 110, 87, 13}, "!!!!!!!!"}, E{104, "SK", {73, 135, 73, 12}},
        L{105, "SC_DOK", 0, "DOK", {13, 110, 53, 13}},
        L{106, "SC_VORNAME", 0, "Name", {13, 86, 53, 12}},
        L{107, "SC_CALL_AKT", 1266, "Rufzeichen", {13, 61, 53, 12}},
        L{108, "SC_DIGNR", 0, "DIG", {13, 36, 53, 13}},
        L{109, "SC_SK", 0, "Silent Key", {13, 135, 53, 12}}}},
  };
  for (const Member& m : members) {
    // Starts without rows; the loop appends them in the member's order, which must be kept since
    // expectTable compares by position.
    Table t{m.layout, m.size, 0, "", {}};
    for (const auto& row : m.rows) {
      // get_if gives null when the row is a label, which sends it to the other branch.
      if (const E* e = std::get_if<E>(&row)) {
        // For the special prefix form's first edit this gives "La1", "_vo_" and "WPR", so
        // "La1_vo_WPR". The empty string before it means that no tooltip is expected on these
        // edits.
        t.rows.push_back(edit(e->id, e->name, e->at, e->picture, e->limit, "",
                              std::string(m.table) + "_vo_" + e->name));
      } else {
        // Cannot throw: the variant has two alternatives and the edit has been ruled out.
        const L& l = std::get<L>(row);
        t.rows.push_back(label(m.labelClass, m.labelFont, l.id, l.name, l.textId, l.text, l.at));
      }
    }
    expectTable(*m.member.form, t);
  }
}

}  // namespace
}  // namespace reference
