#include "platform/os/open_fault.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/os/low_file.h"
#include "platform/os/tests/file_fixture.h"

namespace os {
namespace {

using OpenFault = testing::FileFixture;

// A guard fails every asking open with its errno, an inner guard's errno wins while it lives, and
// opens succeed again once the last guard is gone.
TEST_F(OpenFault, GuardsNestAndLeaveOpensWorkingAfterwards) {
  EXPECT_FALSE(openFault());
  {
    FailOpens full(ENOSPC);
    EXPECT_EQ(LowFile::create("a.txt").errnum(), ENOSPC);
    {
      FailOpens denied(EACCES);
      EXPECT_EQ(LowFile::create("a.txt").errnum(), EACCES);
    }
    EXPECT_EQ(LowFile::create("a.txt").errnum(), ENOSPC);
    EXPECT_FALSE(exists("a.txt"));
  }
  EXPECT_FALSE(openFault());
  EXPECT_TRUE(LowFile::create("a.txt").isOpen());
}

}  // namespace
}  // namespace os
