// The copy rule every callbook user applies: complete, overwrite, and overwrite that keeps what
// the callbook leaves empty.
#include "exchange/callbook_copy.h"

#include <gtest/gtest.h>

#include <map>

namespace lookups {
namespace {

using Fields = std::map<std::string, std::string>;

Fields copied(const CallbookCopy& copy, CallbookCopyMode mode, bool keepWhereEmpty, Fields stored) {
  copyCallbookFields(
      copy, {.name = true, .qth = true, .locator = false, .usState = true, .manager = true}, mode,
      keepWhereEmpty,
      {[&](const char* f) { return stored[f]; },
       [&](const char* f, const std::string& v) { stored[f] = v; }});
  return stored;
}

TEST(CallbookCopyRule, CompleteFillsEmptyFieldsOverwriteWritesEveryChosenOne) {
  const CallbookCopy copy{"TOWN", "", "JO62QM", "", "COUNTY", "MGR1", true};
  const Fields stored = {{"OP_NAME", "Anna"}, {"ORT", "  "},    {"LOCATOR", ""},
                         {"USSTATE", "CT"},   {"USCOUNTY", ""}, {"QSLMGR", "OLD"}};
  const struct {
    const char* what;
    CallbookCopyMode mode;
    bool keep;
    Fields expected;
  } cases[] = {
      // State and county are tested one by one; the locator was not chosen.
      {"complete",
       CallbookCopyMode::kComplete,
       false,
       {{"OP_NAME", "Anna"},
        {"ORT", "TOWN"},
        {"LOCATOR", ""},
        {"USSTATE", "CT"},
        {"USCOUNTY", "COUNTY"},
        {"QSLMGR", "OLD"}}},
      {"overwrite",
       CallbookCopyMode::kOverwrite,
       false,
       {{"OP_NAME", ""},
        {"ORT", "TOWN"},
        {"LOCATOR", ""},
        {"USSTATE", ""},
        {"USCOUNTY", "COUNTY"},
        {"QSLMGR", "MGR1"}}},
      // An empty name keeps the stored one; without a state neither state nor county changes.
      {"overwrite keeping",
       CallbookCopyMode::kOverwrite,
       true,
       {{"OP_NAME", "Anna"},
        {"ORT", "TOWN"},
        {"LOCATOR", ""},
        {"USSTATE", "CT"},
        {"USCOUNTY", ""},
        {"QSLMGR", "MGR1"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(copied(copy, c.mode, c.keep, stored), c.expected) << c.what;
}

}  // namespace
}  // namespace lookups
