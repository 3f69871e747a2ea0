/*
 * Checks that a Snapshot, filled by one read of a file, gives the same values and key lists as
 * readValue and readKeys, and that a missing file gives an empty one.
 */
#include "platform/ini/profile_snapshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ini/profile.h"
#include "platform/ini/tests/temp_folder.h"

namespace ini {
namespace {

using Names = std::vector<std::string>;

class SnapshotTest : public TempFolderTest {};

// The snapshot must answer exactly as the per-call reads do, on the same file.
TEST_F(SnapshotTest, AnswersAsThePerCallReads) {
  std::string file = path("standard.cfg");
  // Mixes the awkward cases: blanks around a value, quotes, a repeated key, both line ends, a
  // section repeated in capitals and a code page letter.
  writeBytes(file,
             "; head\r\n"
             "[velmar_paths]\r\n"
             "  CALLBOOK_Path = C:\\CD\\ \r\n"
             "Quoted=\"a b\"\r\n"
             "Quoted=second\r\n"
             "[Velmar_Config_Fields]\n"
             "Qsoin_Fields=1,1,1,0\n"
             "[VELMAR_PATHS]\r\n"
             "Late=ignored\r\n"
             "[leer]\r\n"
             "Name=M\xfcller\r\n");
  Snapshot snapshot = Snapshot::read(file);
  struct Case {
    const char* section;
    const char* key;
  };
  // Late stands only under the second [VELMAR_PATHS], so both ways of reading must miss it.
  for (Case c : {Case{"velmar_paths", "callbook_path"}, Case{"VELMAR_PATHS", "quoted"},
                 Case{"velmar_paths", "Late"}, Case{"velmar_config_fields", "QSOIN_FIELDS"},
                 Case{"Leer", "name"}, Case{"missing", "x"}, Case{"leer", "missing"}}) {
    EXPECT_EQ(snapshot.value(c.section, c.key), readValue(file, c.section, c.key))
        << c.section << "/" << c.key;
  }
  // Fixed expectations from here on, since the comparisons above would also pass if both ways were
  // wrong alike.
  EXPECT_EQ(snapshot.value("leer", "name"), std::optional<std::string>("M\u00fcller"));
  EXPECT_EQ(snapshot.keys("Velmar_Paths"), readKeys(file, "velmar_paths"));
  EXPECT_EQ(snapshot.keys("velmar_paths"), (Names{"CALLBOOK_Path", "Quoted"}));
  EXPECT_EQ(snapshot.keys("nothing"), Names{});
}

TEST_F(SnapshotTest, MissingFileIsEmpty) {
  Snapshot snapshot = Snapshot::read(path("none.cfg"));
  EXPECT_EQ(snapshot.value("a", "b"), std::nullopt);
  EXPECT_TRUE(snapshot.keys("a").empty());
}

}  // namespace
}  // namespace ini
