// Where the caret of a freshly shown cell editor stands, by the setting SelectionMode.
#include "browse/log_cell_edit.h"

#include <gtest/gtest.h>

#include "platform/grid/edit_control.h"

namespace browse {
namespace {

TEST(LogCellEditTest, TheCaretFollowsSelectionModeAndSkipsTrailingBlanks) {
  struct Case {
    const char* mode;
    const char* text;
    std::size_t start, end;
  };
  const Case cases[] = {
      {"3", "14.025          ", 6, 6},  // after the 5
      {"3 ", "Müller  ", 6, 6},         // characters, not bytes
      {"3", "   ", 0, 0},
      {"2", "14.025   ", 0, 0},
      {"1", "14.025   ", 0, 9},  // the editor's own selection: the whole text
  };
  for (const Case& c : cases) {
    grid::EditControl editor;
    editor.setText(c.text);
    editor.setSelection(0, editor.length());
    placeEditorCaret(editor, c.mode);
    EXPECT_EQ(editor.selectionStart(), c.start) << c.mode << " '" << c.text << "'";
    EXPECT_EQ(editor.selectionEnd(), c.end) << c.mode << " '" << c.text << "'";
  }
}

}  // namespace
}  // namespace browse
