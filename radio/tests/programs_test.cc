/*
 * Checks the start-up lock, the search for running programs by window title, the QSL card lookup,
 * the error scope for automation calls, the font list and the posting of characters. The code
 * under test works on process-wide state, so the tests plug in a folder, window source, viewer
 * finder or font source first, make their calls and then undo the setup. Skipping the undo would
 * let one test change the result of the next.
 */
#include "radio/programs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/messages.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/os/window_registry.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "shell/store/settings.h"

namespace radio {
namespace {

using os::testing::ScratchFolder;

TEST(VelmarInstance, SecondCopyOfTheUserFindsTheLock) {
  ScratchFolder folder;
  setVelmarInstanceFolder(folder.str());
  {
    // Folder and name must match what ISVELMARRUNNING uses, or the two would not compete for one
    // lock.
    os::SingleInstance other(folder.str(), "velmar");
    ASSERT_EQ(other.acquire(), os::SingleInstance::Result::kFirst);
    EXPECT_TRUE(ISVELMARRUNNING("VELMAR 32-BIT WINDOWS-VERSION"));
    // A refused start leaves this process without an instance of its own.
    EXPECT_EQ(velmarInstance(), nullptr);
    EXPECT_EQ(other.pollRequests(), 1);  // the running copy was asked to come to the front
  }
  // The end of the block destroyed the other holder, so the same call now takes the lock as a side
  // effect.
  EXPECT_FALSE(ISVELMARRUNNING("VELMAR 32-BIT WINDOWS-VERSION"));
  ASSERT_NE(velmarInstance(), nullptr);
  EXPECT_FALSE(ISVELMARRUNNING("VELMAR FOR WINDOWS"));  // this process holds the lock
  // The lock also refuses a second object within the same process.
  os::SingleInstance third(folder.str(), "velmar");
  EXPECT_EQ(third.acquire(), os::SingleInstance::Result::kOtherRunning);
  // The instance is process-wide and would otherwise outlive the scratch folder.
  releaseVelmarInstance();
}

// The title contains the whole caption, yet the start goes ahead because nobody holds the lock.
TEST(VelmarInstance, WindowOfAnotherProgramWithTheCaptionDoesNotStopTheStart) {
  struct Windows : os::WindowSource {
    std::vector<os::TopWindow> topWindows() const override {
      return {{"Notes about VELMAR FOR WINDOWS - Editor", 7, true}};
    }
  } windows;
  // Declared after the source, so it is destroyed before it.
  os::WindowSourceRegistration registration(windows, os::WindowSourceKind::kDesktop);
  ScratchFolder folder;
  setVelmarInstanceFolder(folder.str());
  EXPECT_FALSE(ISVELMARRUNNING("VELMAR FOR WINDOWS"));
  releaseVelmarInstance();
}

// The name is trimmed and found anywhere in the title. A name of blanks matches nothing, although
// an empty text is part of every title.
TEST(ApplRunning, TitleContainsTheNameInAnyCase) {
  struct Windows : os::WindowSource {
    std::vector<os::TopWindow> topWindows() const override { return {{"MixW 2.20", 3, false}}; }
  } windows;
  os::WindowSourceRegistration registration(windows, os::WindowSourceKind::kDesktop);
  EXPECT_TRUE(ISAPPLRUNNING("mixw"));
  EXPECT_TRUE(ISAPPLRUNNING("  MIXW "));
  EXPECT_FALSE(ISAPPLRUNNING("HAMRADIODELUXE"));
  EXPECT_FALSE(ISAPPLRUNNING("   "));
}

class FakeViewer : public QslImageDisplay {
 public:
  void SETFILENAME(const std::string& file) override { this->file = file; }
  void setCaption(const std::string& caption) override { this->caption = caption; }
  // The marker tells a setter that was not called from one called with an empty text.
  std::string file = "unchanged", caption = "unchanged";
};

class QslImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = os::programFolder();
    os::setProgramFolder(folder_.str());
    shell::definitions().DEF_QSLIMG_PATH = "/cards/   ";
    // The finder captures the fixture, so TearDown has to remove it before the fixture dies.
    setQslImageWindowFinder([this] { return open_ ? &viewer_ : nullptr; });
  }
  void TearDown() override {
    setQslImageWindowFinder({});
    shell::definitions().DEF_QSLIMG_PATH.clear();
    os::setProgramFolder(previous_);
  }
  // A failed ASSERT here leaves only this helper; the calling test still runs on.
  void makeTable(bool withIndex) {
    ASSERT_TRUE(table::createTable(folder_ / "QSLIMAGE.DBF",
                                   {{"CALLSIGN", 'C', 26, 0}, {"FILENAME", 'C', 100, 0}}));
    table::WorkArea area;
    area.use(folder_ / "QSLIMAGE.DBF", {}, {.shared = false});
    for (auto [call, file] : {std::pair{"DL1ABC", "dl1abc.jpg"}, {"EA8-DL1XY", "ea8.png"}}) {
      area.append();
      area.fieldPut("CALLSIGN", xbase::Value(call));
      area.fieldPut("FILENAME", xbase::Value(file));
    }
    if (withIndex) {
      ASSERT_EQ(table::createOrder(area, folder_ / "qslIMAGE.cdx", {"CALLSIGN", "CALLSIGN"}),
                table::CreateResult::kOk);
    }
  }

  ScratchFolder folder_;
  std::string previous_;
  FakeViewer viewer_;
  bool open_ = true;
};

// The slash is looked up as a dash, so EA8/DL1XY finds EA8-DL1XY, while the caption keeps the
// slash. A call without an entry gets the background picture from the program folder.
TEST_F(QslImageTest, PortableCallFindsItsEntryStoredWithADash) {
  makeTable(true);
  EXPECT_TRUE(DISPLAYQSLIMAGE("EA8/DL1XY"));
  EXPECT_EQ(viewer_.file, "/cards/ea8.png");
  EXPECT_EQ(viewer_.caption, "QSL Image - Callsign: EA8/DL1XY");
  EXPECT_TRUE(DISPLAYQSLIMAGE("W1AW"));
  EXPECT_EQ(viewer_.file, folder_.str() + "/velmarbg.bmp");
  EXPECT_EQ(viewer_.caption, "QSL Image");
  // The lookup must not leave its work area open.
  EXPECT_EQ(table::findArea("QSLIMAGE"), nullptr);
}

TEST_F(QslImageTest, WithoutIndexTheTableIsSearchedThrough) {
  makeTable(false);
  EXPECT_TRUE(DISPLAYQSLIMAGE("DL1ABC"));
  EXPECT_EQ(viewer_.file, "/cards/dl1abc.jpg");
}

// The result is true even when nothing is shown. A missing table leaves the viewer alone, unlike a
// missing entry.
TEST_F(QslImageTest, NothingWithoutViewerOrTable) {
  EXPECT_TRUE(DISPLAYQSLIMAGE("DL1ABC"));
  EXPECT_EQ(viewer_.file, "unchanged");
  makeTable(true);
  open_ = false;
  EXPECT_TRUE(DISPLAYQSLIMAGE("DL1ABC"));
  EXPECT_EQ(viewer_.file, "unchanged");
}

TEST(OleErrors, ScopeSwallowsErrorsOfAutomationCalls) {
  xbase::ErrorRecorder recorder;
  {
    OleErrorScope scope;
    xbase::Value result = xbase::callOrNil([]() -> xbase::Value {
      xbase::raiseError(xbase::Error{.kind = xbase::ErrorKind::kNoMethod});
    });
    EXPECT_TRUE(result.isNil());
    bool went_on = false;
    try {
      // Inside the scope the error arrives as an exception the caller has to catch, and the
      // recorder does not see it.
      xbase::raise(xbase::Error{.kind = xbase::ErrorKind::kNoMethod});
    } catch (const xbase::RuntimeError&) {
      went_on = true;
    }
    EXPECT_TRUE(went_on);
  }
  EXPECT_TRUE(recorder.empty()) << recorder.summary();
  // With the scope gone, the error goes to the recorder and the call returns.
  xbase::raise(xbase::Error{.kind = xbase::ErrorKind::kNoMethod});
  EXPECT_FALSE(recorder.empty());
}

// Sorting ignores case: by byte value "arial" would come last.
TEST(FontList, AskedOnceTrimmedAndSorted) {
  int asked = 0;
  std::vector<std::string> installed = {" Times New Roman", "arial ", "DejaVu Sans"};
  setFontFamilySource([&] {
    ++asked;
    return installed;
  });
  resetFontList();
  const std::vector<std::string> expected = {"arial", "DejaVu Sans", "Times New Roman"};
  EXPECT_EQ(MDGETFONTLIST(), expected);
  // This name would sort first if the source were asked again.
  installed.push_back("Abyssinica");
  EXPECT_EQ(MDGETFONTLIST(), expected);
  EXPECT_EQ(asked, 1);
  // The source refers to locals of this test, so it is removed, and the cached list with it.
  setFontFamilySource({});
  resetFontList();
}

TEST(Keyboard, PostsOneCharacterMessagePerCharacter) {
  gui::test::Driver driver;
  std::vector<std::uint64_t> chars;
  struct Target : gui::Window {
    explicit Target(std::vector<std::uint64_t>& out) : out(out) {}
    std::int64_t dispatch(const gui::Message& m) override {
      if (m.msg == gui::WM_CHAR) out.push_back(m.wParam);
      return gui::Window::dispatch(m);
    }
    std::vector<std::uint64_t>& out;
  };
  auto target = gui::create<Target>(chars);
  SKEYBOARD(*target, "");
  // The middle letter takes two bytes in UTF-8 but must arrive as the single code 0xE4, giving
  // three messages.
  SKEYBOARD(*target, "Aä1");
  EXPECT_TRUE(chars.empty());  // posted, not sent
  driver.drain();
  EXPECT_EQ(chars, (std::vector<std::uint64_t>{'A', 0xE4, '1'}));
}

}  // namespace
}  // namespace radio
