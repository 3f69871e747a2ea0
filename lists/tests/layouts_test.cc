// The controls of the list windows as their tables give them.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "lists/layouts/creatediglist_vo.h"
#include "lists/layouts/createkorrin_vo.h"
#include "lists/layouts/exact_calls_vo.h"
#include "lists/layouts/member_lists_vo.h"

namespace lists {
namespace {

// One expected control, filled in member order by the braces in the tests. A row that left out
// font would make it null, and check reads its first character.
struct Expected {
  const char* className;
  const char* name;
  int id;
  int textId;
  const char* caption;
  const char* font;  // face of a bold font; "" for the dialog's
  const char* tooltip;
};

// Compares by position, so the order of the table counts as well as its content. A wrong size ends
// check at once, which keeps controls[i] in range, but the calling test goes on to its next check.
void check(std::span<const gui::ControlSpec> controls, const std::vector<Expected>& expected) {
  ASSERT_EQ(controls.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const gui::ControlSpec& c = controls[i];
    const Expected& e = expected[i];
    // Names the control in a failure, since the same lines run for each of them.
    SCOPED_TRACE(e.name);
    EXPECT_EQ(c.className, e.className);
    EXPECT_EQ(c.name, e.name);
    EXPECT_EQ(c.id, e.id);
    EXPECT_EQ(c.textId, e.textId);
    EXPECT_EQ(c.caption, e.caption);
    EXPECT_EQ(c.font.face, e.font);
    // A row without a font must have an empty face, as compared above; its weight is left
    // unchecked.
    if (*e.font) {
      EXPECT_EQ(c.font.weight, gui::FW_BOLD);
    }
    EXPECT_EQ(c.tooltip, e.tooltip);
  }
}

// Captions are compared as the tables hold them, with no language file loaded by the test. Text id
// 0 can still go with a caption, as for &Browse... here.
TEST(ListLayouts, ControlsOfTheKorrinImportAndTheSpecialCallsignEditor) {
  const char* bold = "Microsoft Sans Serif";
  check(korrinImportControls(),
        {{"GROUPBOX", "SFGB", 100, 2053, "Source File", bold, ""},
         {"SINGLELINEEDIT", "FILENAMESLE", 101, 0, "", "", "Korrin Text Soure File"},
         {"PUSHBUTTON", "BROWSEPB", 102, 0, "&Browse...", bold, "Browse files"},
         {"PUSHBUTTON", "STARTPB", 103, 0, "&Start", bold, "Start import of Korrin text file"}});
  check(specialCallsignControls(),
        {{"PUSHBUTTON", "PUSH_DELETE", 100, 1270, "&Löschen", "MS Sans Serif", "Delete record"},
         {"BRWBBROWSER", "SPECIALCALLBROWSER", 101, 0, "", "", ""},
         {"PUSHBUTTON", "PUSH_NEW", 102, 1269, "&Neu", "MS Sans Serif", "Add new record"}});
}

TEST(ListLayouts, ControlsOfTheMemberListWindows) {
  const char* bold = "MS Sans Serif";
  check(memberRegistryControls(),
        {{"PUSHBUTTON", "PUSH_DELETE", 100, 1270, "&Löschen", bold, "Delete record"},
         {"PUSHBUTTON", "PUSH_NEW", 101, 1269, "&Neu", bold, "Add new record"},
         {"BRWBBROWSER", "MGDUPDATEBROWSER", 102, 0, "", "", ""},
         {"PUSHBUTTON", "PUSH_EDIT", 103, 2301, "&Edit File", bold, "Edit Membership file"}});
  check(memberFileEditorControls(),
        {{"PUSHBUTTON", "PUSH_DELETE", 100, 1270, "&Löschen", bold, "Delete record"},
         {"PUSHBUTTON", "PUSH_NEW", 101, 1269, "&Neu", bold, "Add new record"},
         {"BRWBBROWSER", "MGDFILEUPDATEBROWSER", 102, 0, "", "", ""}});
}

// Same classes, names and ids as the Korrin import; the group box's text id and two of the
// tooltips differ.
TEST(ListLayouts, ControlsOfTheDigListImport) {
  const char* bold = "Microsoft Sans Serif";
  check(digListImportControls(),
        {{"GROUPBOX", "SFGB", 100, 2446, "Source File", bold, ""},
         {"SINGLELINEEDIT", "FILENAMESLE", 101, 0, "", "", ""},
         {"PUSHBUTTON", "BROWSEPB", 102, 0, "&Browse...", bold, "Browse files"},
         {"PUSHBUTTON", "STARTPB", 103, 0, "&Start", bold, "Start import of DIG source file"}});
}

}  // namespace
}  // namespace lists
