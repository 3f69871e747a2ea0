// Building CDX files: the fixture tags rebuilt from their tables give the other engine's orders,
// counts and seeks; replaced tags keep their place and the other tags; trees of several levels
// answer walks, seeks and key counts exactly as a sorted list does.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>

#include "internal/cdx_builder.h"
#include "internal/cdx_cursor.h"
#include "platform/table/tests/cdx_expected.h"
#include "platform/table/tests/cdx_reference.h"
#include "platform/table/work_area.h"

namespace table {
namespace {

using namespace cdx;
using os::testing::ScratchFolder;

// Hand-written key functions for the fixture tags, over the stored bytes of a record.
struct TagKeyFunction {
  std::string tag;
  std::function<std::string(WorkArea&)> key;
  std::function<bool(WorkArea&)> condition;  // null: every record
};

std::string raw(WorkArea& w, const char* field) {
  return w.fieldGetRaw(w.fieldPos(field));
}
double number(WorkArea& w, const char* field) {
  return std::strtod(raw(w, field).c_str(), nullptr);
}
std::string dtos(WorkArea& w, const char* field) {
  std::string s = raw(w, field);
  return s.find_first_not_of(' ') == std::string::npos ? std::string(8, ' ') : s;
}
xbase::Date date(WorkArea& w, const char* field) {
  std::string s = raw(w, field);
  if (s.find_first_not_of(' ') == std::string::npos) return {};
  return xbase::Date::fromYmd(std::stoi(s.substr(0, 4)), std::stoi(s.substr(4, 2)),
                              std::stoi(s.substr(6, 2)));
}
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}
std::string str3(WorkArea& w, const char* field) {
  char text[16];
  std::snprintf(text, sizeof text, "%3.0f", number(w, field));
  return text;
}
// if(eqsl=='N' .or. eqsl=='J' .or. eqsl=='E',eqsl,if(eqsl=='R','E','J'))
std::string status(WorkArea& w) {
  std::string e = raw(w, "EQSL");
  if (e == "N" || e == "J" || e == "E") return e;
  return e == "R" ? "E" : "J";
}

std::vector<TagKeyFunction> typesKeys() {
  return {
      {"NAME", [](WorkArea& w) { return upper(raw(w, "NAME")); }, nullptr},
      {"NUM", [](WorkArea& w) { return numberKey(number(w, "NUM")); }, nullptr},
      {"DAT", [](WorkArea& w) { return dateKey(date(w, "DAT")); }, nullptr},
      {"NAMEDESC", [](WorkArea& w) { return raw(w, "NAME"); }, nullptr},
      {"UNIQ", [](WorkArea& w) { return raw(w, "NAME").substr(0, 4); }, nullptr},
      {"COND", [](WorkArea& w) { return raw(w, "NAME"); },
       [](WorkArea& w) { return number(w, "NUM") > 100; }},
      {"DATNAME", [](WorkArea& w) { return dtos(w, "DAT") + raw(w, "NAME"); }, nullptr},
  };
}

std::vector<TagKeyFunction> logKeys() {
  auto award = [](const char* first) {
    return [first](WorkArea& w) {
      return raw(w, first) + str3(w, "BAND") + status(w) + raw(w, "MODE");
    };
  };
  return {
      {"log1", [](WorkArea& w) { return raw(w, "CALLSIGN") + dtos(w, "DATUM") + raw(w, "AZEIT"); },
       nullptr},
      {"log2", award("DXCC"), nullptr},
      {"log3", award("ZONE"), nullptr},
      {"log4",
       [](WorkArea& w) {
         return raw(w, "DOK") + raw(w, "DXCC") + str3(w, "BAND") + status(w) + raw(w, "MODE");
       },
       nullptr},
      {"log5", award("LOCATOR"), nullptr},
      {"log6", award("WPX"), nullptr},
      {"log7", award("IOTA"), nullptr},
      {"log8", award("CALLSIGN"), nullptr},
      {"log9",
       [](WorkArea& w) {
         return raw(w, "LOCATOR").substr(0, 4) + str3(w, "BAND") + status(w) + raw(w, "MODE");
       },
       nullptr},
      {"log10", award("WAE"), nullptr},
      {"log11",
       [](WorkArea& w) {
         return raw(w, "CALLSIGN") + raw(w, "DXCC") + dtos(w, "DATUM") + raw(w, "AZEIT");
       },
       nullptr},
      {"log12", [](WorkArea& w) { return raw(w, "CALLSIGN") + str3(w, "BAND"); }, nullptr},
      {"log13", award("USSTATE"), nullptr},
  };
}

// Builds every tag of the fixture from its table as the expected file describes it.
std::vector<TagBuild> buildFromTable(WorkArea& w, const std::vector<testing::ExpectedTag>& expected,
                                     const std::vector<TagKeyFunction>& functions) {
  std::vector<TagBuild> tags;
  for (const auto& want : expected) {
    auto fn = std::find_if(functions.begin(), functions.end(),
                           [&](const TagKeyFunction& f) { return f.tag == want.name; });
    EXPECT_NE(fn, functions.end()) << want.name;
    if (fn == functions.end()) continue;
    TagSpec spec{want.name,     want.key,        want.forExpr,
                 want.unique,   want.descending, static_cast<KeyType>(want.keyType),
                 want.keyLength};
    KeyList keys = collectKeys(want.keyLength, w.lastRec(), [&](std::uint32_t r, std::string* key) {
      w.goTo(r);
      if (fn->condition && !fn->condition(w)) return false;
      *key = fn->key(w);
      return true;
    });
    tags.push_back({spec, std::move(keys)});
  }
  return tags;
}

class CdxFixtureRebuild : public ::testing::TestWithParam<const char*> {};

TEST_P(CdxFixtureRebuild, OurBuildGivesTheOtherEnginesOrdersAndSeeks) {
  ScratchFolder dir;
  std::string name = GetParam();
  std::string table = testing::copyDbaseFixture(dir, name + ".dbf");
  auto expected = testing::readExpected(name);
  WorkArea w;
  w.use(table, {}, {false, true});
  auto tags = buildFromTable(w, expected, name == "log" ? logKeys() : typesKeys());
  w.close();
  std::string cdx = dir / (name + "_ours.cdx");
  ASSERT_EQ(writeCdx(cdx, tags), Status::kOk);
  Status st = Status::kOk;
  auto file = CdxFile::open(cdx, &st);
  ASSERT_NE(file, nullptr) << static_cast<int>(st);
  ASSERT_EQ(file->tags().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(file->tags()[i].name, upper(expected[i].name));  // order numbers kept
    testing::expectTagMatches(*file, expected[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CdxFixtureRebuild, ::testing::Values("types", "log"),
                         testing::fixtureName);

TEST(CdxBuild, ReplacingATagKeepsItsPlaceAndTheOtherTags) {
  ScratchFolder dir;
  std::string table = testing::copyDbaseFixture(dir, "types.dbf");
  std::string cdx = testing::copyDbaseFixture(dir, "types.cdx");
  auto expected = testing::readExpected("types");
  WorkArea w;
  w.use(table, {}, {false, true});
  auto rebuilt = buildFromTable(w, expected, typesKeys());
  w.close();
  std::vector<TagBuild> replace;
  replace.push_back(std::move(rebuilt[3]));  // NAMEDESC, given in another letter case
  replace.back().spec.name = "namedesc";
  TagBuild extra{{"EXTRA", "NAME", "", false, false, KeyType::kCharacter, 20}, KeyList(20)};
  replace.push_back(std::move(extra));
  std::map<std::string, char> types;
  for (const auto& t : expected) types[upper(t.name)] = t.keyType;
  ASSERT_EQ(replaceTags(cdx, std::move(replace),
                        [&](const TagInfo& t) { return static_cast<KeyType>(types[t.name]); }),
            Status::kOk);
  Status st = Status::kOk;
  auto file = CdxFile::open(cdx, &st);
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->tags().size(), expected.size() + 1);
  EXPECT_EQ(file->tags()[3].name, "NAMEDESC");
  EXPECT_EQ(file->tags().back().name, "EXTRA");
  for (const auto& want : expected) testing::expectTagMatches(*file, want);
  CdxCursor empty(file.get(), file->tags().back(), KeyType::kCharacter);
  EXPECT_FALSE(empty.goTop());
  EXPECT_FALSE(empty.seek("A", true));
  EXPECT_EQ(empty.keyCount(), 0u);
  EXPECT_EQ(empty.status(), Status::kOk);
}

TEST(CdxBuild, RefusesBadSpecificationsAndLeavesTheTargetAlone) {
  ScratchFolder dir;
  std::string cdx = dir / "x.cdx";
  dir.write("x.cdx", "old");
  auto one = [](TagSpec spec, std::vector<std::string> keys) {
    KeyList list(spec.keyLength);
    std::uint32_t r = 0;
    for (auto& k : keys) list.add(k, ++r);
    std::vector<TagBuild> tags;
    tags.push_back({std::move(spec), std::move(list)});
    return tags;
  };
  TagSpec good{"T", "K", "", false, false, KeyType::kCharacter, 2};
  struct Case {
    const char* what;
    std::vector<TagBuild> tags;
  };
  std::vector<Case> cases;
  auto spec = good;
  spec.name = "";
  cases.push_back({"empty name", one(spec, {})});
  spec.name = "ELEVENCHARS";
  cases.push_back({"long name", one(spec, {})});
  spec = good;
  spec.keyLength = 241;
  cases.push_back({"long key", one(spec, {})});
  spec = good;
  spec.type = KeyType::kNumeric;
  cases.push_back({"numeric key not 8 bytes", one(spec, {})});
  spec = good;
  spec.keyExpr = std::string(600, 'A');
  cases.push_back({"texts beyond the pool", one(spec, {})});
  cases.push_back({"unsorted keys", one(good, {"BB", "AA"})});
  auto twice = one(good, {});
  auto again = one(good, {});
  again[0].spec.name = "t";
  twice.push_back(std::move(again[0]));
  cases.push_back({"same name twice", std::move(twice)});
  for (auto& c : cases) {
    EXPECT_EQ(writeCdx(cdx, c.tags), Status::kInvalid) << c.what;
    EXPECT_EQ(dir.read("x.cdx"), "old") << c.what;
  }
  EXPECT_EQ(writeCdx(dir / "no/such/folder/x.cdx", one(good, {"AA"})), Status::kIoError);
  ::chmod(dir.str().c_str(), 0500);
  if (::access(dir.str().c_str(), W_OK) != 0) {  // not when run as root
    EXPECT_EQ(writeCdx(cdx, one(good, {"AA"})), Status::kIoError);
  }
}

// The sort compares cached words of the key's head and the rest apart: lengths around those
// word boundaries, bytes above 0x7F and many equal keys must still give byte order, then record
// order.
TEST(CdxBuild, KeysSortByBytesThenRecordAtEveryKeyLength) {
  std::mt19937 rng(11);
  for (std::size_t keyLength : {1u, 7u, 8u, 9u, 16u, 17u, 23u, 24u, 25u, 40u}) {
    SCOPED_TRACE("key length " + std::to_string(keyLength));
    KeyList keys(keyLength);
    std::vector<std::pair<std::string, std::uint32_t>> want;
    for (std::uint32_t i = 0; i < 5000; ++i) {
      std::string k(keyLength, 'A');
      // Few distinct bytes, so equal heads and equal keys are common.
      for (char& c : k) c = "A\x80\xFF "[rng() % 4];
      std::uint32_t recno = (i * 7919u) % 100003u + 1;  // not in the order they were added
      keys.add(k, recno);
      want.emplace_back(k, recno);
    }
    std::sort(want.begin(), want.end(), [](const auto& a, const auto& b) {
      int c = std::memcmp(a.first.data(), b.first.data(), a.first.size());
      return c != 0 ? c < 0 : a.second < b.second;
    });
    keys.sort();
    ASSERT_EQ(keys.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      ASSERT_EQ(keys.key(i), want[i].first) << i;
      ASSERT_EQ(keys.recno(i), want[i].second) << i;
    }
    EXPECT_TRUE(keys.isSorted());
  }
}

// Keys handed over in stored order are checked, not sorted again: a pair out of order at any
// byte (above 0x7F too, inside and past the whole words) or equal keys whose records do not
// ascend make the list unsorted.
TEST(CdxBuild, AdoptedKeysAreCheckedForStoredOrder) {
  for (std::size_t length : {1, 7, 8, 9, 16, 22, 25}) {
    for (std::size_t at = 0; at < length; ++at) {
      SCOPED_TRACE(std::to_string(length) + " at " + std::to_string(at));
      std::string low(length, 'A'), high = low;
      low[at] = '\x7F';
      high[at] = '\x80';
      if (at + 1 < length) low[at + 1] = '\xFF', high[at + 1] = '\0';  // the later byte lower
      KeyList keys(length);
      keys.adopt(low + high + high, {9, 1, 2});
      EXPECT_TRUE(keys.isSorted());
      keys.adopt(high + low, {1, 2});
      EXPECT_FALSE(keys.isSorted());
    }
    KeyList keys(length);
    const std::string key(length, '\xFF');
    keys.adopt(key + key, {2, 2});
    EXPECT_FALSE(keys.isSorted()) << length;
    keys.adopt(key + key, {3, 2});
    EXPECT_FALSE(keys.isSorted()) << length;
  }
}

// A list checked in parts side by side finds a pair out of order wherever it lies, the pairs
// that straddle two parts included.
TEST(CdxBuild, AdoptedKeysAreCheckedInPartsAlike) {
  const std::size_t kept = keysForThreads();
  keysForThreads() = 1;
  std::string sorted;
  std::vector<std::uint32_t> recnos;
  for (std::uint32_t k = 0; k < 13; ++k) {
    sorted += characterKey("K" + std::to_string(10 + k), 4);
    recnos.push_back(k + 1);
  }
  KeyList keys(4);
  keys.adopt(sorted, recnos);
  EXPECT_TRUE(keys.isSorted());
  for (std::size_t at = 1; at < recnos.size(); ++at) {
    std::string swapped = sorted;
    std::swap_ranges(swapped.begin() + 4 * (at - 1), swapped.begin() + 4 * at,
                     swapped.begin() + 4 * at);
    keys.adopt(swapped, recnos);
    EXPECT_FALSE(keys.isSorted()) << at;
  }
  keysForThreads() = kept;
}

TEST(CdxBuild, DeepTreesBehaveLikeASortedList) {
  ScratchFolder dir;
  std::mt19937 rng(7);
  const std::size_t keyLength = 12;
  std::vector<TagBuild> tags;
  std::vector<testing::Reference> refs;
  for (int variant = 0; variant < 4; ++variant) {
    bool descending = variant & 1, unique = variant & 2;
    KeyList keys(keyLength);
    for (std::uint32_t r = 1; r <= 30000; ++r) {
      std::string k =
          std::string(1, static_cast<char>('A' + rng() % 6)) + std::to_string(rng() % 3000);
      keys.add(characterKey(k, keyLength), r * 3);  // gaps: record numbers need not be dense
    }
    keys.sort();
    testing::Reference ref;
    ref.descending = descending;
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (!unique || i == 0 || keys.key(i) != keys.key(i - 1))
        ref.entries.emplace_back(std::string(keys.key(i)), keys.recno(i));
    refs.push_back(ref);
    tags.push_back({{"T" + std::to_string(variant), "K", "", unique, descending,
                     KeyType::kCharacter, keyLength},
                    std::move(keys)});
  }
  std::string cdx = dir / "deep.cdx";
  ASSERT_EQ(writeCdx(cdx, tags), Status::kOk);
  Status st;
  auto file = CdxFile::open(cdx, &st);
  ASSERT_NE(file, nullptr);
  for (std::size_t t = 0; t < refs.size(); ++t) {
    SCOPED_TRACE("variant " + std::to_string(t));
    CdxCursor c(file.get(), file->tags()[t], KeyType::kCharacter);
    testing::expectBehavesLike(
        c, refs[t], {"", "A", "B1", "C15", "C1500", "D2999", "F", "G", "@", "A0", "E123        X"},
        {{"B", "B"}, {"B1", "C2"}, {"C2", "B1"}, {"A", "F"}, {"Z", "Z"}, {"C100", "C100"}});
  }
}

// A tag of more leaves than the process keeps decoded: once walked (so every leaf was checked),
// seeks find their entries on the pages in place, and steps, key counts and seeks from there
// still behave as the sorted list, in both orders.
TEST(CdxBuild, SeeksOnPagesReadInPlaceBehaveLikeASortedList) {
  ScratchFolder dir;
  std::mt19937 rng(11);
  const std::size_t keyLength = 10;
  std::vector<TagBuild> tags;
  std::vector<testing::Reference> refs;
  std::vector<std::string> values = {"", "A", "M", "Z", "~"};
  for (bool descending : {false, true}) {
    KeyList keys(keyLength);
    for (std::uint32_t r = 1; r <= 150000; ++r) {
      // Keys that share little with their neighbours fill many leaves.
      std::string k;
      for (int i = 0; i < 9; ++i) k += static_cast<char>('A' + rng() % 26);
      if (r % 7 == 0) k[5 + r % 4] = ' ';
      keys.add(characterKey(k, keyLength), r);
      if (r % 1000 == 0) values.push_back(k.substr(0, 1 + r / 1000 % keyLength));
    }
    keys.sort();
    testing::Reference ref;
    ref.descending = descending;
    for (std::size_t i = 0; i < keys.size(); ++i)
      ref.entries.emplace_back(std::string(keys.key(i)), keys.recno(i));
    refs.push_back(ref);
    tags.push_back(
        {{descending ? "DOWN" : "UP", "K", "", false, descending, KeyType::kCharacter, keyLength},
         std::move(keys)});
  }
  std::string cdx = dir / "wide.cdx";
  ASSERT_EQ(writeCdx(cdx, tags), Status::kOk);
  Status st;
  auto file = CdxFile::open(cdx, &st);
  ASSERT_NE(file, nullptr);
  for (std::size_t t = 0; t < refs.size(); ++t) {
    SCOPED_TRACE(file->tags()[t].name);
    CdxCursor c(file.get(), file->tags()[t], KeyType::kCharacter);
    testing::expectBehavesLike(c, refs[t], values,
                               {{"B", "B"}, {"C1", "D2"}, {"D2", "C1"}, {"A", "Z"}, {"Q5", "Q5"}});
  }
}

// A large tag's lowest interior nodes lie in one aligned pair of read blocks with their leaves, so
// a cold look-up reads them with one call; the leaves still link up in order.
TEST(CdxBuild, LowestNodesShareAReadBlockWithTheirLeaves) {
  ScratchFolder dir;
  KeyList keys(12);
  for (std::uint32_t r = 1; r <= 30000; ++r)
    keys.add(characterKey("K" + std::to_string(r * 7919 % 100003), 12), r);
  keys.sort();
  std::vector<TagBuild> tags;
  tags.push_back({{"T", "K", "", false, false, KeyType::kCharacter, 12}, std::move(keys)});
  ASSERT_EQ(writeCdx(dir / "large.cdx", tags), Status::kOk);
  Status st;
  auto file = CdxFile::open(dir / "large.cdx", &st);
  ASSERT_NE(file, nullptr);
  constexpr std::uint32_t kPair = 2 * kBlockPages * kPageSize;
  std::size_t lowest = 0, leaves = 0;
  std::function<void(std::uint32_t)> walk = [&](std::uint32_t offset) {
    auto page = file->page(offset, &st);
    ASSERT_NE(page, nullptr);
    InteriorNode node;
    ASSERT_EQ(decodeInterior(reinterpret_cast<const unsigned char*>(page->data()), 12, &node),
              Status::kOk);
    for (std::size_t i = 0; i < node.count; ++i) {
      auto child = file->page(node.child(i), &st);
      ASSERT_NE(child, nullptr);
      if (!isLeafPage(reinterpret_cast<const unsigned char*>(child->data()))) {
        walk(node.child(i));
        continue;
      }
      EXPECT_EQ(node.child(i) / kPair, offset / kPair) << "leaf " << node.child(i);
      ++leaves;
      if (i == 0) ++lowest;
    }
  };
  walk(file->tags()[0].root);
  EXPECT_GT(lowest, 1u);
  EXPECT_GT(leaves, lowest);
  CdxCursor c(file.get(), file->tags()[0], KeyType::kCharacter);
  std::size_t seen = 0;
  for (bool ok = c.goTop(); ok; ok = c.next()) ++seen;
  EXPECT_EQ(seen, 30000u);
}

// A large tag's leaves encoded side by side make the very file one encoder filling page after
// page makes: keys with and without trailing blanks, long shared heads, record numbers that widen
// the entries part way, one leaf, ungrouped and grouped trees, more keys than one batch.
TEST(CdxBuild, LeavesEncodedOnThreadsGiveTheSameFile) {
  struct Case {
    const char* name;
    std::size_t keyLength, keys;
    std::uint32_t recnoStep;
    bool unique;
  };
  const Case cases[] = {
      {"one leaf", 10, 20, 1, false},
      {"ungrouped", 12, 3000, 1, false},
      {"grouped", 17, 60000, 3, false},
      {"wide record numbers", 8, 40000, 700, false},
      {"long keys", 120, 20000, 1, false},
      {"unique", 12, 30000, 1, true},
      {"several batches", 14, 600000, 1, false},
  };
  ScratchFolder dir;
  const std::size_t kept = keysForThreads();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 rng(5);
    KeyList keys(c.keyLength);
    for (std::uint32_t r = 1; r <= c.keys; ++r) {
      // Runs of equal heads with varied tails, some cut short by blanks.
      std::string k = "H" + std::to_string(rng() % 40) + "-" + std::to_string(rng() % 100000);
      if (r % 5 == 0) k.resize(std::min<std::size_t>(k.size(), 3));
      keys.add(characterKey(k, c.keyLength), r * c.recnoStep);
    }
    keys.sort();
    std::string files[2];
    for (int threaded = 0; threaded < 2; ++threaded) {
      keysForThreads() = threaded ? 1 : ~std::size_t{0};
      std::vector<TagBuild> tags;
      tags.push_back(
          {{"T", "K", "", c.unique, false, KeyType::kCharacter, c.keyLength}, KeyList(keys)});
      const std::string path = dir / (std::string("t") + std::to_string(threaded) + ".cdx");
      ASSERT_EQ(writeCdx(path, tags), Status::kOk);
      std::ifstream in(path, std::ios::binary);
      files[threaded].assign(std::istreambuf_iterator<char>(in), {});
    }
    keysForThreads() = kept;
    EXPECT_EQ(files[0].size(), files[1].size());
    EXPECT_TRUE(files[0] == files[1]);
  }
}

}  // namespace
}  // namespace table
