/*
 * Checks opening a shared library, looking up its functions, and the common registry of loaded
 * libraries. The registry gives the same pointer for a repeated load and keeps its entries until
 * unloadAll.
 */
#include "platform/os/library.h"

#include <gtest/gtest.h>

namespace os {
namespace {

TEST(Library, LoadsAFunctionLibraryAndSkipsWhatIsMissing) {
  std::unique_ptr<Library> lib = Library::open(OS_TEST_FUNCTION_LIB);
  ASSERT_TRUE(lib);
  auto* list = lib->function<const char*()>("rpFunctionList");
  ASSERT_NE(list, nullptr);
  EXPECT_STREQ(list(), "FIXTURE_FUNCTIONS");
  // An absent export gives null and leaves the library usable, so callers must test the pointer.
  EXPECT_EQ(lib->symbol("noSuchExport"), nullptr);

  std::string error;
  EXPECT_EQ(Library::open("/nonexistent/VelAddLib.so", &error), nullptr);
  EXPECT_NE(error, "");
}

TEST(Library, LoadedOnceAndFreedTogether) {
  LoadedLibraries& loaded = LoadedLibraries::instance();
  Library* a = loaded.load(OS_TEST_FUNCTION_LIB);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(loaded.load(OS_TEST_FUNCTION_LIB), a);
  EXPECT_EQ(loaded.load("/nonexistent/rpfunc.so"), nullptr);
  // Neither the repeated load nor the failed one adds an entry.
  EXPECT_EQ(loaded.all().size(), 1u);
  loaded.unloadAll();
  EXPECT_TRUE(loaded.all().empty());
}

}  // namespace
}  // namespace os
