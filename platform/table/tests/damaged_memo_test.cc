// A damaged memo file or memo pointer is reported as damage: never written to, never read as an
// empty memo.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/table/create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace table {
namespace {

using os::testing::ScratchFolder;

// A table with one memo field and `count` memos in it.
std::string tableWithMemos(const ScratchFolder& dir, int count) {
  std::string table = dir / "notes.dbf";
  EXPECT_TRUE(createTable(table, {{"CALL", 'C', 10, 0}, {"NOTE", 'M', 10, 0}}));
  WorkArea w;
  w.use(table);
  for (int i = 0; i < count; ++i) {
    w.append();
    w.fieldPut("NOTE", "note " + std::to_string(i));
  }
  w.close();
  return table;
}

xbase::ErrorKind raisedBy(WorkArea& w, const char* field) {
  try {
    w.fieldGet(field);
  } catch (const xbase::RuntimeError& e) {
    return e.error().kind;
  }
  return xbase::ErrorKind::kGeneric;
}

// The block size 65535 once made the next memo land 54 MB on and every old memo read empty.
TEST(DamagedMemo, ABlockSizeWeCannotHonourRefusesTheTableBeforeAnyWrite) {
  for (bool readOnly : {false, true}) {
    ScratchFolder dir;
    std::string table = tableWithMemos(dir, 3);
    std::string memo = dir / "notes.fpt";
    std::string bytes = ScratchFolder::readFile(memo);
    bytes[6] = bytes[7] = '\xFF';
    ScratchFolder::writeFile(memo, bytes);

    WorkArea w;
    xbase::Error error;
    EXPECT_FALSE(w.tryUse(table, {}, {.shared = true, .readOnly = readOnly}, &error));
    EXPECT_EQ(error.kind, xbase::ErrorKind::kCorrupt);
    EXPECT_NE(error.description.find("block size of 65535"), std::string::npos)
        << error.description;
    EXPECT_EQ(ScratchFolder::readFile(memo), bytes);
  }
}

TEST(DamagedMemo, APointerOfOtherThanDigitsIsDamageAndABlankOneNoMemo) {
  ScratchFolder dir;
  std::string table = tableWithMemos(dir, 1);
  WorkArea w;
  w.use(table);
  const int note = w.fieldPos("NOTE");
  const std::string stored = w.fieldGetRaw(note);
  struct Case {
    std::string raw;
    bool damaged;
  };
  for (const Case& c : {Case{"      12ab", true}, Case{"#########8", true},
                        Case{"    999999", true},  // beyond the memo file's end
                        Case{std::string(10, ' '), false}, Case{std::string(10, '\0'), false},
                        Case{stored, false}}) {
    SCOPED_TRACE(c.raw);
    w.fieldPutRaw(note, c.raw);
    if (c.damaged)
      EXPECT_EQ(raisedBy(w, "NOTE"), xbase::ErrorKind::kCorrupt);
    else
      EXPECT_EQ(w.fieldGet("NOTE").asString(), c.raw == stored ? "note 0" : "");
  }
  // A new memo replaces a damaged pointer.
  w.fieldPutRaw(note, "      12ab");
  w.fieldPut("NOTE", "new");
  EXPECT_EQ(w.fieldGet("NOTE").asString(), "new");
}

}  // namespace
}  // namespace table
