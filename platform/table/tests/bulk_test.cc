// Bulk and structure operations: append from, copy to, sort, replace, passes, text imports.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "internal/table_file.h"
#include "platform/os/file_ops.h"
#include "platform/table/append_from.h"
#include "platform/table/bulk.h"
#include "platform/table/copy_to.h"
#include "platform/table/sort.h"
#include "platform/table/structure_copy.h"
#include "platform/table/table_settings.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/text_import.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"

namespace table {
namespace {

using testing::ScratchFolder;
using xbase::Value;

// Runs the whole-table operations against small tables written to a scratch folder and checks the
// records that result. A test builds its tables with `make`, which closes them again, opens them
// in work areas of its own, runs the operation, and reads the outcome back with `column` or single
// field reads. Deleted records are left visible unless a `HideDeletedGuard` lives, so several
// tests run the same call with and without one. The steps within a test build on each other:
// record numbers and counts expected later depend on what earlier calls added or changed.
class BulkTest : public ::testing::Test {
 protected:
  testing::MemoryMemos memos_;

  // A table with `fields` and one record per row (values by position; "*" first = deleted).
  std::string make(const std::string& name, const std::vector<FieldSpec>& fields,
                   const std::vector<std::vector<Value>>& rows = {},
                   const std::vector<bool>& deleted = {}) {
    std::string path = dir / name;
    EXPECT_TRUE(createTable(path, fields));
    WorkArea w;
    w.use(path, {}, {false, false});
    // A row shorter than the field list leaves its remaining fields as `append` made them, and a
    // `deleted` list shorter than the rows leaves the remaining records undeleted.
    for (std::size_t r = 0; r < rows.size(); ++r) {
      w.append();
      for (std::size_t i = 0; i < rows[r].size(); ++i)
        w.fieldPut(static_cast<int>(i) + 1, rows[r][i]);
      if (r < deleted.size() && deleted[r]) w.deleteRecord();
    }
    w.close();
    return path;
  }
  // Field `name` of every record in record order, text trimmed; "*" marks deleted records.
  static std::vector<std::string> column(WorkArea& w, const std::string& name) {
    // Moves the area's record pointer to the last record, so a caller that needs a position must
    // call `goTo` afterwards. Numbers lose their decimals through the cast: -12.5 would come out
    // as "-12".
    std::vector<std::string> out;
    // Going by record number instead of stepping shows physical order and reaches every record,
    // which is what lets the tests check where appended records landed.
    for (std::uint32_t r = 1; r <= w.lastRec(); ++r) {
      w.goTo(r);
      Value v = w.fieldGet(name);
      std::string text =
          v.isString() ? v.asString() : std::to_string(static_cast<long long>(v.asNumber()));
      // Only the trimmed length is used, so the text is cut in place.
      text.resize(xbase::trimRight(text).size());
      out.push_back((w.deleted() ? "*" : "") + text);
    }
    return out;
  }
  ScratchFolder dir;
};

TEST_F(BulkTest, AppendFromMatchesFieldsByName) {
  std::string source =
      make("src.dbf",
           {{"CALLSIGN", 'C', 20, 0},
            {"QSOTEXT", 'M', 10, 0},
            {"EXTRA", 'C', 5, 0},
            {"BAND", 'N', 3, 0},
            {"DATUM", 'D', 8, 0}},
           {{"DL1ABC/P-LONGSUFFIX", "first memo", "x", 20, xbase::Date::fromYmd(2024, 1, 5)},
            {"OE3XYZ", "", "y", 40, xbase::Date{}},
            {"ÄÖÜ1234567890", std::string(3000, 'm'), "z", 160, xbase::Date{}}},
           {false, true, false});
  // The target differs from the source on purpose: CALLSIGN is narrower, BAND is wider, EXTRA is
  // absent and ONLYHERE has no source. Matching by position instead of by name would put the text
  // of EXTRA into BAND.
  std::string target = make("dst.dbf", {{"CALLSIGN", 'C', 10, 0},
                                        {"QSOTEXT", 'M', 10, 0},
                                        {"BAND", 'N', 5, 0},
                                        {"DATUM", 'D', 8, 0},
                                        {"ONLYHERE", 'C', 4, 0}});
  WorkArea t;
  t.use(target);
  std::uint32_t added = 0;
  ASSERT_TRUE(appendFrom(t, source, {}, &added));
  EXPECT_EQ(added, 3u);
  // Texts are cut to 10 characters, not 10 UTF-8 bytes: "ÄÖÜ1234567" takes 13 bytes in UTF-8 but
  // fills the field exactly. The deletion mark of the second record travels with it.
  EXPECT_EQ(column(t, "CALLSIGN"),
            (std::vector<std::string>{"DL1ABC/P-L", "*OE3XYZ", "ÄÖÜ1234567"}));
  t.goTo(1);
  EXPECT_EQ(t.fieldGet("QSOTEXT"), Value("first memo"));
  EXPECT_EQ(t.fieldGet("BAND").asNumber(), 20);
  EXPECT_EQ(t.fieldGet("DATUM"), Value(xbase::Date::fromYmd(2024, 1, 5)));
  EXPECT_EQ(t.fieldGet("ONLYHERE"), Value("    "));
  t.goTo(3);
  EXPECT_EQ(t.fieldGet("QSOTEXT"), Value(std::string(3000, 'm')));
  EXPECT_EQ(t.fieldGet("BAND").asNumber(), 160);

  // A field list and a condition tested on the source.
  TransferOptions only{{"callsign"},
                       [](WorkArea& s) { return s.fieldGet("BAND").asNumber() > 30; }};
  // BAND is tested although it is not in the field list, because the condition sees the source
  // record. 40 and 160 pass, giving records 4 and 5. `added` is set afresh by each call, so it is
  // 2 here and not 3 + 2.
  ASSERT_TRUE(appendFrom(t, source, only, &added));
  EXPECT_EQ(added, 2u);
  t.goTo(5);
  EXPECT_EQ(t.fieldGet("CALLSIGN"), Value("ÄÖÜ1234567"));
  // BAND was left out of the list, so it stays blank in the new record, and a blank number reads
  // as 0.
  EXPECT_EQ(t.fieldGet("BAND").asNumber(), 0);
  EXPECT_EQ(t.fieldGet("QSOTEXT"), Value(""));

  // Deleted records hidden: not appended.
  {
    HideDeletedGuard hide;
    // Of the three source records the second is deleted, so only the first and third are taken.
    ASSERT_TRUE(appendFrom(t, source, {}, &added));
    EXPECT_EQ(added, 2u);
  }
  xbase::Error error;
  EXPECT_FALSE(appendFrom(t, dir / "missing.dbf", {}, nullptr, &error));
  EXPECT_EQ(error.kind, xbase::ErrorKind::kOpenFailed);
}

TEST_F(BulkTest, AppendingATableToItselfVisitsOnlyTheOldRecords) {
  std::string path = make("self.dbf", {{"N", 'N', 3, 0}}, {{1}, {2}});
  WorkArea a, b;
  a.use(path);
  b.use(path);
  // Both areas have the same file open, so each appended record also lengthens the source. The
  // pass has to fix its end at the 2 records present at the start, or it would chase its own
  // additions.
  EXPECT_EQ(appendFrom(a, b), 2u);
  // One area cannot be source and target at once, as it has a single record position; this is
  // refused with an exception, not with a false result.
  EXPECT_THROW(appendFrom(a, a), xbase::RuntimeError);
  EXPECT_EQ(column(a, "N"), (std::vector<std::string>{"1", "2", "1", "2"}));
}

TEST_F(BulkTest, CopyToTakesTheListOrderTheConditionAndReplacesTheTarget) {
  std::string lan = make("lan.dbf",
                         {{"LAND", 'C', 30, 0},
                          {"DXCC", 'C', 5, 0},
                          {"FIRST_LAND", 'N', 1, 0},
                          {"DEL_CTRY", 'C', 1, 0},
                          {"NOTE", 'M', 10, 0}},
                         {{"Germany", "DL", 1, " ", "memo DL"},
                          {"Germany 2", "DL", 0, " ", ""},
                          {"Nowhere", "", 1, " ", ""},
                          {"Austria", "OE", 1, "X", "memo OE"}},
                         {false, false, false, true});
  std::string out = dir / "out.dbf";
  // The target need not be a table beforehand: whatever file has that name is replaced.
  ScratchFolder::writeFile(out, "old content");
  WorkArea w;
  w.use(lan);
  // Character values come back padded to the field width, hence the comparison with five blanks.
  // Record 2 fails on FIRST_LAND and record 3 on DXCC, which leaves Germany and the deleted
  // Austria. FIRST_LAND is tested without being copied.
  TransferOptions options{{"DXCC", "del_ctry", "LAND", "NOTE"}, [](WorkArea& a) {
                            return a.fieldGet("DXCC").asString() != "     " &&
                                   a.fieldGet("FIRST_LAND").asNumber() == 1;
                          }};
  ASSERT_TRUE(copyTo(w, out, options));
  EXPECT_TRUE(w.eof());

  WorkArea c;
  c.use(out);
  ASSERT_EQ(c.fcount(), 4);
  EXPECT_EQ(c.fieldName(1), "DXCC");
  EXPECT_EQ(c.fieldName(2), "DEL_CTRY");
  EXPECT_EQ(c.fieldName(3), "LAND");
  EXPECT_EQ(c.fieldInfo(3)->width, 30u);
  EXPECT_EQ(column(c, "LAND"), (std::vector<std::string>{"Germany", "*Austria"}));
  c.goTo(2);
  EXPECT_EQ(c.fieldGet("NOTE"), Value("memo OE"));

  // The target held open: refused, and the target stays as it was; no temporary file is left.
  xbase::Error error;
  EXPECT_FALSE(copyTo(w, out, {}, &error));
  EXPECT_EQ(error.osCode, 32);
  EXPECT_EQ(c.lastRec(), 2u);
  c.close();
  std::size_t files = 0;
  // The sum adds 1 for each directory entry, so a leftover temporary file would raise it above 4.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += !e.path().empty();
  EXPECT_EQ(files, 4u);  // lan.dbf, lan.fpt, out.dbf, out.fpt

  // A replacement that fails half-way keeps the old target.
  std::string before = dir.read("out.dbf");
  {
    // `c` was closed above, so this failure comes from the injected error and not from the target
    // being held open.
    os::ReplaceFaultGuard fault([] { return EIO; });
    EXPECT_FALSE(copyTo(w, out, {}, &error));
  }
  EXPECT_EQ(dir.read("out.dbf"), before);

  // An unknown field name is a programming error.
  EXPECT_THROW(copyTo(w, out, {{"NOPE"}, {}}), xbase::RuntimeError);

  // The whole table in record order, deleted records included even while hidden.
  HideDeletedGuard hide;
  ASSERT_TRUE(copyTable(w, dir / "all.dbf"));
  WorkArea all;
  all.use(dir / "all.dbf");
  EXPECT_EQ(all.fcount(), 5);
  // The guard still lives here, yet the count is 4: `lastRec` counts the deleted record as well.
  EXPECT_EQ(all.lastRec(), 4u);
}

TEST_F(BulkTest, SortIsByteWiseOnTheStoredBytes) {
  // 0xC4 (Ä) > 'Z'; 0xA0 (no-break space) and 0xE4 (ä) sort by their codes; chr(255) last.
  std::string la = make("la.dbf", {{"REF_LA", 'C', 4, 0}, {"WPR", 'C', 4, 0}, {"PTS", 'N', 4, 0}},
                        {{"B", "    ", 1},
                         {"Ä", "#2", 2},
                         {"B", "#1", 3},
                         {"\u00a0", "#1", 4},
                         {"ä", "#1", 5},
                         {"Z", "#1", 6},
                         {"B", "#0", 7},
                         {"A", "#1", 8}},
                        {false, false, false, false, false, false, true});
  WorkArea w;
  w.use(la, {}, {false, false});
  // The callers' trick: blank WPR after the others of the same reference.
  replaceFor(
      w, [](WorkArea& a) { a.fieldPut("WPR", "\u00ff"); },
      [](WorkArea& a) { return a.fieldGet("WPR").asString() == "    "; });
  {
    HideDeletedGuard hide;
    // The deleted record 7 ("B", "#0") is hidden and therefore missing from the result. Record 1,
    // whose blank WPR now starts with byte 0xFF, lands after record 3 ("B", "#1"); with the blank
    // left in place it would have come first among the B records.
    ASSERT_TRUE(sortTo(w, dir / "_la_.dbf", {{"REF_LA", "WPR"}, {}}));
  }
  WorkArea s;
  // The name is given without an extension; `use` finds the .dbf file.
  s.use(dir / "_la_");
  EXPECT_EQ(column(s, "PTS"), (std::vector<std::string>{"8", "3", "1", "6", "4", "2", "5"}));

  // Numeric keys sort by value; equal keys keep record order.
  std::string nums = make("n.dbf", {{"V", 'N', 5, 1}, {"ID", 'C', 2, 0}},
                          {{10, "a"}, {-5, "b"}, {3, "c"}, {-12.5, "d"}, {3, "e"}});
  WorkArea n;
  n.use(nums);
  ASSERT_TRUE(sortTo(n, dir / "ns.dbf", {{"V"}, {}}));
  WorkArea ns;
  ns.use(dir / "ns.dbf");
  // Order by value is -12.5, -5, 3, 3, 10. Comparing the right-aligned digits as text would
  // instead start with the two 3s and put -12.5 last, since a blank sorts before a minus sign.
  EXPECT_EQ(column(ns, "ID"), (std::vector<std::string>{"d", "b", "c", "e", "a"}));
  EXPECT_THROW(sortTo(n, dir / "x.dbf", {{"NOPE"}, {}}), xbase::RuntimeError);
}

TEST_F(BulkTest, ReplaceForChangesEachQualifyingRecordOnce) {
  std::string path = make("r.dbf", {{"N", 'N', 3, 0}}, {{1}, {7}, {2}, {4}});
  WorkArea w;
  w.use(path);
  // The change keeps the record qualifying: each is still changed once.
  std::uint32_t changed = replaceFor(
      w, [](WorkArea& a) { a.fieldPut("N", a.fieldGet("N").asNumber() + 2); },
      [](WorkArea& a) { return a.fieldGet("N").asNumber() < 5; });
  EXPECT_EQ(changed, 3u);
  EXPECT_EQ(column(w, "N"), (std::vector<std::string>{"3", "7", "4", "6"}));

  // Compiled blocks run with the area selected.
  auto current = [] { return findArea(selectedArea()); };
  Condition big = blockCondition(xbase::makeBlock(
      [&](std::span<const Value>) { return Value(current()->fieldGet("N").asNumber() > 5); }));
  RecordAction zero = blockAction(
      xbase::makeBlock([&](std::span<const Value>) { return current()->fieldPut("N", 0); }));
  WorkArea other;  // selected elsewhere meanwhile
  other.use(path);
  selectArea(other.number());
  // Only the 7 and the 6 exceed 5. `other` is selected beforehand, so the blocks reach the records
  // of `w` only if the pass selects it, and the check that follows shows the old selection is put
  // back.
  EXPECT_EQ(replaceFor(w, zero, big), 2u);
  EXPECT_EQ(selectedArea(), other.number());
  EXPECT_EQ(column(w, "N"), (std::vector<std::string>{"3", "0", "4", "0"}));
  Condition notLogical =
      blockCondition(xbase::makeBlock([](std::span<const Value>) { return Value(1); }));
  // A condition block has to return a logical value; the number 1 is not taken as true.
  EXPECT_THROW(countRecords(w, notLogical), xbase::RuntimeError);
}

TEST_F(BulkTest, EvaluateCountAndLocateFollowNavigation) {
  std::string path = make("q.dbf", {{"SQSL", 'C', 1, 0}, {"ID", 'N', 2, 0}},
                          {{"M", 1}, {" ", 2}, {"M", 3}, {"M", 4}}, {false, false, true, false});
  WorkArea w;
  w.use(path);
  auto isM = [](WorkArea& a) { return a.fieldGet("SQSL") == Value("M"); };
  // Record 3 is deleted but still counts, as nothing hides it yet.
  EXPECT_EQ(countRecords(w, isM), 3u);
  EXPECT_TRUE(w.eof());
  double sum = 0;
  EXPECT_EQ(dbEval(w, [&](WorkArea& a) { sum += a.fieldGet("ID").asNumber(); }), 4u);
  EXPECT_EQ(sum, 10);
  {
    HideDeletedGuard hide;
    EXPECT_EQ(countRecords(w, isM), 2u);
    // The count before this left the area at the end, so `locate` has to start from the top. It
    // passes over record 3, which has ID 3 but is hidden, and stops at record 4.
    EXPECT_TRUE(locate(w, [](WorkArea& a) { return a.fieldGet("ID").asNumber() > 2; }));
    EXPECT_EQ(w.recNo(), 4u);
  }
  EXPECT_FALSE(locate(w, [](WorkArea& a) { return a.fieldGet("ID").asNumber() > 9; }));
  EXPECT_TRUE(w.eof());
}

TEST_F(BulkTest, StructureExtendedRoundTrip) {
  std::string wide = make("wide.dbf", {{"CALLSIGN", 'C', 10, 0},
                                       {"INFO", 'C', 300, 0},
                                       {"BAND", 'N', 6, 2},
                                       {"DATUM", 'D', 8, 0},
                                       {"OK", 'L', 1, 0},
                                       {"NOTE", 'M', 10, 0}});
  WorkArea w;
  w.use(wide);
  ASSERT_TRUE(copyStructureExtended(w, dir / "struct.dbf"));
  {
    WorkArea s;
    s.use(dir / "struct.dbf");
    EXPECT_EQ(s.lastRec(), 6u);
    s.goTo(2);
    // A width above 255 is split over the two columns: 300 = 1 * 256 + 44, so the length column
    // holds 44 and the decimals column 1.
    EXPECT_EQ(s.fieldGet("FIELD_LEN").asNumber(), 44);
    EXPECT_EQ(s.fieldGet("FIELD_DEC").asNumber(), 1);
  }
  WorkArea made;
  // Rebuilding has to undo that split, so INFO must come back with width 300 and no decimals, as
  // the loop below compares. The alias is given in lower case and found in upper case.
  ASSERT_TRUE(createFromStructureTable(dir / "made.dbf", dir / "struct.dbf", &made, "new_dbf"));
  EXPECT_EQ(findArea("NEW_DBF"), &made);
  EXPECT_EQ(made.dbStruct().size(), w.dbStruct().size());
  for (int i = 1; i <= w.fcount(); ++i) {
    EXPECT_EQ(made.fieldName(i), w.fieldName(i));
    EXPECT_EQ(made.fieldInfo(i)->width, w.fieldInfo(i)->width);
    EXPECT_EQ(made.fieldInfo(i)->decimals, w.fieldInfo(i)->decimals);
  }
  xbase::Error error;
  WorkArea none;
  EXPECT_FALSE(createFromStructureTable(dir / "x.dbf", dir / "missing.dbf", &none, "X", &error));
  // A failed creation leaves the area without a table.
  EXPECT_FALSE(none.used());

  // The structure of selected fields, in list order.
  ASSERT_TRUE(copyStructure(w, dir / "sel.dbf", {"DATUM", "CALLSIGN"}));
  WorkArea sel;
  ASSERT_TRUE(
      createAndUse(dir / "list.dbf", {{"CALLSIGN", 'C', 10, 0}}, sel, "_lg_cls", {false, false}));
  EXPECT_EQ(sel.alias(), "_lg_cls");
  // Reusing the area for a second table replaces the one it had open.
  sel.use(dir / "sel.dbf");
  EXPECT_EQ(sel.fcount(), 2);
  EXPECT_EQ(sel.fieldName(1), "DATUM");
  EXPECT_EQ(sel.lastRec(), 0u);
}

TEST_F(BulkTest, AppendFromFixedWidthText) {
  std::string path = make("korrin.dbf", {{"CALLSIGN", 'C', 13, 0}, {"INFO_TEXT", 'C', 100, 0}});
  std::string info = "QSL via bureau      Karl \xC4nderung     ";  // Windows-1252 text
  info.resize(100, ' ');
  std::string line1 = "DL1ABC       " + info;
  ASSERT_EQ(line1.size(), 113u);
  // Covers the line forms: a full line, a short one, an empty one that adds no record, and one
  // ended by a bare line feed. The byte 0x1A ends the text, so what follows it is not imported and
  // 3 records result.
  dir.write("korrin.txt", line1 + "\r\nOE1XYZ       short\r\n\r\nK1AB\n\x1A" + "garbage\r\n");
  WorkArea w;
  w.use(path);
  std::uint32_t added = 0;
  ASSERT_TRUE(appendFromSdf(w, dir / "korrin", {}, &added));
  EXPECT_EQ(added, 3u);
  w.goTo(1);
  EXPECT_EQ(w.fieldGet("CALLSIGN"), Value("DL1ABC       "));
  // `fieldGetRaw` gives the stored bytes, here equal to the Windows-1252 input, while `fieldGet`
  // gives UTF-8. That is why the next check takes 14 bytes for 13 characters: the Ä needs two.
  EXPECT_EQ(w.fieldGetRaw(2), info);
  EXPECT_EQ(w.fieldGet("INFO_TEXT").asString().substr(20, 14), "Karl Änderung");
  w.goTo(2);
  EXPECT_EQ(w.fieldGet("INFO_TEXT").asString().substr(0, 6), "short ");
  w.goTo(3);
  EXPECT_EQ(w.fieldGet("CALLSIGN"), Value("K1AB         "));
  xbase::Error error;
  EXPECT_FALSE(appendFromSdf(w, dir / "none.txt", {}, nullptr, &error));
  EXPECT_EQ(error.osCode, 2);
}

TEST_F(BulkTest, AppendFromDelimitedText) {
  std::string path = make("d.dbf", {{"CALLSIGN", 'C', 10, 0},
                                    {"NOTE", 'M', 10, 0},
                                    {"ORT", 'C', 25, 0},
                                    {"BAND", 'N', 3, 0},
                                    {"DATUM", 'D', 8, 0},
                                    {"OK", 'L', 1, 0}});
  dir.write("in.csv",
            "\"DL1ABC\",\"M\xFCnchen, \"\"Bayern\"\"\",20,20240105,T\r\n"
            " OE1XYZ , Wien ,  40\r\n"
            "\"K1AB\",\"\",160,,N,extra\r\n");
  WorkArea w;
  w.use(path);
  std::uint32_t added = 0;
  ASSERT_TRUE(appendFromDelimited(w, dir / "in.csv", {}, {}, &added));
  EXPECT_EQ(added, 3u);
  w.goTo(1);
  EXPECT_EQ(w.fieldGet("ORT").asString().substr(0, 18), "München, \"Bayern\"");
  EXPECT_EQ(w.fieldGet("BAND").asNumber(), 20);
  EXPECT_EQ(w.fieldGet("DATUM"), Value(xbase::Date::fromYmd(2024, 1, 5)));
  EXPECT_EQ(w.fieldGet("OK"), Value(true));
  w.goTo(2);
  EXPECT_EQ(w.fieldGet("CALLSIGN"), Value("OE1XYZ    "));
  EXPECT_EQ(w.fieldGet("ORT").asString().substr(0, 5), "Wien ");
  // The line ended after BAND, so the fields behind it stay blank.
  EXPECT_TRUE(w.fieldGet("DATUM").asDate().empty());
  w.goTo(3);
  EXPECT_EQ(w.fieldGet("OK"), Value(false));

  // Another separator, and a field list.
  dir.write("semi.txt", "20;\"A;B\"\n");
  // The field list gives the order of the columns in the text, not in the table: 20 goes to BAND
  // and "A;B" to CALLSIGN, the quotes protecting the separator.
  ASSERT_TRUE(appendFromDelimited(w, dir / "semi.txt", {';', '"'}, {"BAND", "CALLSIGN"}));
  w.goBottom();
  EXPECT_EQ(w.fieldGet("CALLSIGN"), Value("A;B       "));
  EXPECT_EQ(w.fieldGet("BAND").asNumber(), 20);
}

}  // namespace
}  // namespace table
