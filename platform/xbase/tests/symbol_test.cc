/*
 * Checks that names differing only in case become one symbol with one id, that the empty symbol is
 * a usable value, and that interning the same names from several threads gives the same ids.
 */
#include "platform/xbase/symbol.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <unordered_map>
#include <vector>

namespace xbase {
namespace {

using namespace literals;

TEST(Symbol, EqualAcrossCaseWithUpperCaseSpelling) {
  EXPECT_EQ(Symbol("eqsl"), Symbol("EQSL"));
  EXPECT_EQ(Symbol("RegisterChild"), "REGISTERCHILD"_sym);
  EXPECT_EQ(Symbol("eqsl").str(), "EQSL");
  EXPECT_EQ(Symbol("größe").str(), "GRÖßE");  // ß has no capital in Windows-1252
  EXPECT_EQ(Symbol("œuvre"), Symbol("ŒUVRE"));
  // Names are not trimmed, so a trailing blank makes another symbol.
  EXPECT_NE(Symbol("EQSL"), Symbol("EQSL "));
  EXPECT_EQ(Symbol("eqsl").id(), Symbol("EQSL").id());
  EXPECT_EQ(Symbol("eqsl").hash(), Symbol("Eqsl").hash());
}

TEST(Symbol, EmptySymbolIsValidAndDistinct) {
  Symbol none;
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none, Symbol(""));
  EXPECT_EQ(none.str(), "");
  EXPECT_EQ(none.id(), 0u);
  EXPECT_NE(none, Symbol("A"));
  EXPECT_FALSE(Symbol("A").empty());
}

TEST(Symbol, WorksAsKeyOfOrderedAndHashedMaps) {
  std::unordered_map<Symbol, int> hashed{{Symbol("callsign"), 1}};
  EXPECT_EQ(hashed.count(Symbol("CALLSIGN")), 1u);
  // The order follows the spelling, not the order of creation: "mode" is made before "band" but
  // sorts after it.
  std::map<Symbol, int> ordered{{Symbol("mode"), 1}, {Symbol("band"), 2}, {Symbol(), 3}};
  std::vector<std::string> names;
  for (const auto& [k, v] : ordered) names.push_back(k.str());
  EXPECT_EQ(names, (std::vector<std::string>{"", "BAND", "MODE"}));
}

TEST(Symbol, ConcurrentInterningGivesOneEntryPerName) {
  // Sized before the threads start, so each one writes its own element without a lock; the joins
  // come before the reads.
  std::vector<std::uint32_t> ids(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < ids.size(); ++t)
    threads.emplace_back([&ids, t] {
      // All threads intern the same 200 names, so they compete for the same entries.
      for (int i = 0; i < 200; ++i) Symbol("thread_sym_" + std::to_string(i));
      ids[t] = Symbol(t % 2 ? "Concurrent" : "CONCURRENT").id();
    });
  for (auto& th : threads) th.join();
  for (auto id : ids) EXPECT_EQ(id, ids[0]);
}

}  // namespace
}  // namespace xbase
