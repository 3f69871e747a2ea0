// The member lists as the operator meets them: the registry opened from the shell's menu, the
// real QSO entry window analysing callsigns before and after it closes, and what a hit of each
// kind of registry row writes into the entry form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/member_registry.h"
#include "data/program_lists.h"
#include "lists/lists_classes.h"
#include "lists/member_lists.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/paths.h"
#include "platform/os/sound.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "settings/settings.h"

namespace lists {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;
using xbase::Value;

// One record of a member file. makeMembers copies the values into NR, CALL, NAME, DOK and
// BEMERKUNG, so remark is what the BEMERKUNG column holds.
struct Member {
  const char* nr;
  const char* call;
  const char* name;
  const char* dok;
  const char* remark;
};

// One registry row.
struct Row {
  // The defaults make the shortest useful row: {"CLUB", "ABC"} targets "1" with the number copied,
  // which gives "ABC:123" for DL1ABC. A single blank leaves a copy or the tone switched off.
  const char* file;
  const char* text = "";
  const char* toField = "1";
  const char* copyName = " ";
  const char* copyDok = " ";
  const char* copyRem = " ";
  const char* copyNbr = "X";
  const char* tone = " ";
};

// Sets up three member files and an empty registry. A test either edits the registry through its
// window or writes it directly with registry(), then calls analyse() and reads the form back
// through the small accessors.
class MemberEntryTest : public qso::testing::EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    registerListsClasses();
    // These texts stay loaded until TearDown; the registry test matches its message boxes by their
    // English wording.
    ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
    ASSERT_TRUE(table::createTable(scratch_ / "MEMBRDAT.DBF",
                                   table::structureOf(data::memberRegistryDefinition())));
    std::filesystem::create_directories(scratch_ / "MemberFiles");
    // DL1ABC stands in all three files under different numbers, so the number found in the form
    // tells which list was hit.
    makeMembers("CLUB", 10,
                {{"123", "DL1ABC", "Hans", "A01", "founder"}, {"45", "DK2XY", "Eva", "B36", ""}});
    makeMembers("SECOND", 10, {{"9", "DL1ABC", "Johann", "", ""}});
    // CALL is six characters wide here, exactly the length of DL1ABC. A typed DL1ABCD can
    // therefore only match on its first six characters.
    makeMembers("SHORT", 6, {{"77", "DL1ABC", "", "", ""}});
    // The registry table must exist before this call, and the array is filled before the entry
    // window opens.
    data::FILLMGDARRAY();
    open();
  }
  void TearDown() override {
    lang::unload();
    EntryWindowTest::TearDown();
    // The array is not owned by the fixture, so it is filled again after the base teardown to keep
    // this test's rows from reaching the next one.
    data::FILLMGDARRAY();
  }

  void makeMembers(const std::string& name, int callWidth, const std::vector<Member>& members) {
    const std::string file = scratch_ / ("MemberFiles/" + name + ".DBF");
    ASSERT_TRUE(table::createTable(file, {{"NR", 'C', 6, 0},
                                          {"CALL", 'C', callWidth, 0},
                                          {"NAME", 'C', 15, 0},
                                          {"DOK", 'C', 8, 0},
                                          {"BEMERKUNG", 'C', 20, 0}}));
    table::WorkArea area;
    area.use(file, "", table::OpenOptions{false, false});
    for (const Member& m : members) {
      area.append();
      area.fieldPut("NR", Value(m.nr));
      area.fieldPut("CALL", Value(m.call));
      area.fieldPut("NAME", Value(m.name));
      area.fieldPut("DOK", Value(m.dok));
      area.fieldPut("BEMERKUNG", Value(m.remark));
    }
  }
  // Writes the registry anew with `rows` and makes it effective, as the shell's start does.
  void registry(const std::vector<Row>& rows) {
    table::WorkArea area;
    area.use(scratch_ / "MEMBRDAT.DBF", "", table::OpenOptions{false, false});
    // Empties the table first, so that rows of the preceding case cannot add hits to this one.
    area.zap();
    for (const Row& r : rows) {
      area.append();
      // The first pair fixes the element type for the braced pairs after it. SEARCH_MEM is set for
      // each row, so every list written here takes part in the search.
      for (const auto& [field, value] : {std::pair{"FILE_NAME", r.file},
                                         {"SEARCH_MEM", "X"},
                                         {"MEMBERTEXT", r.text},
                                         {"TO_FIELD", r.toField},
                                         {"COPY_NAME", r.copyName},
                                         {"COPY_DOK", r.copyDok},
                                         {"COPY_REM", r.copyRem},
                                         {"COPY_NBR", r.copyNbr},
                                         {"TONE", r.tone}})
        area.fieldPut(field, Value(value));
    }
    // The table is closed before the array is refilled, so the refill does not meet this area's
    // open handle.
    area.close();
    data::FILLMGDARRAY();
    shell->CREATEINDEX();
  }
  // A new contact with `remarks` typed, then `call` typed and its field left.
  void analyse(const std::string& call, const std::string& remarks = "") {
    qso::CALLINPUT& w = *window;
    w.QSO_NEU_PB_CLICK();
    driver_.drain();
    // The remarks go in after the new contact is started and before the call field is left,
    // because the analysis appends to what is there: "X" becomes "X,ABC:123".
    w.QSO_BEM_VAR->setTextValue(remarks);
    w.QSO_CALL_VAR->setFocus();
    w.QSO_CALL_VAR->setText(call);
    // Moving the focus off the call field sets the analysis going; the drain lets pending messages
    // run before a caller reads the form.
    w.QSO_NAME_VAR->setFocus();
    driver_.drain();
  }
  // The field must be a gui::Edit. Trimming removes the blank padding, so expected values can be
  // written without it.
  static std::string trimmed(const gui::Window* field) {
    return xbase::TRIM(dynamic_cast<const gui::Edit*>(field)->currentText());
  }
  std::string remarks() const { return trimmed(window->QSO_BEM_VAR); }
  // Reads the award by its property name on tab page 10; for n = 15 that is GETAWARD15VAR.
  std::string award(int n) const {
    return xbase::TRIM(
        xbase::get(*window->tabPage(10), Symbol("GETAWARD" + std::to_string(n) + "VAR"))
            .asString());
  }
  // Counts only beeps of the configured search sound, so a beep of another type does not pass for
  // a hit.
  int searchBeeps() const {
    int n = 0;
    for (const auto& e : os::defaultSoundSink().events())
      if (e.kind == os::RecordingSoundSink::Event::Kind::kBeep &&
          e.type == settings::definitions().DEF_SRCHSOUND)
        ++n;
    return n;
  }
  // Gives null when the menu item left no registry window behind, which callers assert against
  // before using it.
  MGDUPDATE* openRegistry() {
    EXPECT_TRUE(driver_.chooseMenuItem(*shell, Symbol("_K_UPDATE_MGD")));
    return dynamic_cast<MGDUPDATE*>(shell->GETCHILD(Symbol("MGDUPDATE")));
  }
};

// Follows one row through its life: added and committed, effective after the close, deleted, and
// still effective until the next close. An analysis at each stage shows which list state the entry
// window is working with.
TEST_F(MemberEntryTest, ARegistryRowTakesEffectWhenTheRegistryClosesAndEndsWithItsDeletion) {
  analyse("DL1ABC");
  EXPECT_EQ(remarks(), "");

  MGDUPDATE* r = openRegistry();
  ASSERT_NE(r, nullptr);
  // The expected answer is set up before PUSH_NEW, because the question is asked while that call
  // runs.
  driver_.expectMessageBox(BoxMatch{"Membership file", "Add a new record?"}, gui::IDYES);
  r->PUSH_NEW();
  for (const auto& [field, value] : {std::pair{"FILE_NAME", "CLUB"},
                                     {"SEARCH_MEM", "X"},
                                     {"MEMBERTEXT", "ABC"},
                                     {"TO_FIELD", "1"},
                                     {"COPY_NBR", "X"}})
    r->server()->fieldPut(Value(field), Value(value));
  r->server()->commit();
  analyse("DL1ABC");
  EXPECT_EQ(remarks(), "") << "searched while the registry is open";
  // The index is absent while the registry is open and present after the close, so it is the close
  // that builds it, not the commit.
  EXPECT_FALSE(os::fileExists(os::resolvePath(scratch_ / "MemberFiles/CLUB.CDX")));

  ASSERT_TRUE(driver_.close(*r));
  EXPECT_TRUE(os::fileExists(os::resolvePath(scratch_ / "MemberFiles/CLUB.CDX")));
  analyse("DL1ABC");
  EXPECT_EQ(remarks(), "ABC:123");

  r = openRegistry();
  ASSERT_NE(r, nullptr);
  driver_.expectMessageBox(BoxMatch{"Membership file", "Delete the current record?"}, gui::IDYES);
  r->PUSH_DELETE();
  analyse("DL1ABC");
  EXPECT_EQ(remarks(), "ABC:123") << "the deletion takes effect at the close";
  ASSERT_TRUE(driver_.close(*r));
  analyse("DL1ABC");
  EXPECT_EQ(remarks(), "");
  // Reading the file itself shows that the record is physically gone: lastRec also counts records
  // that are merely marked as deleted.
  table::WorkArea area;
  area.use(scratch_ / "MEMBRDAT.DBF", "", table::OpenOptions{true, true});
  EXPECT_EQ(area.lastRec(), 0u);
  EXPECT_TRUE(driver_.expectationsMet());
}

TEST_F(MemberEntryTest, WhatAHitWritesIntoTheForm) {
  // The search sound gets a known type, since searchBeeps compares each recorded beep with this
  // setting.
  settings::definitions().DEF_SRCHSOUND = os::kBeepQuestion;
  // Expected values left out of a case default to empty, so each case also checks that the hit
  // wrote nothing into the other fields.
  struct Case {
    const char* name;
    std::vector<Row> rows;
    const char* call = "DL1ABC";
    const char* typed = "";  // remarks before the analysis
    const char* remarks = "";
    const char* special = "";
    const char* dig = "";
    int award = 0;  // the award field expected to hold the number, 0 for none
    const char* awardValue = "";
    const char* name_ = "";
    const char* dok = "";
    bool beep = false;
  };
  // Award letters count from A, so A fills award 1 and O award 15; P lies past them and writes no
  // number, though name, DOK, remark and tone still work. A copied member remark is joined with a
  // comma even when it is empty, which turns "X" into "X,". With two lists the texts are joined in
  // registry order, giving "ABC:123,XYZ:9".
  const Case cases[] = {
      {"club text and number", {{"CLUB", "ABC"}}, "DL1ABC", "", "ABC:123"},
      {"after typed remarks", {{"CLUB", "ABC"}}, "DL1ABC", "X", "X,ABC:123"},
      {"no club text: no number either", {{"CLUB", ""}}, "DL1ABC", "", ""},
      {"club text without the number",
       {{"CLUB", "ABC", "1", " ", " ", " ", " "}},
       "DL1ABC",
       "",
       "ABC"},
      {"special field", {{"CLUB", "ABC", "2"}}, "DL1ABC", "", "", "ABC:123"},
      {"DIG field", {{"CLUB", "ABC", "3"}}, "DL1ABC", "", "", "", "123"},
      {"DIG field without the number", {{"CLUB", "ABC", "3", " ", " ", " ", " "}}},
      {"award A", {{"CLUB", "ABC", "A"}}, "DL1ABC", "", "", "", "", 1, "123"},
      {"award O", {{"CLUB", "ABC", "O"}}, "DL1ABC", "", "", "", "", 15, "123"},
      {"target P: the copies still work",
       {{"CLUB", "ABC", "P", "X", "X", "X", "X", "X"}},
       "DL1ABC",
       "",
       "founder",
       "",
       "",
       0,
       "",
       "Hans",
       "A01",
       true},
      {"target 0: the copies still work",
       {{"CLUB", "ABC", "0", "X", " ", " ", "X", " "}},
       "DL1ABC",
       "",
       "",
       "",
       "",
       0,
       "",
       "Hans"},
      {"an empty member remark", {{"CLUB", "", "1", " ", " ", "X"}}, "DK2XY", "X", "X,"},
      {"a call longer than the list's CALL", {{"SHORT", "S"}}, "DL1ABCD", "", "S:77"},
      {"two lists in list order",
       {{"CLUB", "ABC"}, {"SECOND", "XYZ", "1", "X"}},
       "DL1ABC",
       "",
       "ABC:123,XYZ:9",
       "",
       "",
       0,
       "",
       "Johann"},
      {"a call in no list", {{"CLUB", "ABC"}}, "DL9ZZZ", "X", "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registry(c.rows);
    // Recorded sounds pile up across cases; without clearing, the beep of the target P case would
    // count for the cases after it.
    os::defaultSoundSink().clear();
    analyse(c.call, c.typed);
    EXPECT_EQ(remarks(), c.remarks);
    EXPECT_EQ(trimmed(window->QSO_SPEZIAL_VAR), c.special);
    EXPECT_EQ(trimmed(window->QSO_DIG_VAR), c.dig);
    // Both ends of the award range are read in every case, so a number landing in the wrong one of
    // the two is noticed.
    for (int n : {1, 15}) EXPECT_EQ(award(n), n == c.award ? c.awardValue : "") << n;
    EXPECT_EQ(trimmed(window->QSO_NAME_VAR), c.name_);
    EXPECT_EQ(trimmed(window->QSO_DOK_VAR), c.dok);
    EXPECT_EQ(searchBeeps() > 0, c.beep);
  }
}

}  // namespace
}  // namespace lists
