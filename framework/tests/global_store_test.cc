/*
 * Exercises a process-wide store of named values: setting, adding, reading, killing, and emptying
 * it at exit. The fixture registers one counting object type under several class names, and its
 * DESTROY method raises a per-object count and appends the class name to a shared list. Tests
 * store such objects, act on the store, then read counts and list to see which objects were
 * released and in what order. Because store, class registrations and list outlive a single test,
 * the fixture sets them up afresh before each one.
 */
#include "framework/global_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/gdi_objects.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error.h"
#include "platform/xbase/error_handler.h"

namespace framework {
namespace {

using xbase::Symbol;
using xbase::Value;

// Stands in for the GUI classes: an object of any registered class name that counts its releases.
class Resource : public xbase::Object {
 public:
  explicit Resource(std::string_view cls) : class_(cls) {}
  Symbol className() const override { return class_; }
  // Counts DESTROY messages, not C++ destruction. The tests hold their own shared_ptr, so the
  // count can still be read after the store has dropped the object.
  int destroyed = 0;

 private:
  Symbol class_;
};

// The list is static and carries over from test to test, which is why SetUp clears it.
std::vector<std::string>& releaseOrder() {
  static std::vector<std::string> order;
  return order;
}

class GlobalStoreTest : public ::testing::Test {
 protected:
  // Registering again for each test puts the counting DESTROY back after a test has replaced it.
  // The list is cleared last, so that anything AXITGLOBAL releases here is not counted in the
  // test.
  void SetUp() override {
    for (const char* cls : {"FONT", "BRUSH", "DRAWOBJECT", "HELPDISPLAY", "COLOR", "INIFILE"})
      xbase::defineClass<Resource>(cls).method("DESTROY", [](Resource& r) {
        ++r.destroyed;
        releaseOrder().push_back(r.className().str());
      });
    // MYFONT gets no DESTROY of its own, only what it inherits from FONT. It serves to tell an
    // exact class match from an inherited one.
    xbase::defineClass<Resource>("MYFONT").inherits("FONT");
    AXITGLOBAL();
    releaseOrder().clear();
  }
  void TearDown() override { AXITGLOBAL(); }

  static std::shared_ptr<Resource> make(std::string_view cls) {
    return std::make_shared<Resource>(cls);
  }
};

TEST_F(GlobalStoreTest, SetReturnsNewThenReplacedValue) {
  EXPECT_TRUE(GETGLOBAL(Symbol("GIQSOS")).isNil());
  // A new name returns the value just stored, an existing name the value it replaced. The two
  // zeros below therefore differ in meaning: the first is the new value, the second the old one
  // that 42 displaced.
  EXPECT_EQ(SETGLOBAL(Symbol("GIQSOS"), 0), Value(0));
  EXPECT_EQ(SETGLOBAL(Symbol("giqsos"), 42), Value(0));  // names ignore case
  EXPECT_EQ(GETGLOBAL(Symbol("GIQSOS")), Value(42));
  // On a name already present ADDGLOBAL replaces as SETGLOBAL does and hands back 42; on a new
  // name it returns the value given.
  EXPECT_EQ(ADDGLOBAL(Symbol("GIQSOS"), 43), Value(42));
  EXPECT_EQ(GETGLOBAL(Symbol("GIQSOS")), Value(43));
  EXPECT_EQ(ADDGLOBAL(Symbol("DEF_LOGEDIT_SPLIT"), 2), Value(2));
  // One entry per name: killing it once leaves nothing behind.
  EXPECT_EQ(KILLGLOBAL(Symbol("GIQSOS")), Value(43));
  EXPECT_TRUE(GETGLOBAL(Symbol("GIQSOS")).isNil());
  EXPECT_TRUE(KILLGLOBAL(Symbol("GIQSOS")).isNil());
  EXPECT_EQ(GETGLOBAL(Symbol("DEF_LOGEDIT_SPLIT")), Value(2));
}

TEST_F(GlobalStoreTest, GetOfAnAbsentNameAddsNothing) {
  EXPECT_TRUE(GETGLOBAL(Symbol("NEVER")).isNil());
  // Were an entry added, SETGLOBAL would now return its NIL instead of the new value.
  EXPECT_EQ(SETGLOBAL(Symbol("NEVER"), "x"), Value("x"));
}

TEST_F(GlobalStoreTest, ReplacingAFontDoesNotReleaseItKillingDoes) {
  auto first = make("FONT");
  auto second = make("FONT");
  SETGLOBAL(Symbol("FONTBBROWSER"), first);
  // Replacing sends no DESTROY. The old font comes back to the caller, still usable.
  Value replaced = SETGLOBAL(Symbol("FONTBBROWSER"), second);
  EXPECT_EQ(replaced.asObject(), first.get());
  EXPECT_EQ(first->destroyed, 0);
  // Killing does send DESTROY to the font, yet still returns that same object.
  Value killed = KILLGLOBAL(Symbol("FONTBBROWSER"));
  EXPECT_EQ(killed.asObject(), second.get());
  EXPECT_EQ(second->destroyed, 1);
  EXPECT_TRUE(GETGLOBAL(Symbol("FONTBBROWSER")).isNil());
  // INIFILE has a DESTROY method here too, so a count of 0 shows that the store left the object
  // alone, not that the method was lacking.
  auto ini = make("INIFILE");
  SETGLOBAL(Symbol("VELMARINIFILE"), ini);
  KILLGLOBAL(Symbol("VELMARINIFILE"));
  EXPECT_EQ(ini->destroyed, 0);
}

TEST_F(GlobalStoreTest, ExitReleasesOnlyTheFourClassesInOrder) {
  auto font = make("FONT");
  auto color = make("COLOR");
  auto brush = make("BRUSH");
  auto ini = make("INIFILE");
  auto subclassFont = make("MYFONT");
  auto draw = make("DRAWOBJECT");
  auto help = make("HELPDISPLAY");
  // The names are chosen so that sorting by name would release BRUSHFOCUSH first; the expected
  // list starts with FONT instead, the first one stored.
  SETGLOBAL(Symbol("FONTQSOINCALL"), font);
  // A COLOR object under a brush-like name: the object's class decides about the release, not the
  // name of the entry.
  SETGLOBAL(Symbol("BRUSHFOCUSV"), color);
  SETGLOBAL(Symbol("BRUSHFOCUSH"), brush);
  SETGLOBAL(Symbol("VELMARINIFILE"), ini);
  SETGLOBAL(Symbol("FONTPACKET"), subclassFont);
  SETGLOBAL(Symbol("DRAW"), draw);
  SETGLOBAL(Symbol("HELP"), help);
  SETGLOBAL(Symbol("GCCD_PATH"), "C:\\CD\\");
  AXITGLOBAL();
  EXPECT_EQ(releaseOrder(),
            (std::vector<std::string>{"FONT", "BRUSH", "DRAWOBJECT", "HELPDISPLAY"}));
  // Counts never go below zero, so a sum of 0 means that none of the three was released, the FONT
  // subclass included.
  EXPECT_EQ(color->destroyed + ini->destroyed + subclassFont->destroyed, 0);
  EXPECT_TRUE(GETGLOBAL(Symbol("FONTQSOINCALL")).isNil());
  EXPECT_TRUE(GETGLOBAL(Symbol("GCCD_PATH")).isNil());
  // A store used after the exit starts empty.
  EXPECT_EQ(SETGLOBAL(Symbol("GCCD_PATH"), "x"), Value("x"));
}

TEST_F(GlobalStoreTest, AFailingReleaseDoesNotStopTheExit) {
  xbase::ErrorRecorder recorder;
  // Replaces the fixture's BRUSH method. The count goes up before the error is raised, so it
  // proves that the release was attempted.
  xbase::defineClass<Resource>("BRUSH").method("DESTROY", [](Resource& r) {
    ++r.destroyed;
    xbase::raiseError({.kind = xbase::ErrorKind::kGeneric, .description = "release failed"});
  });
  auto brush = make("BRUSH");
  auto font = make("FONT");
  // The brush is stored ahead of the font, so the font's count of 1 shows that the exit carried on
  // after the failure.
  SETGLOBAL(Symbol("BRUSHFOCUSH"), brush);
  SETGLOBAL(Symbol("FONTBBROWSER"), font);
  AXITGLOBAL();
  EXPECT_EQ(brush->destroyed, 1);
  EXPECT_EQ(font->destroyed, 1);
  EXPECT_EQ(recorder.take().size(), 1u);
}

TEST_F(GlobalStoreTest, InstanceTestIsExact) {
  const Symbol fontAndBrush[] = {Symbol("FONT"), Symbol("BRUSH")};
  EXPECT_TRUE(ISINSTANCEINLIST(make("FONT"), fontAndBrush));
  EXPECT_TRUE(ISINSTANCEINLIST(make("BRUSH"), fontAndBrush));
  EXPECT_FALSE(ISINSTANCEINLIST(make("MYFONT"), fontAndBrush));
  EXPECT_FALSE(ISINSTANCEINLIST(make("COLOR"), fontAndBrush));
  // A string or a symbol that spells FONT is not an object of that class, and NIL is no object at
  // all.
  EXPECT_FALSE(ISINSTANCEINLIST(Value("FONT"), fontAndBrush));
  EXPECT_FALSE(ISINSTANCEINLIST(Value(Symbol("FONT")), fontAndBrush));
  EXPECT_FALSE(ISINSTANCEINLIST(Value(), fontAndBrush));
}

TEST_F(GlobalStoreTest, StoreColourReadsEveryStoredForm) {
  // An empty optional means that no colour could be read, which keeps that case apart from black,
  // whose value is 0.
  const struct {
    Value stored;
    std::optional<std::uint32_t> colour;
  } cases[] = {
      {Value(std::make_shared<gui::Brush>(gui::Color{0x0000FF})), 0x0000FFu},
      {Value(std::make_shared<gui::ColorObject>(gui::Color{0x00FF00})), 0x00FF00u},
      {Value(0xFF0000), 0xFF0000u},
      {Value(), std::nullopt},
      {Value("red"), std::nullopt},
      {Value(make("FONT")), std::nullopt},
  };
  for (const auto& c : cases) {
    // Each case overwrites the same entry, so the answer has to come from the value stored now.
    SETGLOBAL(Symbol("BRUSHCLOCKH"), c.stored);
    EXPECT_EQ(storeColor("BRUSHCLOCKH"), c.colour);
  }
  SETGLOBAL(Symbol("BRUSHCLOCKH"), Value());  // the fixture's BRUSH class is a stand-in
  EXPECT_EQ(storeColor("NOSUCHCOLOUR"), std::nullopt);
}

}  // namespace
}  // namespace framework
