// Leaf and interior pages: the other engine's pages decode and re-encode byte for byte (bit
// widths, free space, key packing), and every damaged field is reported as corrupt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "internal/cdx_file.h"
#include "internal/cdx_key.h"
#include "internal/cdx_page.h"
#include "platform/table/tests/cdx_expected.h"

namespace table {
namespace {

using namespace cdx;

// Checks the page codec for leaves and interior nodes against pages from fixture files, small
// hand-built pages and deliberately damaged ones. The fixture tests open a file, look up each
// expected tag, gather its pages from the root down, then either decode and re-encode them or
// search them in place. The search tests share one helper that takes its answer from the decoded
// keys, so they lean on the decoder that the round-trip tests check. Page numbers here are byte
// offsets into the file's bytes, and the pointer formed from one has no bounds check and lives
// only as long as the string it points into.
const unsigned char* at(const std::string& file, std::uint32_t offset) {
  return reinterpret_cast<const unsigned char*>(file.data()) + offset;
}

// Every page of a tag, level by level from the root.
void collectPages(const std::string& file, std::uint32_t root, std::size_t keyLength,
                  std::vector<std::uint32_t>* leaves, std::vector<std::uint32_t>* interiors) {
  // A breadth-first walk in which each pass replaces a level by the children of its nodes, kept in
  // left-to-right order, so the leaves come out in that order too. Only the first page of a level
  // is asked whether it is a leaf, which relies on all leaves lying at the same depth.
  std::vector<std::uint32_t> level = {root};
  while (!level.empty() && !isLeafPage(at(file, level[0]))) {
    std::vector<std::uint32_t> below;
    for (std::uint32_t p : level) {
      interiors->push_back(p);
      InteriorNode node;
      // A failed ASSERT returns from this helper only: the caller carries on with the interiors
      // gathered so far and no leaves added.
      ASSERT_EQ(decodeInterior(at(file, p), keyLength, &node), Status::kOk);
      for (std::size_t i = 0; i < node.count; ++i) below.push_back(node.child(i));
    }
    level = below;
  }
  leaves->insert(leaves->end(), level.begin(), level.end());
}

TEST(CdxPage, TheOtherEnginesPagesReencodeByteForByte) {
  for (const char* name : {"types", "log"}) {
    std::string file = testing::readDbaseFixture(std::string(name) + ".cdx");
    Status st;
    auto cdx = CdxFile::fromBytes(file, &st);
    ASSERT_NE(cdx, nullptr);
    auto expected = testing::readExpected(name);
    // Starts at zero for each file, so the comparison after the tag loop holds for each fixture by
    // itself.
    std::size_t leafCount = 0;
    for (const auto& want : expected) {
      SCOPED_TRACE(want.name);
      const TagInfo* tag = cdx->findTag(want.name);
      ASSERT_NE(tag, nullptr);
      char trail = trailByte(static_cast<KeyType>(want.keyType));
      std::vector<std::uint32_t> leaves, interiors;
      collectPages(file, tag->root, tag->keyLength, &leaves, &interiors);
      leafCount += leaves.size();
      for (std::uint32_t p : leaves) {
        LeafNode leaf;
        ASSERT_EQ(decodeLeaf(at(file, p), tag->keyLength, trail, &leaf), Status::kOk);
        // The encoder is told only the key length and trail byte and gets the keys one by one, so
        // it has to arrive at the stored bit widths and key packing by itself for the bytes to
        // agree.
        LeafEncoder enc(tag->keyLength, trail);
        for (std::size_t i = 0; i < leaf.size(); ++i)
          ASSERT_TRUE(enc.add(leaf.key(i), leaf.recnos[i]));
        unsigned char page[kPageSize];
        // The attribute and the two sibling links can't be derived from the keys, so they are
        // handed over from the decoded page.
        enc.encode(leaf.attr, leaf.left, leaf.right, page);
        // The whole page is compared, free space included, and the buffer starts uninitialised, so
        // encode has to write the unused bytes as well.
        EXPECT_EQ(std::memcmp(page, at(file, p), kPageSize), 0) << "leaf at " << p;
      }
      for (std::uint32_t p : interiors) {
        InteriorNode node;
        ASSERT_EQ(decodeInterior(at(file, p), tag->keyLength, &node), Status::kOk);
        InteriorEncoder enc(tag->keyLength);
        for (std::size_t i = 0; i < node.count; ++i)
          ASSERT_TRUE(enc.add(node.key(i), node.recno(i), node.child(i)));
        unsigned char page[kPageSize];
        enc.encode(node.attr, node.left, node.right, page);
        EXPECT_EQ(std::memcmp(page, at(file, p), kPageSize), 0) << "interior at " << p;
      }
    }
    // A count above the number of tags means that at least one tag has several leaves and
    // therefore an interior root; with one leaf per tag the interior loop would never run.
    EXPECT_GT(leafCount, expected.size());  // the log's tags span many pages
  }
}

// A small leaf of three keys "ALPHA", "ALPS", "BETA" (key length 8) to damage field by field.
std::vector<unsigned char> sampleLeaf() {
  LeafEncoder enc(8, ' ');
  // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
  // function that returns one. The keys ascend while their record numbers 3, 1, 2 do not: the
  // order of a leaf is that of its keys.
  EXPECT_TRUE(enc.add("ALPHA   ", 3));
  EXPECT_TRUE(enc.add("ALPS    ", 1));
  EXPECT_TRUE(enc.add("BETA    ", 2));
  std::vector<unsigned char> page(kPageSize);
  enc.encode(kNodeLeaf | kNodeRoot, kNoPage, kNoPage, page.data());
  return page;
}

TEST(CdxPage, LeafRoundTripWithSharedPrefixesAndTrailingBlanks) {
  auto page = sampleLeaf();
  LeafNode leaf;
  ASSERT_EQ(decodeLeaf(page.data(), 8, ' ', &leaf), Status::kOk);
  ASSERT_EQ(leaf.size(), 3u);
  EXPECT_EQ(leaf.key(0), "ALPHA   ");
  EXPECT_EQ(leaf.key(1), "ALPS    ");
  EXPECT_EQ(leaf.key(2), "BETA    ");
  EXPECT_EQ(leaf.recnos, (std::vector<std::uint32_t>{3, 1, 2}));
  // 5 + 1 ("S" after "ALP") + 4 key bytes, three 3-byte entries.
  EXPECT_EQ(get16(page.data() + kLeafFreeOffset), kLeafSpace - 9 - 10);
  // Key bytes are packed from the end of the page downwards, so the first key stands last: "ALPHA"
  // in the final five bytes, the "S" of "ALPS" before it, "BETA" before that. The trailing blanks
  // are not stored; decoding puts them back from the trail byte.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(page.data()) + kPageSize - 10, 10), "BETASALPHA");
}

TEST(CdxPage, WideRecordNumbersAndLongKeysFit) {
  LeafEncoder enc(kMaxKeyLength, '\0');
  std::string key(kMaxKeyLength, 'x');
  ASSERT_TRUE(enc.add(key, 0xFFFFFFFF));
  // The second key differs in its last byte only, so it adds a single key byte to the page however
  // long the keys are.
  key[kMaxKeyLength - 1] = 'y';
  ASSERT_TRUE(enc.add(key, 7));
  unsigned char page[kPageSize];
  enc.encode(kNodeLeaf, kNoPage, kNoPage, page);
  LeafNode leaf;
  ASSERT_EQ(decodeLeaf(page, kMaxKeyLength, '\0', &leaf), Status::kOk);
  EXPECT_EQ(leaf.recnos, (std::vector<std::uint32_t>{0xFFFFFFFF, 7}));
  EXPECT_EQ(leaf.key(1), key);
  EXPECT_EQ(page[kLeafEntryBytesOffset], 6);  // 32 record bits + 2 x 8 count bits
  // Short keys: the entry's whole bytes hold more bits than a record number needs.
  for (std::size_t keyLength : {1, 3, 5, 23, 40, 100}) {
    LeafEncoder shortKeys(keyLength, ' ');
    // Both record numbers have high bits set, so a record field or mask that is too narrow would
    // change them on the way back.
    ASSERT_TRUE(shortKeys.add(std::string(keyLength, 'a'), 0xFFFFFFF0));
    ASSERT_TRUE(shortKeys.add(std::string(keyLength, 'b'), 1u << 30));
    shortKeys.encode(kNodeLeaf, kNoPage, kNoPage, page);
    ASSERT_EQ(decodeLeaf(page, keyLength, ' ', &leaf), Status::kOk) << keyLength;
    EXPECT_EQ(leaf.recnos, (std::vector<std::uint32_t>{0xFFFFFFF0, 1u << 30}));
  }
  // A page takes keys until its space is used up, then refuses without change.
  LeafEncoder full(20, ' ');
  // r counts the accepted keys and also makes the next one: the number keeps six digits, so
  // "K100000", "K100001" and so on ascend as text. Record numbers are r + 1 and so start at 1.
  std::uint32_t r = 0;
  while (full.add(characterKey("K" + std::to_string(100000 + r), 20), r + 1)) ++r;
  EXPECT_EQ(full.size(), r);
  EXPECT_GT(r, 30u);
  full.encode(kNodeLeaf, kNoPage, kNoPage, page);
  ASSERT_EQ(decodeLeaf(page, 20, ' ', &leaf), Status::kOk);
  EXPECT_EQ(leaf.size(), r);
  // One more key costs at most a 3-byte entry and 20 key bytes. Less free space than that shows
  // the encoder did not stop early.
  EXPECT_LT(get16(page + kLeafFreeOffset), 3 + 20);
}

// What leafLowerBound must give: the first decoded key not below `value` (above it when strict).
void expectLowerBoundAsDecoded(const unsigned char* page, std::size_t keyLength, char trail,
                               const std::vector<std::string>& values) {
  LeafNode leaf;
  ASSERT_EQ(decodeLeaf(page, keyLength, trail, &leaf), Status::kOk);
  for (const std::string& value : values)
    for (bool strict : {false, true}) {
      SCOPED_TRACE("value \"" + value + "\"" + (strict ? " strict" : ""));
      // The wanted index comes from a plain scan over the decoded keys. A value matches any key
      // that begins with it, so strict passes over all of those: for "" the plain search gives
      // index 0 and the strict one finds nothing.
      std::size_t want = 0;
      while (want < leaf.size()) {
        int c = comparePrefix(leaf.key(want), value);
        if (strict ? c > 0 : c >= 0) break;
        ++want;
      }
      std::size_t index = 99;
      std::string key;
      std::uint32_t recno = 0;
      const bool found =
          leafLowerBound(page, keyLength, trail, value, strict, &index, &key, &recno);
      ASSERT_EQ(found, want < leaf.size());
      // When nothing is found, the index, key and record number are left unchecked.
      if (!found) continue;
      EXPECT_EQ(index, want);
      EXPECT_EQ(key, leaf.key(want));
      EXPECT_EQ(recno, leaf.recnos[want]);
    }
}

// Every key, its beginnings, and its neighbours a byte above and below, as seek values.
std::vector<std::string> probesOf(const LeafNode& leaf) {
  std::vector<std::string> values = {""};
  for (std::size_t i = 0; i < leaf.size(); ++i) {
    std::string key(leaf.key(i));
    // The lengths run 1, 2, 3, 4, 6, 8, 11, 14 and so on, which keeps the number of values down
    // for long keys. The steps can miss the full length, as with 9 bytes, so the whole key is
    // added after the loop.
    for (std::size_t n = 1; n <= key.size(); n += 1 + n / 4) values.push_back(key.substr(0, n));
    values.push_back(key);
    for (int delta : {-1, 1}) {
      std::string near = key;
      // The byte wraps round at its limits, 0xFF to 0x00 and back. Such a value is no longer a
      // close neighbour but still a valid probe, since the expected answer is worked out for
      // whatever value is given. Keys must not be empty, or back() has no byte to change.
      near.back() = static_cast<char>(static_cast<unsigned char>(near.back()) + delta);
      values.push_back(near);
      near = key.substr(0, 2);
      near.back() = static_cast<char>(static_cast<unsigned char>(near.back()) + delta);
      values.push_back(near);
    }
  }
  return values;
}

TEST(CdxPage, LeavesAreSearchedInPlaceAsTheirDecodedKeys) {
  // Keys that share beginnings of every length with their neighbours and with the values: a key
  // sharing exactly as many bytes with the one before as that one shares with the value ("AB",
  // "AD" for "AC") must be compared, not passed over. High bytes compare above low ones.
  LeafEncoder enc(6, ' ');
  // Record numbers follow the list, so they tell the two equal "AB" keys apart: seeking the full
  // padded key must give index 2 with record 3, and the strict search index 4, "ABB".
  std::uint32_t recno = 1;
  for (const char* key : {"", "A", "AB", "AB", "ABB", "ABBA", "ABC", "AD", "ADA", "AE\x80",
                          "AE\xE4Z", "B", "BA    ", "BA   A", "C\x01", "\xC4RGER", "\xFF\xFF"})
    ASSERT_TRUE(enc.add(characterKey(key, 6), recno++));
  unsigned char page[kPageSize];
  enc.encode(kNodeLeaf | kNodeRoot, kNoPage, kNoPage, page);
  LeafNode leaf;
  ASSERT_EQ(decodeLeaf(page, 6, ' ', &leaf), Status::kOk);
  std::vector<std::string> values = probesOf(leaf);
  // Values that fall between keys or stop inside them. "\xFF\xFF\xFF" lies above the last key,
  // whose third byte is a blank, so nothing may be found for it.
  for (const char* v : {"AC", "ABA", "ABBB", "AE", "AE\x81", "A ", "BA", "BA  ", "\xFF\xFF\xFF"})
    values.push_back(v);
  expectLowerBoundAsDecoded(page, 6, ' ', values);

  // Keys of three words and more, as a log's callsign, date and time: differences and shared
  // beginnings at every place of the words, and keys that end in trail bytes within a word.
  for (std::size_t keyLength : {9, 16, 23, 30}) {
    SCOPED_TRACE(std::to_string(keyLength) + "-byte keys");
    LeafEncoder words(keyLength, ' ');
    std::vector<std::string> keys;
    for (std::size_t at = 0; at < keyLength; at += 1 + at / 8)
      for (char c : {'A', 'B'}) {
        std::string key(keyLength, 'K');
        key[at] = c;
        keys.push_back(key);
        keys.push_back(key.substr(0, at + 1) + std::string(keyLength - at - 1, ' '));
      }
    // The encoder needs ascending keys, and std::string orders its bytes as unsigned values, as
    // the key comparison does.
    std::sort(keys.begin(), keys.end());
    std::uint32_t r = 1;
    for (const std::string& key : keys)
      if (!words.add(key, r++)) break;
    words.encode(kNodeLeaf | kNodeRoot, kNoPage, kNoPage, page);
    ASSERT_EQ(decodeLeaf(page, keyLength, ' ', &leaf), Status::kOk);
    ASSERT_GT(leaf.size(), 8u);
    expectLowerBoundAsDecoded(page, keyLength, ' ', probesOf(leaf));
  }

  // The other engine's leaves, numeric and date keys (NUL trail) among them.
  for (const char* name : {"types", "log"}) {
    std::string file = testing::readDbaseFixture(std::string(name) + ".cdx");
    Status st;
    auto cdx = CdxFile::fromBytes(file, &st);
    ASSERT_NE(cdx, nullptr);
    for (const auto& want : testing::readExpected(name)) {
      SCOPED_TRACE(want.name);
      const TagInfo* tag = cdx->findTag(want.name);
      ASSERT_NE(tag, nullptr);
      const char trail = trailByte(static_cast<KeyType>(want.keyType));
      std::vector<std::uint32_t> leaves, interiors;
      collectPages(file, tag->root, tag->keyLength, &leaves, &interiors);
      // Takes at most eight leaves spread over the tag, beginning with the first: 7 leaves give
      // step 1 and all of them, 100 give step 13 and eight.
      for (std::size_t i = 0; i < leaves.size(); i += 1 + leaves.size() / 8) {
        ASSERT_EQ(decodeLeaf(at(file, leaves[i]), tag->keyLength, trail, &leaf), Status::kOk);
        expectLowerBoundAsDecoded(at(file, leaves[i]), tag->keyLength, trail, probesOf(leaf));
      }
    }
  }
}

TEST(CdxPage, DamagedLeafFieldsAreCorrupt) {
  struct Case {
    const char* what;
    std::function<void(unsigned char*)> damage;
  };
  // Offsets rest on the sample's 3-byte entries. 200 of them need 600 bytes, more than a page; 150
  // need 450, which fit by themselves, so that case has to be caught where entries and key bytes
  // meet. The last case turns "BETA" into "AETA", which sorts below "ALPS".
  std::vector<Case> cases = {
      {"interior attribute", [](unsigned char* p) { put16(p, kNodeRoot); }},
      {"unknown attribute", [](unsigned char* p) { put16(p, 0x12); }},
      {"count beyond the page", [](unsigned char* p) { put16(p + kNodeCountOffset, 200); }},
      {"count overlapping the keys", [](unsigned char* p) { put16(p + kNodeCountOffset, 150); }},
      {"record mask", [](unsigned char* p) { put32(p + kLeafRecMaskOffset, 0x12345); }},
      {"duplicate mask", [](unsigned char* p) { p[kLeafDupMaskOffset] = 0x3; }},
      {"bits beyond the entry", [](unsigned char* p) { p[kLeafRecBitsOffset] = 30; }},
      {"no entry bytes", [](unsigned char* p) { p[kLeafEntryBytesOffset] = 0; }},
      {"entry bytes beyond 8", [](unsigned char* p) { p[kLeafEntryBytesOffset] = 9; }},
      {"first key with duplicates", [](unsigned char* p) { p[kLeafData + 2] |= 0x01; }},
      {"duplicate and trail beyond the key", [](unsigned char* p) { p[kLeafData + 3 + 2] = 0xFF; }},
      {"keys out of order", [](unsigned char* p) { p[kPageSize - 10] = 'A'; }},
  };
  for (const auto& c : cases) {
    // A fresh page for each case, so that one damaged field alone must cause the result.
    auto page = sampleLeaf();
    c.damage(page.data());
    LeafNode leaf;
    EXPECT_EQ(decodeLeaf(page.data(), 8, ' ', &leaf), Status::kCorrupt) << c.what;
  }
}

TEST(CdxPage, DamagedInteriorFieldsAreCorrupt) {
  InteriorEncoder enc(4);
  ASSERT_TRUE(enc.add("AAAA", 1, 1024));
  ASSERT_TRUE(enc.add("BBBB", 2, 1536));
  // An interior entry holds the 4 key bytes, a 4-byte record number and a 4-byte child offset, 12
  // in all.
  EXPECT_EQ(enc.capacity(), kInteriorSpace / 12);
  unsigned char page[kPageSize];
  enc.encode(kNodeRoot, kNoPage, kNoPage, page);
  InteriorNode node;
  ASSERT_EQ(decodeInterior(page, 4, &node), Status::kOk);
  EXPECT_EQ(node.key(1), "BBBB");
  EXPECT_EQ(node.recno(1), 2u);
  EXPECT_EQ(node.child(1), 1536u);
  unsigned char bad[kPageSize];
  std::memcpy(bad, page, kPageSize);
  put16(bad + kNodeCountOffset, 0);
  EXPECT_EQ(decodeInterior(bad, 4, &node), Status::kCorrupt) << "empty";
  // Overwrites the same count field, so no fresh copy is needed here. 42 entries of 12 bytes would
  // take 504 bytes, more than the page has left beside its header.
  put16(bad + kNodeCountOffset, 42);
  EXPECT_EQ(decodeInterior(bad, 4, &node), Status::kCorrupt) << "count beyond the page";
  std::memcpy(bad, page, kPageSize);
  // The first key becomes "CAAA", which sorts above "BBBB".
  bad[kInteriorData] = 'C';
  EXPECT_EQ(decodeInterior(bad, 4, &node), Status::kCorrupt) << "keys out of order";
  std::memcpy(bad, page, kPageSize);
  put16(bad, 5);
  EXPECT_EQ(decodeInterior(bad, 4, &node), Status::kCorrupt) << "attribute";
}

}  // namespace
}  // namespace table
