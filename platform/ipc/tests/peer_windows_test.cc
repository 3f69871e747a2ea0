// Served DDE services as the windows that title searches find.
#include "platform/ipc/peer_windows.h"

#include <gtest/gtest.h>

#include "platform/ipc/dde_server.h"
#include "platform/ipc/testing/dde_fixture.h"

namespace ipc {
namespace {

TEST(PeerWindowsTest, AServedServiceIsFoundByNameUntilWithdrawn) {
  testing::RuntimeFolder runtime;
  PeerWindows peers;
  EXPECT_FALSE(serviceRunning("MIXW"));
  EXPECT_FALSE(os::findWindowContaining("MIXW"));
  {
    // The service lasts as long as this object; the checks after the block rely on its destruction
    // to withdraw it.
    DdeServer mixw("MIXW");
    ASSERT_TRUE(mixw.registered());
    EXPECT_TRUE(serviceRunning("mixw"));
    // The search ignores case, yet the title found keeps the spelling the server was given.
    auto found = os::findWindowContaining("mixw");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->window.title, "MIXW");
    EXPECT_EQ(found->kind, os::WindowSourceKind::kPeer);
    // The path does not exist, so a true result cannot depend on that file.
    EXPECT_TRUE(os::isApplicationRunning("mixw", "/nonexistent"));
  }
  EXPECT_FALSE(serviceRunning("MIXW"));
  EXPECT_FALSE(os::findWindowByTitle("MIXW"));
}

}  // namespace
}  // namespace ipc
