// Tables written by other engines read exactly, and tables we write read the same in an
// independent reader (python3-dbfread, skipped when it is not installed).
#include <stdio.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "internal/field_codec.h"
#include "platform/table/create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace table {
namespace {

using testing::ScratchFolder;
using xbase::Value;

// One line per record, live records first, then deleted ones (the order the reader script can
// give): fields separated by "|", text without trailing blanks, numbers with their decimals.
std::string dump(WorkArea& w, bool withMemos) {
  // Two strings gather the records in a single walk. The "--" line is added even when a group is
  // empty, so a record that is live on one side and deleted on the other shows up as a mismatch.
  std::string live, deleted;
  for (w.goTop(); !w.eof(); w.skip()) {
    std::string line;
    for (int i = 1; i <= w.fcount(); ++i) {
      const FieldDescriptor* f = w.fieldInfo(i);
      // Has to skip the same fields as the script's 'MGPB' test, or the columns of the two texts
      // no longer line up.
      if (isMemoType(*f) && !withMemos) continue;
      Value v = w.fieldGet(i);
      std::string text;
      if (v.isString()) {
        text = v.asString();
        // The length 2 is needed: without it the view would end at the NUL and only blanks would
        // be trimmed. The script strips the same two characters.
        text.resize(xbase::trimRight(text, std::string_view(" \0", 2)).size());
      } else if (v.isNumber()) {
        char number[64];
        // The field's own decimal count sets the digits, so 1.5 in a field with two decimals gives
        // "1.50" on both sides.
        std::snprintf(number, sizeof number, "%.*f", f->decimals, v.asNumber());
        text = number;
      } else if (v.isDate()) {
        text = v.asDate().empty() ? "" : xbase::DTOS(v.asDate());
      } else if (v.isLogic()) {
        text = v.asLogic() ? "T" : "F";
      }
      line += text + "|";
    }
    (w.deleted() ? deleted : live) += line + "\n";
  }
  return live + "--\n" + deleted;
}

// Stops at the first difference. If one text ends early, its getline leaves an empty string, which
// cannot equal a record line, since each field adds a "|".
void expectSameLines(const std::string& ours, const std::string& theirs) {
  std::istringstream a(ours), b(theirs);
  std::string x, y;
  int line = 0;
  while (true) {
    bool moreA = static_cast<bool>(std::getline(a, x));
    bool moreB = static_cast<bool>(std::getline(b, y));
    ++line;
    if (!moreA && !moreB) return;
    ASSERT_EQ(x, y) << "line " << line;
  }
}

// Prints the same text as dump(): missing numbers become 0, missing dates and texts become empty.
// Strict decoding turns a byte that cp1252 does not define into an error, which ends the script
// with a non-zero status.
const char* kReaderScript = R"PY(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict', load=False)
memos = sys.argv[2] == '1'
out = []
def line(r):
    parts = []
    for f in t.fields:
        if f.type in 'MGPB' and not memos: continue
        v = r[f.name]
        if f.type in 'NF':
            v = ('%.' + str(f.decimal_count) + 'f') % (v or 0)
        elif f.type == 'D':
            v = v.strftime('%Y%m%d') if v else ''
        elif f.type == 'L':
            v = 'T' if v else 'F'
        else:
            v = (v or '').rstrip(' \0')
        parts.append(v + '|')
    return ''.join(parts)
for r in t.records: out.append(line(r))
out.append('--')
for r in t.deleted: out.append(line(r))
sys.stdout.write('\n'.join(out) + '\n')
)PY";

// The python that has dbfread, or "" when none does.
std::string readerPython() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    std::string probe = std::string(python) + " -c 'import dbfread' >/dev/null 2>&1";
    // Zero means that the shell found this python and that the import worked. The fixed path is
    // tried before whatever PATH gives.
    if (std::system(probe.c_str()) == 0) return python;
  }
  return {};
}

std::string readWithDbfread(const std::string& python, const ScratchFolder& dir,
                            const std::string& table, bool memos) {
  std::string script = dir / "reader.py";
  FILE* f = fopen(script.c_str(), "w");
  fputs(kReaderScript, f);
  // Closing flushes the script to disk before the child process reads it.
  fclose(f);
  std::string command = python + " " + script + " '" + table + "' " + (memos ? "1" : "0");
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  // EXPECT, because ASSERT cannot be used in a function that returns a value. A script that failed
  // is reported here, and its partial output is still compared.
  EXPECT_EQ(pclose(pipe), 0);
  return out;
}

TEST(Interop, ReadsTheLogFixtureExactly) {
  ScratchFolder dir;
  WorkArea w;
  w.use(testing::copyDbaseFixture(dir, "log.dbf"), {}, {true, true});
  EXPECT_EQ(w.fcount(), 59);
  EXPECT_EQ(w.recordLength(), 496u);
  EXPECT_EQ(w.lastRec(), 2000u);
  int deleted = 0;
  for (w.goTop(); !w.eof(); w.skip()) deleted += w.deleted();
  EXPECT_EQ(deleted, 80);
  w.goTo(1);
  EXPECT_EQ(w.fieldGet("CALLSIGN"), Value("N4.00EAS  "));
  // The text is UTF-8 and substr counts bytes: "Köln" takes 5, as ö needs two.
  EXPECT_EQ(w.fieldGet("ORT").asString().substr(0, 5), "Köln");
  EXPECT_EQ(w.fieldGet("DATUM"), Value(xbase::Date::fromYmd(2014, 7, 20)));
  EXPECT_EQ(w.fieldGet("BAND").asNumber(), 6);
  EXPECT_EQ(w.fieldGet("QSONBR").asNumber(), 1);

  std::string python = readerPython();
  // The skip comes after the fixed checks, so those run even without the reader.
  if (python.empty()) GTEST_SKIP() << "python3-dbfread is not installed";
  expectSameLines(dump(w, true), readWithDbfread(python, dir, w.path(), true));
}

TEST(Interop, ReadsTheTypesFixtureExactly) {
  ScratchFolder dir;
  WorkArea w;
  w.use(testing::copyDbaseFixture(dir, "types.dbf"), {}, {true, true});
  EXPECT_EQ(w.lastRec(), 60u);
  EXPECT_EQ(w.fieldInfo(2)->decimals, 2);
  w.goTo(1);
  EXPECT_EQ(w.fieldGet("NAME").asString(), "abel 23.00          ");
  EXPECT_EQ(w.fieldGet("NUM").asNumber(), -30.44);
  EXPECT_EQ(w.fieldGet("DAT"), Value(xbase::Date::fromYmd(2016, 3, 16)));
  EXPECT_EQ(w.fieldGet("FLAG"), Value(false));
  w.goTo(3);
  EXPECT_EQ(w.fieldGet("NAME").asString().substr(0, 12), "Ärger 45.00");  // Ä is two bytes

  std::string python = readerPython();
  if (python.empty()) GTEST_SKIP() << "python3-dbfread is not installed";
  expectSameLines(dump(w, true), readWithDbfread(python, dir, w.path(), true));
}

TEST(Interop, AnIndependentReaderReadsOurTables) {
  std::string python = readerPython();
  // Skips first, since all checking of the contents here needs the reader.
  if (python.empty()) GTEST_SKIP() << "python3-dbfread is not installed";
  ScratchFolder dir;
  std::string path = dir / "ours.dbf";
  ASSERT_TRUE(createTable(path, testing::logLayout()));
  WorkArea w;
  w.use(path);
  const char* calls[] = {"DL1ABC", "OE/DK2XY/P", "F5ÄÖÜ", "9A1A"};
  for (int i = 0; i < 40; ++i) {
    w.append();
    w.fieldPut("CALLSIGN", calls[i % 4]);
    w.fieldPut("ORT", i % 2 ? "Düsseldorf" : "Straße");
    // Each fifth record, starting with i = 0, gets an empty date, so blank dates are compared too.
    w.fieldPut("DATUM", i % 5 ? xbase::Date::fromYmd(2020, 1 + i % 12, 1 + i) : xbase::Date());
    // Stays within 0 to 159: i = 22 gives 154, i = 23 wraps to 1.
    w.fieldPut("BAND", (i * 7) % 160);
    w.fieldPut("QSONBR", i + 1);
    w.fieldPut("BEM", "\u00A0no QSO");
    // Deletes i = 0, 9, 18, 27 and 36, which leaves 35 lines before "--" and 5 after it.
    if (i % 9 == 0) w.deleteRecord();
  }
  // The reader is another process that opens the file by path while w still has it open, so the
  // records must be written out first.
  w.commit();
  expectSameLines(dump(w, false), readWithDbfread(python, dir, path, false));
}

}  // namespace
}  // namespace table
