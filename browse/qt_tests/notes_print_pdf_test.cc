// The notes print from the menu command to the PDF named after QSONOTES.PRN, for the four kinds
// of callsign range, read back with pdftotext.
#include <cstdlib>
#include <filesystem>

#include "browse/qt_tests/screen_fixture.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/pdf_text.h"
#include "platform/xbase/object_model.h"
#include "shell/winshell.h"

namespace browse {
namespace {

using gui::test::Driver;
using xbase::Symbol;

// The test driver for the dialogs, with the screen's PDF writer.
class PdfDriver : public Driver {
 public:
  explicit PdfDriver(gui::qt::Screen& screen) : screen_(screen) {}
  // Sends the finished pages to the real screen's writer, so that a PDF file exists for pdftotext
  // to read while the dialogs are still answered by the driver.
  bool writePdf(const std::string& path, const gui::PageJob& job) override {
    return screen_.writePdf(path, job);
  }

 private:
  // Not owned: the fixture's screen has to outlive the driver, which it does as the driver is
  // local to a test.
  gui::qt::Screen& screen_;
};

class NotesPdfTest : public testing::ScreenTest {};

// Prints once per range through the menu command and looks for each callsign in the text of the
// PDF. The fixture's six notes are the table, so the lists hold only callsigns from there.
TEST_F(NotesPdfTest, TheRangeDecidesWhichNotesArePrinted) {
  if (!os::testing::havePdfToText()) GTEST_SKIP() << "no pdftotext";
  // Made before the shell, so that the driver is already the host when the shell's window is
  // created.
  PdfDriver driver(screen);
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  struct Case {
    std::string start, end;
    std::vector<std::string> in, out;
  } cases[] = {
      {"", "", {"DK2AB", "DL1ABC", "F5AA", "K1ZZ", "OH2BH", "VK9XX"}, {}},
      {"DL", "", {"DL1ABC", "F5AA", "VK9XX"}, {"DK2AB"}},
      {"", "F5", {"DK2AB", "DL1ABC", "F5AA"}, {"K1ZZ", "OH2BH"}},
      {"DL", "K1ZZ", {"DL1ABC", "F5AA", "K1ZZ"}, {"DK2AB", "OH2BH", "VK9XX"}},
  };
  const std::string pdf = folder / "QSONOTES.pdf";
  // Both ends are inclusive, and the end takes in callsigns that begin with it: up to F5 still
  // prints F5AA but not K1ZZ. From DL to K1ZZ leaves out DK2AB before the start and OH2BH after
  // the end.
  for (const Case& c : cases) {
    // Removes the previous case's file, so that finding one after the run proves that this case
    // wrote it.
    std::filesystem::remove(pdf);
    // The answers are queued before the command runs, because the dialogs open inside menuEvent.
    // The range is typed before the start button is clicked, since the click sets off the print.
    driver.expectDialog(Symbol("QSONOTIZPRINT"), [&](gui::DialogWindow& d) {
      dynamic_cast<gui::Edit&>(*Driver::findChild(d, Symbol("QN_START_CALL_SLE"))).setText(c.start);
      dynamic_cast<gui::Edit&>(*Driver::findChild(d, Symbol("QN_END_CALL_SLE"))).setText(c.end);
      driver.click(*Driver::findChild(d, Symbol("QN_PRINT_RB")), {5, 5});
      driver.click(*Driver::findChild(d, Symbol("QND_START_PB")), {5, 5});
    });
    driver.expectFileDialog({folder / "LST_FORM/qsonotes.rpt"});
    gui::MenuCommandEvent e;
    e.name = Symbol("_QSONOTES_DRUCK");
    driver.run([&] { shell->menuEvent(e); });
    ASSERT_TRUE(std::filesystem::exists(pdf)) << c.start << "-" << c.end;
    const std::string text = os::testing::pdfText(pdf);
    for (const std::string& call : c.in)
      EXPECT_NE(text.find(call), std::string::npos) << call << " in " << c.start << "-" << c.end;
    for (const std::string& call : c.out)
      EXPECT_EQ(text.find(call), std::string::npos) << call << " in " << c.start << "-" << c.end;
  }
  // Fails when a queued dialog never appeared, which the text checks alone would not show.
  EXPECT_TRUE(driver.expectationsMet());
}

// Notes as other programs wrote them: lines ended by CR LF or a bare LF print on the note's one
// line with their words apart, Windows-1252 letters as they are.
TEST_F(NotesPdfTest, NotesOfSeveralLinesPrintWithTheirWordsApart) {
  if (!os::testing::havePdfToText()) GTEST_SKIP() << "no pdftotext";
  PdfDriver driver(screen);
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  // The table is written before the command runs. It mixes CR LF, a bare LF, a line end after the
  // last word and an empty note.
  testing::makeNotesTable(folder, {{"DL1ABC", "QSL via bureau\r\nDOK A01\r\n"},
                                   {"OE1XYZ", "J\u00fcrgen in M\u00fcnchen\nsked 50 \u20ac"},
                                   {"F5AA", ""}});
  driver.expectDialog(Symbol("QSONOTIZPRINT"), [&](gui::DialogWindow& d) {
    driver.click(*Driver::findChild(d, Symbol("QN_PRINT_RB")), {5, 5});
    driver.click(*Driver::findChild(d, Symbol("QND_START_PB")), {5, 5});
  });
  driver.expectFileDialog({folder / "LST_FORM/qsonotes.rpt"});
  gui::MenuCommandEvent e;
  e.name = Symbol("_QSONOTES_DRUCK");
  driver.run([&] { shell->menuEvent(e); });
  const std::string text = os::testing::pdfText(folder / "QSONOTES.pdf");
  // A CR LF pair has to come out as one blank, not two, for the first text to be found. The euro
  // sign checks a character that Windows-1252 has and Latin-1 lacks.
  for (const char* shown : {"QSL via bureau DOK A01", "J\u00fcrgen in M\u00fcnchen sked 50 \u20ac"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
  EXPECT_TRUE(driver.expectationsMet());
}

}  // namespace
}  // namespace browse
