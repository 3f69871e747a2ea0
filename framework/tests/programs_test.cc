/*
 * Exercises the single-instance lock, the title search for running programs, the swallowing of
 * automation errors, the font list and the posting of characters. The instance tests point the
 * lock at a scratch folder before the first call and release it at the end, because the lock
 * outlives a call. The window tests register a fake window source for their own scope, and the
 * font test clears its source and list again. Keyboard input goes through the message queue, so
 * nothing arrives until the driver drains it.
 */
#include "framework/programs.h"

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
#include "platform/xbase/error.h"

namespace framework {
namespace {

using os::testing::ScratchFolder;

TEST(VelmarInstance, SecondCopyOfTheUserFindsTheLock) {
  ScratchFolder folder;
  setVelmarInstanceFolder(folder.str());
  {
    // This lock lives only as long as the block; the same question after the block gets the
    // opposite answer because its destructor has given the lock up.
    os::SingleInstance other(folder.str(), "velmar");
    ASSERT_EQ(other.acquire(), os::SingleInstance::Result::kFirst);
    EXPECT_TRUE(ISVELMARRUNNING("VELMAR 32-BIT WINDOWS-VERSION"));
    EXPECT_EQ(velmarInstance(), nullptr);
    EXPECT_EQ(other.pollRequests(), 1);  // the running copy was asked to come to the front
  }
  EXPECT_FALSE(ISVELMARRUNNING("VELMAR 32-BIT WINDOWS-VERSION"));
  ASSERT_NE(velmarInstance(), nullptr);
  // The first FALSE took the lock and kept it, so asking again from the same process must not
  // report a second copy. `third` confirms that the lock really is held.
  EXPECT_FALSE(ISVELMARRUNNING("VELMAR FOR WINDOWS"));  // this process holds the lock
  os::SingleInstance third(folder.str(), "velmar");
  EXPECT_EQ(third.acquire(), os::SingleInstance::Result::kOtherRunning);
  releaseVelmarInstance();
}

TEST(VelmarInstance, WindowOfAnotherProgramWithTheCaptionDoesNotStopTheStart) {
  // The title contains the full caption, yet the start goes on: the lock decides, not a window
  // title.
  struct Windows : os::WindowSource {
    std::vector<os::TopWindow> topWindows() const override {
      return {{"Notes about VELMAR FOR WINDOWS - Editor", 7, true}};
    }
  } windows;
  os::WindowSourceRegistration registration(windows, os::WindowSourceKind::kDesktop);
  ScratchFolder folder;
  setVelmarInstanceFolder(folder.str());
  EXPECT_FALSE(ISVELMARRUNNING("VELMAR FOR WINDOWS"));
  releaseVelmarInstance();
}

TEST(ApplRunning, TitleContainsTheNameInAnyCase) {
  struct Windows : os::WindowSource {
    std::vector<os::TopWindow> topWindows() const override { return {{"MixW 2.20", 3, false}}; }
  } windows;
  os::WindowSourceRegistration registration(windows, os::WindowSourceKind::kDesktop);
  EXPECT_TRUE(ISAPPLRUNNING("mixw"));
  EXPECT_TRUE(ISAPPLRUNNING("  MIXW "));
  EXPECT_FALSE(ISAPPLRUNNING("HAMRADIODELUXE"));
  // A name of blanks trims to nothing, and an empty string is contained in any title, so it needs
  // its own refusal.
  EXPECT_FALSE(ISAPPLRUNNING("   "));
}

TEST(OleErrors, ScopeSwallowsErrorsOfAutomationCalls) {
  xbase::ErrorRecorder recorder;
  {
    OleErrorScope scope;
    // callOrNil turns the error into NIL, whereas the bare raise further down throws inside the
    // scope and has to be caught. Neither may reach the recorder; the same raise after the scope
    // does.
    xbase::Value result = xbase::callOrNil([]() -> xbase::Value {
      xbase::raiseError(xbase::Error{.kind = xbase::ErrorKind::kNoMethod});
    });
    EXPECT_TRUE(result.isNil());
    bool went_on = false;
    try {
      xbase::raise(xbase::Error{.kind = xbase::ErrorKind::kNoMethod});
    } catch (const xbase::RuntimeError&) {
      went_on = true;
    }
    EXPECT_TRUE(went_on);
  }
  EXPECT_TRUE(recorder.empty()) << recorder.summary();
  xbase::raise(xbase::Error{.kind = xbase::ErrorKind::kNoMethod});
  EXPECT_FALSE(recorder.empty());
}

TEST(FontList, AskedOnceTrimmedAndSorted) {
  int asked = 0;
  // Stray blanks show the trimming, and the lowercase "arial" shows that sorting ignores case: by
  // byte value it would come last.
  std::vector<std::string> installed = {" Times New Roman", "arial ", "DejaVu Sans"};
  setFontFamilySource([&] {
    ++asked;
    return installed;
  });
  resetFontList();
  const std::vector<std::string> expected = {"arial", "DejaVu Sans", "Times New Roman"};
  EXPECT_EQ(MDGETFONTLIST(), expected);
  installed.push_back("Abyssinica");
  EXPECT_EQ(MDGETFONTLIST(), expected);
  EXPECT_EQ(asked, 1);
  // The source captures locals by reference, so it must be removed before they go out of scope.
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
  SKEYBOARD(*target, "Aä1");
  EXPECT_TRUE(chars.empty());  // posted, not sent
  driver.drain();
  // The umlaut takes two bytes in UTF-8 but yields one message carrying its code point 0xE4.
  EXPECT_EQ(chars, (std::vector<std::uint64_t>{'A', 0xE4, '1'}));
}

}  // namespace
}  // namespace framework
