// Folding the ordered selection into labels: the first QSO in the log's fields, the further ones
// in their slots, and the progress counting every QSO once.
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/qsl_work_tables.h"
#include "exchange/label_fold.h"
#include "exchange/label_run.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace qsl {
namespace {

using xbase::Value;

TEST(LabelFold, SlotsTakeTheFurtherQsosAndTheProgressEndsAtEveryQso) {
  os::testing::ScratchFolder folder;
  ASSERT_TRUE(table::createTable(folder / "sorted.dbf", data::qslSortLayout()));
  ASSERT_TRUE(table::createTable(folder / "labels.dbf", data::qslMultiLayout()));
  table::WorkArea sorted, labels;
  sorted.use(folder / "sorted.dbf", {}, {.shared = false});
  const char* rows[][4] = {{"A1A", "", "10:00", "first"},
                           {"A1A", "P", "10:01", "second"},
                           {"A1A", "", "10:02", "third"},
                           {"A1A", "", "10:03", "fourth"},
                           {"B1B", "", "10:04", "fifth"}};
  for (const auto& r : rows) {
    sorted.append();
    sorted.fieldPut("CALLSIGN", Value(r[0]));
    sorted.fieldPut("SUFFIX", Value(r[1]));
    sorted.fieldPut("AZEIT", Value(r[2]));
    sorted.fieldPut("BEM", Value(r[3]));
    sorted.fieldPut("EZEIT", Value("11:11"));
  }
  labels.use(folder / "labels.dbf", {}, {.shared = false});
  std::vector<std::uint32_t> progress;
  EXPECT_EQ(foldLabels(sorted, labels, 3, [&](std::uint32_t n) { progress.push_back(n); }), 3u);
  EXPECT_EQ(progress, (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
  auto text = [&](const char* field) { return xbase::TRIM(labels.fieldGet(field).asString()); };
  labels.goTo(1);
  EXPECT_EQ(text("BEM"), "first");
  EXPECT_EQ(text("SUFFIX"), "");  // the label's station data are its first QSO's
  EXPECT_EQ(text("BEM1"), "second");
  EXPECT_EQ(text("AZEIT2"), "10:02");
  EXPECT_EQ(text("AZEIT3"), "");
  labels.goTo(2);
  EXPECT_EQ(text("BEM"), "fourth");
  EXPECT_EQ(text("BEM1"), "");
  labels.goTo(3);
  EXPECT_EQ(text("CALLSIGN"), "B1B");
}

// A copy for labels that a run-time error ends (a full disk) gives the source back to its
// windows where it stood: else the log's windows never followed their table again.
TEST(LabelRun, ACopyEndedByAnErrorGivesTheSourceBackToItsWindows) {
  os::testing::ScratchFolder folder;
  for (const char* file : {"log.dbf", "copy.dbf"})
    ASSERT_TRUE(table::createTable(folder / file, data::qslSortLayout()));
  table::DbServer source, copy;
  source.init(Value(folder / "log.dbf"), Value(false));
  copy.init(Value(folder / "copy.dbf"), Value(false));
  for (const char* call : {"A1A", "B1B", "C1C"}) {
    source.append();
    source.fieldPut(Value("CALLSIGN"), Value(call));
  }
  source.commit();
  source.goTo(2);
  const table::Condition failing = [](table::WorkArea& a) {
    if (a.recNo() == 3) throw std::runtime_error("disk full");
    return true;
  };
  EXPECT_THROW(copyForLabels(copy, source, failing, 2), std::runtime_error);
  EXPECT_FALSE(source.clients().suspended());
  EXPECT_EQ(source.recNo(), 2u);
}

}  // namespace
}  // namespace qsl
