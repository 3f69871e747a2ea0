// Every control of the Europe locator map settings against its row of the dialog's design.
#include <gtest/gtest.h>

#include "config/tests/layout_check.h"

namespace config {
namespace {

// clang-format off
const testing::Row kRows[] = {
    {100, "EUROSYMGB", "GROUPBOX", "Symbole", {6, 6, 194, 154}, "", 0, true, ""},
    {101, "EUROCFMDLOCLB", "LISTBOX", "", {13, 30, 87, 86}, "", 0, true, ""},
    {102, "EUROCLOCPB", "PUSHBUTTON", "&Farbe", {13, 123, 87, 12}, "", 0, true, ""},
    {103, "EUROCLOCCOLORSLE", "SINGLELINEEDIT", "", {13, 135, 87, 18}, "", 0, true, ""},
    {104, "EUROWRKDLOCLB", "LISTBOX", "", {106, 30, 87, 86}, "", 0, true, ""},
    {105, "EUROCLOCTXT", "VXFIXEDTEXT", "bestätigte Locatoren", {13, 18, 87, 12}, "", 0, true, ""},
    {106, "EUROWLOCTXT", "VXFIXEDTEXT", "Gearbeit. Locatoren", {106, 18, 87, 12}, "", 0, true, ""},
    {107, "EUROWLOCPB", "PUSHBUTTON", "F&arbe", {106, 123, 87, 12}, "", 0, true, ""},
    {108, "EUROWLOCCOLORSLE", "SINGLELINEEDIT", "", {106, 135, 87, 18}, "", 0, true, ""},
    {109, "EUROQRBPB", "PUSHBUTTON", "Far&be", {13, 178, 87, 12}, "", 0, true, ""},
    {110, "EUROQRBCOLORSLE", "SINGLELINEEDIT", "", {13, 190, 87, 19}, "", 0, true, ""},
    {111, "EUROLINEWIDTHTXT", "VXFIXEDTEXT", "Linienstärke", {106, 178, 74, 12}, "", 0, true, ""},
    {112, "EUROLINEWIDTHSLE", "SLEBACKGROUND", "", {180, 178, 13, 12}, "9", 1, true, "Line width"},
    {113, "EUROREGIONGB", "GROUPBOX", "Regions", {206, 6, 127, 154}, "", 0, true, ""},
    {114, "EUROREGIONLB", "LISTBOX", "", {213, 18, 113, 49}, "", 0, true, ""},
    {115, "EURONAMESLE", "SLEBACKGROUND", "", {246, 73, 80, 13}, "!!!!!!!!!!!!!!!!!!!!", 20, true, "Name of the region"},
    {116, "EURONAMETXT", "VXFIXEDTEXT", "Name", {213, 73, 33, 13}, "", 0, true, ""},
    {117, "EUROCOORDX1TXT", "VXFIXEDTEXT", "X1", {213, 86, 33, 12}, "", 0, true, ""},
    {118, "EUROCOORDY1TXT", "VXFIXEDTEXT", "Y1", {213, 98, 33, 12}, "", 0, true, ""},
    {119, "EUROCOORDX2TXT", "VXFIXEDTEXT", "X2", {213, 110, 33, 13}, "", 0, true, ""},
    {120, "EUROCOORDY2TXT", "VXFIXEDTEXT", "Y2", {213, 123, 33, 12}, "", 0, true, ""},
    {121, "EUROCOORDX1SLE", "SLEBACKGROUND", "", {246, 86, 40, 12}, "####", 4, true, "Left X corner"},
    {122, "EUROCOORDY1SLE", "SLEBACKGROUND", "", {246, 98, 40, 12}, "###", 3, true, "Left Y corner"},
    {123, "EUROCOORDX2SLE", "SLEBACKGROUND", "", {246, 110, 40, 13}, "####", 4, true, "Right X corner"},
    {124, "EUROCOORDY2SLE", "SLEBACKGROUND", "", {246, 123, 40, 12}, "###", 3, true, "Right Y corner"},
    {125, "EURONEWPB", "PUSHBUTTON", "&Neu", {213, 141, 53, 12}, "", 0, true, "Append new region"},
    {126, "EUROSAVEPB", "PUSHBUTTON", "&Save", {273, 141, 53, 12}, "", 0, true, "Save new region"},
    {127, "EUROLOCOKPB", "PUSHBUTTON", "&OK", {246, 196, 87, 19}, "", 0, true, "Save configuration"},
    {128, "EUROQRBGRAFIKGB", "GROUPBOX", "QRB Graphic", {6, 166, 194, 49}, "", 0, true, ""},
};
// clang-format on

TEST(EuropeMapLayout, EveryControl) {
  // The rectangles read as left, top, width and height: EUROCLOCTXT starts at 18, is 12 high and
  // ends at 30, where the list it labels, EUROCFMDLOCLB, starts. All of them fit the {338, 220}
  // passed here; EUROREGIONGB, for one, ends at 206 + 127 = 333 across and EUROLOCOKPB at 196 + 19
  // = 215 down. Where an edit has an input mask, the number after it is the mask's length, so the
  // two must be changed together: "####" goes with 4, enough for an X of -180, and "###" with 3,
  // enough for a Y of -90.
  testing::checkLayout("K_EUROPALOC_VO", kRows, {338, 220}, "EuroStatistik");
}

}  // namespace
}  // namespace config
