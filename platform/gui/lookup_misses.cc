#include "platform/gui/lookup_misses.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace gui {
namespace {

std::vector<LookupMiss>* openMissRecord = nullptr;

}  // namespace

LookupMissRecord::LookupMissRecord() {
  assert(!openMissRecord);
  openMissRecord = &misses_;
}

LookupMissRecord::~LookupMissRecord() {
  openMissRecord = nullptr;
}

std::vector<LookupMiss> LookupMissRecord::take() {
  return std::exchange(misses_, {});
}

bool lookupMissesRecorded() {
  return openMissRecord != nullptr;
}

void noteLookupMiss(std::string_view layout, std::string control) {
  if (!openMissRecord) return;
  LookupMiss miss{std::string(layout), std::move(control)};
  if (std::find(openMissRecord->begin(), openMissRecord->end(), miss) == openMissRecord->end())
    openMissRecord->push_back(std::move(miss));
}

}  // namespace gui
