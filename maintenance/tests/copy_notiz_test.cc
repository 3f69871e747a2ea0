/*
 * Checks copyNotiz by running it on real files in a scratch folder. Each test first has
 * writeOldNotes build a dBase III table and its memo file byte by byte, then converts the folder
 * and compares what is left there. The two success tests reopen the result through a WorkArea and
 * read it record by record, while the failure test compares raw file contents and the folder
 * listing.
 */
#include "maintenance/copy_notiz.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/os/testing/scratch_folder.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace maintenance {
namespace {

// A dBase III notes table "qsonotiz.dbf" (CALL C10, QSOTEXT M10) with its DBT memo file, as
// older versions wrote them.
// Records whose number is in `deleted` (1-based) carry the deletion mark.
void writeOldNotes(const os::testing::ScratchFolder& dir,
                   const std::vector<std::pair<std::string, std::string>>& notes,
                   const std::vector<std::size_t>& deleted = {}) {
  // Low byte first, as the dBase header stores its numbers: le(97, 2) gives the bytes 0x61 0x00.
  auto le = [](std::uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
  };
  // The name must stay shorter than 11 characters, because the type is written at offset 11.
  // Replacing exactly name.size() bytes keeps the descriptor at 32.
  auto field = [](const std::string& name, char type, int width) {
    std::string f(32, '\0');
    f.replace(0, name.size(), name);
    f[11] = type;
    f[16] = static_cast<char>(width);
    return f;
  };
  // Block 0 is the memo file's own header, so the first note lands in block 1.
  std::string dbt(512, '\0');
  std::string records;
  for (const auto& [call, text] : notes) {
    const std::uint32_t block = static_cast<std::uint32_t>(dbt.size() / 512);
    std::string memo = text + "\x1a\x1a";
    // Rounds up to whole 512-byte blocks so that the next note starts on a block boundary: 16
    // characters plus two end marks make 18, which becomes 512.
    memo.resize((memo.size() + 511) / 512 * 512, '\0');
    dbt += memo;
    std::string blockText = std::to_string(block);
    // A record takes 21 bytes, so the size so far gives the number of the one being added: 42
    // bytes present means record 3.
    const bool gone =
        std::find(deleted.begin(), deleted.end(), records.size() / 21 + 1) != deleted.end();
    // Deletion mark, padded call, then the block number as right-aligned text: 1 + 10 + 10 bytes.
    records += (gone ? "*" : " ") + xbase::PADR(call, 10) +
               std::string(10 - blockText.size(), ' ') + blockText;
  }
  // Needs the final size, hence after the loop: two short notes fill blocks 1 and 2, making 3 the
  // next free block.
  dbt.replace(0, 4, le(static_cast<std::uint32_t>(dbt.size() / 512), 4));
  std::string header(32, '\0');
  header[0] = static_cast<char>(0x83);
  header[1] = 99, header[2] = 1, header[3] = 1;
  header.replace(4, 4, le(static_cast<std::uint32_t>(notes.size()), 4));
  header.replace(8, 2, le(32 + 2 * 32 + 1, 2));
  header.replace(10, 2, le(21, 2));
  dir.write("qsonotiz.dbf",
            header + field("CALL", 'C', 10) + field("QSOTEXT", 'M', 10) + "\r" + records + "\x1a");
  dir.write("QSONOTIZ.DBT", dbt);
}

TEST(CopyNotiz, OldDbtNotesBecomeFptNotesAndTheOldFilesStay) {
  os::testing::ScratchFolder dir;
  writeOldNotes(dir, {{"DL1ABC", "met at Ham Radio"}, {"K1ZZ", "QSL via bureau"}});
  dir.write("qsonotiz.cdx", "stale");
  ASSERT_EQ(copyNotiz(dir.str()), NotesConversion::kConverted);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "__note__.dbf"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "__note__.dbt"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "qsonotiz.cdx"));

  table::WorkArea notes;
  notes.use(dir / "qsonotiz.dbf", "", {true, true});
  std::vector<std::pair<std::string, std::string>> read;
  for (notes.goTop(); !notes.eof(); notes.skip())
    read.emplace_back(xbase::ALLTRIM(notes.fieldGet("CALLSIGN").asString()),
                      notes.fieldGet("QSOTEXT").asString());
  notes.close();
  EXPECT_EQ(read, (std::vector<std::pair<std::string, std::string>>{{"DL1ABC", "met at Ham Radio"},
                                                                    {"K1ZZ", "QSL via bureau"}}));
  // Without a DBT file there is nothing to convert.
  EXPECT_EQ(copyNotiz(dir.str()), NotesConversion::kNothingToConvert);
}

TEST(CopyNotiz, ANoteMarkedDeletedStaysDeletedWithItsText) {
  os::testing::ScratchFolder dir;
  writeOldNotes(dir, {{"DL1ZZX", "kept"}, {"W9ZZQ", "deleted"}, {"JA1ZZV", "kept too"}}, {2});
  ASSERT_EQ(copyNotiz(dir.str()), NotesConversion::kConverted);
  table::WorkArea notes;
  notes.use(dir / "qsonotiz.dbf", "", {true, true});
  std::vector<std::tuple<std::string, std::string, bool>> read;
  // Records marked deleted must be visited too, otherwise the second row would be missing from the
  // comparison.
  for (notes.goTop(); !notes.eof(); notes.skip())
    read.emplace_back(xbase::ALLTRIM(notes.fieldGet("CALLSIGN").asString()),
                      notes.fieldGet("QSOTEXT").asString(), notes.deleted());
  EXPECT_EQ(
      read,
      (std::vector<std::tuple<std::string, std::string, bool>>{
          {"DL1ZZX", "kept", false}, {"W9ZZQ", "deleted", true}, {"JA1ZZV", "kept too", false}}));
}

// A disk too full for the new table: the old notes go back under their names, readable as before,
// and the conversion says it failed, instead of leaving an empty notes table in their place.
TEST(CopyNotiz, ANewTableThatCannotBeWrittenGivesTheOldNotesBack) {
  os::testing::ScratchFolder dir;
  writeOldNotes(dir, {{"DL1ABC", "met at Ham Radio"}});
  const std::string table = dir.read("qsonotiz.dbf"), memo = dir.read("QSONOTIZ.DBT");
  dir.write("__note__.dbf", "an earlier conversion's old table");
  NotesConversion result;
  {
    // Files may not grow beyond 64 bytes: the new table's header does not fit.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process; ignored, it lets the oversized write return an error
    // that copyNotiz can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops. Keeping the hard one lets an unprivileged process raise the limit
    // again afterwards.
    const rlimit small{64, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    result = copyNotiz(dir.str());
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
  }
  EXPECT_EQ(result, NotesConversion::kFailed);
  EXPECT_TRUE(dir.read("qsonotiz.dbf") == table);
  EXPECT_TRUE(dir.read("QSONOTIZ.DBT") == memo);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    names.push_back(e.path().filename());
  // Directory iteration has no defined order; sorting by byte value puts capitals first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"QSONOTIZ.DBT", "qsonotiz.dbf"}));
}

}  // namespace
}  // namespace maintenance
