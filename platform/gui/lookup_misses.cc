/*
 * Routes notes from free functions into whichever LookupMissRecord is open, found through one
 * file-level pointer that the constructor sets and the destructor clears. While that pointer is
 * null, both note functions return before storing anything.
 */
#include "platform/gui/lookup_misses.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace gui {
namespace {

LookupMissRecord* openMissRecord = nullptr;

}  // namespace

LookupMissRecord::LookupMissRecord() {
  assert(!openMissRecord);
  openMissRecord = this;
}

LookupMissRecord::~LookupMissRecord() {
  openMissRecord = nullptr;
}

std::vector<LookupMiss> LookupMissRecord::take() {
  // The exchange leaves an empty list behind, so a miss that recurs after a take is written down
  // again.
  return std::exchange(misses_, {});
}

std::vector<const LayoutSpec*> LookupMissRecord::takeBuilt() {
  return std::exchange(built_, {});
}

bool lookupMissesRecorded() {
  return openMissRecord != nullptr;
}

void noteLookupMiss(std::string_view layout, std::string control) {
  if (!openMissRecord) return;
  std::vector<LookupMiss>& misses = openMissRecord->misses_;
  LookupMiss miss{std::string(layout), std::move(control)};
  if (std::find(misses.begin(), misses.end(), miss) == misses.end())
    misses.push_back(std::move(miss));
}

void noteLayoutBuilt(const LayoutSpec& spec) {
  if (!openMissRecord) return;
  std::vector<const LayoutSpec*>& built = openMissRecord->built_;
  // Tables are told apart by address, not by content.
  if (std::find(built.begin(), built.end(), &spec) == built.end()) built.push_back(&spec);
}

}  // namespace gui
