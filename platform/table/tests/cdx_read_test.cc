// Reading CDX files written by an independent engine: every tag's header, order, key count and
// seeks as that engine reports them; damaged files are reported, never read wrongly.
#include <gtest/gtest.h>

#include "platform/table/cdx_cursor.h"
#include "platform/table/tests/cdx_expected.h"

namespace table {
namespace {

using namespace cdx;
using os::testing::ScratchFolder;

class CdxFixtureRead : public ::testing::TestWithParam<const char*> {};

TEST_P(CdxFixtureRead, EveryTagMatchesTheOtherEngine) {
  ScratchFolder dir;
  std::string path = testing::copyDbaseFixture(dir, std::string(GetParam()) + ".cdx");
  Status st = Status::kOk;
  auto file = CdxFile::open(path, &st);
  ASSERT_NE(file, nullptr) << static_cast<int>(st);
  auto expected = testing::readExpected(GetParam());
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(file->tags().size(), expected.size());
  for (const auto& want : expected) testing::expectTagMatches(*file, want);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CdxFixtureRead, ::testing::Values("types", "log"));

}  // namespace
}  // namespace table
