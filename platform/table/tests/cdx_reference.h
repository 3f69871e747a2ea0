// A sorted list of (key, record number) that a tag must behave like, and the check of a tag's
// walks, seeks and key counts against it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "internal/cdx_cursor.h"

namespace table::testing {

struct Reference {
  std::vector<std::pair<std::string, std::uint32_t>> entries;  // ascending
  bool descending = false;

  std::vector<std::pair<std::string, std::uint32_t>> order() const {
    auto o = entries;
    if (descending) std::reverse(o.begin(), o.end());
    return o;
  }
  // Position in the tag's order of the wanted seek result; -1 for none.
  long seek(const std::string& v, bool soft, bool last, bool* found) const {
    auto cmp = [&](const std::string& k) { return k.compare(0, v.size(), v); };
    long n = static_cast<long>(entries.size());
    // [lo, hi): the keys that begin with v, in ascending order.
    long lo = std::partition_point(entries.begin(), entries.end(),
                                   [&](const auto& e) { return cmp(e.first) < 0; }) -
              entries.begin();
    long hi = std::partition_point(entries.begin(), entries.end(),
                                   [&](const auto& e) { return cmp(e.first) <= 0; }) -
              entries.begin();
    *found = lo < hi;
    auto inOrder = [&](long ascending) { return descending ? n - 1 - ascending : ascending; };
    if (*found) return inOrder(descending == last ? lo : hi - 1);
    if (!soft) return -1;
    // The first key after the value in the tag's order.
    if (descending) return lo > 0 ? inOrder(lo - 1) : -1;
    return hi < n ? hi : -1;
  }
  std::uint64_t count(const std::string& top, const std::string& bottom) const {
    std::uint64_t n = 0;
    for (auto& [k, r] : entries) {
      int a = k.compare(0, top.size(), top), b = k.compare(0, bottom.size(), bottom);
      if (descending ? (a <= 0 && b >= 0) : (a >= 0 && b <= 0)) ++n;
    }
    return n;
  }
};

// Walks both ways, the key count, every seek mode of `values` (and a step on from each hit),
// and the key counts of `scopes` (top, bottom in the tag's order) against the reference.
inline void expectBehavesLike(cdx::CdxCursor& c, const Reference& ref,
                              const std::vector<std::string>& values,
                              const std::vector<std::pair<std::string, std::string>>& scopes) {
  auto order = ref.order();
  std::size_t i = 0;
  for (bool ok = c.goTop(); ok; ok = c.next(), ++i) {
    ASSERT_LT(i, order.size());
    ASSERT_EQ(c.key(), order[i].first);
    ASSERT_EQ(c.recno(), order[i].second);
  }
  ASSERT_EQ(c.status(), cdx::Status::kOk);
  EXPECT_EQ(i, order.size());
  for (bool ok = c.goBottom(); ok; ok = c.prev()) {
    ASSERT_GT(i, 0u);
    --i;
    ASSERT_EQ(c.key(), order[i].first);
    ASSERT_EQ(c.recno(), order[i].second);
  }
  EXPECT_EQ(i, 0u);
  EXPECT_EQ(c.keyCount(), order.size());
  std::size_t keyLength = c.tag().keyLength;
  for (const auto& v : values)
    for (int mode = 0; mode < 4; ++mode) {
      bool soft = mode & 1, last = mode & 2;
      bool found = false;
      long want = ref.seek(v.substr(0, keyLength), soft, last, &found);
      SCOPED_TRACE("value '" + v + "' soft " + std::to_string(soft) + " last " +
                   std::to_string(last));
      EXPECT_EQ(c.seek(v, soft, last), found);
      ASSERT_EQ(c.valid(), want >= 0);
      if (want >= 0) {
        EXPECT_EQ(c.recno(), order[want].second);
        // Moving on from a seek continues in order.
        if (static_cast<std::size_t>(want) + 1 < order.size()) {
          ASSERT_TRUE(c.next());
          EXPECT_EQ(c.recno(), order[want + 1].second);
        }
      }
    }
  for (const auto& [top, bottom] : scopes) {
    std::string lo = ref.descending ? bottom : top, hi = ref.descending ? top : bottom;
    EXPECT_EQ(c.keyCount(lo, hi), ref.count(lo, hi)) << top << ".." << bottom;
  }
  EXPECT_EQ(c.status(), cdx::Status::kOk);
}

}  // namespace table::testing
