// In-place key changes: random inserts and removes keep a tag equal to a sorted list and its
// pages consistent; cursors re-position after changes; freed pages are reused; damaged pages
// fail a change without touching the file; two processes changing one tag under the update lock
// lose nothing; the other engine's index takes changes and keeps its other tags.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "internal/cdx_builder.h"
#include "internal/cdx_cursor.h"
#include "internal/cdx_update.h"
#include "platform/table/tests/cdx_expected.h"
#include "platform/table/tests/cdx_reference.h"

namespace table {
namespace {

using namespace cdx;
using os::testing::ScratchFolder;
using Entry = std::pair<std::string, std::uint32_t>;

// Writes a one-tag file "t.cdx" holding `entries` (deduplicated by key when unique).
std::string buildTag(const ScratchFolder& dir, KeyType type, std::size_t keyLength, bool unique,
                     bool descending, const std::vector<Entry>& entries) {
  KeyList keys(keyLength);
  for (const auto& [k, r] : entries) keys.add(k, r);
  keys.sort();
  std::string path = dir / "t.cdx";
  EXPECT_EQ(
      writeCdx(path, {{{"T", "KEY", "", unique, descending, type, keyLength}, std::move(keys)}}),
      Status::kOk);
  return path;
}

TagStats expectConsistent(CdxFile& file, KeyType type, std::size_t entries) {
  TagStats stats;
  EXPECT_EQ(checkTag(file, file.tags()[0], type, &stats), Status::kOk);
  EXPECT_EQ(stats.keys, entries);
  return stats;
}

// Records 1 .. n under the keys K100001, K100002 ... (10 bytes).
std::vector<Entry> numberedKeys(std::uint32_t n) {
  std::vector<Entry> entries;
  for (std::uint32_t r = 1; r <= n; ++r)
    entries.push_back({characterKey("K" + std::to_string(100000 + r), 10), r});
  return entries;
}

// The first tag of `file` checks out and walks exactly `ref` (character keys).
void expectWalk(CdxFile& file, const std::set<Entry>& ref) {
  expectConsistent(file, KeyType::kCharacter, ref.size());
  CdxCursor walk(&file, file.tags()[0], KeyType::kCharacter);
  auto it = ref.begin();
  for (bool ok = walk.goTop(); ok; ok = walk.next(), ++it) {
    ASSERT_NE(it, ref.end());
    ASSERT_EQ(Entry(walk.key(), walk.recno()), *it);
  }
  EXPECT_EQ(it, ref.end());
}

struct RandomCase {
  const char* name;
  KeyType type;
  std::size_t keyLength;
  bool unique, descending;
  std::uint32_t initial;
};

class CdxRandomUpdate : public ::testing::TestWithParam<RandomCase> {
 protected:
  std::string randomKey() {
    const RandomCase& c = GetParam();
    if (c.type == KeyType::kNumeric)
      return numberKey(rng() % 3 ? static_cast<double>(static_cast<int>(rng() % 400) - 200)
                                 : static_cast<double>(rng()) / 977.0 - 2e6);
    if (c.type == KeyType::kDate)
      return dateKey(rng() % 20 ? xbase::Date::fromJulian(2450000 + rng() % 3000) : xbase::Date());
    // Few letters (equal keys and shared prefixes), blanks inside and at the end, bytes above
    // 0x7F, now and then the whole key length.
    static const char kLetters[] = {'A', 'B', 'K', ' ', '\xC4', 'Z', '0'};
    std::size_t length =
        rng() % 8 == 0 ? c.keyLength : 1 + rng() % std::min<std::size_t>(c.keyLength, 12);
    std::string s;
    for (std::size_t i = 0; i < length; ++i) s += kLetters[rng() % (i < 2 ? 3 : 7)];
    return characterKey(s, c.keyLength);
  }
  std::uint32_t randomRecno() {
    switch (rng() % 10) {
      case 0:
        return 1 + rng() % 0xFFFFFFF0u;  // wide record number fields
      case 1:
        return 1 + rng() % 70000;
      default:
        return 1 + rng() % 3000;
    }
  }
  // The case's tag with its initial entries, records 1 up, in `dir`; *initial: those entries.
  std::string buildInitial(const ScratchFolder& dir, std::vector<Entry>* initial) {
    const RandomCase& c = GetParam();
    for (std::uint32_t r = 1; r <= c.initial; ++r) initial->emplace_back(randomKey(), r);
    return buildTag(dir, c.type, c.keyLength, c.unique, c.descending, *initial);
  }
  std::mt19937 rng{12345};
};

TEST_P(CdxRandomUpdate, TagStaysASortedListThroughRandomChanges) {
  const RandomCase& c = GetParam();
  ScratchFolder dir;
  std::vector<Entry> initial;
  std::string path = buildInitial(dir, &initial);
  std::set<Entry> ref;
  {
    std::sort(initial.begin(), initial.end());
    for (std::size_t i = 0; i < initial.size(); ++i)
      if (!c.unique || i == 0 || initial[i].first != initial[i - 1].first) ref.insert(initial[i]);
  }
  Status st;
  auto file = CdxFile::open(path, true, &st);
  ASSERT_NE(file, nullptr);
  const TagInfo& tag = file->tags()[0];
  CdxCursor cursor(file.get(), tag, c.type);  // kept across changes: follows root changes
  bool sawEmpty = false;

  auto check = [&](int op) {
    SCOPED_TRACE("after operation " + std::to_string(op));
    expectConsistent(*file, c.type, ref.size());
    testing::Reference reference;
    reference.descending = c.descending;
    reference.entries.assign(ref.begin(), ref.end());
    std::vector<std::string> values = {"", randomKey(), randomKey()};
    std::vector<std::pair<std::string, std::string>> scopes;
    for (int i = 0; i < 3 && !ref.empty(); ++i) {
      auto it = ref.lower_bound({randomKey(), 0});
      if (it == ref.end()) --it;
      values.push_back(it->first.substr(0, 1 + rng() % c.keyLength));
      values.push_back(it->first);
      scopes.emplace_back(values[values.size() - 2], randomKey().substr(0, 3));
    }
    testing::expectBehavesLike(cursor, reference, values, scopes);
  };

  for (int op = 1; op <= 10000; ++op) {
    // Inserts and removes mixed, then mostly removes (small tags run empty), then refilling.
    bool draining = op > 4000 && op <= 7000;
    bool insert = rng() % 100 < (draining ? 10u : 60u);
    if (insert) {
      Entry e;
      switch (rng() % 5) {
        case 0:  // an existing key with another record number
          if (!ref.empty()) {
            auto it = ref.lower_bound({randomKey(), 0});
            e = {(it == ref.end() ? ref.begin() : it)->first, randomRecno()};
            break;
          }
          [[fallthrough]];
        case 1:  // before everything or after everything
          if (!ref.empty()) {
            e = rng() % 2 ? Entry{ref.begin()->first, 0} : Entry{ref.rbegin()->first, 0xFFFFFFFF};
            if (!ref.count(e)) break;
          }
          [[fallthrough]];
        default:
          e = {randomKey(), randomRecno()};
      }
      Status want = ref.count(e) ? Status::kInvalid : Status::kOk;
      if (rng() % 3 == 0) {
        // The one-look insert: kept out by an entry of its key just before it, else inserted
        // (naming an entry of its key just after); only inside the tag may it need a cursor.
        auto next = ref.lower_bound(e);
        auto prev = next == ref.begin() ? ref.end() : std::prev(next);
        std::uint32_t holder = 99;
        Status got = file->insertFirst(tag, c.type, e.first, e.second, &holder);
        if (got == Status::kNotFound && prev != ref.end() && next != ref.end()) continue;
        ASSERT_EQ(got, want) << op;
        if (want != Status::kOk) continue;
        if (prev != ref.end() && prev->first == e.first) {
          ASSERT_EQ(holder, prev->second) << op;
          continue;
        }
        ASSERT_EQ(holder, next != ref.end() && next->first == e.first ? next->second : 0u) << op;
      } else {
        ASSERT_EQ(file->insertKey(tag, c.type, e.first, e.second), want) << op;
      }
      ref.insert(e);
    } else {
      // From a random place on: neighbours go one after another, so pages run empty.
      auto it = ref.lower_bound({randomKey(), 0});
      if (it == ref.end()) it = ref.begin();
      if (it == ref.end() || rng() % 20 == 0) {
        Entry missing{randomKey(), randomRecno()};
        if (!ref.count(missing)) {
          ASSERT_EQ(file->removeKey(tag, c.type, missing.first, missing.second), Status::kNotFound);
          ASSERT_EQ(file->handOverKey(tag, c.type, missing.first, missing.second,
                                      [] {
                                        ADD_FAILURE() << "asked for a follower";
                                        return 1u;
                                      }),
                    Status::kNotFound);
          continue;
        }
        it = ref.find(missing);
      }
      const Entry gone = *it;
      if (!draining && rng() % 3 == 0) {
        // The entry hands its key to another record (none now and then): in its place, or
        // beside entries of the same key.
        const std::uint32_t follower = rng() % 4 ? randomRecno() : 0;
        ASSERT_EQ(file->handOverKey(tag, c.type, gone.first, gone.second, [&] { return follower; }),
                  Status::kOk)
            << op;
        ref.erase(it);
        if (follower != 0) ref.insert({gone.first, follower});
      } else {
        ASSERT_EQ(file->removeKey(tag, c.type, gone.first, gone.second), Status::kOk) << op;
        ref.erase(it);
      }
      sawEmpty = sawEmpty || ref.empty();
    }
    if (op % 500 == 0) {
      check(op);
      if (HasFatalFailure()) return;
    }
  }
  if (c.initial <= 1000) {
    EXPECT_TRUE(sawEmpty);
  }
  // What reached the disk reads the same in a file of its own.
  ASSERT_EQ(file->flush(), Status::kOk);
  auto again = CdxFile::fromBytes(dir.read("t.cdx"), &st);
  ASSERT_NE(again, nullptr);
  expectConsistent(*again, c.type, ref.size());
  CdxCursor walk(again.get(), again->tags()[0], c.type);
  auto it = ref.begin();  // stored order: ascending
  for (bool ok = c.descending ? walk.goBottom() : walk.goTop(); ok;
       ok = c.descending ? walk.prev() : walk.next(), ++it) {
    ASSERT_NE(it, ref.end());
    ASSERT_EQ(Entry(walk.key(), walk.recno()), *it);
  }
  EXPECT_EQ(it, ref.end());
}

// Entries queued and put in together, leaf by leaf or by writing the tag anew, end as inserted
// one by one would: a unique
// tag keeps the lowest record of each key, whether it was there, queued before or queued after;
// a cursor made before the queue sees them at its next move.
TEST_P(CdxRandomUpdate, QueuedEntriesEndAsInsertedOneByOne) {
  const RandomCase& c = GetParam();
  ScratchFolder dir;
  std::vector<Entry> initial;
  std::string path = buildInitial(dir, &initial);
  std::map<std::string, std::uint32_t> lowest;  // what a unique tag keeps
  std::set<Entry> all;                          // what a plain one does
  auto expect = [&](const Entry& e) {
    auto [it, fresh] = lowest.try_emplace(e.first, e.second);
    if (!fresh) it->second = std::min(it->second, e.second);
    all.insert(e);
  };
  auto expected = [&] {
    if (!c.unique) return std::vector<Entry>(all.begin(), all.end());
    return std::vector<Entry>(lowest.begin(), lowest.end());
  };
  for (const auto& e : initial) expect(e);
  Status st;
  auto file = CdxFile::open(path, true, &st);
  ASSERT_NE(file, nullptr);
  const TagInfo& tag = file->tags()[0];
  CdxCursor cursor(file.get(), tag, c.type);
  auto queue = [&](int count) {
    for (int i = 0; i < count; ++i) {
      Entry e{randomKey(), randomRecno()};
      if (i % 4 == 0 && !lowest.empty()) {  // a key the tag has, under another record
        auto at = lowest.lower_bound(randomKey());
        e.first = (at == lowest.end() ? lowest.begin() : at)->first;
      }
      ASSERT_EQ(file->deferInsert(tag, c.type, e.first, e.second), Status::kOk);
      expect(e);
    }
  };
  // Many entries write the tag anew, a few go in leaf by leaf.
  for (int count : {3000, 200, 3000}) {
    SCOPED_TRACE(count);
    ASSERT_TRUE(cursor.goTop() || lowest.empty());
    queue(count);
    std::vector<Entry> walked;
    for (bool ok = cursor.goTop(); ok; ok = cursor.next())
      walked.emplace_back(cursor.key(), cursor.recno());
    if (c.descending) std::reverse(walked.begin(), walked.end());
    ASSERT_EQ(walked, expected());
    expectConsistent(*file, c.type, walked.size());
  }
  // Queued entries reach the disk with the pages.
  queue(50);
  ASSERT_EQ(file->flush(), Status::kOk);
  auto again = CdxFile::fromBytes(dir.read("t.cdx"), &st);
  ASSERT_NE(again, nullptr);
  expectConsistent(*again, c.type, expected().size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CdxRandomUpdate,
    ::testing::Values(RandomCase{"C10", KeyType::kCharacter, 10, false, false, 1000},
                      RandomCase{"C10unique", KeyType::kCharacter, 10, true, false, 1000},
                      RandomCase{"C1", KeyType::kCharacter, 1, false, false, 1},
                      RandomCase{"C23", KeyType::kCharacter, 23, false, false, 30000},
                      RandomCase{"C23uniqueDescending", KeyType::kCharacter, 23, true, true, 30000},
                      RandomCase{"C240", KeyType::kCharacter, 240, false, false, 1000},
                      RandomCase{"C240unique", KeyType::kCharacter, 240, true, false, 1},
                      RandomCase{"N", KeyType::kNumeric, 8, false, false, 1000},
                      RandomCase{"Nunique", KeyType::kNumeric, 8, true, false, 30000},
                      RandomCase{"D", KeyType::kDate, 8, false, false, 1},
                      RandomCase{"Ddescending", KeyType::kDate, 8, false, true, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// What each tag of a file must walk: every entry of a plain tag, the lowest record of each key
// of a unique one.
struct ExpectedTags {
  struct Tag {
    std::string name;
    std::size_t length;
    bool unique, descending;
    std::map<std::string, std::uint32_t> lowest;
    std::set<Entry> all;
  };
  std::vector<Tag> tags;

  void add(std::size_t t, const Entry& e) {
    auto [it, fresh] = tags[t].lowest.try_emplace(e.first, e.second);
    if (!fresh) it->second = std::min(it->second, e.second);
    tags[t].all.insert(e);
  }
  // Writes dir's "t.cdx" with tag t built from initial(t) (a unique one keeps the first record of
  // each key), and opens it for writing.
  std::unique_ptr<CdxFile> write(const ScratchFolder& dir,
                                 const std::function<std::vector<Entry>(std::size_t)>& initial) {
    std::vector<TagBuild> builds;
    for (std::size_t t = 0; t < tags.size(); ++t) builds.push_back(build(t, initial(t)));
    EXPECT_EQ(writeCdx(dir / "t.cdx", builds), Status::kOk);
    Status st;
    return CdxFile::open(dir / "t.cdx", true, &st);
  }
  TagBuild build(std::size_t t, std::vector<Entry> initial) {
    const Tag& tag = tags[t];
    KeyList keys(tag.length);
    std::sort(initial.begin(), initial.end());
    for (std::size_t i = 0; i < initial.size(); ++i) {
      if (tag.unique && i > 0 && initial[i].first == initial[i - 1].first) continue;
      keys.add(initial[i].first, initial[i].second);
      add(t, initial[i]);
    }
    keys.sort();
    return {{tag.name, "KEY", "", tag.unique, tag.descending, KeyType::kCharacter, tag.length},
            std::move(keys)};
  }
  // Every tag of `f` walks what it must and checks out.
  void check(CdxFile& f) const {
    for (std::size_t t = 0; t < tags.size(); ++t) {
      const Tag& tag = tags[t];
      SCOPED_TRACE(tag.name);
      std::vector<Entry> expected = tag.unique
                                        ? std::vector<Entry>(tag.lowest.begin(), tag.lowest.end())
                                        : std::vector<Entry>(tag.all.begin(), tag.all.end());
      CdxCursor cursor(&f, f.tags()[t], KeyType::kCharacter);
      std::vector<Entry> walked;
      for (bool ok = cursor.goTop(); ok; ok = cursor.next())
        walked.emplace_back(cursor.key(), cursor.recno());
      if (tag.descending) std::reverse(walked.begin(), walked.end());
      EXPECT_EQ(walked, expected);
      TagStats stats;
      EXPECT_EQ(checkTag(f, f.tags()[t], KeyType::kCharacter, &stats), Status::kOk);
    }
  }
  // The queued entries of `file` (dir's "t.cdx") put in: checked in the cache and on the disk.
  void checkQueuedIn(CdxFile& file, const ScratchFolder& dir) const {
    ASSERT_EQ(file.insertDeferred(), Status::kOk);
    check(file);
    ASSERT_EQ(file.flush(), Status::kOk);
    Status st;
    auto again = CdxFile::fromBytes(dir.read("t.cdx"), &st);
    ASSERT_NE(again, nullptr);
    check(*again);
  }
};

// Entries queued for several tags of one file go in together: the tags written anew side by side
// (one plain, one unique, one descending, each with its own key length) take their pages from
// one file without sharing any, beside a tag that takes a few entries leaf by leaf; each ends as
// inserted one by one would, in the cache and on the disk.
TEST(CdxUpdate, TagsOfOneFileWrittenAnewSideBySide) {
  ScratchFolder dir;
  struct Spec {
    const char* name;
    std::size_t length;
    bool unique, descending;
    int queued;
  };
  const std::vector<Spec> specs = {{"PLAIN", 12, false, false, 4000},
                                   {"UNIQ", 6, true, false, 4000},
                                   {"DESC", 30, false, true, 4000},
                                   {"FEW", 10, false, false, 40}};
  std::mt19937 rng(7);
  auto key = [&](std::size_t length) {
    std::string s;
    for (std::size_t i = 0; i < std::min<std::size_t>(length, 5); ++i) s += char('A' + rng() % 6);
    return characterKey(s, length);
  };
  ExpectedTags expected;
  for (const Spec& spec : specs)
    expected.tags.push_back({spec.name, spec.length, spec.unique, spec.descending, {}, {}});
  auto file = expected.write(dir, [&](std::size_t t) {
    std::vector<Entry> initial;
    for (std::uint32_t r = 1; r <= 6000; ++r) initial.emplace_back(key(specs[t].length), r);
    return initial;
  });
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->tags().size(), specs.size());
  for (int i = 0; i < 4000; ++i)
    for (std::size_t t = 0; t < specs.size(); ++t) {
      if (i >= specs[t].queued) continue;
      Entry e{key(specs[t].length), 6001 + rng() % 9000};
      ASSERT_EQ(file->deferInsert(file->tags()[t], KeyType::kCharacter, e.first, e.second),
                Status::kOk);
      expected.add(t, e);
    }
  expected.checkQueuedIn(*file, dir);
}

// Queues longer than their limit (131,072 entries a tag) without a read in between: entries that
// would write a tag anew are set aside as sorted runs and all go in with one writing of the tag,
// those that go at a tag's end go in as the queue grows. Equal keys of several runs, with record
// numbers in no order, end as inserted one by one: every record in a plain tag, the lowest in a
// unique one, whose queue keeps a key once while keys repeat often and gives that up when they
// seldom do.
TEST(CdxUpdate, LongQueuesEndAsInsertedOneByOne) {
  ScratchFolder dir;
  struct Spec {
    const char* name;
    bool unique;
    int repeatsIn10;  // entries in ten that take one of the first `pool` keys queued
    std::size_t pool;
    bool ascending;  // keys above the tag's, each above the one before
  };
  const std::vector<Spec> specs = {{"PLAIN", false, 0, 0, false},
                                   {"UNIQ", true, 6, 1000, false},
                                   {"SPARSE", true, 1, SIZE_MAX, false},
                                   {"END", false, 0, 0, true}};
  constexpr std::size_t kLength = 8;
  constexpr std::uint32_t kInitial = 6000, kQueued = 360000;
  std::mt19937 rng(11);
  auto randomKey = [&](const Spec& spec) {
    std::string s;  // PLAIN: few keys, each with many records
    for (int i = 0; i < (spec.unique ? 8 : 3); ++i) s += char('A' + rng() % (spec.unique ? 26 : 6));
    return characterKey(s, kLength);
  };
  ExpectedTags expected;
  for (const Spec& spec : specs)
    expected.tags.push_back({spec.name, kLength, spec.unique, false, {}, {}});
  auto file = expected.write(dir, [&](std::size_t t) {
    std::vector<Entry> initial;
    for (std::uint32_t r = 1; r <= kInitial; ++r)
      initial.emplace_back(specs[t].ascending
                               ? characterKey("A" + std::to_string(100000 + r), kLength)
                               : randomKey(specs[t]),
                           r);
    return initial;
  });
  ASSERT_NE(file, nullptr);
  // Records in no order: later runs hold lower records of a key than earlier ones.
  std::vector<std::uint32_t> records(kQueued);
  for (std::uint32_t i = 0; i < kQueued; ++i) records[i] = kInitial + 1 + i;
  std::shuffle(records.begin(), records.end(), rng);
  std::vector<std::vector<std::string>> queuedKeys(specs.size());
  for (std::uint32_t i = 0; i < kQueued; ++i)
    for (std::size_t t = 0; t < specs.size(); ++t) {
      const Spec& spec = specs[t];
      std::vector<std::string>& before = queuedKeys[t];
      std::string key = spec.ascending ? characterKey("A" + std::to_string(200000 + i), kLength)
                        : !before.empty() && static_cast<int>(rng() % 10) < spec.repeatsIn10
                            ? before[rng() % std::min(spec.pool, before.size())]
                            : randomKey(spec);
      const Entry e{key, spec.ascending ? kInitial + 1 + i : records[i]};
      ASSERT_EQ(file->deferInsert(file->tags()[t], KeyType::kCharacter, e.first, e.second),
                Status::kOk);
      expected.add(t, e);
      before.push_back(std::move(key));
    }
  expected.checkQueuedIn(*file, dir);
}

// The memory budget of a merge decides only how many tags are built at once: with room for one
// build at a time and with room for all, the same entries write the same file, byte for byte,
// and every tag holds what was there and what was queued.
TEST(CdxUpdate, TheBudgetOfAMergeChangesNothingWritten) {
  auto written = [](std::size_t budget) {
    ScratchFolder dir;
    std::mt19937 rng(11);
    auto key = [&](std::size_t length) {
      std::string s;
      for (std::size_t i = 0; i < std::min<std::size_t>(length, 6); ++i) s += char('A' + rng() % 8);
      return characterKey(s, length);
    };
    const std::vector<std::size_t> lengths = {12, 8, 30, 20, 16};
    std::vector<TagBuild> builds;
    for (std::size_t t = 0; t < lengths.size(); ++t) {
      KeyList keys(lengths[t]);
      std::vector<Entry> initial;
      for (std::uint32_t r = 1; r <= 5000; ++r) initial.emplace_back(key(lengths[t]), r);
      std::sort(initial.begin(), initial.end());
      for (const Entry& e : initial) keys.add(e.first, e.second);
      keys.sort();
      builds.push_back(
          {{"T" + std::to_string(t), "KEY", "", false, false, KeyType::kCharacter, lengths[t]},
           std::move(keys)});
    }
    const std::string path = dir / "t.cdx";
    EXPECT_EQ(writeCdx(path, builds), Status::kOk);
    Status st;
    auto file = CdxFile::open(path, true, &st);
    EXPECT_NE(file, nullptr);
    if (!file) return std::string();
    std::vector<std::vector<std::string>> keys(lengths.size());
    std::vector<TagEntries> tags(lengths.size());
    for (std::size_t t = 0; t < lengths.size(); ++t) {
      for (int i = 0; i < 3000; ++i) keys[t].push_back(key(lengths[t]));
      tags[t].tag = &file->tags()[t];
      for (std::size_t i = 0; i < keys[t].size(); ++i)
        tags[t].entries.push_back({keys[t][i], 5001 + std::uint32_t(i)});
    }
    mergeTags(file.get(), tags, budget);
    for (std::size_t t = 0; t < lengths.size(); ++t) {
      EXPECT_TRUE(tags[t].merged);
      EXPECT_EQ(tags[t].status, Status::kOk);
      TagStats stats;
      EXPECT_EQ(checkTag(*file, file->tags()[t], KeyType::kCharacter, &stats), Status::kOk);
      EXPECT_EQ(stats.keys, 8000u);
    }
    EXPECT_EQ(file->flush(), Status::kOk);
    return dir.read("t.cdx");
  };
  const std::string one = written(0);
  EXPECT_FALSE(one.empty());
  EXPECT_EQ(written(std::size_t{1} << 40), one);
  // Room for some tags together but not for the largest: builds still begin in order.
  for (std::size_t pages : {40, 200, 400}) EXPECT_EQ(written(kPageSize * pages), one);
}

// A tag written anew takes each old leaf wherever it is: changed in the cache and not yet
// written (the change kept), cached as the file holds it, or only in the file, in runs of
// neighbouring pages or alone where splits put leaves at the file's end.
TEST(CdxUpdate, ATagWrittenAnewReadsEachLeafWhereverItIs) {
  ScratchFolder dir;
  const std::vector<Entry> entries = numberedKeys(20000);
  std::string path = buildTag(dir, KeyType::kCharacter, 10, false, false, entries);
  std::set<Entry> ref(entries.begin(), entries.end());
  Status st;
  auto file = CdxFile::open(path, true, &st);
  ASSERT_NE(file, nullptr);
  const TagInfo& tag = file->tags()[0];
  auto insert = [&](std::uint32_t from, std::uint32_t step, std::uint32_t recno) {
    for (std::uint32_t r = from; r <= 20000; r += step) {
      Entry e{characterKey("K" + std::to_string(100000 + r) + "X", 10), recno + r};
      ASSERT_EQ(file->insertKey(tag, KeyType::kCharacter, e.first, e.second), Status::kOk);
      ref.insert(e);
    }
  };
  insert(1, 97, 30000);  // splits: new leaves at the file's end
  ASSERT_EQ(file->flush(), Status::kOk);
  file->dropCache();
  CdxCursor cursor(file.get(), tag, KeyType::kCharacter);
  for (std::uint32_t r = 500; r <= 20000; r += 1500)  // some leaves cached as written
    ASSERT_TRUE(cursor.seek(characterKey("K" + std::to_string(100000 + r), 10)));
  insert(50, 1300, 60000);  // some changed, not written
  for (std::uint32_t i = 0; i < 3000; ++i) {
    Entry e{characterKey("K" + std::to_string(100000 + i * 7 % 20000) + "Y", 10), 90000 + i};
    ASSERT_EQ(file->deferInsert(tag, KeyType::kCharacter, e.first, e.second), Status::kOk);
    ref.insert(e);
  }
  ASSERT_EQ(file->insertDeferred(), Status::kOk);
  expectWalk(*file, ref);
  ASSERT_EQ(file->flush(), Status::kOk);
  auto again = CdxFile::fromBytes(dir.read("t.cdx"), &st);
  ASSERT_NE(again, nullptr);
  expectWalk(*again, ref);
}

// A cursor standing on "D" (record 4) of B D F H while the tag changes under it.
TEST(CdxUpdate, InsertFirstKeepsTheLowestRecordOfAKey) {
  ScratchFolder dir;
  auto key = [](const char* k) { return characterKey(k, 6); };
  std::string path = buildTag(dir, KeyType::kCharacter, 6, true, false,
                              {{key("A"), 1}, {key("C"), 5}, {key("E"), 2}, {key("G"), 3}});
  Status st;
  auto file = CdxFile::open(path, true, &st);
  ASSERT_NE(file, nullptr);
  const TagInfo& tag = file->tags()[0];
  std::uint32_t holder = 99;
  // "C" is held by a lower record: nothing changes.
  EXPECT_EQ(file->insertFirst(tag, KeyType::kCharacter, key("C"), 7, &holder), Status::kOk);
  EXPECT_EQ(holder, 5u);
  // A lower record takes "C": the caller is told to remove the higher one.
  EXPECT_EQ(file->insertFirst(tag, KeyType::kCharacter, key("C"), 4, &holder), Status::kOk);
  EXPECT_EQ(holder, 5u);
  ASSERT_EQ(file->removeKey(tag, KeyType::kCharacter, key("C"), 5), Status::kOk);
  // A new key between others.
  EXPECT_EQ(file->insertFirst(tag, KeyType::kCharacter, key("D"), 8, &holder), Status::kOk);
  EXPECT_EQ(holder, 0u);
  EXPECT_EQ(file->insertFirst(tag, KeyType::kCharacter, key("D"), 8, &holder), Status::kInvalid);
  // At the tag's ends the page holds every neighbour there is.
  EXPECT_EQ(file->insertFirst(tag, KeyType::kCharacter, key("0"), 9, &holder), Status::kOk);
  EXPECT_EQ(holder, 0u);
  EXPECT_EQ(file->insertFirst(tag, KeyType::kCharacter, key("Z"), 9, &holder), Status::kOk);
  EXPECT_EQ(holder, 0u);
  EXPECT_EQ(file->insertFirst(tag, KeyType::kCharacter, key("Z"), 10, &holder), Status::kOk);
  EXPECT_EQ(holder, 9u);
  EXPECT_EQ(file->insertFirst(tag, KeyType::kCharacter, key("Z"), 6, &holder), Status::kOk);
  EXPECT_EQ(holder, 9u);
  ASSERT_EQ(file->removeKey(tag, KeyType::kCharacter, key("Z"), 9), Status::kOk);
  std::vector<std::uint32_t> order;
  CdxCursor cursor(file.get(), tag, KeyType::kCharacter);
  for (bool ok = cursor.goTop(); ok; ok = cursor.next()) order.push_back(cursor.recno());
  EXPECT_EQ(order, (std::vector<std::uint32_t>{9, 1, 4, 8, 2, 3, 6}));
}

// Queued key changes of a unique tag are decided when they go in, in the order queued, from the
// entry the tree then holds: a record that does not hold its key leaves nothing, a holder hands
// over to the follower found when it left (or to none), a record enters a key only below its
// holder, and a cursor's walk puts them in first.
TEST(CdxUpdate, QueuedChangesOfAUniqueTagAskTheTreeWhenTheyGoIn) {
  ScratchFolder dir;
  auto key = [](const char* k) { return characterKey(k, 6); };
  const std::vector<Entry> entries = {{key("A"), 1}, {key("C"), 5}, {key("E"), 2}, {key("G"), 3}};
  const KeyType c = KeyType::kCharacter;
  std::string path = buildTag(dir, c, 6, true, false, entries);
  Status st;
  {
    auto file = CdxFile::open(path, true, &st);
    ASSERT_NE(file, nullptr);
    const TagInfo& tag = file->tags()[0];
    ASSERT_EQ(file->queueLeave(tag, c, key("A"), 7, 9), Status::kOk);  // not the holder
    ASSERT_EQ(file->queueLeave(tag, c, key("C"), 5, 6), Status::kOk);  // hands over to 6
    ASSERT_EQ(file->queueEnter(tag, c, key("C"), 8), Status::kOk);     // above 6: stays out
    ASSERT_EQ(file->queueEnter(tag, c, key("E"), 1), Status::kOk);     // below 2: takes it
    ASSERT_EQ(file->queueLeave(tag, c, key("E"), 1, 2), Status::kOk);  // and gives it back
    ASSERT_EQ(file->queueLeave(tag, c, key("G"), 3, 0), Status::kOk);  // nobody follows
    ASSERT_EQ(file->queueEnter(tag, c, key("B"), 4), Status::kOk);     // a new key
    ASSERT_EQ(file->queueEnter(tag, c, key("B"), 2), Status::kOk);     // a lower record after it
    std::vector<std::uint32_t> order;
    CdxCursor cursor(file.get(), tag, c);
    for (bool ok = cursor.goTop(); ok; ok = cursor.next()) order.push_back(cursor.recno());
    EXPECT_EQ(order, (std::vector<std::uint32_t>{1, 2, 6, 2}));
    expectConsistent(*file, c, 4);
  }
  // A queue that cannot go in (a damaged leaf) leaves the tag marked damaged, the rest as it was.
  path = buildTag(dir, c, 6, true, false, entries);
  std::string bytes = dir.read("t.cdx");
  bytes[2 * kHeaderSize + kLeafEntryBytesOffset] = 0;
  ScratchFolder::writeFile(path, bytes);
  {
    auto damaged = CdxFile::open(path, true, &st);
    ASSERT_NE(damaged, nullptr);
    ASSERT_EQ(damaged->queueLeave(damaged->tags()[0], c, key("A"), 1, 0), Status::kOk);
    EXPECT_EQ(damaged->insertDeferred(), Status::kCorrupt);
    EXPECT_EQ(damaged->flush(), Status::kOk);
  }
  EXPECT_EQ(CdxFile::open(path, &st), nullptr);
  EXPECT_EQ(st, Status::kCorrupt);
  EXPECT_EQ(dir.read("t.cdx").substr(2 * kHeaderSize), bytes.substr(2 * kHeaderSize));
}

TEST(CdxUpdate, CursorsRepositionAfterChanges) {
  struct Case {
    const char* what;
    std::function<void(CdxFile&, const TagInfo&)> change;
    bool forward;
    bool moved;
    const char* key;  // where the cursor stands afterwards
  };
  auto ins = [](const char* k, std::uint32_t r) {
    return [=](CdxFile& f, const TagInfo& t) {
      ASSERT_EQ(f.insertKey(t, KeyType::kCharacter, characterKey(k, 4), r), Status::kOk);
    };
  };
  auto del = [](const char* k, std::uint32_t r) {
    return [=](CdxFile& f, const TagInfo& t) {
      ASSERT_EQ(f.removeKey(t, KeyType::kCharacter, characterKey(k, 4), r), Status::kOk);
    };
  };
  auto many = [](CdxFile& f, const TagInfo& t) {  // splits, a new root
    for (std::uint32_t r = 0; r < 3000; ++r)
      ASSERT_EQ(f.insertKey(t, KeyType::kCharacter, characterKey(r % 2 ? "C" : "E", 4), 100 + r),
                Status::kOk);
  };
  std::vector<Case> cases = {
      {"insert after", ins("E", 9), true, true, "E"},
      {"insert before", ins("C", 9), false, true, "C"},
      {"equal key, higher record", ins("D", 5), true, true, "D"},
      {"equal key, lower record", ins("D", 3), false, true, "D"},
      {"current removed, forward", del("D", 4), true, true, "F"},
      {"current removed, backward", del("D", 4), false, true, "B"},
      {"next removed", del("F", 3), true, true, "H"},
      {"all after removed",
       [&](CdxFile& f, const TagInfo& t) {
         del("D", 4)(f, t);
         del("F", 3)(f, t);
         del("H", 1)(f, t);
       },
       true, false, "B"},
      {"all before removed",
       [&](CdxFile& f, const TagInfo& t) {
         del("B", 2)(f, t);
         del("D", 4)(f, t);
       },
       false, false, "F"},
      {"many around, forward", many, true, true, "E"},
      {"many around, backward", many, false, true, "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    std::string path = buildTag(dir, KeyType::kCharacter, 4, false, false,
                                {{"B   ", 2}, {"D   ", 4}, {"F   ", 3}, {"H   ", 1}});
    Status st;
    // The reader and the writer are two opens of one file, as two work areas are.
    auto reader = CdxFile::open(path, false, &st);
    auto writer = CdxFile::open(path, true, &st);
    ASSERT_TRUE(reader && writer);
    CdxCursor cursor(reader.get(), reader->tags()[0], KeyType::kCharacter);
    ASSERT_TRUE(cursor.seek("D"));
    c.change(*writer, writer->tags()[0]);
    EXPECT_EQ(c.forward ? cursor.next() : cursor.prev(), c.moved);
    ASSERT_TRUE(cursor.valid());
    EXPECT_EQ(cursor.key(), characterKey(c.key, 4));
    EXPECT_EQ(cursor.status(), Status::kOk);
  }
}

// The same on a tag of more leaves than the process keeps decoded, walked once first: a seek
// into an early leaf then finds its entry on the page in place, and the step after another
// writer's change still starts from that entry.
TEST(CdxUpdate, AStepAfterASeekOnAPageReadInPlaceSeesTheChange) {
  auto key = [](std::uint32_t n) {
    std::string k = std::to_string(n);
    return characterKey("K" + std::string(6 - k.size(), '0') + k, 8);
  };
  struct Case {
    const char* what;
    bool insert;  // else the current entry (key(100), record 101) is removed
    bool forward;
    std::string key;
    std::uint32_t recno;
  };
  const std::vector<Case> cases = {
      {"equal key, higher record", true, true, key(100), 900000},
      {"current removed, forward", false, true, key(101), 102},
      {"current removed, backward", false, false, key(99), 100},
  };
  std::vector<Entry> entries;
  for (std::uint32_t n = 0; n < 300000; ++n) entries.emplace_back(key(n), n + 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    const std::string path = buildTag(dir, KeyType::kCharacter, 8, false, false, entries);
    Status st;
    auto reader = CdxFile::open(path, false, &st);
    auto writer = CdxFile::open(path, true, &st);
    ASSERT_TRUE(reader && writer);
    CdxCursor cursor(reader.get(), reader->tags()[0], KeyType::kCharacter);
    std::size_t walked = 0;
    for (bool on = cursor.goTop(); on; on = cursor.next()) ++walked;
    ASSERT_EQ(walked, entries.size());
    ASSERT_TRUE(cursor.seek(key(100)));
    ASSERT_EQ(cursor.recno(), 101u);
    const TagInfo& tag = writer->tags()[0];
    ASSERT_EQ(c.insert ? writer->insertKey(tag, KeyType::kCharacter, key(100), 900000)
                       : writer->removeKey(tag, KeyType::kCharacter, key(100), 101),
              Status::kOk);
    ASSERT_TRUE(c.forward ? cursor.next() : cursor.prev());
    EXPECT_EQ(cursor.key(), c.key);
    EXPECT_EQ(cursor.recno(), c.recno);
    EXPECT_EQ(cursor.status(), Status::kOk);
  }
}

TEST(CdxUpdate, ThinPagesMergeAndFreedPagesAreReusedFirst) {
  ScratchFolder dir;
  std::vector<Entry> entries;
  for (std::uint32_t r = 1; r <= 30000; ++r)
    entries.emplace_back(characterKey("K" + std::to_string(r * 7919 % 30011), 10), r);
  std::string path = buildTag(dir, KeyType::kCharacter, 10, false, false, entries);
  Status st;
  auto file = CdxFile::open(path, true, &st);
  ASSERT_NE(file, nullptr);
  const TagInfo& tag = file->tags()[0];
  std::uint64_t size = file->size();
  TagStats built = expectConsistent(*file, KeyType::kCharacter, 30000);
  // Every page keeps one key in 30: thin neighbours join, the tree shrinks to a few pages.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i % 30 == 0) continue;
    ASSERT_EQ(file->removeKey(tag, KeyType::kCharacter, entries[i].first, entries[i].second),
              Status::kOk);
  }
  TagStats thinned = expectConsistent(*file, KeyType::kCharacter, 1000);
  EXPECT_LT(thinned.leaves * 10, built.leaves);
  EXPECT_EQ(thinned.leaves + thinned.interiors + thinned.freePages, built.leaves + built.interiors);
  for (std::size_t i = 0; i < entries.size(); i += 30)
    ASSERT_EQ(file->removeKey(tag, KeyType::kCharacter, entries[i].first, entries[i].second),
              Status::kOk);
  TagStats empty = expectConsistent(*file, KeyType::kCharacter, 0);
  EXPECT_EQ(empty.leaves, 1u);
  EXPECT_EQ(empty.depth, 1);
  EXPECT_EQ(file->size(), size);
  // Refilling takes the freed pages before the file grows.
  for (std::size_t i = 0; i < 10000; ++i)
    ASSERT_EQ(file->insertKey(tag, KeyType::kCharacter, entries[i].first, entries[i].second),
              Status::kOk);
  TagStats refilled = expectConsistent(*file, KeyType::kCharacter, 10000);
  EXPECT_EQ(file->size(), size);
  EXPECT_EQ(refilled.leaves + refilled.interiors + refilled.freePages,
            built.leaves + built.interiors);
  ASSERT_EQ(file->flush(), Status::kOk);
  EXPECT_EQ(dir.read("t.cdx").size(), size);
}

TEST(CdxUpdate, DamagedPagesFailAChangeAndLeaveTheFileAlone) {
  ScratchFolder dir;
  std::vector<Entry> entries;
  for (std::uint32_t r = 1; r <= 2000; ++r)
    entries.emplace_back(characterKey("K" + std::to_string(r), 10), r);
  std::string path = buildTag(dir, KeyType::kCharacter, 10, false, false, entries);
  Status st;
  std::uint32_t root = CdxFile::open(path, &st)->tags()[0].root;
  std::string bytes = dir.read("t.cdx");
  std::string damaged = bytes;
  // The first leaf of the file (the tree's pages follow the two headers): its entry width 0.
  damaged[2 * kHeaderSize + kLeafEntryBytesOffset] = 0;
  std::string loop = bytes;  // the root's first child is the root itself
  put32be(reinterpret_cast<unsigned char*>(loop.data()) + root + kInteriorData + 10 + 4, root);
  for (const std::string& file : {damaged, loop}) {
    ScratchFolder::writeFile(path, file);
    auto cdx = CdxFile::open(path, true, &st);
    ASSERT_NE(cdx, nullptr);
    const TagInfo& tag = cdx->tags()[0];
    EXPECT_EQ(cdx->insertKey(tag, KeyType::kCharacter, characterKey("K1", 10), 9999),
              Status::kCorrupt);
    EXPECT_EQ(cdx->removeKey(tag, KeyType::kCharacter, characterKey("K1", 10), 1),
              Status::kCorrupt);
    EXPECT_EQ(cdx->flush(), Status::kOk);
    EXPECT_EQ(dir.read("t.cdx"), file);
  }
  // Queued entries that cannot go in, a few (a run per leaf) or many (the tag written anew),
  // leave the tag marked damaged and every other page as it was.
  for (const std::string& file : {damaged, loop}) {
    for (int count : {10, 1000}) {
      SCOPED_TRACE(count);
      ScratchFolder::writeFile(path, file);
      {
        auto cdx = CdxFile::open(path, true, &st);
        ASSERT_NE(cdx, nullptr);
        const TagInfo& tag = cdx->tags()[0];
        for (int i = 0; i < count; ++i)
          ASSERT_EQ(cdx->deferInsert(tag, KeyType::kCharacter,
                                     characterKey("K1-" + std::to_string(i), 10), 5000 + i),
                    Status::kOk);
        EXPECT_EQ(cdx->insertDeferred(), Status::kCorrupt);
        EXPECT_EQ(cdx->flush(), Status::kOk);
      }
      EXPECT_EQ(CdxFile::open(path, &st), nullptr);
      EXPECT_EQ(st, Status::kCorrupt);
      const std::string after = dir.read("t.cdx");
      ASSERT_EQ(after.size(), file.size());
      EXPECT_EQ(after.substr(2 * kHeaderSize), file.substr(2 * kHeaderSize));
    }
  }
  // Wrong calls change nothing either.
  ScratchFolder::writeFile(path, bytes);
  auto reader = CdxFile::open(path, false, &st);
  EXPECT_EQ(reader->insertKey(reader->tags()[0], KeyType::kCharacter, characterKey("A", 10), 1),
            Status::kInvalid);
  auto writer = CdxFile::open(path, true, &st);
  EXPECT_EQ(writer->insertKey(writer->tags()[0], KeyType::kCharacter, "short", 1),
            Status::kInvalid);
  EXPECT_EQ(writer->lockForRead(), Status::kOk);
  EXPECT_EQ(writer->lockForUpdate(), Status::kInvalid);  // one lock at a time
  writer->unlockRead();
}

using testing::exitCode;
using testing::spawn;

// A child process inserting keys "1000"+suffix, "1001"+suffix, ... (records 10, 11, ...) into
// the first tag of `path`, each under the update lock. Its exit code is 0 when all went in.
pid_t spawnInserter(const std::string& path, int count, std::string suffix) {
  return spawn([=]() {
    Status s;
    auto cdx = CdxFile::open(path, true, &s);
    if (!cdx) return 1;
    for (int i = 0; i < count; ++i) {
      std::string key = characterKey(std::to_string(1000 + i) + suffix, 10);
      if (cdx->lockForUpdate() != Status::kOk) return 2;
      if (cdx->insertKey(cdx->tags()[0], KeyType::kCharacter, key, 10 + i) != Status::kOk) return 3;
      if (cdx->unlockUpdate() != Status::kOk) return 4;
    }
    return 0;
  });
}

// A tag holding "M" (record 1) and "N" (record 2), for the tests with writers in other processes.
std::string twoKeyTag(const ScratchFolder& dir) {
  return buildTag(dir, KeyType::kCharacter, 10, false, false,
                  {{characterKey("M", 10), 1}, {characterKey("N", 10), 2}});
}

TEST(CdxUpdate, TwoProcessesChangingOneTagLoseNothing) {
  ScratchFolder dir;
  std::string path = twoKeyTag(dir);
  Status st;
  auto file = CdxFile::open(path, false, &st);
  ASSERT_NE(file, nullptr);
  CdxCursor cursor(file.get(), file->tags()[0], KeyType::kCharacter);
  ASSERT_TRUE(cursor.seek("M"));
  const int kPerChild = 1500;
  // Keys of both writers interleave in the order, so both change the same pages.
  pid_t a = spawnInserter(path, kPerChild, "A"), b = spawnInserter(path, kPerChild, "B");
  // Meanwhile a reader under the shared lock always sees a whole tree.
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(file->lockForRead(), Status::kOk);
    TagStats stats;
    EXPECT_EQ(checkTag(*file, file->tags()[0], KeyType::kCharacter, &stats), Status::kOk);
    file->unlockRead();
  }
  EXPECT_EQ(exitCode(a), 0);
  EXPECT_EQ(exitCode(b), 0);
  ASSERT_EQ(file->refresh(), Status::kOk);
  expectConsistent(*file, KeyType::kCharacter, 2 + 2 * kPerChild);
  // The cursor from before the changes steps on from its own entry.
  ASSERT_TRUE(cursor.next());
  EXPECT_EQ(cursor.key(), characterKey("N", 10));
  // A removal leaves the size alone: the update counter alone tells the reader.
  std::uint64_t size = file->size();
  pid_t c = spawn([&]() {
    Status s;
    auto cdx = CdxFile::open(path, true, &s);
    if (!cdx || cdx->lockForUpdate() != Status::kOk) return 1;
    Status r = cdx->removeKey(cdx->tags()[0], KeyType::kCharacter, characterKey("N", 10), 2);
    return r == Status::kOk && cdx->unlockUpdate() == Status::kOk ? 0 : 2;
  });
  EXPECT_EQ(exitCode(c), 0);
  ASSERT_EQ(file->refresh(), Status::kOk);
  EXPECT_EQ(file->size(), size);
  expectConsistent(*file, KeyType::kCharacter, 1 + 2 * kPerChild);
  EXPECT_FALSE(cursor.seek(characterKey("N", 10)));
}

// A reader's movements lock nothing while the cache is current, notice another process's
// writes without being told, and see a whole tree when they must read pages.
TEST(CdxUpdate, ReaderStepsSeeWholeTreesWhileAnotherProcessWrites) {
  ScratchFolder dir;
  std::string path = twoKeyTag(dir);
  Status st;
  auto file = CdxFile::open(path, false, &st);
  ASSERT_NE(file, nullptr);
  const TagInfo& tag = file->tags()[0];
  ASSERT_EQ(file->beginStep(), Status::kOk);
  EXPECT_TRUE(CdxCursor(file.get(), tag, KeyType::kCharacter).seek("N"));
  file->endStep();
  const int kKeys = 3000;
  pid_t writer = spawnInserter(path, kKeys, "");
  for (int i = 0; i < 30; ++i) {
    ASSERT_EQ(file->beginStep(), Status::kOk);
    std::uint64_t changes = file->changeCount();
    TagStats stats;
    Status checked = checkTag(*file, tag, KeyType::kCharacter, &stats);
    if (file->changeCount() != changes) checked = checkTag(*file, tag, KeyType::kCharacter, &stats);
    EXPECT_EQ(checked, Status::kOk);
    file->endStep();
  }
  EXPECT_EQ(exitCode(writer), 0);
  // No refresh: the next movement finds the last key written.
  ASSERT_EQ(file->beginStep(), Status::kOk);
  EXPECT_TRUE(CdxCursor(file.get(), tag, KeyType::kCharacter).seek(std::to_string(999 + kKeys)));
  file->endStep();
  expectConsistent(*file, KeyType::kCharacter, 2 + kKeys);
}

// A miss reads the pages around the one it needs: a neighbouring leaf that another process
// changes afterwards is read again, never served from that earlier read, and so is one that a
// change of ours rewrote once the cache was dropped.
// A tag of the numbers 1 to 600 as text, each under its own record number.
std::string numberedTag(const ScratchFolder& dir) {
  std::vector<Entry> entries;
  for (std::uint32_t r = 1; r <= 600; ++r)
    entries.push_back({characterKey(std::to_string(r), 10), r});
  return buildTag(dir, KeyType::kCharacter, 10, false, false, entries);
}

// One positioning of a reader on a character tag of length 10, as a work area makes it.
bool stepSeek(CdxFile& file, const TagInfo& tag, const std::string& key) {
  EXPECT_EQ(file.beginStep(), Status::kOk);
  bool found = CdxCursor(&file, tag, KeyType::kCharacter).seek(characterKey(key, 10));
  file.endStep();
  return found;
}

TEST(CdxUpdate, PagesReadBesideAMissAreNotServedAfterAChange) {
  ScratchFolder dir;
  std::string path = numberedTag(dir);
  Status st;
  auto file = CdxFile::open(path, true, &st);
  ASSERT_NE(file, nullptr);
  const TagInfo& tag = file->tags()[0];
  // Keys ordered as text: "1", "10", "100", ... The first leaf's block holds the leaves after it.
  auto seekIn = [&](const std::string& key) { return stepSeek(*file, tag, key); };
  file->dropCache();
  ASSERT_TRUE(seekIn("1"));
  pid_t child = spawn([&]() {
    Status s;
    auto cdx = CdxFile::open(path, true, &s);
    if (!cdx || cdx->lockForUpdate() != Status::kOk) return 1;
    Status r = cdx->removeKey(cdx->tags()[0], KeyType::kCharacter, characterKey("2", 10), 2);
    return r == Status::kOk && cdx->unlockUpdate() == Status::kOk ? 0 : 2;
  });
  ASSERT_EQ(exitCode(child), 0);
  EXPECT_FALSE(seekIn("2"));
  EXPECT_TRUE(seekIn("20"));
  // Our own change, written out, then the cache dropped: the page comes from the file again.
  file->dropCache();
  ASSERT_TRUE(seekIn("1"));
  ASSERT_EQ(file->lockForUpdate(), Status::kOk);
  ASSERT_EQ(file->removeKey(tag, KeyType::kCharacter, characterKey("3", 10), 3), Status::kOk);
  ASSERT_EQ(file->unlockUpdate(), Status::kOk);
  file->dropCache();
  EXPECT_FALSE(seekIn("3"));
  EXPECT_TRUE(seekIn("30"));
  expectConsistent(*file, KeyType::kCharacter, 598);
}

// A reader's cold pages come without the lock while no writer is marked: a holder of the update
// lock that writes nothing does not stop it. A writer holding the lock is marked, so the reader
// waits for its whole change instead of reading pages half written.
TEST(CdxUpdate, ColdReadsWaitOnlyForMarkedWriters) {
  ScratchFolder dir;
  std::string path = numberedTag(dir);
  Status st;
  auto file = CdxFile::open(path, false, &st);
  ASSERT_NE(file, nullptr);
  auto coldSeek = [&](const std::string& key) {
    file->dropCache();
    EXPECT_EQ(file->beginStep(), Status::kOk);
    bool found =
        CdxCursor(file.get(), file->tags()[0], KeyType::kCharacter).seek(characterKey(key, 10));
    file->endStep();
    return found;
  };
  // A child that takes the lock (`take`), says so and keeps it until told, then lets `release`
  // end its hold. It waits ten seconds at most and then fails: a reader that waited for it fails
  // the test instead of hanging it.
  struct Holder {
    pid_t pid;
    int go;
  };
  auto hold = [&](const std::function<bool()>& take, const std::function<bool()>& release) {
    int ready[2], go[2];
    EXPECT_EQ(pipe(ready), 0);
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, go), 0);  // told without SIGPIPE if it is gone
    pid_t pid = spawn([&] {
      if (!take() || write(ready[1], "r", 1) != 1) return 2;
      pollfd p{go[0], POLLIN, 0};
      bool told = poll(&p, 1, 10000) == 1;
      return release() && told ? 0 : 1;
    });
    close(ready[1]);
    close(go[0]);
    char c = 0;
    EXPECT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    return Holder{pid, go[1]};
  };
  auto tell = [](const Holder& h) {
    EXPECT_EQ(send(h.go, "g", 1, MSG_NOSIGNAL), 1);
    close(h.go);
  };

  Holder bare = hold(
      [&] {
        int fd = ::open(path.c_str(), O_RDWR);
        struct flock fl = {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = kUpdateLockOffset;
        fl.l_len = 1;
        return fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
      },
      [] { return true; });
  EXPECT_TRUE(coldSeek("2"));
  tell(bare);
  EXPECT_EQ(exitCode(bare.pid), 0);

  std::unique_ptr<CdxFile> writer;
  Holder changer = hold(
      [&] {
        writer = CdxFile::open(path, true, &st);
        return writer && writer->lockForUpdate() == Status::kOk &&
               writer->removeKey(writer->tags()[0], KeyType::kCharacter, characterKey("2", 10),
                                 2) == Status::kOk;
      },
      [&] { return writer->unlockUpdate() == Status::kOk; });
  // Told while the seek waits: the key is gone, whenever the writer writes.
  std::thread later([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    tell(changer);
  });
  EXPECT_FALSE(coldSeek("2"));
  later.join();
  EXPECT_EQ(exitCode(changer.pid), 0);
  expectConsistent(*file, KeyType::kCharacter, 599);
}

// A holder that notices another process's write drops only the pages that write changed when the
// writer journalled them, and the whole cache when it did not (a writer without the update lock).
// A child process removing `key` (record number its digits) from the first tag of `path`, under
// the update lock or with a flush. Its exit code is 0 when that went through.
pid_t spawnRemover(const std::string& path, const std::string& key, bool locked) {
  return spawn([&]() {
    Status s;
    auto cdx = CdxFile::open(path, true, &s);
    if (!cdx || (locked && cdx->lockForUpdate() != Status::kOk)) return 1;
    Status r = cdx->removeKey(cdx->tags()[0], KeyType::kCharacter, characterKey(key, 10),
                              static_cast<std::uint32_t>(std::stoul(key)));
    Status w = locked ? cdx->unlockUpdate() : cdx->flush();
    return r == Status::kOk && w == Status::kOk ? 0 : 2;
  });
}

TEST(CdxUpdate, ChangesOfOtherProcessesDropWhatTheyWrote) {
  ScratchFolder dir;
  std::string path = numberedTag(dir);
  Status st;
  auto file = CdxFile::open(path, false, &st);
  ASSERT_NE(file, nullptr);
  const TagInfo& tag = file->tags()[0];
  auto seekIn = [&](const std::string& key) { return stepSeek(*file, tag, key); };
  auto removeIn = [&](const std::string& key, bool locked) {
    return spawnRemover(path, key, locked);
  };
  for (const char* key : {"2", "3", "599"}) ASSERT_TRUE(seekIn(key));
  ASSERT_EQ(exitCode(removeIn("2", true)), 0);
  EXPECT_FALSE(seekIn("2"));
  EXPECT_TRUE(seekIn("20"));
  ASSERT_EQ(exitCode(removeIn("599", false)), 0);
  EXPECT_FALSE(seekIn("599"));
  ASSERT_EQ(exitCode(removeIn("3", true)), 0);
  EXPECT_FALSE(seekIn("3"));
  EXPECT_TRUE(seekIn("30"));
  expectConsistent(*file, KeyType::kCharacter, 597);
}

// A tag whose leaves were read into the cache ahead of a run of look-ups still sees what other
// processes change afterwards, with the lock (the pages they wrote) and without it (a flush).
TEST(CdxUpdate, APreloadedTagSeesLaterChangesOfOtherProcesses) {
  ScratchFolder dir;
  std::string path = numberedTag(dir);
  Status st;
  auto file = CdxFile::open(path, false, &st);
  ASSERT_NE(file, nullptr);
  const TagInfo& tag = file->tags()[0];
  ASSERT_EQ(file->preloadTag(tag, KeyType::kCharacter), Status::kOk);
  auto seekIn = [&](const std::string& key) { return stepSeek(*file, tag, key); };
  for (const char* key : {"2", "3", "599"}) ASSERT_TRUE(seekIn(key));
  auto removeIn = [&](const std::string& key, bool locked) {
    return spawnRemover(path, key, locked);
  };
  ASSERT_EQ(exitCode(removeIn("2", true)), 0);
  EXPECT_FALSE(seekIn("2"));
  ASSERT_EQ(exitCode(removeIn("599", false)), 0);
  // Again: the cached pages stay as they are.
  ASSERT_EQ(file->preloadTag(tag, KeyType::kCharacter), Status::kOk);
  EXPECT_FALSE(seekIn("599"));
  EXPECT_TRUE(seekIn("3"));
  expectConsistent(*file, KeyType::kCharacter, 598);
}

// Changes spread over a large tag go out in spans with the unchanged pages between them written
// back as the file holds them, read from the cache or from the file when not cached.
TEST(CdxUpdate, ScatteredChangesKeepTheirNeighbourPages) {
  ScratchFolder dir;
  const std::vector<Entry> entries = numberedKeys(20000);
  std::string path = buildTag(dir, KeyType::kCharacter, 10, false, false, entries);
  const std::string before = dir.read("t.cdx");
  Status st;
  auto file = CdxFile::open(path, true, &st);
  ASSERT_NE(file, nullptr);
  const TagInfo& tag = file->tags()[0];
  std::set<Entry> ref(entries.begin(), entries.end());
  for (std::uint32_t r = 1; r <= 20000; r += 401) {
    if (r % 3 == 0) file->dropCache();  // the neighbours of later changes are not cached
    Entry e{characterKey("K" + std::to_string(100000 + r), 10), 30000 + r};
    ASSERT_EQ(file->insertKey(tag, KeyType::kCharacter, e.first, e.second), Status::kOk);
    ref.insert(e);
  }
  ASSERT_EQ(file->flush(), Status::kOk);
  const std::string after = dir.read("t.cdx");
  // Most pages stay as they were: the spans wrote them back unchanged.
  std::size_t same = 0;
  for (std::size_t at = kPageSize * 2; at + kPageSize <= before.size(); at += kPageSize)
    same += before.compare(at, kPageSize, after, at, kPageSize) == 0;
  EXPECT_GT(same, before.size() / kPageSize / 3);
  auto again = CdxFile::fromBytes(after, &st);
  ASSERT_NE(again, nullptr);
  expectWalk(*again, ref);
}

// The other engine's log index: its tags check out page by page; keys inserted into and removed
// from log1 show in its walk exactly, and the other twelve tags stay as that engine wrote them.
TEST(CdxUpdate, TheOtherEnginesIndexTakesChanges) {
  ScratchFolder dir;
  std::string path = testing::copyDbaseFixture(dir, "log.cdx");
  auto expected = testing::readExpected("log");
  ASSERT_FALSE(expected.empty());
  Status st;
  auto file = CdxFile::open(path, true, &st);
  ASSERT_NE(file, nullptr);
  for (const auto& want : expected) {
    TagStats stats;
    EXPECT_EQ(
        checkTag(*file, *file->findTag(want.name), static_cast<KeyType>(want.keyType), &stats),
        Status::kOk)
        << want.name;
    EXPECT_EQ(stats.keys, want.keyCount);
  }
  const TagInfo& log1 = *file->findTag("log1");
  std::vector<Entry> original;
  CdxCursor cursor(file.get(), log1, KeyType::kCharacter);
  for (bool ok = cursor.goTop(); ok; ok = cursor.next())
    original.emplace_back(cursor.key(), cursor.recno());
  ASSERT_EQ(original.size(), expected[0].order.size());
  for (std::size_t i = 0; i < original.size(); ++i)
    ASSERT_EQ(original[i].second, expected[0].order[i]);

  std::set<Entry> ref(original.begin(), original.end());
  for (std::size_t i = 0; i < original.size(); i += 7) {
    ASSERT_EQ(file->removeKey(log1, KeyType::kCharacter, original[i].first, original[i].second),
              Status::kOk);
    ref.erase(original[i]);
  }
  std::uint32_t recno = 2001;
  for (std::size_t i = 3; i < original.size(); i += 5) {
    std::string twin = original[i].first;  // the same key again, and one just after it
    std::string next = twin;
    next[22] = static_cast<char>(next[22] + 1);
    for (const std::string& key : {twin, next}) {
      ASSERT_EQ(file->insertKey(log1, KeyType::kCharacter, key, recno), Status::kOk);
      ref.insert({key, recno++});
    }
  }
  for (const char* edge : {"                       ", "\xFF\xFF\xFF"}) {
    ASSERT_EQ(file->insertKey(log1, KeyType::kCharacter, characterKey(edge, 23), recno),
              Status::kOk);
    ref.insert({characterKey(edge, 23), recno++});
  }
  ASSERT_EQ(file->flush(), Status::kOk);

  auto again = CdxFile::fromBytes(dir.read("log.cdx"), &st);
  ASSERT_NE(again, nullptr);
  CdxCursor walk(again.get(), *again->findTag("log1"), KeyType::kCharacter);
  auto it = ref.begin();
  for (bool ok = walk.goTop(); ok; ok = walk.next(), ++it) {
    ASSERT_NE(it, ref.end());
    ASSERT_EQ(walk.recno(), it->second);
  }
  EXPECT_EQ(it, ref.end());
  for (const auto& want : expected) {
    TagStats stats;
    EXPECT_EQ(
        checkTag(*again, *again->findTag(want.name), static_cast<KeyType>(want.keyType), &stats),
        Status::kOk);
    if (want.name != "log1") testing::expectTagMatches(*again, want);
  }
}

}  // namespace
}  // namespace table
