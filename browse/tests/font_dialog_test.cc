// The font dialog: descriptions, choices kept until Save, Save writing all 24 keys in order and
// telling the first open window of each class, and a close without Save changing nothing.
#include "browse/font_dialog.h"

#include <filesystem>

#include "browse/tests/browse_fixture.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/class_registry.h"
#include "settings/config_file.h"
#include "settings/settings_paths_fonts.h"

namespace browse {
namespace {

using gui::test::BoxMatch;
using gui::test::Driver;
using xbase::Symbol;

// A window of any class name that notes the font methods called on it.
class Named : public framework::DTAWINDOW {
 public:
  Named(gui::Window* owner, Symbol name) : DTAWINDOW(owner), name_(name) {}
  // Returns the name given at construction, so one C++ type serves for LOGEDIT, CALLINPUT, PACKET
  // and LE_NOTIZ.
  Symbol className() const override { return name_; }
  // Method names in the order of the calls. The tests compare the whole vector, so a second call
  // or a changed order fails as well as a missing one.
  std::vector<std::string> calls;

 private:
  Symbol name_;
};

// The notes page of the QSO entry window: an object with its font method.
class NotesPage : public xbase::Object {
 public:
  Symbol className() const override {
    static const Symbol name("TABQSOQSONOTIZ");
    return name;
  }
  // A plain count is enough here, because a single method is registered for this class.
  int calls = 0;
};

// The fields are face name, size, bold and italic, so this one reads as Arial 12, bold, not
// italic.
const settings::FontSpec kCallFont{"Arial", 12, true, false};
const settings::FontSpec kGridFont{"MS Sans Serif", 8, false, false};

// Gives the tests six known fonts in the globals, four window classes that differ in the font
// methods they offer, and helpers that drive the dialog.
class FontDialogTest : public testing::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    // Paired by index with the fonts below. The order is also that of the six groups the Save test
    // expects in the configuration file.
    const char* keys[] = {"FONTQSOINCALL", "FONTQSOINOTHER", "FONTBBROWSER",
                          "FONTPACKET",    "FONTPRCLUSTER",  "FONTQSONOTES"};
    const settings::FontSpec fonts[] = {kCallFont,
                                        {"Arial", 10, false, false},
                                        kGridFont,
                                        {"Courier New", 10, false, false},
                                        {"MS Sans Serif", 10, false, false},
                                        {"Courier New", 10, false, false}};
    // The bound must match the length of both arrays. Index 2, for example, stores kGridFont under
    // FONTBBROWSER.
    for (int i = 0; i < 6; ++i)
      framework::SETGLOBAL(Symbol(keys[i]), settings::fontValue(fonts[i]));
    // The sample text the dialog shows in EXAMPLESLE; a test that wants another text sets it
    // before the dialog is created.
    settings::definitions().DEF_CALL = "DL1ABC";
    for (const char* name : {"LOGEDIT", "CALLINPUT", "PACKET", "LE_NOTIZ"}) {
      // Builds a handler that notes its own method name. The pointer is captured by value and
      // refers to a string literal, so it stays valid as long as the registered class does.
      auto note = [](const char* method) {
        return [method](Named& w) { w.calls.push_back(method); };
      };
      // As a string_view the comparisons below look at the characters; comparing the const char
      // pointers would compare addresses.
      const std::string_view n = name;
      if (n == "LOGEDIT") {
        xbase::defineClass<Named>(name)
            .inherits("DTAWINDOW")
            .method("SETBBFONT", note("SETBBFONT"));
      } else if (n == "LE_NOTIZ") {
        xbase::defineClass<Named>(name)
            .inherits("DTAWINDOW")
            .method("SETQSONOTESFONT", note("SETQSONOTESFONT"));
      } else if (n == "CALLINPUT") {
        // The one class with two font methods, which lets the Save test check the order in which
        // they are called.
        xbase::defineClass<Named>(name)
            .inherits("DTAWINDOW")
            .method("SETQSOINFONT", note("SETQSOINFONT"))
            .method("SETBBFONT", note("SETBBFONT"))
            .access("GETTABPAGES", [this](Named&) {
              // The page sits at position 8 and the other places stay unfilled. It is the
              // fixture's own notesPage, so a call made through this array shows up in its
              // counter.
              xbase::Array pages(11);
              pages.at(8) = xbase::Value(notesPage);
              return pages;
            });
      } else {
        // PACKET gets no font method, so Save meets an open window that it has to pass over.
        xbase::defineClass<Named>(name).inherits("DTAWINDOW");
      }
    }
    // No base class is named here: the page is an object with one method, not a window.
    xbase::defineClass<NotesPage>("TABQSOQSONOTIZ").method("SETQSONOTESFONT", [](NotesPage& p) {
      ++p.calls;
    });
  }
  // The class name must be one that SetUp registered. The order of the calls matters to a test,
  // since the first window opened of a class is the one that Save tells.
  std::shared_ptr<Named> open(const char* name) {
    auto w = gui::create<Named>(shell.get(), Symbol(name));
    w->show(gui::SW_SHOW);
    return w;
  }
  // Runs the dialog; `act` plays the user inside it.
  void runDialog(const std::function<void(DLGFONT&)>& act) {
    auto dialog = gui::create<DLGFONT>(shell.get());
    // The expectation is set before the dialog is shown, so that the driver already knows whom to
    // hand it to. The cast to a reference throws if some other dialog type turns up.
    driver.expectDialog(Symbol("DLGFONT"),
                        [&](gui::DialogWindow& d) { act(dynamic_cast<DLGFONT&>(d)); });
    driver.run([&] { dialog->show(gui::SW_SHOWNORMAL); });
  }
  // A failed ASSERT leaves this helper but not the calling test, which goes on; the control's name
  // in the message tells which click missed.
  void click(DLGFONT& d, const char* control) {
    ASSERT_TRUE(driver.click(*d.control(control), {5, 5})) << control;
  }
  // Reads the file afresh on each call, so that texts taken before and after a dialog can be
  // compared.
  std::string configText() {
    return os::testing::ScratchFolder::readFile(settings::configurationPath());
  }

  // Created with the fixture, before SetUp runs, so the GETTABPAGES handler has a page to give out
  // from the start.
  std::shared_ptr<NotesPage> notesPage = std::make_shared<NotesPage>();
};

TEST_F(FontDialogTest, DescriptionsReadAsTheOperatorSeesThem) {
  // Bold reads as BOLD and its absence as Normal; Italic is added as a fourth part when set and is
  // otherwise left out.
  EXPECT_EQ(fontDescription({"Arial", 12, true, false}), "Arial, 12, BOLD");
  EXPECT_EQ(fontDescription({"Courier New", 10, false, true}), "Courier New, 10, Normal, Italic");
}

TEST_F(FontDialogTest, SaveStoresTheChoicesWritesAllSixAndTellsTheFirstWindowOfEachClass) {
  auto grid1 = open("LOGEDIT");
  auto grid2 = open("LOGEDIT");
  auto entry = open("CALLINPUT");
  auto packet = open("PACKET");  // no font method: skipped
  auto editor = open("LE_NOTIZ");
  runDialog([&](DLGFONT& d) {
    // No button has been clicked yet: the dialog opens on the callsign font.
    EXPECT_EQ(d.description(), "Arial, 12, BOLD");
    EXPECT_EQ(d.sampleFont(), kCallFont);
    EXPECT_EQ(dynamic_cast<gui::Edit&>(*d.control("EXAMPLESLE")).currentText(), "DL1ABC");

    click(d, "BBROWSERRB");  // never chosen: the stored font
    EXPECT_EQ(d.description(), "MS Sans Serif, 8, Normal");
    EXPECT_EQ(d.sampleFont(), kGridFont);
    // The answer is queued before the click that opens the font chooser.
    driver.expectFontDialog(gui::FontChoice{"Courier New", 10, false, true});
    click(d, "FONTPB");
    EXPECT_EQ(d.description(), "Courier New, 10, Normal, Italic");
    driver.expectFontDialog(gui::FontChoice{"Arial", 9, false, false});
    click(d, "FONTPB");  // the second choice wins
    // The extra parentheses keep the commas inside the braces from being taken as macro argument
    // separators.
    EXPECT_EQ(d.sampleFont(), (settings::FontSpec{"Arial", 9, false, false}));

    // Going back to the callsign after two choices for the grid shows that a choice belongs to its
    // own radio button.
    click(d, "CALLSIGNRB");
    driver.expectFontDialog(std::nullopt);  // cancelled: nothing changes
    click(d, "FONTPB");
    EXPECT_EQ(d.description(), "Arial, 12, BOLD");

    click(d, "QSONOTIZENRB");
    driver.expectFontDialog(gui::FontChoice{"Liberation Mono", 11, true, true});
    click(d, "FONTPB");
    click(d, "SAVEPB");
  });
  EXPECT_EQ(settings::storedFont("FONTBBROWSER"), (settings::FontSpec{"Arial", 9, false, false}));
  EXPECT_EQ(settings::storedFont("FONTQSONOTES"),
            (settings::FontSpec{"Liberation Mono", 11, true, true}));
  // The cancelled chooser left this font as SetUp stored it.
  EXPECT_EQ(settings::storedFont("FONTQSOINCALL"), kCallFont);

  const std::string text = configText();
  // Four lines for each font, flags as YES or NO. The packet, cluster and other-field fonts were
  // not visited in the dialog, yet they are expected with their stored values.
  const char* expected[] = {"FontQsoinCallsignName=Arial",
                            "FontQsoinCallsignSize=12",
                            "FontQsoinCallsignBold=YES",
                            "FontQsoinCallsignItalic=NO",
                            "FontQsoinOtherName=Arial",
                            "FontQsoinOtherSize=10",
                            "FontQsoinOtherBold=NO",
                            "FontQsoinOtherItalic=NO",
                            "FontBBrowserName=Arial",
                            "FontBBrowserSize=9",
                            "FontBBrowserBold=NO",
                            "FontBBrowserItalic=NO",
                            "FontPacketName=Courier New",
                            "FontPacketSize=10",
                            "FontPacketBold=NO",
                            "FontPacketItalic=NO",
                            "FontPrClusterName=MS Sans Serif",
                            "FontPrClusterSize=10",
                            "FontPrClusterBold=NO",
                            "FontPrClusterItalic=NO",
                            "FontQsoNotesName=Liberation Mono",
                            "FontQsoNotesSize=11",
                            "FontQsoNotesBold=YES",
                            "FontQsoNotesItalic=YES"};
  // Searching from the section heading keeps a like-named key in an earlier section from counting.
  std::size_t at = text.find("[velmar_fonts]");
  ASSERT_NE(at, std::string::npos) << text;
  for (const char* line : expected) {
    // Each search starts at the previous hit, so a key written too early is not found and the
    // order is checked along with the text. Other lines in between would be tolerated.
    const std::size_t next = text.find(line, at);
    ASSERT_NE(next, std::string::npos) << line << " after offset " << at << " in\n" << text;
    at = next;
  }

  // Two LOGEDIT windows are open; the first gets exactly one call and the second none.
  EXPECT_EQ(grid1->calls, std::vector<std::string>{"SETBBFONT"});
  EXPECT_TRUE(grid2->calls.empty());
  EXPECT_EQ(entry->calls, (std::vector<std::string>{"SETQSOINFONT", "SETBBFONT"}));
  EXPECT_EQ(notesPage->calls, 1);
  EXPECT_TRUE(packet->calls.empty());
  EXPECT_EQ(editor->calls, std::vector<std::string>{"SETQSONOTESFONT"});
}

TEST_F(FontDialogTest, ClosingWithoutSaveChangesNothing) {
  settings::definitions().DEF_CALL = "";
  auto grid = open("LOGEDIT");
  // Taken after the window is open and just before the dialog runs, so a difference afterwards can
  // come only from the dialog.
  const std::string before = configText();
  runDialog([&](DLGFONT& d) {
    EXPECT_EQ(dynamic_cast<gui::Edit&>(*d.control("EXAMPLESLE")).currentText(), "");
    click(d, "PACKETRB");
    // Differs from the stored packet font in face, size and weight, so a choice that leaked out
    // without Save would show.
    driver.expectFontDialog(gui::FontChoice{"Arial", 20, true, false});
    click(d, "FONTPB");
    driver.close(d);
  });
  EXPECT_EQ(settings::storedFont("FONTPACKET"),
            (settings::FontSpec{"Courier New", 10, false, false}));
  EXPECT_EQ(configText(), before);
  EXPECT_TRUE(grid->calls.empty());
}

// The configuration file holds Windows-1252. A face name it cannot hold is refused when chosen,
// so the save still writes all six fonts; a name with blanks and umlauts is taken and comes back
// from the file as it was chosen.
TEST_F(FontDialogTest, AFaceNameTheConfigurationCannotHoldIsRefusedAndTheOthersAreSaved) {
  runDialog([&](DLGFONT& d) {
    // No radio button is clicked first, so this choice is meant for the callsign font, the one the
    // dialog opens on.
    driver.expectFontDialog(gui::FontChoice{"\u6587\u6cc9\u9a7f\u6b63\u9ed1", 11, false, false});
    // The message is expected to quote the first character of the name that does not fit.
    driver.expectMessageBox(BoxMatch{.text = "\"\u6587\""});
    click(d, "FONTPB");
    EXPECT_EQ(d.description(), "Arial, 12, BOLD");
    click(d, "BBROWSERRB");
    // The u umlaut has a place in Windows-1252, so this name is accepted although it is not plain
    // ASCII.
    driver.expectFontDialog(gui::FontChoice{"Schrift M\u00fcnchen Grotesk", 9, true, false});
    click(d, "FONTPB");
    click(d, "SAVEPB");
  });
  // Without this check a message box that did not appear would go unnoticed.
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(settings::storedFont("FONTQSOINCALL"), kCallFont);
  // The global is emptied first, so that the value checked below must have come from the file and
  // not from the Save.
  framework::SETGLOBAL(Symbol("FONTBBROWSER"), xbase::Value());
  settings::readFonts(settings::ConfigReader(settings::configurationPath()));
  EXPECT_EQ(settings::storedFont("FONTBBROWSER"),
            (settings::FontSpec{"Schrift M\u00fcnchen Grotesk", 9, true, false}));
  EXPECT_EQ(settings::storedFont("FONTQSOINCALL"), kCallFont);
  EXPECT_EQ(settings::storedFont("FONTQSONOTES"),
            (settings::FontSpec{"Courier New", 10, false, false}));
}

// A configuration file that cannot be written is named, not passed over as saved.
TEST_F(FontDialogTest, AFileThatCannotBeWrittenIsReported) {
  const std::string path = settings::configurationPath();
  // The name has to be free before a directory can take it. A directory in the file's place makes
  // writing fail whatever rights the user has, which a read-only flag would not do for an
  // administrator.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  runDialog([&](DLGFONT& d) {
    driver.expectMessageBox(BoxMatch{.text = "could not be written"});
    click(d, "SAVEPB");
  });
  EXPECT_TRUE(driver.expectationsMet());
}

}  // namespace
}  // namespace browse
