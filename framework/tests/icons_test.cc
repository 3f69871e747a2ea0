/*
 * Checks the classes for the program's pictures, made by name through the class registry or
 * directly in C++. Each finds its image by its class name in the program folder, which the fixture
 * points at the source tree's resources. One test moves that folder to a scratch one to see what
 * absent and unreadable images give.
 */
#include "framework/icons.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/tests/program_folder_guard.h"
#include "platform/gui/classes.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace framework {
namespace {

using testing::ProgramFolderGuard;
using xbase::Symbol;
using xbase::Value;

class IconsTest : public ::testing::Test {
 protected:
  // The member guard is constructed before this body runs, so the folder is already switched. The
  // GUI classes are registered ahead of the picture classes, whose bases are ICON and BITMAP.
  IconsTest() {
    gui::registerClasses();
    registerPictureClasses();
  }
  ProgramFolderGuard shipped_{std::string(VELMAR_SOURCE_DIR) + "/resources/"};
};

TEST_F(IconsTest, EveryResourceClassMadeByNameHoldsItsShippedPicture) {
  struct Case {
    const char* name;
    const char* base;
    int width;
    int height;
  };
  const Case cases[] = {
      {"VELAICON", "ICON", 16, 16},         {"AVELAICON", "ICON", 16, 16},
      {"INTERNETICON", "ICON", 32, 32},     {"VELINFO", "ICON", 32, 32},
      {"VELBROWSE", "ICON", 16, 16},        {"VELFORM", "ICON", 16, 16},
      {"VELMARRIBBON", "BITMAP", 2112, 16}, {"CD", "ICON", 16, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value made = xbase::createInstance(Symbol(c.name), {});
    ASSERT_TRUE(made.isObject());
    // Icons are fetched as gui::Bitmap too, so one loop covers both kinds.
    auto* picture = made.objectAs<gui::Bitmap>();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(xbase::isExactly(*picture, Symbol(c.name)));
    EXPECT_TRUE(xbase::isA(*picture, Symbol(c.base)));
    // Holds in both directions: the ribbon must not pass for an ICON.
    EXPECT_EQ(xbase::isA(*picture, Symbol("ICON")), std::string(c.base) == "ICON");
    ASSERT_FALSE(picture->empty());
    EXPECT_EQ(picture->size(), (gui::Size{c.width, c.height}));
    // The inherited members answer by name.
    EXPECT_EQ(xbase::get(*picture, Symbol("WIDTH")).asNumber(), c.width);
    EXPECT_FALSE(xbase::send(*picture, Symbol("EMPTY")).asLogic());
  }
}

TEST_F(IconsTest, TheProgramIconIsTheSamePictureHoweverItIsMade) {
  VELAICON direct;
  gui::Icon fromFile = gui::Icon::fromFile(resourceImagePath("VELAICON"));
  // Without this check, two pictures that both failed to load could compare equal below.
  ASSERT_FALSE(direct.empty());
  EXPECT_EQ(direct.image(), fromFile.image());
  EXPECT_EQ(direct.className(), Symbol("VELAICON"));
  // Copies share the pixels.
  VELAICON copy = direct;
  EXPECT_EQ(copy.shared(), direct.shared());
}

TEST_F(IconsTest, AMissingOrDamagedPictureGivesAnEmptyOneWithoutAnError) {
  os::testing::ScratchFolder folder;
  // VELFORM gets a file that is no image, while CD and VELBROWSE get none.
  folder.write("program/images/VELFORM.png", "not a picture");
  // Declared after the scratch folder, so it is destroyed first, while that folder still exists.
  ProgramFolderGuard elsewhere(folder / "program/");

  VELFORM damaged;
  CD missing;
  EXPECT_TRUE(damaged.empty());
  EXPECT_TRUE(missing.empty());
  Value byName = xbase::createInstance(Symbol("VELBROWSE"), {});
  // A failed load still yields an object of the class, not NIL, so callers must ask EMPTY.
  ASSERT_NE(byName.objectAs<gui::Icon>(), nullptr);
  EXPECT_TRUE(xbase::send(*byName.asObject(), Symbol("EMPTY")).asLogic());
}

}  // namespace
}  // namespace framework
