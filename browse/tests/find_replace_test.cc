// Find and replace with a stand-in editor that records what it is asked and answers as told.
#include "browse/find_replace.h"

#include "browse/tests/browse_fixture.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace browse {
namespace {

using gui::test::Driver;
using xbase::Symbol;
using xbase::Value;

// The log editor as FAR sees it: the four search methods, each call noted as its name and
// arguments.
class FakeEditor : public framework::DTAWINDOW {
 public:
  using DTAWINDOW::DTAWINDOW;
  // FAR is given this name through SETCALLER and finds the editor by it, so it must match the
  // class registered in SetUp.
  Symbol className() const override {
    static const Symbol name("LOGEDIT");
    return name;
  }
  // Notes the call and returns the preset `result`, which is how a test makes a search or replace
  // succeed or fail.
  bool answer(std::string call) {
    calls.push_back(std::move(call));
    return result;
  }
  std::vector<std::string> calls;
  bool result = true;
};

std::string flag(bool b) {
  return b ? "T" : "F";
}

class FindReplaceTest : public testing::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    using F = FakeEditor;
    // Each note ends in two letters, the match flag and then the whole flag: FT means match off
    // and whole on.
    xbase::defineClass<F>("LOGEDIT")
        .inherits("DTAWINDOW")
        .method("SRCHLOG",
                [](F& e, std::string t, std::string from, bool match, bool whole) {
                  return e.answer("SRCHLOG " + t + "|" + from + "|" + flag(match) + flag(whole));
                })
        .method("SRCHLOGR",
                [](F& e, std::string t, bool match, bool whole) {
                  return e.answer("SRCHLOGR " + t + "|" + flag(match) + flag(whole));
                })
        .method("REPLLOG",
                [](F& e, std::string t, std::string n, bool match, bool whole) {
                  return e.answer("REPLLOG " + t + "|" + n + "|" + flag(match) + flag(whole));
                })
        .method("REPLALLLOG", [](F& e, std::string t, std::string n, bool match, bool whole) {
          return e.answer("REPLALLLOG " + t + "|" + n + "|" + flag(match) + flag(whole));
        });
    editor = gui::create<FakeEditor>(shell.get());
    far = gui::create<FAR>(shell.get());
    far->SETCALLER(Symbol("LOGEDIT"));
    far->show(gui::SW_SHOWNORMAL);
    far->SETCAPTION("Callsign", "CALLSIGN");
  }
  void type(const char* field, const std::string& text) {
    // Replaces the whole text of the field instead of typing at the caret, so a test can call it
    // again for the same field.
    dynamic_cast<gui::Edit&>(*far->control(field)).setText(text);
  }
  void press(const char* button) {
    ASSERT_TRUE(driver.click(*far->control(button), {5, 5})) << button;
  }

  std::shared_ptr<FakeEditor> editor;
  std::shared_ptr<FAR> far;
};

// One leading star is taken off and turns the whole flag off: **DL asks for *DL with FF. A star
// further in, as in D*L, is passed on as text, and so is the trailing blank, with the whole flag
// left on.
TEST_F(FindReplaceTest, ALeadingStarAsksForThePartAnywhereInTheField) {
  struct Case {
    std::string typed;
    std::string asked;
  } cases[] = {{"*DL", "DL|N|FF"}, {"DL", "DL|N|FT"}, {"**DL", "*DL|N|FF"}, {"D*L ", "D*L |N|FT"}};
  for (const Case& c : cases) {
    type("FINDSLE", c.typed);
    press("FINDNEXTPB");
  }
  EXPECT_EQ(editor->calls, (std::vector<std::string>{"SRCHLOG DL|N|FF", "SRCHLOG DL|N|FT",
                                                     "SRCHLOG *DL|N|FF", "SRCHLOG D*L |N|FT"}));
}

// The case box starts off and each press of MATCHCB flips it: FINDFIRSTPB sees F, FINDPREVPB and
// REPLPB see T, REPLALLPB sees F again. The F after the first search text is the start argument of
// FINDFIRSTPB, where FINDNEXTPB sends N.
TEST_F(FindReplaceTest, EachButtonCallsItsEditorMethodWithTheCaseBoxAsItIsThen) {
  type("FINDSLE", "dl1abc");
  type("REPLSLE", "DL1ABC");
  press("FINDFIRSTPB");
  press("MATCHCB");
  press("FINDPREVPB");
  press("REPLPB");
  press("MATCHCB");
  press("REPLALLPB");
  EXPECT_EQ(editor->calls,
            (std::vector<std::string>{"SRCHLOG dl1abc|F|FT", "SRCHLOGR dl1abc|TT",
                                      "REPLLOG dl1abc|DL1ABC|TT", "REPLALLLOG dl1abc|DL1ABC|FT"}));
  EXPECT_FALSE(far->messageShown());
}

TEST_F(FindReplaceTest, FailuresShowTheirTextUntilTheNextPressOrColumnChange) {
  editor->result = false;
  type("FINDSLE", "DL");
  press("FINDNEXTPB");
  EXPECT_TRUE(far->messageShown());
  EXPECT_EQ(far->message(), lang::text(2430));
  EXPECT_FALSE(far->message().empty());

  // Without a replacement text REPLPB would not reach the editor, and text 2431 would not come up.
  type("REPLSLE", "DK");
  press("REPLPB");
  EXPECT_EQ(far->message(), lang::text(2431));
  EXPECT_TRUE(far->messageShown());

  editor->result = true;
  press("FINDFIRSTPB");
  EXPECT_FALSE(far->messageShown());
  EXPECT_EQ(far->message(), "");

  editor->result = false;
  press("FINDPREVPB");
  // The column change is made of two calls: the new caption and field name first, then the
  // clearing of the failure left by FINDPREVPB.
  far->SETCAPTION("Name", "NAME");
  far->CLEARERROR();
  EXPECT_FALSE(far->messageShown());
  EXPECT_EQ(far->caption(), lang::textOr(2429, "Find/Replace") + "Name");
  EXPECT_EQ(far->fieldName(), "NAME");
}

TEST_F(FindReplaceTest, AnEmptyReplacementOrNoEditorDoesNothingAndShowsNothing) {
  type("FINDSLE", "DL");
  press("REPLPB");
  press("REPLALLPB");
  EXPECT_TRUE(editor->calls.empty());

  // With a replacement filled in and the answer set to fail, a call that still got through would
  // show. The shared pointer keeps the ended editor's list of calls readable.
  type("REPLSLE", "DK");
  editor->result = false;
  editor->ENDWINDOW();
  for (const char* b : {"FINDFIRSTPB", "FINDNEXTPB", "FINDPREVPB", "REPLPB", "REPLALLPB"}) press(b);
  EXPECT_TRUE(editor->calls.empty());
  EXPECT_FALSE(far->messageShown());
}

TEST_F(FindReplaceTest, TheCaptionIsTheWindowTextDirectlyFollowedByTheColumnCaption) {
  EXPECT_EQ(far->caption(), "Find/ReplaceCallsign");
  EXPECT_EQ(far->columnCaption(), "Callsign");
  EXPECT_EQ(xbase::get(*far, Symbol("FINDSLE")).asString(), "");
}

}  // namespace
}  // namespace browse
