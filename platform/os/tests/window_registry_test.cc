/*
 * Checks the search for windows by title and the test whether a program is running. Fake sources
 * with fixed windows take part for as long as their WindowSourceRegistration lives, and the kind
 * of source decides which one answers first. The program checks also read process names from a
 * folder laid out like /proc, which the test fills itself.
 */
#include "platform/os/window_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/os/testing/scratch_folder.h"

namespace os {
namespace {

class FakeSource : public WindowSource {
 public:
  explicit FakeSource(std::vector<TopWindow> windows) : windows_(std::move(windows)) {}
  std::vector<TopWindow> topWindows() const override { return windows_; }

 private:
  std::vector<TopWindow> windows_;
};

TEST(WindowRegistry, FindsByContainedAndExactTitleOwnAndPeersFirst) {
  FakeSource desktop({{"mixw monitor - foreign", 1}, {"SARtek automated rotor control", 2}});
  FakeSource gui({{"Velmar - Logbuch Übersicht", 10, false}});
  FakeSource peers({{"MixW", 20}, {"SARtek automated rotor control", 21}});
  // The desktop is registered first although it is to answer last, so the results show that kind
  // and not registration order decides. The registrations are declared after their sources and
  // therefore end before them.
  WindowSourceRegistration d(desktop, WindowSourceKind::kDesktop);
  WindowSourceRegistration g(gui, WindowSourceKind::kOwn);
  WindowSourceRegistration p(peers, WindowSourceKind::kPeer);

  struct Case {
    std::string text;
    std::uint64_t id;  // 0: none
  };
  const Case containing[] = {
      {"VELMAR", 10},  // invisible windows count too
      {"ÜBERSICHT", 10}, {"übersicht", 10},
      {"MIXW", 20},  // the peer answers before the foreign window
      {"MONITOR", 1},    {"HAMRADIODELUXE", 0},
  };
  for (const Case& c : containing) {
    auto found = findWindowContaining(c.text);
    // 0 stands for no match, so none of the fake windows may use it as an id.
    EXPECT_EQ(found ? found->window.id : 0, c.id) << c.text;
  }
  auto exact = findWindowByTitle("SARtek automated rotor control");
  ASSERT_TRUE(exact);
  // The desktop has a window of the same title, id 2; the peer's is preferred.
  EXPECT_EQ(exact->window.id, 21u);
  EXPECT_EQ(exact->kind, WindowSourceKind::kPeer);
  // This search wants the exact title: neither other case nor a part of it matches, unlike the
  // search above.
  EXPECT_FALSE(findWindowByTitle("SARTEK AUTOMATED ROTOR CONTROL"));
  EXPECT_FALSE(findWindowByTitle("SARtek"));
}

TEST(WindowRegistry, UnregisteredSourcesAreGone) {
  FakeSource gui({{"Velmar", 1}});
  {
    WindowSourceRegistration g(gui, WindowSourceKind::kOwn);
    EXPECT_TRUE(findWindowContaining("VELMAR"));
  }
  EXPECT_FALSE(findWindowContaining("VELMAR"));
}

TEST(WindowRegistry, ApplicationRunningByTitleOrProcessName) {
  testing::ScratchFolder proc;
  // As in the real /proc, the name ends with a newline, which must not take part in the
  // comparison.
  for (auto [pid, comm] : {std::pair{"17", "HamRadioDeluxe"}, {"42", "fldigi"}}) {
    std::filesystem::create_directory(proc.path() / pid);
    std::ofstream(proc / (std::string(pid) + "/comm")) << comm << "\n";
  }
  // In /proc, self leads to the reading process and is no separate one. The mixw written there
  // would make the isProcessRunning check for MIXW below fail if entries without a number were
  // read.
  std::filesystem::create_directory(proc.path() / "self");
  std::ofstream(proc / "self/comm") << "mixw\n";  // not a process entry

  FakeSource peers({{"MixW 3", 1}});
  WindowSourceRegistration p(peers, WindowSourceKind::kPeer);
  // No numbered process has this name; the peer's window title decides. The next check is the
  // reverse, a process without a window.
  EXPECT_TRUE(isApplicationRunning("MIXW", proc.path().string()));
  EXPECT_TRUE(isApplicationRunning("HAMRADIODELUXE", proc.path().string()));
  EXPECT_FALSE(isApplicationRunning("FLDIG", proc.path().string()));  // names match whole
  EXPECT_FALSE(isApplicationRunning("WSJTX", proc.path().string()));
  // Holds only while the test program is named os_tests, in whatever case.
  EXPECT_TRUE(isApplicationRunning("OS_TESTS"));  // this very process in the real /proc
  // Processes only: a window titled with the name does not count.
  EXPECT_FALSE(isProcessRunning("MIXW", proc.path().string()));
  EXPECT_TRUE(isProcessRunning("hamradiodeluxe", proc.path().string()));
}

}  // namespace
}  // namespace os
