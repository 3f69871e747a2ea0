// The expected orders, key counts and seeks of the CDX fixtures written by an independent engine
// (format in the fixture folder's README), and a check of one tag against them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "internal/cdx_cursor.h"
#include "internal/cdx_key.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/tests/table_fixture.h"

namespace table::testing {

// The name of a test run on one fixture ("types": Types), so a listing shows which fixture failed.
inline std::string fixtureName(const ::testing::TestParamInfo<const char*>& info) {
  std::string name(info.param);
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 32);
  return name;
}

struct ExpectedSeek {
  bool soft = false;
  char type = 'C';    // of the sought value: C text, N number, T date-time
  std::string value;  // Windows-1252 bytes; for N and T the value as written
  bool found = false;
  std::uint32_t recno = 0;  // 0: end of file
};

struct ExpectedTag {
  std::string name, key, forExpr;
  bool unique = false, descending = false;
  std::uint64_t keyCount = 0;
  char keyType = 'C';
  std::size_t keyLength = 0;  // 0: not listed
  std::vector<std::uint32_t> order;
  std::vector<ExpectedSeek> seeks;
};

// Parses "<fixtures>/<name>.expected.txt".
inline std::vector<ExpectedTag> readExpected(const std::string& name) {
  std::ifstream in(dbaseFixture(name + ".expected.txt"), std::ios::binary);
  std::vector<ExpectedTag> tags;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("TAG ", 0) == 0) {
      ExpectedTag t;
      std::size_t keyAt = line.find(" KEY ");
      t.name = line.substr(4, keyAt - 4);
      std::size_t countAt = line.find(" KEYCOUNT ");
      std::string middle = line.substr(keyAt + 5, countAt - keyAt - 5);
      auto cutFlag = [&](const std::string& flag) {
        std::size_t at = middle.rfind(flag);
        if (at == std::string::npos || at + flag.size() != middle.size()) return false;
        middle.resize(at);
        return true;
      };
      t.descending = cutFlag(" DESCENDING");
      t.unique = cutFlag(" UNIQUE");
      std::size_t forAt = middle.find(" FOR ");
      if (forAt != std::string::npos) {
        t.forExpr = middle.substr(forAt + 5);
        middle.resize(forAt);
      }
      t.key = middle;
      std::istringstream rest(line.substr(countAt));
      std::string word, type;
      rest >> word >> t.keyCount >> word >> type >> word >> t.keyLength;
      t.keyType = type[0];
      tags.push_back(std::move(t));
    } else if (line.rfind("ORDER ", 0) == 0) {
      std::istringstream words(line.substr(6));
      std::uint32_t r;
      while (words >> r) tags.back().order.push_back(r);
    } else if (line.rfind("SEEK ", 0) == 0 || line.rfind("SOFTSEEK ", 0) == 0) {
      ExpectedSeek s;
      s.soft = line[0] == 'S' && line[1] == 'O';
      std::size_t open = line.find('"'), close = line.rfind('"');
      std::size_t typeAt = line.find(' ') + 1;
      if (line[typeAt] != '"') {  // a typed value: N -5.00, T 2010-06-15 12:00, C "text"
        s.type = line[typeAt];
        if (s.type != 'C') {
          open = typeAt + 1;
          close = line.find(" FOUND ");
        }
      }
      s.value = line.substr(open + 1, close - open - 1);
      std::istringstream rest(line.substr(close + 1));
      std::string word, found;
      rest >> word >> found >> word >> s.recno;
      s.found = found == "T";
      tags.back().seeks.push_back(s);
    }
  }
  return tags;
}

// Days since the Julian epoch of "YYYY-MM-DD[ HH:MM[:SS[.mmm]]]".
inline double stampDays(const std::string& text) {
  int y = 0, m = 0, d = 0, hh = 0, mm = 0;
  double ss = 0;
  std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%lf", &y, &m, &d, &hh, &mm, &ss);
  double seconds = hh * 3600.0 + mm * 60.0 + ss;
  return static_cast<double>(xbase::Date::fromYmd(y, m, d).julian()) + seconds / 86400.0;
}

// The key bytes a seek of the expected value compares.
inline std::string seekBytes(const ExpectedSeek& s) {
  if (s.type == 'N') return cdx::numberKey(std::stod(s.value));
  if (s.type == 'T') return cdx::numberKey(stampDays(s.value));
  return s.value;
}

// Checks one tag of an open file against its expected block: header, walk both ways, key count
// and seeks.
inline void expectTagMatches(cdx::CdxFile& file, const ExpectedTag& want) {
  SCOPED_TRACE("tag " + want.name);
  const cdx::TagInfo* tag = file.findTag(want.name);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->keyExpr, want.key);
  EXPECT_EQ(tag->forExpr, want.forExpr);
  EXPECT_EQ(tag->unique, want.unique);
  EXPECT_EQ(tag->descending, want.descending);
  if (want.keyLength) {
    EXPECT_EQ(tag->keyLength, want.keyLength);
  }
  cdx::CdxCursor cursor(&file, *tag, static_cast<cdx::KeyType>(want.keyType));
  std::vector<std::uint32_t> order, backwards;
  for (bool ok = cursor.goTop(); ok; ok = cursor.next()) order.push_back(cursor.recno());
  for (bool ok = cursor.goBottom(); ok; ok = cursor.prev())
    backwards.insert(backwards.begin(), cursor.recno());
  ASSERT_EQ(cursor.status(), cdx::Status::kOk);
  EXPECT_EQ(order, want.order);
  EXPECT_EQ(backwards, want.order);
  EXPECT_EQ(cursor.keyCount(), want.keyCount);
  for (const ExpectedSeek& s : want.seeks) {
    SCOPED_TRACE((s.soft ? "soft seek " : "seek ") + s.value);
    bool found = cursor.seek(seekBytes(s), s.soft);
    EXPECT_EQ(found, s.found);
    EXPECT_EQ(cursor.valid() ? cursor.recno() : 0u, s.recno);
  }
  ASSERT_EQ(cursor.status(), cdx::Status::kOk);
}

}  // namespace table::testing
