// Answer text built to make the entity reader go back over what it read: it reads in one pass.
// Nothing is asserted about the time; a reader that is quadratic does not finish.
#include "lookups/online_text.h"

#include <gtest/gtest.h>

#include "platform/os/testing/hostile_text.h"

namespace lookups {
namespace {

using os::testing::repeatedTo;

TEST(OnlineText, EntityLookalikesAreReadInOnePass) {
  for (const char* unit : {"&", "&#", "&#x1", "&amp", "& ;"}) {
    SCOPED_TRACE(unit);
    const std::string text = repeatedTo(unit);
    EXPECT_EQ(onlineText(text), text);
  }
  EXPECT_EQ(onlineText(repeatedTo("&amp;")), repeatedTo("&", repeatedTo("&amp;").size() / 5));
}

}  // namespace
}  // namespace lookups
