// The font dialog, find and replace, the notes window and the note editor as the desktop shows
// them. Offscreen; with VELMAR_SCREENSHOT_DIR set the pictures are kept there (docs/screenshots).
#include <set>

#include "browse/find_replace.h"
#include "browse/font_dialog.h"
#include "browse/note_editor.h"
#include "browse/notes_window.h"
#include "browse/qt_tests/screen_fixture.h"
#include "platform/gui/edit.h"

namespace browse {
namespace {

// Looks at every second pixel in both directions, about a quarter of the picture: 620 by 420 gives
// 310 by 210 samples. A colour found only on skipped pixels is not counted.
int colourCount(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

class BrowseScreenTest : public testing::ScreenTest {
 protected:
  // The colour limit tells a drawn window from a blank or nearly blank one; it says nothing about
  // the layout. A failed ASSERT leaves only this helper, and the calling test goes on.
  void expectPicture(const QImage& image, const gui::Window& w) {
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(w.size().width, w.size().height));
    EXPECT_GT(colourCount(image), 8);
  }
};

// The fonts must be in the globals before the dialog is created. The description expected is that
// of the first pair, FONTQSOINCALL with Arial 12 bold.
TEST_F(BrowseScreenTest, FontDialog) {
  const char* keys[] = {"FONTQSOINCALL", "FONTQSOINOTHER", "FONTBBROWSER",
                        "FONTPACKET",    "FONTPRCLUSTER",  "FONTQSONOTES"};
  const settings::FontSpec fonts[] = {
      {"Arial", 12, true, false},          {"Arial", 10, false, false},
      {"MS Sans Serif", 8, false, false},  {"Courier New", 10, false, false},
      {"MS Sans Serif", 10, false, false}, {"Courier New", 10, false, true}};
  // Pairs the two arrays by index, so a further font needs an entry in both and a higher bound.
  for (int i = 0; i < 6; ++i)
    framework::SETGLOBAL(xbase::Symbol(keys[i]), settings::fontValue(fonts[i]));
  settings::definitions().DEF_CALL = "DL1ABC";
  auto dialog = gui::create<DLGFONT>(nullptr);
  expectPicture(shoot(*dialog, "font_dialog.png"), *dialog);
  EXPECT_EQ(dialog->description(), "Arial, 12, BOLD");
  // The settings are not part of the fixture object, so the callsign is cleared for later tests; a
  // failed picture check does not skip this line.
  settings::definitions().DEF_CALL = "";
}

TEST_F(BrowseScreenTest, FindAndReplace) {
  auto far = gui::create<FAR>(nullptr);
  far->SETCAPTION(" - Callsign", "CALLSIGN");
  dynamic_cast<gui::Edit&>(*far->control("FINDSLE")).setText("*DL1");
  dynamic_cast<gui::Edit&>(*far->control("REPLSLE")).setText("DL2");
  expectPicture(shoot(*far, "find_replace.png"), *far);
}

// The six rows are the six notes the fixture writes; changing its table changes this number.
TEST_F(BrowseScreenTest, NotesWindowWithNotes) {
  auto notes = gui::create<QSONOTIZUPDATE>(nullptr);
  notes->setSize({620, 420});
  ASSERT_TRUE(notes->grid());
  EXPECT_EQ(notes->grid()->rows().size(), 6u);
  expectPicture(shoot(*notes, "notes_window.png"), *notes);
}

TEST_F(BrowseScreenTest, NoteEditor) {
  auto editor = gui::create<LE_NOTIZ>(nullptr);
  editor->SET_TEXT("Met at Friedrichshafen 2024.\r\nPrefers CW on 40 m, QSL via bureau.", "DL1ABC");
  expectPicture(shoot(*editor, "note_editor.png"), *editor);
}

}  // namespace
}  // namespace browse
