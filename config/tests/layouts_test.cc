// Every control of the four layouts against its row of the dialogs' design: id and creation
// order, name, kind, text, position and size, picture, text limit, state and tooltip. Headless,
// without language texts, so the built-in texts show.
#include <gtest/gtest.h>

#include <span>

#include "config/config_classes.h"
#include "config/k_allg_list_vo.h"
#include "config/k_allg_vo.h"
#include "config/k_copy_prev_qso_vo.h"
#include "config/k_fields_vo.h"
#include "config/k_vorbes_list_vo.h"
#include "config/k_vorbes_vo.h"
#include "config/k_vorein_vo.h"
#include "config/konfiguration_vo.h"
#include "config/tests/layout_check.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/layout.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "shell/app.h"

namespace config {
namespace {

using testing::checkLayout;
using testing::Row;
using xbase::Symbol;

// clang-format off
const Row kKonfigurationRows[] = {
    {100, "KONFIGLISTBOX", "LISTBOX", "", {6, 6, 234, 154}, "", 0, true, ""},
    {101, "KONFIG_DEL_PB", "PUSHBUTTON", "&Delete", {6, 166, 54, 12}, "", 0, false, ""},
    {102, "KONFIG_COPY_PB", "PUSHBUTTON", "&Copy", {66, 166, 54, 12}, "", 0, false, ""},
    {103, "KONFIG_SEL_PB", "PUSHBUTTON", "&Select", {126, 166, 54, 12}, "", 0, true, ""},
    {104, "KONFIG_OK_PB", "PUSHBUTTON", "&OK", {186, 166, 54, 12}, "", 0, true, ""},
};
const Row kNewNameRows[] = {
    {100, "CFGNAMESLE", "SLEBACKGROUND", "", {6, 6, 214, 18}, "", 0, true, ""},
    {101, "SAVEPB", "PUSHBUTTON", "&Save", {166, 30, 54, 13}, "", 0, true, ""},
};
const Row kGeneralRows[] = {
    {100, "K_ALLG_ALLG", "GROUPBOX", "", {6, 0, 407, 178}, "", 0, true, ""},
    {101, "K_ALLG_CFGNR_TEXT", "VXFIXEDTEXT", "Konfig-Nr.", {13, 12, 180, 12}, "", 0, true, ""},
    {102, "K_ALLG_CFGNR_VAR", "SLEBACKGROUND", "", {200, 12, 26, 12}, "99", 2, true, "Number of configuration"},
    {103, "K_ALLG_CALL_TEXT", "VXFIXEDTEXT", "Rufzeichen", {13, 24, 180, 12}, "", 0, true, ""},
    {104, "K_ALLG_CALL_VAR", "SLEBACKGROUND", "", {200, 24, 100, 12}, "!!!!!!!!!!!!!!!", 15, true, "Callsign for log book"},
    {105, "K_ALLG_TD_TEXT", "VXFIXEDTEXT", "Zeitdifferenz", {13, 36, 180, 13}, "", 0, true, ""},
    {106, "K_ALLG_TD_VAR", "SLEBACKGROUND", "", {200, 36, 40, 13}, "###", 3, true, "Difference between local time and UTC"},
    {107, "K_ALLG_DAYLIGHT_TIME", "CHECKBOX", "Sommerzeit", {266, 36, 140, 13}, "", 0, true, "Use daylight saving time from Windows"},
    {108, "K_ALLG_DOK_TEXT", "VXFIXEDTEXT", "DOK", {13, 49, 180, 12}, "", 0, true, ""},
    {109, "K_ALLG_DOK_VAR", "SLEBACKGROUND", "", {200, 49, 66, 12}, "!!!!!!!!!!!!", 12, true, "Your DOK or Ortskenner"},
    {110, "K_ALLG_LOC_TEXT", "VXFIXEDTEXT", "Locator", {13, 61, 180, 12}, "", 0, true, ""},
    {111, "K_ALLG_LOC_VAR", "SLEBACKGROUND", "", {200, 61, 66, 12}, "!!!!!!", 6, true, "Your WW Locator"},
    {112, "K_ALLG_LO_TEXT", "VXFIXEDTEXT", "Länge", {13, 73, 180, 13}, "", 0, true, ""},
    {113, "K_ALLG_LO_VAR", "SLEBACKGROUND", "", {200, 73, 66, 13}, "!!!!!!!!!!!!!!!", 15, true, "Your geographical longitude (Format 9.500 or. 9:30:00)"},
    {114, "K_ALLG_LA_TEXT", "VXFIXEDTEXT", "Breite", {13, 86, 180, 12}, "", 0, true, ""},
    {115, "K_ALLG_LA_VAR", "SLEBACKGROUND", "", {200, 86, 66, 12}, "!!!!!!!!!!!!!!!", 15, true, "Your geogrphical latitude (Format 48.750 or 48:45:00)"},
    {116, "K_ALLG_NAME_TEXT", "VXFIXEDTEXT", "Name", {13, 98, 180, 12}, "", 0, true, ""},
    {117, "K_ALLG_NAME_VAR", "SLEBACKGROUND", "", {200, 98, 100, 12}, "!XXXXXXXXXXXXXX", 15, true, "Your first name"},
    {118, "K_ALLG_ORT_TEXT", "VXFIXEDTEXT", "ORT", {13, 110, 180, 13}, "", 0, true, ""},
    {119, "K_ALLG_ORT_VAR", "SLEBACKGROUND", "", {200, 110, 173, 13}, "!XXXXXXXXXXXXXXXXXXXXXXXX", 25, true, "Your own location"},
    {120, "K_ALLG_DXCC_TEXT", "VXFIXEDTEXT", "DXCC", {13, 123, 180, 12}, "", 0, true, ""},
    {121, "K_ALLG_DXCC_VAR", "SLEBACKGROUND", "", {200, 123, 66, 12}, "!!!!!", 5, true, "Your own DXCC"},
    {122, "K_ALLG_CN_TEXT", "VXFIXEDTEXT", "Continent", {13, 135, 180, 12}, "", 0, true, ""},
    {123, "K_ALLG_CN_CB", "COMBOBOX", "", {200, 135, 40, 68}, "", 0, true, "your own continent"},
    {124, "K_ALLG_LW_TEXT", "VXFIXEDTEXT", "LW", {13, 147, 100, 13}, "", 0, true, ""},
    {125, "K_ALLG_LW_VAR", "SLEBACKGROUND", "", {200, 147, 206, 13}, "", 200, true, "Drive and path for the log file"},
    {126, "K_ALLG_LOG_TEXT", "VXFIXEDTEXT", "Logfile", {13, 160, 100, 12}, "", 0, true, ""},
    {127, "K_ALLG_LOG_VAR", "SLEBACKGROUND", "", {200, 160, 206, 12}, "", 200, true, "Log file name (without extension)"},
    {128, "K_ALLG_LANG1", "RADIOBUTTONGROUP", "Sprache", {6, 178, 80, 43}, "", 0, true, ""},
    {129, "K_ALLG_LANG_GE_PB", "RADIOBUTTON", "Deutsch", {13, 190, 67, 11}, "", 0, true, "Select German language"},
    {130, "K_ALLG_LANG_US_PB", "RADIOBUTTON", "Englisch", {13, 203, 67, 11}, "", 0, true, "Select English language"},
    {131, "K_ALLG_DATE", "RADIOBUTTONGROUP", "Datum", {6, 221, 80, 43}, "", 0, true, ""},
    {132, "K_ALLG_DATE_EU_PB", "RADIOBUTTON", "Europa", {13, 233, 67, 11}, "", 0, true, "Select european date"},
    {133, "K_ALLG_DATE_US_PB", "RADIOBUTTON", "America", {13, 246, 67, 11}, "", 0, true, "Select american date"},
    {134, "K_ALLG_EZ", "RADIOBUTTONGROUP", "Eingabe", {93, 178, 80, 43}, "", 0, true, ""},
    {135, "K_ALLG_EZ_PB", "RADIOBUTTON", "Echtzeit", {100, 190, 66, 11}, "", 0, true, "QSO input in real time mode"},
    {136, "K_ALLG_NT_PB", "RADIOBUTTON", "Nachtrag", {100, 203, 66, 11}, "", 0, true, "QSO input in defered mode"},
    {137, "K_ALLG_DIST", "RADIOBUTTONGROUP", "Entfernung", {93, 221, 80, 43}, "", 0, true, ""},
    {138, "K_ALLG_KM_PB", "RADIOBUTTON", "Kilometer", {100, 233, 66, 11}, "", 0, true, "Distances in Km"},
    {139, "K_ALLG_MILES_PB", "RADIOBUTTON", "Miles", {100, 246, 66, 11}, "", 0, true, "Distances in Miles"},
    {140, "K_ALLG_QRB", "RADIOBUTTONGROUP", "Save QRB", {180, 178, 80, 55}, "", 0, true, ""},
    {141, "K_ALLG_QRB_NO_PB", "RADIOBUTTON", "Nein", {186, 190, 67, 11}, "", 0, true, "Don't save QRB"},
    {142, "K_ALLG_QRB_LOC_PB", "RADIOBUTTON", "Locator", {186, 203, 67, 11}, "", 0, true, "Save QRB on Locator"},
    {143, "K_ALLG_QRB_ALWAYS_PB", "RADIOBUTTON", "Always", {186, 215, 67, 11}, "", 0, true, "Save QRB always"},
    {144, "K_ALLG_ERROR", "GROUPBOX", "Fehlermeldung", {180, 233, 80, 31}, "", 0, true, ""},
    {145, "K_ALLG_ERROR_MIT_TON", "CHECKBOX", "mit Ton", {186, 246, 67, 12}, "", 0, true, ""},
    {146, "K_ALLG_RANGE", "GROUPBOX", "Validity", {266, 178, 147, 55}, "", 0, true, ""},
    {147, "K_ALLG_START_DATE_SLE", "DATESLE", "", {300, 203, 66, 12}, "", 0, true, "Start date of validity"},
    {148, "K_ALLG_START_TIME_SLE", "SLEBACKGROUND", "", {373, 203, 33, 12}, "99:99", 5, true, "Start time of validity"},
    {149, "K_ALLG_END_DATE_SLE", "DATESLE", "", {300, 215, 66, 12}, "", 0, true, "End date of validity"},
    {150, "K_ALLG_END_TIME_SLE", "SLEBACKGROUND", "", {373, 215, 33, 12}, "99:99", 5, true, "End time of validity"},
    {151, "K_ALLG_LIST_PB", "PUSHBUTTON", "L&ist", {226, 12, 34, 12}, "", 0, true, "Shows the configurations"},
    {152, "K_ALLG_LOGFILE_PB", "PUSHBUTTON", "Logdatei-Auswahl", {113, 147, 87, 25}, "", 0, true, "Select Logfile"},
    {153, "K_ALLG_SAVE_PB", "PUSHBUTTON", "&Speichern", {360, 246, 53, 18}, "", 0, true, "Save the general options"},
    {154, "K_ALLG_START", "FIXEDTEXT", "Start", {273, 203, 27, 12}, "", 0, true, ""},
    {155, "K_ALLG_END", "FIXEDTEXT", "Ende", {273, 215, 27, 12}, "", 0, true, ""},
    {156, "K_ALLG_DATE_TXT", "FIXEDTEXT", "Date", {300, 190, 53, 13}, "", 0, true, ""},
    {157, "K_ALLG_TIME_TXT", "FIXEDTEXT", "Time", {373, 190, 33, 13}, "", 0, true, ""},
    {158, "K_ALLG_LOG_LOCKED_TEXT", "FIXEDTEXT", "Log gesperrt: QSO-Eingabe oder Packet-Monitor ist offen.", {266, 235, 90, 33}, "", 0, true, ""},
};
const Row kListRows[] = {
    {100, "CONFIGLISTVIEW", "LISTVIEW", "", {6, 6, 374, 154}, "", 0, true, ""},
    {101, "ENDPB", "PUSHBUTTON", "&End", {340, 166, 40, 12}, "", 0, true, "Close window"},
    {102, "COPYPB", "PUSHBUTTON", "&Copy", {293, 166, 40, 12}, "", 0, true, "Copy values"},
};
const Row kDefaultsRows[] = {
    {100, "VORBESFELDGB", "GROUPBOX", "Felder", {6, 6, 167, 227}, "", 0, true, ""},
    {101, "K_VORBES_ART_QRG_TEXT", "VXFIXEDTEXT", "QRG", {13, 18, 153, 12}, "", 0, true, ""},
    {102, "K_VORBES_ART_MODE_TEXT", "VXFIXEDTEXT", "Mode", {13, 30, 153, 13}, "", 0, true, ""},
    {103, "K_VORBES_ART_ERPT_TEXT", "VXFIXEDTEXT", "ERptSSB", {13, 43, 153, 12}, "", 0, true, ""},
    {104, "K_VORBES_ART_ERPTCW_TEXT", "VXFIXEDTEXT", "ERptCW", {13, 55, 153, 12}, "", 0, true, ""},
    {105, "K_VORBES_ART_GRPT_TEXT", "VXFIXEDTEXT", "GRptSSB", {13, 67, 153, 13}, "", 0, true, ""},
    {106, "K_VORBES_ART_GRPTCW_TEXT", "VXFIXEDTEXT", "GRptCW", {13, 80, 153, 12}, "", 0, true, ""},
    {107, "K_VORBES_ART_EQSL_TEXT", "VXFIXEDTEXT", "EQSL", {13, 92, 153, 12}, "", 0, true, ""},
    {108, "K_VORBES_ART_GQSL_TEXT", "VXFIXEDTEXT", "GQSL", {13, 104, 153, 12}, "", 0, true, ""},
    {109, "K_VORBES_ART_AZEIT_TEXT", "VXFIXEDTEXT", "AZeit", {13, 116, 153, 13}, "", 0, true, ""},
    {110, "K_VORBES_ART_EZEIT_TEXT", "VXFIXEDTEXT", "EZeit", {13, 129, 153, 12}, "", 0, true, ""},
    {111, "K_VORBES_ART_PWR_TEXT", "VXFIXEDTEXT", "Pwr", {13, 147, 153, 13}, "", 0, true, ""},
    {112, "K_VORBES_ART_RIG_TEXT", "VXFIXEDTEXT", "RIG", {13, 160, 153, 12}, "", 0, true, ""},
    {113, "K_VORBES_ART_SPEZ_TEXT", "VXFIXEDTEXT", "Spezial", {13, 178, 153, 12}, "", 0, true, ""},
    {114, "K_VORBES_ART_BEM_TEXT", "VXFIXEDTEXT", "Bem", {13, 190, 153, 13}, "", 0, true, ""},
    {115, "K_VORBES_ART_SATNAME_TEXT", "VXFIXEDTEXT", "Sat", {13, 203, 153, 12}, "", 0, true, ""},
    {116, "K_VORBES_ART_SATMODE_TEXT", "VXFIXEDTEXT", "SatMode", {13, 215, 153, 12}, "", 0, true, ""},
    {117, "VORBESWERTGB", "GROUPBOX", "Wert", {213, 6, 180, 227}, "", 0, true, ""},
    {118, "K_VORBES_WERT_QRG_VAR", "SLEBACKGROUND", "", {220, 18, 133, 12}, "!!!!!!!!!!!!!!!!", 16, true, "default frequency"},
    {119, "K_VORBES_WERT_MODE_VAR", "SLEBACKGROUND", "", {220, 30, 66, 13}, "!!!!!!!!", 8, true, "default mode"},
    {120, "K_VORBES_WERT_ERPT_VAR", "SLEBACKGROUND", "", {220, 43, 66, 12}, "!!!!!!!", 7, true, "default received rapport SSB"},
    {121, "K_VORBES_WERT_ERPTCW_VAR", "SLEBACKGROUND", "", {220, 55, 66, 12}, "!!!!!!!", 7, true, "default received rapport CW"},
    {122, "K_VORBES_WERT_GRPT_VAR", "SLEBACKGROUND", "", {220, 67, 66, 13}, "!!!!!!!", 7, true, "default sent rapport SSB"},
    {123, "K_VORBES_WERT_GRPTCW_VAR", "SLEBACKGROUND", "", {220, 80, 66, 12}, "!!!!!!!", 7, true, "default sent rapport CW"},
    {124, "K_VORBES_WERT_EQSL_VAR", "SLEBACKGROUND", "", {220, 92, 20, 12}, "!", 1, true, "default incoming QSL"},
    {125, "K_VORBES_WERT_GQSL_VAR", "SLEBACKGROUND", "", {220, 104, 20, 12}, "!", 1, true, "default outgoing QSL"},
    {126, "K_VORBES_WERT_AZEIT_VAR", "SLEBACKGROUND", "", {220, 116, 40, 13}, "99:99", 5, true, "default begin time"},
    {127, "K_VORBES_WERT_EZEIT_VAR", "SLEBACKGROUND", "", {220, 129, 40, 12}, "99:99", 5, true, "default end time"},
    {128, "K_VORBES_WERT_PWR_VAR", "SLEBACKGROUND", "", {220, 147, 40, 13}, "!!!!", 4, true, "default power"},
    {129, "K_VORBES_WERT_RIG_VAR", "SLEBACKGROUND", "", {220, 160, 40, 12}, "!!!!", 4, true, "RIG value if no default found"},
    {130, "K_VORBES_WERT_SPEZ_VAR", "SLEBACKGROUND", "", {220, 178, 126, 12}, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 30, true, "special field defaults"},
    {131, "K_VORBES_WERT_BEM_VAR", "SLEBACKGROUND", "", {220, 190, 166, 13}, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 50, true, "default remarks"},
    {132, "K_VORBES_WERT_SATNAME_VAR", "SLEBACKGROUND", "", {220, 203, 126, 12}, "!!!!!!!!!!", 10, true, "default Satellite name"},
    {133, "K_VORBES_WERT_SATMODE_VAR", "SLEBACKGROUND", "", {220, 215, 66, 12}, "!!", 2, true, "default Satellite mode"},
    {134, "VORBESARTGB", "GROUPBOX", "Art", {180, 6, 26, 227}, "", 0, true, ""},
    {135, "SATNAMEPB", "PUSHBUTTON", "0", {186, 203, 14, 12}, "", 0, true, ""},
    {136, "QRGPB", "PUSHBUTTON", "0", {186, 18, 14, 12}, "", 0, true, ""},
    {137, "MODEPB", "PUSHBUTTON", "0", {186, 30, 14, 13}, "", 0, true, ""},
    {138, "ERPTPB", "PUSHBUTTON", "0", {186, 43, 14, 12}, "", 0, true, ""},
    {139, "GRPTPB", "PUSHBUTTON", "0", {186, 67, 14, 13}, "", 0, true, ""},
    {140, "POWERPB", "PUSHBUTTON", "0", {186, 147, 14, 13}, "", 0, true, ""},
    {141, "SPEZIALPB", "PUSHBUTTON", "0", {186, 178, 14, 12}, "", 0, true, ""},
    {142, "SATMODEPB", "PUSHBUTTON", "0", {186, 215, 14, 12}, "", 0, true, ""},
    {143, "REMPB", "PUSHBUTTON", "0", {186, 190, 14, 13}, "", 0, true, ""},
    {144, "EQSLPB", "PUSHBUTTON", "0", {186, 92, 14, 12}, "", 0, true, ""},
    {145, "GQSLPB", "PUSHBUTTON", "0", {186, 104, 14, 12}, "", 0, true, ""},
    {146, "AZEITPB", "PUSHBUTTON", "0", {186, 116, 14, 13}, "", 0, true, ""},
    {147, "EZEITPB", "PUSHBUTTON", "0", {186, 129, 14, 12}, "", 0, true, ""},
    {148, "K_VORBES_SAVE_PB", "PUSHBUTTON", "&Speichern", {346, 240, 47, 12}, "", 0, true, "save default values"},
};
const Row kKindListRows[] = {
    {100, "ARTLISTVIEW", "LISTVIEW", "", {6, 6, 187, 49}, "", 0, true, ""},
    {101, "OKPB", "PUSHBUTTON", "&OK", {153, 61, 40, 12}, "", 0, true, "Take selection"},
};
const Row kSearchRows[] = {
    {100, "K_SEARCH_GRP", "GROUPBOX", "Search for", {6, 6, 114, 166}, "", 0, true, ""},
    {101, "K_SEARCH_BEEP_GRP", "GROUPBOX", "Beep", {126, 6, 94, 166}, "", 0, true, ""},
    {102, "K_DXCC_SEARCH", "CHECKBOX", "Search DXCC", {13, 18, 100, 12}, "", 0, true, "Search for previous DXCCs"},
    {103, "K_DXCC_TON", "CHECKBOX", "Beep DXCC", {133, 18, 80, 12}, "", 0, true, "Beep on new DXCC"},
    {104, "K_WAE_SEARCH", "CHECKBOX", "Search WAE", {13, 30, 100, 13}, "", 0, true, "Search for previous WAE"},
    {105, "K_WAE_TON", "CHECKBOX", "Beep WAE", {133, 30, 80, 13}, "", 0, true, "Beep on new WAE"},
    {106, "K_WPX_SEARCH", "CHECKBOX", "Search WPX", {13, 43, 100, 12}, "", 0, true, "Search for previous WPX"},
    {107, "K_WPX_TON", "CHECKBOX", "Beep WPX", {133, 43, 80, 12}, "", 0, true, "Beep on new WPX"},
    {108, "K_WAZ_SEARCH", "CHECKBOX", "Search WAZ", {13, 55, 100, 12}, "", 0, true, "Search for previous WAZ"},
    {109, "K_WAZ_TON", "CHECKBOX", "Beep WAZ", {133, 55, 80, 12}, "", 0, true, "Beep on new zone"},
    {110, "K_CALL_SEARCH", "CHECKBOX", "Search Call", {13, 67, 100, 13}, "", 0, true, "Search for previous Calls"},
    {111, "K_CALL_TON", "CHECKBOX", "Beep Call", {133, 67, 80, 13}, "", 0, true, "Beep on new Call"},
    {112, "K_IOTA_SEARCH", "CHECKBOX", "Search IOTA", {13, 80, 100, 12}, "", 0, true, "Search for previous IOTA"},
    {113, "K_IOTA_TON", "CHECKBOX", "Beep IOTA", {133, 80, 80, 12}, "", 0, true, "Beep on new IOTA"},
    {114, "K_DOK_SEARCH", "CHECKBOX", "Search DOK", {13, 92, 100, 12}, "", 0, true, "Search for previous DOK"},
    {115, "K_DOK_TON", "CHECKBOX", "Beep DOK", {133, 92, 80, 12}, "", 0, true, "Beep on new DOK"},
    {116, "K_LOCATOR_SEARCH", "CHECKBOX", "Locator", {13, 104, 100, 12}, "", 0, true, "Display previous locators"},
    {117, "K_LOC_TON", "CHECKBOX", "Beep Locator", {133, 104, 80, 12}, "", 0, true, "Beep on new Locator"},
    {118, "K_GROSSFELD_SEARCH", "CHECKBOX", "Großfeld", {13, 116, 100, 13}, "", 0, true, "Display previous squares"},
    {119, "K_SQR_TON", "CHECKBOX", "Beep Grossfeld", {133, 116, 80, 13}, "", 0, true, "Beep on new Square"},
    {120, "K_USSTATE_SEARCH", "CHECKBOX", "WAS", {13, 129, 100, 12}, "", 0, true, "Display previous US states"},
    {121, "K_USSTATE_TON", "CHECKBOX", "Beep WAS", {133, 129, 80, 12}, "", 0, true, "Beep on new US State"},
    {122, "K_DIG_SEARCH", "CHECKBOX", "Search DIG", {13, 141, 100, 12}, "", 0, true, "Search for previous DIG"},
    {123, "K_DIG_TON", "CHECKBOX", "Beep DIG", {133, 141, 80, 12}, "", 0, true, "Beep on new DIG"},
    {124, "K_PREV_QSO", "CHECKBOX", "Prev. QSOs", {13, 153, 100, 13}, "", 0, true, "Display previous QSOs"},
    {125, "K_PQSO_TON", "CHECKBOX", "Beep prev.QSO", {133, 153, 80, 13}, "", 0, true, "Beep on previous QSOs"},
    {126, "K_BANDS", "GROUPBOX", "Bandauswahl", {226, 6, 87, 166}, "", 0, true, ""},
    {127, "BANDLB", "LISTBOX", "", {233, 18, 73, 148}, "", 0, true, ""},
    {128, "K_SEARCH_VARIOUS_GRP", "GROUPBOX", "Search mode", {6, 178, 214, 31}, "", 0, true, ""},
    {129, "K_MODE_SEARCH", "CHECKBOX", "Search / Mode", {13, 189, 200, 12}, "", 0, true, "Search depending on MODE"},
    {130, "K_SRCH_SOUNDGB", "GROUPBOX", "Sound", {226, 178, 87, 31}, "", 0, true, ""},
    {131, "K_SOUNDCB", "COMBOBOX", "", {233, 190, 73, 62}, "", 0, true, ""},
    {132, "K_VOREIN_PB", "PUSHBUTTON", "Speichern", {226, 215, 87, 12}, "", 0, true, "Save selections"},
};
const Row kOrderRows[] = {
    {100, "LVINCLUDED", "LISTVIEW", "", {6, 43, 107, 203}, "", 0, true, ""},
    {101, "LVEXCLUDED", "LISTVIEW", "", {166, 43, 107, 203}, "", 0, true, ""},
    {102, "PBINCLUDE", "PUSHBUTTON", "< &Field", {120, 80, 40, 12}, "", 0, true, "Put field into left column"},
    {103, "PBINCLUDEALL", "PUSHBUTTON", "<< &All", {120, 98, 40, 12}, "", 0, true, "Put all fields into left column"},
    {104, "PBUP", "PUSHBUTTON", "&Up", {120, 129, 40, 12}, "", 0, true, "Move field up one row"},
    {105, "PBDOWN", "PUSHBUTTON", "&Down", {120, 147, 40, 13}, "", 0, true, "Move field down one row"},
    {106, "PBEXCLUDE", "PUSHBUTTON", "F&ield >", {120, 178, 40, 12}, "", 0, true, "Put field into right column"},
    {107, "PBEXCLUDEALL", "PUSHBUTTON", "A&ll >>", {120, 196, 40, 13}, "", 0, true, "Put all fields into right column"},
    {108, "PBSTANDARD", "PUSHBUTTON", "&Standard", {6, 252, 47, 12}, "", 0, true, "Set fields to default"},
    {109, "PBOK", "PUSHBUTTON", "&OK", {226, 252, 47, 12}, "", 0, true, "Save field selection"},
    {110, "CALLSIGNGB", "GROUPBOX", "Callsign Mode", {6, 6, 267, 30}, "", 0, true, ""},
    {111, "CALLSIGNCB", "CHECKBOX", "&Mark content of Callsign field", {13, 18, 253, 12}, "", 0, true, "Mark content if Callsign field is selected"},
};
const Row kCopyRows[] = {
    {100, "K_CD_FELDER", "GROUPBOX", "Übernahme Felder", {6, 6, 194, 190}, "", 0, true, ""},
    {101, "K_COPY_NAME", "CHECKBOX", "Name", {13, 18, 87, 11}, "", 0, true, "get Name from prev. QSO"},
    {102, "K_COPY_QTH", "CHECKBOX", "QTH", {13, 30, 87, 11}, "", 0, true, "get QTH from prev. QSO"},
    {103, "K_COPY_LOC", "CHECKBOX", "Locator", {13, 43, 87, 11}, "", 0, true, "get Locator from prev. QSO"},
    {104, "K_COPY_DOK", "CHECKBOX", "DOK", {13, 55, 87, 11}, "", 0, true, "get DOK from prev. QSO"},
    {105, "K_COPY_SPEZ", "CHECKBOX", "Spezial", {13, 67, 87, 11}, "", 0, true, "get special field from prev. QSO"},
    {106, "K_COPY_QSLMGR", "CHECKBOX", "QslMgr", {13, 80, 87, 11}, "", 0, true, "get QslMgr from prev. QSO"},
    {107, "K_COPY_BEM", "CHECKBOX", "Bem", {13, 92, 87, 11}, "", 0, true, "get Remarks from prev. QSO"},
    {108, "K_COPY_DIG", "CHECKBOX", "DIG", {13, 104, 87, 11}, "", 0, true, "get DIG from prev. QSO"},
    {109, "K_COPY_IOTA", "CHECKBOX", "IOTA", {13, 116, 87, 12}, "", 0, true, "get IOTA from prev. QSO"},
    {110, "K_COPY_USSTATE", "CHECKBOX", "US State", {13, 129, 87, 11}, "", 0, true, "Copy US State from prev. QSO"},
    {111, "K_COPY_USCOUNTY", "CHECKBOX", "US County", {13, 141, 87, 11}, "", 0, true, "Copy US County from prev. QSO"},
    {112, "K_COPY_SATNAME", "CHECKBOX", "Satellite Name", {13, 153, 87, 11}, "", 0, true, "Copy Satellite name from prev. QSO"},
    {113, "K_COPY_SATMODE", "CHECKBOX", "Satellite Mode", {13, 166, 87, 11}, "", 0, true, "Copy Satellite mode from prev. QSO"},
    {114, "K_COPY_AWARD1", "CHECKBOX", "Award1", {13, 178, 87, 11}, "", 0, true, "get value from prev. QSO"},
    {115, "K_COPY_AWARD2", "CHECKBOX", "Award2", {106, 18, 87, 11}, "", 0, true, "get value from prev. QSO"},
    {116, "K_COPY_AWARD3", "CHECKBOX", "Award3", {106, 30, 87, 11}, "", 0, true, "get value from prev. QSO"},
    {117, "K_COPY_AWARD4", "CHECKBOX", "Award4", {106, 43, 87, 11}, "", 0, true, "get value from prev. QSO"},
    {118, "K_COPY_AWARD5", "CHECKBOX", "Award5", {106, 55, 87, 11}, "", 0, true, "get value from prev. QSO"},
    {119, "K_COPY_AWARD6", "CHECKBOX", "Award6", {106, 67, 87, 11}, "", 0, true, "get value from prev. QSO"},
    {120, "K_COPY_AWARD7", "CHECKBOX", "Award7", {106, 80, 87, 11}, "", 0, true, "get value from prev. QSO"},
    {121, "K_COPY_AWARD8", "CHECKBOX", "Award8", {106, 92, 87, 11}, "", 0, true, "get value from prev. QSO"},
    {122, "K_COPY_AWARD9", "CHECKBOX", "Award9", {106, 104, 87, 11}, "", 0, true, "get value from prev. QSO"},
    {123, "K_COPY_AWARD10", "CHECKBOX", "Award10", {106, 116, 87, 12}, "", 0, true, "get value from prev. QSO"},
    {124, "K_COPY_AWARD11", "CHECKBOX", "Award11", {106, 129, 87, 11}, "", 0, true, "get value from prev. QSO"},
    {125, "K_COPY_AWARD12", "CHECKBOX", "Award12", {106, 141, 87, 11}, "", 0, true, "get value from prev. QSO"},
    {126, "K_COPY_AWARD13", "CHECKBOX", "Award13", {106, 153, 87, 11}, "", 0, true, "get value from prev. QSO"},
    {127, "K_COPY_AWARD14", "CHECKBOX", "Award14", {106, 166, 87, 11}, "", 0, true, "get value from prev. QSO"},
    {128, "K_COPY_AWARD15", "CHECKBOX", "Award15", {106, 178, 87, 11}, "", 0, true, "get value from prev. QSO"},
    {129, "K_COPY_FIELDS_UN", "RADIOBUTTONGROUP", "Übernahme", {206, 6, 107, 55}, "", 0, true, ""},
    {130, "K_COPY_FIELDS_AUTO_PB", "RADIOBUTTON", "automatisch", {213, 24, 93, 11}, "", 0, true, "get values from prev QSO automatically"},
    {131, "K_COPY_FIELDS_MANU_PB", "RADIOBUTTON", "manuell", {213, 43, 93, 11}, "", 0, true, "get values from prev. QSO manuallly"},
    {132, "K_COPY_FLD", "RADIOBUTTONGROUP", "Felder", {206, 67, 107, 56}, "", 0, true, ""},
    {133, "K_COPY_FIELDS_ALL_PB", "RADIOBUTTON", "alle", {213, 86, 93, 11}, "", 0, true, "get all fields"},
    {134, "K_COPY_FIELDS_SEL_PB", "RADIOBUTTON", "ergänzen", {213, 104, 94, 11}, "", 0, true, "get fields not yet filled"},
    {135, "SAVE_PB", "PUSHBUTTON", "&Speichern", {206, 178, 107, 18}, "", 0, true, "save selections"},
};
// clang-format on

TEST(ConfigLayouts, TheConfigurationSelection) {
  checkLayout("KONFIGURATION_VO", kKonfigurationRows, {245, 184}, "");
}

TEST(ConfigLayouts, TheNameOfACopy) {
  checkLayout("K_NEWCFGNAME_VO", kNewNameRows, {226, 48}, "Configuration Name");
}

TEST(ConfigLayouts, TheGeneralSettings) {
  checkLayout("K_ALLG_VO", kGeneralRows, {419, 270}, "Allgemein");
}

// The daylight box and the three buttons are left out of the Tab order; fields, the error-tone
// box and the radio buttons are in it.
TEST(ConfigLayouts, TheGeneralSettingsTabOrder) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerConfigClasses();
  auto dialog = gui::create<K_ALLG_VO>(nullptr);
  for (int id : {107, 151, 152, 153}) EXPECT_FALSE(dialog->layout().control(id)->isTabStop()) << id;
  for (int id : {102, 111, 123, 125, 127, 129, 145, 147, 150})
    EXPECT_TRUE(dialog->layout().control(id)->isTabStop()) << id;
  EXPECT_EQ(dialog->formKeys(), gui::Window::FormKeys::kEnter);
  dialog->destroy();
}

TEST(ConfigLayouts, TheHomeQthList) {
  checkLayout("K_ALLG_LIST_VO", kListRows, {386, 184}, "List of Configs");
}

TEST(ConfigLayouts, TheFieldDefaults) {
  checkLayout("K_VORBES_VO", kDefaultsRows, {399, 258}, "Vorbes");
}

TEST(ConfigLayouts, TheDefaultKindList) {
  checkLayout("K_VORBES_LIST_VO", kKindListRows, {200, 79}, "Default value for ");
}

TEST(ConfigLayouts, TheSearchDefaults) {
  checkLayout("K_VOREIN_VO", kSearchRows, {318, 233}, "Voreinstellung Suche");
}

TEST(ConfigLayouts, TheFieldOrder) {
  checkLayout("K_FIELDS_VO", kOrderRows, {279, 269}, "QSO-Felder festlegen");
}

TEST(ConfigLayouts, TheCopyFields) {
  checkLayout("K_COPY_PREV_QSO_VO", kCopyRows, {319, 202}, "Copy QSO");
}

// Only the value edits of the field defaults are tab stops; the field order visits its controls
// in the table's order; both dialogs with boxes move on with Enter.
TEST(ConfigLayouts, TabStopsAndFormKeysOfTheEntryDefaults) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerConfigClasses();
  auto defaults = gui::create<K_VORBES_VO>(nullptr);
  for (int id = 100; id <= 148; ++id)
    EXPECT_EQ(defaults->layout().control(id)->isTabStop(), id >= 118 && id <= 133) << id;
  EXPECT_EQ(defaults->formKeys(), gui::Window::FormKeys::kEnter);
  auto search = gui::create<K_VOREIN_VO>(nullptr);
  for (int id : {102, 125, 127, 129, 131}) EXPECT_TRUE(search->layout().control(id)->isTabStop());
  for (int id : {100, 126, 132}) EXPECT_FALSE(search->layout().control(id)->isTabStop()) << id;
  EXPECT_EQ(search->formKeys(), gui::Window::FormKeys::kEnter);
  auto copy = gui::create<K_COPY_PREV_QSO_VO>(nullptr);
  EXPECT_FALSE(copy->layout().control(135)->isTabStop());
  EXPECT_TRUE(copy->layout().control(130)->isTabStop());
  EXPECT_EQ(copy->formKeys(), gui::Window::FormKeys::kEnter);
  for (gui::Window* w :
       {static_cast<gui::Window*>(defaults.get()), static_cast<gui::Window*>(search.get()),
        static_cast<gui::Window*>(copy.get())})
    w->destroy();
}

}  // namespace
}  // namespace config
