/*
 * Fills the settings record by hand, runs SETINPUTFIELDCOLORS and reads back the brush and colour
 * objects it leaves in the global store under fixed names. While both selected colours are zero
 * the built-in set is expected; as soon as one is non-zero the configured colours are. The
 * settings record is shared by the whole process, so the fixture resets it before and after each
 * test.
 */
#include "settings/field_colours.h"

#include <gtest/gtest.h>

#include "framework/global_store.h"
#include "platform/gui/gdi_objects.h"
#include "settings/settings.h"

namespace settings {
namespace {

class FieldColoursTest : public ::testing::Test {
 protected:
  void SetUp() override { settings::definitions() = settings::VEL_DEFINITIONS(); }
  void TearDown() override {
    framework::AXITGLOBAL();
    settings::definitions() = settings::VEL_DEFINITIONS();
  }
  // Names ending in H are read as brushes and names ending in V as plain colour objects, so the
  // helper called must match the suffix.
  static gui::Color brush(const char* name) {
    return framework::GETGLOBAL(xbase::Symbol(name)).objectAs<gui::Brush>()->color;
  }
  static gui::Color colour(const char* name) {
    return framework::GETGLOBAL(xbase::Symbol(name)).objectAs<gui::ColorObject>()->color;
  }
};

TEST_F(FieldColoursTest, BothSelectedColoursZeroGiveTheBuiltInSet) {
  settings::VEL_DEFINITIONS& s = settings::definitions();
  s.DEF_IF_NOTSEL_BG = 0x123456;
  s.DEF_IF_CLOCK_BG = 0xFFFFFF;
  s.DEF_IF_NEWCALL_FG = 0x0000FF;
  SETINPUTFIELDCOLORS();
  EXPECT_EQ(brush("BRUSHFOCUSH"), gui::RGB(255, 255, 0));
  EXPECT_EQ(colour("BRUSHFOCUSV"), gui::RGB(0, 0, 0));
  EXPECT_EQ(brush("BRUSHNOFOCUSH"), gui::RGB(150, 255, 255));
  EXPECT_EQ(colour("BRUSHNOFOCUSV"), gui::RGB(0, 0, 255));
  EXPECT_EQ(brush("BRUSHCLOCKH"), gui::RGB(255, 255, 255));
  EXPECT_EQ(colour("BRUSHNEWCALLV"), gui::RGB(255, 0, 0));
  EXPECT_EQ(brush("BRUSHDISABLEDH"), gui::RGB(207, 207, 207));
  EXPECT_EQ(colour("BRUSHDISABLEDV"), gui::RGB(0, 0, 0));
}

TEST_F(FieldColoursTest, ConfiguredColoursStandWhenEitherSelectedColourIsSet) {
  settings::VEL_DEFINITIONS& s = settings::definitions();
  s.DEF_IF_SEL_FG = 1;
  s.DEF_IF_NOTSEL_BG = 0x123456;
  SETINPUTFIELDCOLORS();
  EXPECT_EQ(brush("BRUSHFOCUSH"), gui::RGB(0, 0, 0));
  EXPECT_EQ(colour("BRUSHFOCUSV"), gui::RGB(1, 0, 0));
  // Red sits in the lowest byte of a stored colour: 0x123456 gives red 0x56, green 0x34 and blue
  // 0x12.
  EXPECT_EQ(brush("BRUSHNOFOCUSH"), gui::RGB(0x56, 0x34, 0x12));
  EXPECT_EQ(colour("BRUSHNOFOCUSV"), gui::RGB(0, 0, 0));
  // A second run replaces the globals.
  s.DEF_IF_SEL_BG = 0x00FF00;
  SETINPUTFIELDCOLORS();
  EXPECT_EQ(brush("BRUSHFOCUSH"), gui::RGB(0, 255, 0));
}

}  // namespace
}  // namespace settings
