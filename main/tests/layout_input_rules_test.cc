// The pictures and text limits the windows' descriptions give their fields: what an operator may
// type where, kept apart from the rest of each row, which the checks over every layout cover.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "main/tests/all_layouts.h"
#include "platform/xbase/strings.h"

namespace {

using velmar::testing::allLayouts;

// Holds a hand-written table of expected input rules against the layouts the program registers.
// Each entry names a layout, which layoutNamed finds among allLayouts(), and lists rules that the
// test matches to that layout's rows by control name, comparing picture and text limit exactly.
// The check runs one way: a control with a picture or limit that the table does not list goes
// unnoticed here, so a new field's rule needs its own line. A rule changed in a layout has to be
// changed in the table too.
struct InputRule {
  // Compared with the row's name as it stands, case included, unlike the layout's name; a
  // different spelling counts as a missing control.
  std::string_view control;
  // An xBase picture: "9" takes a digit, "!" turns a letter into a capital, "X" takes any
  // character, and other characters such as ":" or "." stand as they are. "99:99" thus has four
  // places to type in and one fixed colon. Empty means the row must have no picture, which is
  // checked like any other value.
  std::string_view picture;
  // The row's own text limit, 0 where it sets none, as for REF_LA, whose picture alone bounds the
  // text. It need not equal the picture's length: WAE_BIS has the ten characters of "99.99.9999"
  // but a limit of 8, its digits without the dots, while "99:99" goes with 5, the colon included.
  int limit;
};

// Rules are grouped by layout because a control name is unique only within one: DOK takes twelve
// characters in tabDOKform_vo but eight in tabDIGLISTEform_vo.
struct LayoutInputRules {
  std::string_view layout;
  // A vector, since the lists differ in length, from one rule for K_QSLMGR_VO to seventeen for
  // tabPREFIXform_vo; it is also why the table is const and not constexpr.
  std::vector<InputRule> rules;
};

// clang-format off
const LayoutInputRules kInputRules[] = {
    {"k_allg_vo",
     {
         {"K_ALLG_CFGNR_VAR", "99", 2},
         {"K_ALLG_CALL_VAR", "!!!!!!!!!!!!!!!", 15},
         {"K_ALLG_TD_VAR", "###", 3},
         {"K_ALLG_DOK_VAR", "!!!!!!!!!!!!", 12},
         {"K_ALLG_LOC_VAR", "!!!!!!", 6},
         {"K_ALLG_LO_VAR", "!!!!!!!!!!!!!!!", 15},
         {"K_ALLG_LA_VAR", "!!!!!!!!!!!!!!!", 15},
         {"K_ALLG_NAME_VAR", "!XXXXXXXXXXXXXX", 15},
         {"K_ALLG_ORT_VAR", "!XXXXXXXXXXXXXXXXXXXXXXXX", 25},
         {"K_ALLG_DXCC_VAR", "!!!!!", 5},
         {"K_ALLG_LW_VAR", "", 200},
         {"K_ALLG_LOG_VAR", "", 200},
         {"K_ALLG_START_TIME_SLE", "99:99", 5},
         {"K_ALLG_END_TIME_SLE", "99:99", 5},
     }},
    {"k_vorbes_vo",
     {
         {"K_VORBES_WERT_QRG_VAR", "!!!!!!!!!!!!!!!!", 16},
         {"K_VORBES_WERT_MODE_VAR", "!!!!!!!!", 8},
         {"K_VORBES_WERT_ERPT_VAR", "!!!!!!!", 7},
         {"K_VORBES_WERT_ERPTCW_VAR", "!!!!!!!", 7},
         {"K_VORBES_WERT_GRPT_VAR", "!!!!!!!", 7},
         {"K_VORBES_WERT_GRPTCW_VAR", "!!!!!!!", 7},
         {"K_VORBES_WERT_EQSL_VAR", "!", 1},
         {"K_VORBES_WERT_GQSL_VAR", "!", 1},
         {"K_VORBES_WERT_AZEIT_VAR", "99:99", 5},
         {"K_VORBES_WERT_EZEIT_VAR", "99:99", 5},
         {"K_VORBES_WERT_PWR_VAR", "!!!!", 4},
         {"K_VORBES_WERT_RIG_VAR", "!!!!", 4},
         {"K_VORBES_WERT_SPEZ_VAR", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 30},
         {"K_VORBES_WERT_BEM_VAR", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 50},
         {"K_VORBES_WERT_SATNAME_VAR", "!!!!!!!!!!", 10},
         {"K_VORBES_WERT_SATMODE_VAR", "!!", 2},
     }},
    {"K_PACKET_VO",
     {
         {"PRDDESERVER_VAR", "@!", 50},
         {"PRDDETOPIC_VAR", "", 50},
         {"PRDDEITEM_VAR", "", 50},
         {"PRDDEPROG_VAR", "", 200},
         {"PRMAXRX_VAR", "999", 3},
         {"PRMAXDX_VAR", "999", 3},
         {"PRCMDCHARVAR", "999", 3},
         {"PRINITFILE_VAR", "", 200},
         {"PRTRACEFILE_VAR", "", 200},
         {"TELNETHOST_VAR", "", 200},
         {"TELNETPORT_VAR", "99999", 5},
         {"TELNETLOGIN_VAR", "", 20},
     }},
    {"K_PACKETTCPIP_VO",
     {
         {"POLLINGSLE", "99", 2},
     }},
    {"K_CALLBOOK_VO",
     {
         {"K_CD_PATH_VAR", "", 200},
         {"K_CD1_PATH_VAR", "", 200},
         {"K_CD_PROXY_VAR", "", 200},
         {"K_CD_PORT_VAR", "", 200},
         {"K_CD_QRZID_VAR", "", 200},
         {"K_CD_QRZPW_VAR", "", 200},
     }},
    {"K_QSLMGR_VO",
     {
         {"K_MGR_PATH_VAR", "", 200},
     }},
    {"tabPREFIXform_vo",
     {
         {"REF_LA", "!!!!!!", 0},
         {"WAE", "!!!!!", 0},
         {"CN", "!!", 0},
         {"ZN", "99", 0},
         {"DXCC", "!!!!!", 0},
         {"ITU", "99", 0},
         {"WPR", "!!!!", 0},
         {"DEL_CTRY", "9", 0},
         {"BIS_DATUM", "99.99.9999", 0},
         {"VON_DATUM", "99.99.9999", 0},
         {"FIRST_LAND", "9", 0},
         {"ADIF_NBR", "99999", 0},
         {"DEL_WAE", "9", 1},
         {"WAE_BIS", "99.99.9999", 8},
         {"WAE_VON", "99.99.9999", 8},
         {"FIRST_WAE", "9", 1},
         {"OBLAST", "!!", 2},
     }},
    {"tabsPREFIXform_vo",
     {
         {"WPR", "!!!!", 0},
         {"WAE", "!!!!!", 0},
         {"CN", "!!", 0},
         {"ZN", "99", 0},
         {"DXCC", "!!!!!", 0},
         {"ITU", "99", 0},
         {"DEL_CTRY", "9", 0},
         {"FIRST_LAND", "9", 0},
         {"ADIF_NBR", "99999", 0},
         {"FIRST_WAE", "9", 1},
         {"DEL_WAE", "9", 1},
         {"WAE_BIS", "99.99.9999", 8},
         {"WAE_VON", "99.99.9999", 8},
     }},
    {"tabZEIGERform_vo",
     {
         {"PREFIX", "!!!!!!", 0},
         {"REF_LA", "!!!!!!", 0},
     }},
    {"tabSYNONYMform_vo",
     {
         {"ERSATZ", "!!!", 0},
         {"SYNONYME", "!!", 0},
     }},
    {"tabERSATZform_vo",
     {
         {"DXCC", "!!!!!", 0},
         {"ADD_DXCC", "!!!!!", 0},
         {"FROM_DATE", "99:99:9999", 0},
         {"TO_DATE", "99:99:9999", 0},
     }},
    {"tabDOKform_vo",
     {
         {"DOK", "!!!!!!!!!!!!", 12},
         {"DXCC", "!!!!!", 0},
         {"DISTRICT", "!!!", 0},
         {"FLAGS", "!!!", 3},
     }},
    {"tabIOTAform_vo",
     {
         {"IOTA", "!!!!!", 0},
         {"DXCC", "XXXXXXXXXXXXXXXXXXXX", 0},
         {"A", "!", 0},
     }},
    {"tabDIGLISTEform_vo",
     {
         {"DIGNR", "!!!!!!", 0},
         {"CALL_AKT", "!!!!!!!!!!", 0},
         {"DOK", "!!!!!!!!", 0},
     }},
    {"DxccMatrixMode_vo",
     {
         {"SLEMODE1", "!!!!!!!!", 8},
         {"SLEMODE2", "!!!!!!!!", 8},
         {"SLEMODE3", "!!!!!!!!", 8},
         {"SLEMODE4", "!!!!!!!!", 8},
         {"SLEMODE5", "!!!!!!!!", 8},
         {"SLEMODE6", "!!!!!!!!", 8},
         {"SLEMODE7", "!!!!!!!!", 8},
         {"SLEMODE8", "!!!!!!!!", 8},
         {"SLEMODE9", "!!!!!!!!", 8},
         {"SLEMODE10", "!!!!!!!!", 8},
     }},
    {"DxMsg_vo",
     {
         {"DXMSGCALLSLE", "!!!!!!!!!!!!!", 13},
         {"DXMSGQRGSLE", "!!!!!!!!!!", 10},
         {"DXMSGREMSLE", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 30},
     }},
    {"tabQsoImportFileNames_vo",
     {
         {"SLEQSOIMPINPUTFILE", "", 200},
         {"SLEQSOIMPDEFFILE", "", 200},
         {"SLEQSOIMPOUTPUTFILE", "", 200},
     }},
    {"tabQsoImportFormating_vo",
     {
         {"SLEQSOIMPSLINE", "999", 3},
         {"SLEQSOIMPCALLSEP", "!", 1},
     }},
    {"tabQsoImportQslConv_vo",
     {
         {"SLEQSOIMPEQSLE", "", 3},
         {"SLEQSOIMPEQSLJ", "", 3},
         {"SLEQSOIMPEQSLN", "", 3},
         {"SLEQSOIMPGQSLA", "", 3},
         {"SLEQSOIMPGQSLJ", "", 3},
         {"SLEQSOIMPGQSLN", "", 3},
         {"SLEQSOIMPPOWER", "9999", 4},
         {"SLEQSOIMPRIG", "!!!!", 4},
         {"SLEQSOIMPHOMEQTH", "!!", 2},
         {"SLEQSOIMPMODE", "!!!!!!!!", 8},
     }},
    {"tabContestUHF_vo",
     {
         {"UHFCONTESTLOCATORSLE", "!!!!!!", 6},
     }},
    {"tabContestWPX_vo",
     {
         {"WPXCONTESTDXCCSLE", "!!!!!", 5},
         {"WPXCONTESTCNSLE", "!!", 2},
     }},
    {"tabContestDIG_vo",
     {
         {"DIGCONTESTLOCATORSLE", "!!!!!!", 6},
         {"DIGCONTESTDIGSLE", "999999", 0},
     }},
    {"DiplomPro_vo",
     {
         {"DIPLHOMEQTHSLE", "!!", 2},
         {"DIPLMAXPOWERSLE", "!!!!", 4},
     }},
    {"AllDiplomMode_vo",
     {
         {"MODESLE11", "!!!!!!!!", 8},
         {"MODESLE56", "!!!!!!!!", 8},
     }},
    {"tabLOGFILEform_vo",
     {
         {"MODE", "!!!!!!!!", 8},
         {"USSTATE", "!!", 2},
         {"USCOUNTY", "", 22},
         {"SPEZ", "", 30},
         {"QTHREF", "99", 2},
         {"AWARD15", "", 10},
     }},
};
// clang-format on

const gui::LayoutSpec* layoutNamed(std::string_view name) {
  // Both names are put in capitals first, so the table may write "k_allg_vo" or "K_PACKET_VO"
  // whichever way the layout is registered. The first match is returned.
  for (const gui::LayoutSpec* l : allLayouts())
    if (xbase::UPPER(l->name) == xbase::UPPER(name)) return l;
  // The caller must test for null before it reads the controls.
  return nullptr;
}

// A missing layout or control ends the whole test at its ASSERT, so later entries stay unchecked
// until it is mended; a wrong picture or limit is only noted and the loop goes on.
TEST(LayoutInputRules, FieldsTakeThePicturesAndLimitsTheirWindowsGiveThem) {
  for (const LayoutInputRules& l : kInputRules) {
    // Names the layout in each failure below, whose own messages give just the control; the trace
    // ends with this turn of the loop.
    SCOPED_TRACE(std::string(l.layout));
    const gui::LayoutSpec* spec = layoutNamed(l.layout);
    ASSERT_NE(spec, nullptr);
    for (const InputRule& r : l.rules) {
      // Set anew for each rule, so a control that is not found cannot pass on the row of the rule
      // before.
      const gui::ControlSpec* row = nullptr;
      // The loop runs to the end, so of two rows with one name the last would count;
      // layout_invariants_test holds names unique within a layout.
      for (const gui::ControlSpec& c : spec->controls)
        if (c.name == r.control) row = &c;
      // Must come before the comparisons, which read through the pointer.
      ASSERT_NE(row, nullptr) << r.control;
      EXPECT_EQ(row->picture, r.picture) << r.control;
      // Equality, not an upper bound: a row with limit 6 fails a rule of 0, even where its picture
      // has six places anyway.
      EXPECT_EQ(row->textLimit, r.limit) << r.control;
    }
  }
}

}  // namespace
