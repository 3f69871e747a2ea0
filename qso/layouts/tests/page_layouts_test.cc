// The layouts of the locator and notes pages: every control against the page's design, its
// fonts, colours and resize rule. Headless.
#include <gtest/gtest.h>

#include <span>

#include "framework/controls/slebackground.h"
#include "framework/grid/brwbbrowser.h"

#include "framework/controls/hoverbutton.h"
#include "framework/windows/tabwindow.h"
#include "framework/windows/vxfixedtextqa.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/font_handle.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/layouts/callinput_vo.h"
#include "qso/layouts/copy_prevqso_vo.h"
#include "qso/layouts/grid_pages_vo.h"
#include "qso/layouts/qsocallbook_vo.h"
#include "qso/layouts/qsodiplfields_vo.h"
#include "qso/layouts/qsolocator_vo.h"
#include "qso/layouts/qsomaps_vo.h"
#include "qso/layouts/qsoqsonotiz_vo.h"
#include "shell/app.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

struct PageRow {
  int id;
  const char* name;
  const char* className;
  const char* text;
  gui::Rect dlu;
  int limit;
  const char* tooltip;
  const char* face;
  int points;
  bool bold;
  char colour;  // b: blue text, k: black text, w: black on white, -: the system's
  std::uint16_t rule;
  bool tabStop;
};

// clang-format off
const PageRow kLocatorRows[] = {
    {100, "QSO_LOC_LOC_VAR", "SLEBACKGROUND", "", {86, 12, 87, 13}, 6, "Enter Locator", "Microsoft Sans Serif", 8, true, '-', 0xCC80, true},
    {101, "QSO_LOC_LG_VAR", "SLEBACKGROUND", "", {86, 25, 87, 13}, 15, "Format = 9.5 or 9:30:00", "Microsoft Sans Serif", 8, true, '-', 0xCC80, true},
    {102, "QSO_LOC_BR_VAR", "SLEBACKGROUND", "", {86, 38, 87, 13}, 15, "Format = 48.75 or 48:45:00", "Microsoft Sans Serif", 8, true, '-', 0xCC80, true},
    {103, "QSO_LOC_TXT_10", "VXFIXEDTEXT", "Länge/Breite in Grad:", {186, 51, 114, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {104, "QSO_LOC_LOC_TXT", "VXFIXEDTEXT", "Locator:", {13, 12, 67, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {105, "QSO_LOC_LG_TXT", "VXFIXEDTEXT", "Länge:", {13, 25, 67, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {106, "QSO_LOC_BR_TXT", "VXFIXEDTEXT", "Breite:", {13, 38, 67, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {107, "QSO_LOC_TXT_11", "VXFIXEDTEXT", "Länge/Breite dezimal:", {186, 64, 114, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {108, "QSO_LOC_TXT_7", "VXFIXEDTEXT", "Locator:", {186, 12, 114, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {109, "QSO_LOC_TXT_8", "VXFIXEDTEXT", "Entfernung:", {186, 25, 114, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {110, "QSO_LOC_TXT_9", "VXFIXEDTEXT", "Richtung:", {186, 38, 114, 12}, 0, "", "MS Sans Serif", 8, false, 'b', 0xCC80, false},
    {111, "QSO_LOC_TXT_13", "VXFIXEDTEXT", "", {306, 12, 167, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {112, "QSO_LOC_TXT_14", "VXFIXEDTEXT", "", {306, 24, 167, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {113, "QSO_LOC_TXT_15", "VXFIXEDTEXT", "", {306, 36, 167, 13}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {114, "QSO_LOC_TXT_16", "VXFIXEDTEXT", "", {306, 49, 167, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {115, "QSO_LOC_TXT_17", "VXFIXEDTEXT", "", {306, 61, 167, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {116, "QSO_LOC_PB", "PUSHBUTTON", "Übernehmen", {86, 62, 87, 15}, 0, "Put Locator into QSO", "MS Sans Serif", 8, true, '-', 0xCC80, false},
    {117, "GROUPBOX1", "GROUPBOX", "Locator", {6, 0, 474, 86}, 0, "", "MS Sans Serif", 8, true, '-', 0xCC80, false},
};

const PageRow kNotesRows[] = {
    {100, "TITEL1", "FIXEDTEXT", "QSO Notizen: ", {6, 0, 227, 12}, 0, "", "MS Sans Serif", 10, false, '-', 0, false},
    {101, "TITEL2", "FIXEDTEXT", "", {233, 0, 247, 12}, 0, "", "MS Sans Serif", 10, true, 'b', 0, false},
    {102, "PBOK", "PUSHBUTTON", "&Speichern", {393, 76, 87, 12}, 0, "Save QSO Notes", "Microsoft Sans Serif", 8, true, '-', 0x5080, true},
    {103, "QSO_NOTIZ_ED", "MULTILINEEDIT", "", {6, 12, 474, 61}, 0, "", "Courier New", 8, false, '-', 0xCD80, true},
    {104, "PBDEL", "PUSHBUTTON", "&Löschen", {6, 76, 87, 12}, 0, "Delete QSO Notes", "Microsoft Sans Serif", 8, true, '-', 0x1080, false},
};
const PageRow kCallbookRows[] = {
    {100, "CD_FELDER_ALL", "PUSHBUTTON", "übernehmen F8", {266, 67, 100, 13}, 0, "Copy selected fields", "MS Sans Serif", 8, true, '-', 0xCC80, false},
    {101, "CD_FELDER_SEL", "PUSHBUTTON", "ergänzen F7", {166, 67, 94, 13}, 0, "Complete selected fields", "MS Sans Serif", 8, true, '-', 0xCC80, false},
    {102, "CB_GB", "GROUPBOX", "CallBook Information", {6, 0, 367, 86}, 0, "", "MS Sans Serif", 8, true, '-', 0x0C80, false},
    {103, "CD_QTH_HL", "VXFIXEDTEXT", "Name,QTH:", {13, 12, 40, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {104, "CD_QTH_TXT", "VXFIXEDTEXT", "", {53, 12, 313, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {105, "CD_STATE_HL", "VXFIXEDTEXT", "State:", {13, 24, 40, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {106, "CD_STATE_TXT", "VXFIXEDTEXT", "", {53, 24, 20, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {107, "CD_ZIP_HL", "VXFIXEDTEXT", "ZIP:", {313, 36, 20, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {108, "CD_ZIP_TXT", "VXFIXEDTEXT", "", {333, 36, 33, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {109, "CD_COUNTY_HL", "VXFIXEDTEXT", "County:", {73, 24, 27, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {110, "CD_COUNTY_TXT", "VXFIXEDTEXT", "", {100, 24, 113, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {111, "CD_LIZENZ_HL", "VXFIXEDTEXT", "Lizenz:", {213, 24, 33, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {112, "CD_LIZENZ_TXT", "VXFIXEDTEXT", "", {246, 24, 14, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {113, "CD_LDATUM_HL", "VXFIXEDTEXT", "Date of Licence:", {260, 24, 60, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {114, "CD_LDATUM_TXT", "VXFIXEDTEXT", "", {320, 24, 46, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {115, "CD_TZ_HL", "VXFIXEDTEXT", "Zeitzone:", {260, 36, 40, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {116, "CD_TZ_TXT", "VXFIXEDTEXT", "", {300, 36, 13, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {117, "CD_DXCC_HL", "VXFIXEDTEXT", "DXCC Land:", {260, 49, 40, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {118, "CD_DXCC_TXT", "VXFIXEDTEXT", "", {300, 49, 66, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {119, "CD_POST_HL", "VXFIXEDTEXT", "Post Country:", {93, 49, 47, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {120, "CD_POST_TXT", "VXFIXEDTEXT", "", {140, 49, 120, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {121, "CD_LG_HL", "VXFIXEDTEXT", "Länge:", {93, 36, 47, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {122, "CD_LG_TXT", "VXFIXEDTEXT", "", {140, 36, 40, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {123, "CD_BR_HL", "VXFIXEDTEXT", "Breite:", {180, 36, 40, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {124, "CD_BR_TXT", "VXFIXEDTEXT", "", {220, 36, 40, 13}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {125, "CD_LOCATOR_HL", "VXFIXEDTEXT", "Locator:", {13, 36, 40, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {126, "CD_LOCATOR_TXT", "VXFIXEDTEXT", "", {53, 36, 40, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {127, "GROUPBOX2", "GROUPBOX", "DIG Information", {380, 0, 100, 86}, 0, "", "MS Sans Serif", 8, true, '-', 0xCC80, false},
    {128, "DIG_DIG_HL", "VXFIXEDTEXT", "DIG:", {386, 13, 20, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {129, "DIG_NAME_HL", "VXFIXEDTEXT", "Name:", {386, 26, 20, 12}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {130, "DIG_DOK_HL", "VXFIXEDTEXT", "DOK:", {386, 36, 20, 15}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {131, "DIG_DIG_TXT", "VXFIXEDTEXT", "", {406, 12, 67, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {132, "DIG_NAME_TXT", "VXFIXEDTEXT", "", {406, 25, 67, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {133, "DIG_DOK_TXT", "VXFIXEDTEXT", "", {406, 38, 67, 12}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {134, "DIG_FELDER_SEL", "PUSHBUTTON", "ergänzen F9", {386, 67, 87, 13}, 0, "Complete DIG fields", "MS Sans Serif", 8, true, '-', 0xCC80, false},
    {135, "CD_QSLMGR_HL", "VXFIXEDTEXT", "QSL Mgr:", {13, 49, 40, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {136, "CD_QSLMGR_TXT", "VXFIXEDTEXT", "", {53, 49, 40, 11}, 0, "", "MS Sans Serif", 8, false, 'w', 0xCC80, false},
    {137, "CD_GET_RACB", "HOVERBUTTON", "RACB", {13, 67, 33, 13}, 0, "Get RACB Data", "Microsoft Sans Serif", 8, true, '-', 0xCC80, false},
    {138, "CD_GET_BUCK", "HOVERBUTTON", "Buckmaster", {53, 67, 53, 13}, 0, "Get Buckmaster Data", "Microsoft Sans Serif", 8, true, '-', 0xCC80, false},
    {139, "CD_GET_QRZ", "HOVERBUTTON", "QRZ", {113, 67, 47, 13}, 0, "Get QRZ Data", "Microsoft Sans Serif", 8, true, '-', 0xCC80, false},
};
// Check boxes in black bold text that a click toggles; the buttons are no tab stops.
const PageRow kCopyPrevQsoRows[] = {
    {100, "K_CD_FELDER", "GROUPBOX", "Übernahme Felder", {5, 0, 288, 129}, 0, "", "MS Sans Serif", 8, true, '-', 0, false},
    {101, "K_COPY_NAME", "CHECKBOX", "Name", {13, 12, 87, 11}, 0, "get Name from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {102, "K_COPY_QTH", "CHECKBOX", "QTH", {13, 24, 87, 11}, 0, "get QTH from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {103, "K_COPY_LOC", "CHECKBOX", "Locator", {13, 36, 87, 12}, 0, "get Locator from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {104, "K_COPY_DOK", "CHECKBOX", "DOK", {13, 49, 87, 11}, 0, "get DOK from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {105, "K_COPY_SPEZ", "CHECKBOX", "Spezial", {13, 61, 87, 11}, 0, "get special field from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {106, "K_COPY_QSLMGR", "CHECKBOX", "QslMgr", {13, 73, 87, 11}, 0, "get QslMgr from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {107, "K_COPY_BEM", "CHECKBOX", "Bem", {13, 86, 87, 11}, 0, "get Remarks from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {108, "K_COPY_DIG", "CHECKBOX", "DIG", {13, 98, 87, 11}, 0, "get DIG from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {109, "K_COPY_IOTA", "CHECKBOX", "IOTA", {13, 110, 87, 11}, 0, "get IOTA from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {110, "K_COPY_USSTATE", "CHECKBOX", "US State", {106, 12, 87, 11}, 0, "Copy US State from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {111, "K_COPY_USCOUNTY", "CHECKBOX", "US County", {106, 24, 87, 11}, 0, "Copy US County from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {112, "K_COPY_AWARD1", "CHECKBOX", "Award1", {106, 36, 87, 12}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {113, "K_COPY_AWARD2", "CHECKBOX", "Award2", {106, 49, 87, 11}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {114, "K_COPY_AWARD3", "CHECKBOX", "Award3", {106, 61, 87, 11}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {115, "K_COPY_AWARD4", "CHECKBOX", "Award4", {106, 73, 87, 11}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {116, "K_COPY_AWARD5", "CHECKBOX", "Award5", {106, 86, 87, 11}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {117, "K_COPY_AWARD6", "CHECKBOX", "Award6", {106, 98, 87, 11}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {118, "K_COPY_AWARD7", "CHECKBOX", "Award7", {106, 110, 87, 11}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {119, "K_COPY_AWARD8", "CHECKBOX", "Award8", {200, 12, 86, 11}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {120, "K_COPY_AWARD9", "CHECKBOX", "Award9", {200, 24, 86, 11}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {121, "K_COPY_AWARD10", "CHECKBOX", "Award10", {200, 36, 86, 12}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {122, "K_COPY_AWARD11", "CHECKBOX", "Award11", {200, 49, 86, 11}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {123, "K_COPY_AWARD12", "CHECKBOX", "Award12", {200, 61, 86, 11}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {124, "K_COPY_AWARD13", "CHECKBOX", "Award13", {200, 73, 86, 11}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {125, "K_COPY_AWARD14", "CHECKBOX", "Award14", {200, 86, 86, 11}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {126, "K_COPY_AWARD15", "CHECKBOX", "Award15", {200, 98, 86, 11}, 0, "Copy value from prev. QSO", "MS Sans Serif", 8, true, '-', 0, true},
    {127, "COPY_PB", "PUSHBUTTON", "übernehmen", {6, 135, 100, 13}, 0, "Copy fields", "MS Sans Serif", 8, true, '-', 0, false},
    {128, "SEL_PB", "PUSHBUTTON", "ergänzen", {193, 135, 100, 13}, 0, "Complete fields", "MS Sans Serif", 8, true, '-', 0, false},
};
const PageRow kAwardRows[] = {
    {100, "DF_GB", "GROUPBOX", "Award Fields", {6, 0, 474, 86}, 0, "", "MS Sans Serif", 8, true, '-', 0xCC80, false},
    {101, "QSODIPLOMFIELD1", "VXFIXEDTEXTQA", "Award 1", {13, 18, 73, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {102, "QSODIPLOMFIELD2", "VXFIXEDTEXTQA", "Award 2", {13, 30, 73, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {103, "QSODIPLOMFIELD3", "VXFIXEDTEXTQA", "Award 3", {13, 43, 73, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {104, "QSODIPLOMFIELD4", "VXFIXEDTEXTQA", "Award 4", {13, 55, 73, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {105, "QSODIPLOMFIELD5", "VXFIXEDTEXTQA", "Award 5", {13, 67, 73, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {106, "QSODIPLOMFIELD6", "VXFIXEDTEXTQA", "Award 6", {166, 18, 74, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {107, "QSODIPLOMFIELD7", "VXFIXEDTEXTQA", "Award 7", {166, 30, 74, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {108, "QSODIPLOMFIELD8", "VXFIXEDTEXTQA", "Award 8", {166, 43, 74, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {109, "QSODIPLOMFIELD9", "VXFIXEDTEXTQA", "Award 9", {166, 55, 74, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {110, "QSODIPLOMFIELD10", "VXFIXEDTEXTQA", "Award 10", {166, 67, 74, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {111, "QSODIPLOMFIELDSLE1", "SLEBACKGROUND", "", {93, 18, 67, 11}, 10, "Extra Award Field 1", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
    {112, "QSODIPLOMFIELDSLE2", "SLEBACKGROUND", "", {93, 30, 67, 11}, 10, "Extra Award Field 2", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
    {113, "QSODIPLOMFIELDSLE3", "SLEBACKGROUND", "", {93, 43, 67, 11}, 10, "Extra Award Field 3", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
    {114, "QSODIPLOMFIELDSLE4", "SLEBACKGROUND", "", {93, 55, 67, 11}, 10, "Extra Award Field 4", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
    {115, "QSODIPLOMFIELDSLE5", "SLEBACKGROUND", "", {93, 67, 67, 11}, 10, "Extra Award Field 5", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
    {116, "QSODIPLOMFIELDSLE6", "SLEBACKGROUND", "", {246, 18, 67, 11}, 10, "Extra Award Field 6", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
    {117, "QSODIPLOMFIELDSLE7", "SLEBACKGROUND", "", {246, 30, 67, 11}, 10, "Extra Award Field 7", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
    {118, "QSODIPLOMFIELDSLE8", "SLEBACKGROUND", "", {246, 43, 67, 11}, 10, "Extra Award Field 8", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
    {119, "QSODIPLOMFIELDSLE9", "SLEBACKGROUND", "", {246, 55, 67, 11}, 10, "Extra Award Field 9", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
    {120, "QSODIPLOMFIELDSLE10", "SLEBACKGROUND", "", {246, 67, 67, 11}, 10, "Extra Award Field 10", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
    {121, "QSODIPLOMFIELD11", "VXFIXEDTEXTQA", "Award 11", {320, 18, 73, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {122, "QSODIPLOMFIELD12", "VXFIXEDTEXTQA", "Award 12", {320, 30, 73, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {123, "QSODIPLOMFIELD13", "VXFIXEDTEXTQA", "Award 13", {320, 43, 73, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {124, "QSODIPLOMFIELD14", "VXFIXEDTEXTQA", "Award 14", {320, 55, 73, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {125, "QSODIPLOMFIELD15", "VXFIXEDTEXTQA", "Award 15", {320, 67, 73, 11}, 0, "", "MS Sans Serif", 8, false, 'k', 0xCC80, false},
    {126, "QSODIPLOMFIELDSLE11", "SLEBACKGROUND", "", {400, 18, 66, 11}, 10, "Extra Award Field 11", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
    {127, "QSODIPLOMFIELDSLE12", "SLEBACKGROUND", "", {400, 30, 66, 11}, 10, "Extra Award Field 12", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
    {128, "QSODIPLOMFIELDSLE13", "SLEBACKGROUND", "", {400, 43, 66, 11}, 10, "Extra Award Field 13", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
    {129, "QSODIPLOMFIELDSLE14", "SLEBACKGROUND", "", {400, 55, 66, 11}, 10, "Extra Award Field 14", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
    {130, "QSODIPLOMFIELDSLE15", "SLEBACKGROUND", "", {400, 67, 66, 11}, 10, "Extra Award Field 15", "MS Shell Dlg", 8, false, '-', 0xCC80, true},
};

const PageRow kMapsRows[] = {
    {100, "ALLMAPSTEXTDXCC", "FIXEDTEXT", "Alle Karten (DXCC)", {13, 12, 87, 12}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCD80, false},
    {101, "SELMAPSTEXTDXCC", "FIXEDTEXT", "Selekt. Karten (DXCC)", {106, 12, 94, 12}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCD80, false},
    {102, "ALLMAPSTEXTIOTA", "FIXEDTEXT", "Alle Karten (IOTA)", {213, 12, 87, 12}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCD80, false},
    {103, "SELMAPSTEXTIOTA", "FIXEDTEXT", "Selekt. Karten (IOTA)", {306, 12, 87, 12}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCD80, false},
    {104, "QSO_ALLMAPS", "MAPLISTBOX", "", {13, 24, 87, 56}, 0, "", "MS Shell Dlg", 8, false, '-', 0x0D80, true},
    {105, "QSO_SELMAPS", "MAPLISTBOX", "", {106, 24, 87, 56}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCD80, true},
    {106, "QSO_ALLIOTA", "MAPLISTBOX", "", {213, 24, 87, 56}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCD80, true},
    {107, "QSO_SELIOTA", "MAPLISTBOX", "", {306, 24, 87, 56}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCD80, true},
    {108, "MAPSDXCCGB", "GROUPBOX", "DXCC", {6, 0, 194, 86}, 0, "", "MS Sans Serif", 8, true, '-', 0x0D80, false},
    {109, "MAPSIOTAGB", "GROUPBOX", "IOTA", {206, 0, 194, 86}, 0, "", "MS Sans Serif", 8, true, '-', 0xCD80, false},
    {110, "MAPSSIZEGB", "RADIOBUTTONGROUP", "Pixel", {406, 0, 74, 43}, 0, "", "MS Sans Serif", 8, true, '-', 0xCC80, false},
    {111, "MAPS640RB", "RADIOBUTTON", "640x480", {420, 12, 53, 11}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCC80, false},
    {112, "MAPS800RB", "RADIOBUTTON", "800x600", {420, 24, 53, 11}, 0, "", "MS Shell Dlg", 8, false, '-', 0xCC80, false},
    {113, "QSOVELMAPMAPSPB", "PUSHBUTTON", "&DXCC", {413, 55, 60, 12}, 0, "Use VELMAP to show DXCC", "Microsoft Sans Serif", 8, true, '-', 0xCC80, false},
    {114, "QSOVELMAPIOTAPB", "PUSHBUTTON", "&IOTA", {413, 67, 60, 13}, 0, "Use VELMAP to show IOTA", "Microsoft Sans Serif", 8, true, '-', 0xCC80, false},
    {115, "VELMAPGB", "GROUPBOX", "VELMAP Maps", {406, 43, 74, 43}, 0, "", "Microsoft Sans Serif", 8, true, '-', 0xCC80, false},
};
// clang-format on

void checkControls(const gui::Layout& layout, std::span<const PageRow> rows,
                   gui::Edit::Overwrite typing = gui::Edit::Overwrite::kNever) {
  ASSERT_EQ(layout.entries().size(), rows.size());
  const std::uint32_t blue = gui::RGB(0, 0, 255).value;
  const std::uint32_t black = gui::RGB(0, 0, 0).value;
  const std::uint32_t white = gui::RGB(255, 255, 255).value;
  std::size_t n = 0;
  for (const PageRow& r : rows) {
    SCOPED_TRACE(r.name);
    const gui::Layout::Entry& e = layout.entries()[n++];
    EXPECT_EQ(e.id, r.id) << "creation order";
    gui::Window* c = layout.control(r.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nameSymbol(), Symbol(r.name));
    EXPECT_EQ(c->className(), Symbol(r.className));
    EXPECT_EQ(e.design, gui::dluToPixels(r.dlu));
    EXPECT_EQ(e.ownerAlignment, r.rule);
    EXPECT_EQ(e.tooltip, r.tooltip);
    EXPECT_EQ(c->isTabStop(), r.tabStop);
    if (auto* field = dynamic_cast<gui::SingleLineEdit*>(c)) {
      EXPECT_EQ(field->textLimit(), r.limit);
      EXPECT_EQ(field->overwrite(), typing);
    } else if (!dynamic_cast<gui::Edit*>(c)) {
      EXPECT_EQ(c->caption(), r.text);
    }
    auto* control = dynamic_cast<gui::Control*>(c);
    ASSERT_NE(control, nullptr);
    auto font = gui::fontOfHandle(control->font());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->face, r.face);
    EXPECT_EQ(font->pointSize, r.points);
    EXPECT_EQ(font->weight >= gui::FW_BOLD, r.bold);
    if (auto* text = dynamic_cast<gui::FixedText*>(c); text && r.colour != '-') {
      EXPECT_EQ(text->textColor(), r.colour == 'b' ? blue : black);
      if (r.colour == 'w') {
        EXPECT_EQ(text->background(), white);
      }
    }
  }
}

void checkLayout(const char* className, std::span<const PageRow> rows,
                 gui::Edit::Overwrite typing = gui::Edit::Overwrite::kNever) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  owner->setRect({0, 0, 1000, 300});
  const Value made = xbase::createInstance(Symbol(className), {Value::checked(*owner)});
  auto* page = made.isObject() ? dynamic_cast<framework::TABWINDOW*>(made.asObject()) : nullptr;
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->caption(), "");
  checkControls(page->layout(), rows, typing);
  page->destroy();
}

TEST(PageLayouts, EveryControlOfTheLocatorPageMatchesItsRow) {
  checkLayout("QSOLOCATOR_VO", kLocatorRows);
}

TEST(PageLayouts, EveryControlOfTheMapsPageMatchesItsRow) {
  checkLayout("QSOMAPS_VO", kMapsRows);
}

// The selection lists stand out in red on yellow; the size group answers its buttons' values.
TEST(PageLayouts, TheMapsPageMarksItsSelectionListsAndGroupsItsSizes) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  owner->setRect({0, 0, 1000, 300});
  auto page = gui::create<QSOMAPS_VO>(owner.get());
  const std::uint32_t red = gui::RGB(255, 0, 0).value, yellow = gui::RGB(255, 255, 0).value;
  for (MAPLISTBOX* selection : {page->QSO_SELMAPS, page->QSO_SELIOTA}) {
    EXPECT_EQ(selection->textColor(), red);
    EXPECT_EQ(selection->background(), yellow);
  }
  for (MAPLISTBOX* all : {page->QSO_ALLMAPS, page->QSO_ALLIOTA})
    EXPECT_EQ(all->background(), gui::RGB(255, 255, 255).value);
  auto* group = dynamic_cast<gui::RadioButtonGroup*>(page->layout().control(110));
  ASSERT_NE(group, nullptr);
  page->MAPS800RB->press();
  EXPECT_EQ(group->value(), Value("Maps800RB"));
  page->destroy();
}

TEST(PageLayouts, EveryControlOfTheNotesPageMatchesItsRow) {
  checkLayout("QSOQSONOTIZ_VO", kNotesRows);
}

// The callbook page starts empty with its copy buttons off, its source buttons on and framed,
// and the left group box keeping its left edge when the page widens.
TEST(PageLayouts, EveryControlOfTheCallbookPageMatchesItsRow) {
  checkLayout("QSOCALLBOOK_VO", kCallbookRows);
}

// The award boxes keep their placeholders here; the behaviour class gives them the titles.
TEST(PageLayouts, EveryControlOfTheCopyDialogMatchesItsRow) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  const Value made = xbase::createInstance(Symbol("COPY_PREVQSO_VO"), {Value::checked(*owner)});
  auto* dialog = made.isObject() ? dynamic_cast<COPY_PREVQSO_VO*>(made.asObject()) : nullptr;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->caption(), "Copy QSO");
  EXPECT_TRUE(dialog->isModal());
  EXPECT_EQ(dialog->defaultButton(), 128);
  checkControls(dialog->layout(), kCopyPrevQsoRows);
  const std::vector<std::string> help = {"k_cd_felder",
                                         "Name vom vorherigen QSO",
                                         "QTH vom vorherigen QSO",
                                         "Locator vom vorherigen QSO",
                                         "DOK vom vorherigen QSO",
                                         "Spezialfeld vom vorherigen QSO",
                                         "QslMgr vom vorherigen QSO",
                                         "Bem vom vorherigen QSO",
                                         "DIG vom vorherigen QSO",
                                         "IOTA vom vorherigen QSO",
                                         "US State vom vorherigen QSO",
                                         "US County vom vorherigen QSO"};
  for (const gui::Layout::Entry& e : dialog->layout().entries()) {
    SCOPED_TRACE(e.id);
    auto* control = dynamic_cast<gui::Control*>(dialog->layout().control(e.id));
    if (e.id <= 126) {
      EXPECT_EQ(control->textColor(), gui::RGB(0, 0, 0).value);
    }
    const std::string expected = e.id <= 111   ? help[std::size_t(e.id - 100)]
                                 : e.id <= 126 ? "Wert vom vorherigen QSO"
                                               : "";
    EXPECT_EQ(e.helpContext, expected);
  }
  dialog->destroy();
}

// The one-grid pages: the grid fills the page and follows its size; only the entity list is
// read-only and captioned.
TEST(PageLayouts, TheManagerAndEntityPagesEachHoldOneGridFillingThePage) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  defineGridPageLayouts();
  struct GridRow {
    const char* className;
    const char* grid;
    gui::Size dlu;
    bool editable;
    const char* caption;
  } rows[] = {
      {"QSOQSLMGR_VO", "QSOQSLMGRBROWSER", {486, 91}, true, ""},
      {"QSOADDDXCC_VO", "QSOADDDXCCBROWSER", {486, 91}, false, "Additional DXCC Selection"},
  };
  auto owner = gui::create<gui::Window>(nullptr);
  owner->setRect({0, 0, 1000, 300});
  for (const GridRow& r : rows) {
    SCOPED_TRACE(r.className);
    const Value made = xbase::createInstance(Symbol(r.className), {Value::checked(*owner)});
    auto* page = made.isObject() ? dynamic_cast<LogGridPageVo*>(made.asObject()) : nullptr;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->className(), Symbol(r.className));
    EXPECT_EQ(page->layout().designSize(),
              gui::dluToPixels({0, 0, r.dlu.width, r.dlu.height}).size());
    EXPECT_EQ(page->caption(), r.caption);
    // The manager page waits for the entry window's table; the entity list is checked with its
    // table in the entry window's tests.
    if (r.editable) {
      EXPECT_EQ(page->server(), nullptr);
    }
    ASSERT_EQ(page->layout().entries().size(), 1u);
    const gui::Layout::Entry& e = page->layout().entries().front();
    EXPECT_EQ(e.id, 100);
    EXPECT_EQ(e.name, Symbol(r.grid));
    EXPECT_EQ(e.design, gui::dluToPixels({0, 0, 485, 91}));
    framework::BRWBBROWSER* g = page->grid();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->className(), Symbol("BRWBBROWSER"));
    EXPECT_EQ(g->editable, r.editable);
    EXPECT_TRUE(g->isTabStop());
    EXPECT_FALSE(g->style() & gui::WS_BORDER);
    const gui::Rect before = g->rect();
    page->setRect({0, 0, page->rect().width * 2, page->rect().height * 2});
    EXPECT_EQ(g->rect().left, before.left);
    EXPECT_EQ(g->rect().top, before.top);
    EXPECT_NEAR(g->rect().width, before.width * 2, 2);
    EXPECT_NEAR(g->rect().height, before.height * 2, 2);
    page->destroy();
  }
}

TEST(PageLayouts, TheCallbookPageStartsWithNothingToCopy) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  owner->setRect({0, 0, 1000, 300});
  auto page = gui::create<QSOCALLBOOK_VO>(owner.get());
  for (gui::Window* b : std::initializer_list<gui::Window*>{
           page->CD_FELDER_ALL_BUTTON, page->CD_FELDER_SEL_BUTTON, page->DIG_FELDER_SEL_BUTTON})
    EXPECT_FALSE(b->isEnabled());
  for (framework::HOVERBUTTON* b : {page->CD_GET_RACB, page->CD_GET_BUCK, page->CD_GET_QRZ}) {
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(b->FRAMENORMAL, 1);
  }
  const gui::Rect group = page->CB_GB->rect();
  const gui::Rect zip = page->CD_ZIP_TXT->rect();
  page->setRect({0, 0, page->rect().width * 2, page->rect().height});
  EXPECT_EQ(page->CB_GB->rect().left, group.left);
  EXPECT_GT(page->CB_GB->rect().width, group.width);
  EXPECT_GT(page->CD_ZIP_TXT->rect().left, zip.left);
  EXPECT_EQ(page->CD_ZIP_TXT->rect().top, zip.top);
  EXPECT_EQ(page->CD_ZIP_TXT->rect().height, zip.height);
  page->destroy();
}

// The captions read their built-in names until the page sets the titles, each opens the rename
// menu, and widening the page widens the three columns while the five rows stay.
TEST(PageLayouts, EveryControlOfTheAwardFieldsPageMatchesItsRow) {
  checkLayout("QSODIPLFIELDS_VO", kAwardRows, gui::Edit::Overwrite::kOnKey);
}

TEST(PageLayouts, AwardCaptionsOfferTheRenameAndTheColumnsScaleWithThePage) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  owner->setRect({0, 0, 1000, 300});
  auto page = gui::create<QSODIPLFIELDS_VO>(owner.get());
  for (gui::Window* caption : page->QSODIPLOMFIELD) {
    const gui::Menu* menu = caption->contextMenu().get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->className(), Symbol("QSOAWARDFIELDNAMES"));
    EXPECT_NE(menu->idOf(Symbol("_CHANGEAWARDFIELDNAME")), 0);
  }
  EXPECT_NE(page->QSODIPLOMFIELD[0]->contextMenu(), page->QSODIPLOMFIELD[1]->contextMenu());
  gui::Window* first = page->QSODIPLOMFIELDSLE[0];
  gui::Window* last = page->QSODIPLOMFIELDSLE[14];
  const gui::Rect a = first->rect(), b = last->rect();
  page->setRect({0, 0, page->rect().width * 2, page->rect().height});
  EXPECT_GT(first->rect().width, a.width);
  EXPECT_GT(last->rect().left, b.left);
  EXPECT_EQ(last->rect().top, b.top);
  EXPECT_EQ(last->rect().height, b.height);
  page->destroy();
}

}  // namespace
}  // namespace qso
