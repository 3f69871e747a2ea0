// Orders in work areas over the independent engine's fixtures: the structural bag opens without
// selecting an order, every tag gives the expected order and seeks through the work area, and
// orders we create from the stored key texts give the same lists.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/os/file_ops.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/cdx_expected.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"

namespace table {
namespace {

using os::testing::ScratchFolder;

std::vector<std::uint32_t> walkBack(WorkArea& w) {
  std::vector<std::uint32_t> order;
  for (w.goBottom(); !w.bof() && !w.eof(); w.skip(-1)) order.insert(order.begin(), w.recNo());
  return order;
}

// Checks the controlling order of `w` against an expected tag: both walks, key count, seeks.
void expectAreaMatches(WorkArea& w, const testing::ExpectedTag& want) {
  SCOPED_TRACE("tag " + want.name);
  EXPECT_EQ(testing::walk(w), want.order);
  EXPECT_EQ(walkBack(w), want.order);
  EXPECT_EQ(w.orderKeyCount(), want.keyCount);
  for (const auto& s : want.seeks) {
    SCOPED_TRACE((s.soft ? "soft seek " : "seek ") + s.value);
    EXPECT_EQ(w.seek(xbase::cp1252ToUtf8(s.value), s.soft), s.found);
    EXPECT_EQ(w.eof() ? 0u : w.recNo(), s.recno);
  }
}

// The orders of the fixture's tags, from their stored texts.
std::vector<OrderSpec> specsInUtf8(const std::vector<testing::ExpectedTag>& expected) {
  std::vector<OrderSpec> specs;
  for (const auto& want : expected) {
    specs.emplace_back(want.name, xbase::cp1252ToUtf8(want.key), xbase::cp1252ToUtf8(want.forExpr),
                       want.unique);
    specs.back().descending = want.descending;
  }
  return specs;
}

class FixtureOrders : public ::testing::TestWithParam<const char*> {};

TEST_P(FixtureOrders, TheStructuralBagSelectsNoOrderAndEveryTagMatches) {
  ScratchFolder dir;
  std::string name = GetParam();
  std::string table = testing::copyDbaseFixture(dir, name + ".dbf");
  testing::copyDbaseFixture(dir, name + ".cdx");
  auto expected = testing::readExpected(name);
  WorkArea w;
  w.use(table, {}, {true, true});
  EXPECT_EQ(w.order(), 0);
  EXPECT_EQ(w.orderName(), "");
  EXPECT_EQ(w.recNo(), 1u);
  ASSERT_EQ(w.orderCount(), static_cast<int>(expected.size()));
  for (const auto& want : expected) {
    ASSERT_TRUE(w.setOrder(xbase::cp1252ToUtf8(want.name)));  // lower case for the log tags
    auto info = w.orderInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->keyLength, want.keyLength);
    EXPECT_EQ(info->keyType, want.keyType);
    expectAreaMatches(w, want);
  }
}

// Restores the build's memory budget when the test ends.
struct BudgetGuard {
  explicit BudgetGuard(std::size_t bytes) : previous(setOrderBuildBudget(bytes)) {}
  ~BudgetGuard() { setOrderBuildBudget(previous); }
  std::size_t previous;
};

// In memory, and with budgets so small that the keys go to sorted runs every few or few dozen
// records and are merged back (equal keys across runs, unique tags keeping the first); on a
// shared table the build reads the records under the table lock, in runs of its own.
TEST_P(FixtureOrders, OrdersCreatedFromTheStoredTextsGiveTheSameLists) {
  struct Run {
    std::size_t budget;
    bool shared;
  };
  for (Run run : {Run{kDefaultBuildBudget, false}, Run{6000, false}, Run{40000, false},
                  Run{kDefaultBuildBudget, true}, Run{6000, true}}) {
    SCOPED_TRACE(std::to_string(run.budget) + (run.shared ? " shared" : ""));
    BudgetGuard guard(run.budget);
    ScratchFolder dir;
    std::string name = GetParam();
    std::string table = testing::copyDbaseFixture(dir, name + ".dbf");
    auto expected = testing::readExpected(name);
    WorkArea w;
    w.use(table, {}, {run.shared, false});
    std::vector<OrderSpec> specs = specsInUtf8(expected);
    std::uint32_t visited = 0;
    ASSERT_EQ(createOrders(w, dir / "ours", specs,
                           [&](std::uint32_t n) {
                             visited = n;
                             return true;
                           }),
              CreateResult::kOk);
    EXPECT_EQ(visited, w.lastRec());
    EXPECT_EQ(w.orderName(), specs[0].tag == "log1" ? "LOG1" : "NAME");  // the first new order
    for (const auto& want : expected) {
      ASSERT_TRUE(w.setOrder(want.name, "OURS.CDX"));
      EXPECT_EQ(w.orderInfo()->keyLength, want.keyLength);
      expectAreaMatches(w, want);
    }
    if (name == "log") {
      std::vector<std::size_t> lengths;
      for (int n = 1; n <= w.orderCount(); ++n) lengths.push_back(w.orderInfo(n)->keyLength);
      EXPECT_EQ(lengths,
                (std::vector<std::size_t>{23, 17, 14, 29, 18, 17, 17, 22, 16, 17, 28, 13, 14}));
    }
    w.close();
    // The runs' file leaves nothing behind.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_NE(e.path().filename().string().rfind(".keys", 0), 0u) << e.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureOrders, ::testing::Values("types", "log"),
                         testing::fixtureName);

TEST(Orders, AttachSelectDetachAndErase) {
  ScratchFolder dir;
  std::string table = testing::copyDbaseFixture(dir, "log.dbf");
  testing::copyDbaseFixture(dir, "log.cdx");
  WorkArea w;
  w.use(table, {}, {true, false});
  ASSERT_EQ(createOrder(w, dir / "extra", {"byband", "STR(BAND)+CALLSIGN"}), CreateResult::kOk);
  EXPECT_EQ(w.orderName(), "BYBAND");
  EXPECT_EQ(w.order(), 14);  // after the structural bag's 13
  EXPECT_EQ(w.orderCount("EXTRA"), 1);
  EXPECT_EQ(w.orderCount(), 14);

  // Attaching the structural bag again only makes its first order controlling.
  ASSERT_TRUE(w.setIndex(dir / "LOG.CDX"));
  EXPECT_EQ(w.orderCount(), 14);
  EXPECT_EQ(w.orderName(), "LOG1");
  EXPECT_TRUE(w.setOrder(3));
  EXPECT_EQ(w.orderName(), "LOG3");
  EXPECT_TRUE(w.setOrder("Log12"));
  EXPECT_EQ(w.order(), 12);
  EXPECT_FALSE(w.setOrder("log12", "extra"));
  EXPECT_FALSE(w.setOrder(15));
  EXPECT_EQ(w.order(), 12);
  EXPECT_TRUE(w.setOrder("BYBAND", "Extra.cdx"));

  // Another work area holds the bag: it can be neither erased nor rebuilt.
  WorkArea other;
  other.use(table, "other", {true, true});
  ASSERT_TRUE(other.setIndex(dir / "extra"));
  EXPECT_EQ(other.orderName(), "BYBAND");
  xbase::Error error;
  EXPECT_FALSE(eraseBag(dir / "extra.cdx", &error));
  EXPECT_EQ(error.osCode, 32);
  EXPECT_EQ(createOrder(w, dir / "extra", {"byband", "CALLSIGN"}, {}, &error),
            CreateResult::kCreateFailed);
  EXPECT_EQ(error.osCode, 32);
  other.close();

  // Detaching the bag of the controlling order falls back to natural order.
  EXPECT_TRUE(w.closeIndex("EXTRA"));
  EXPECT_EQ(w.order(), 0);
  EXPECT_EQ(w.orderCount(), 13);
  EXPECT_TRUE(eraseBag(dir / "extra", &error));
  EXPECT_FALSE(std::filesystem::exists(dir / "extra.cdx"));
  w.clearIndex();
  EXPECT_EQ(w.orderCount(), 0);
  EXPECT_TRUE(eraseBag(dir / "log"));
}

TEST(Orders, ConditionAndCreateFailuresAreDistinctAndRefusedBuildsChangeNothing) {
  ScratchFolder dir;
  std::string table = testing::copyDbaseFixture(dir, "log.dbf");
  WorkArea w;
  w.use(table, {}, {true, false});
  xbase::Error error;
  EXPECT_EQ(createOrder(w, dir / "x", {"a", "CALLSIGN", "GQSL = "}, {}, &error),
            CreateResult::kConditionFailed);
  EXPECT_EQ(createOrder(w, dir / "x", {"a", "CALLSIGN +"}, {}, &error),
            CreateResult::kCreateFailed);
  std::filesystem::create_directory(dir / "ro");
  std::filesystem::permissions(
      dir / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  if (::access((dir / "ro").c_str(), W_OK) != 0) {  // root may write anyway
    EXPECT_EQ(createOrder(w, dir / "ro/x", {"a", "CALLSIGN"}, {}, &error),
              CreateResult::kCreateFailed);
  }
  // Stopped by the progress callback.
  EXPECT_EQ(createOrder(w, dir / "stop", {"a", "CALLSIGN"}, [](std::uint32_t n) { return n < 10; }),
            CreateResult::kStopped);
  EXPECT_FALSE(std::filesystem::exists(dir / "stop.cdx"));
  // A key that fails on some records fails the build, whichever thread evaluated it.
  EXPECT_EQ(createOrders(w, dir / "bad",
                         {{"a", "CALLSIGN"},
                          {"b", "DXCC"},
                          {"c", "CALLSIGN+IF(RECNO()>1500,1,'x')"},
                          {"d", "MODE"}},
                         {}, &error),
            CreateResult::kCreateFailed);
  EXPECT_NE(error.description.find("key cannot be evaluated"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "bad.cdx"));
  // A shared table whose records another area holds cannot be built on.
  WorkArea other;
  other.use(table, "other", {true, false});
  ASSERT_TRUE(other.rlock(5));
  EXPECT_EQ(createOrder(w, dir / "locked", {"a", "CALLSIGN"}, {}, &error),
            CreateResult::kCreateFailed);
  other.unlock();
  EXPECT_EQ(createOrder(w, dir / "locked", {"a", "CALLSIGN"}, {}, &error), CreateResult::kOk);
  EXPECT_EQ(w.orderKeyCount(), 2000u);
  std::filesystem::permissions(dir / "ro", std::filesystem::perms::owner_all);
}

// A new index file is the user's as the table beside it: the umask narrows it (a log kept from
// others under 077 must not get an index everyone reads); a rebuilt one keeps its rights.
TEST(Orders, ANewIndexTakesTheUmaskAndARebuiltOneItsRights) {
  ScratchFolder dir;
  std::string table = testing::copyDbaseFixture(dir, "log.dbf");
  WorkArea w;
  w.use(table, {}, {true, false});
  const auto rights = [&](const char* name) {
    return std::filesystem::status(dir / name).permissions() & std::filesystem::perms::all;
  };
  using std::filesystem::perms;
  const mode_t before = ::umask(077);
  EXPECT_EQ(createOrder(w, dir / "private", {"a", "CALLSIGN"}), CreateResult::kOk);
  EXPECT_EQ(rights("private.cdx"), perms::owner_read | perms::owner_write);
  ::umask(022);
  EXPECT_EQ(createOrder(w, dir / "shared", {"a", "CALLSIGN"}), CreateResult::kOk);
  EXPECT_EQ(rights("shared.cdx"),
            perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
  const perms chosen = perms::owner_read | perms::owner_write | perms::group_read;
  std::filesystem::permissions(dir / "private.cdx", chosen);
  EXPECT_EQ(createOrder(w, dir / "private", {"a", "CALLSIGN"}), CreateResult::kOk);
  EXPECT_EQ(rights("private.cdx"), chosen);
  ::umask(before);
}

TEST(Orders, AReadOnlySharedOpenBuildsUnlessRecordsAreHeld) {
  ScratchFolder dir;
  std::string table = testing::copyDbaseFixture(dir, "log.dbf");
  WorkArea reader;
  reader.use(table, {}, {true, true});
  WorkArea writer;
  writer.use(table, "writer", {true, false});
  ASSERT_TRUE(writer.rlock(5));
  xbase::Error error;
  EXPECT_EQ(createOrder(reader, dir / "held", {"a", "CALLSIGN"}, {}, &error),
            CreateResult::kCreateFailed);
  writer.unlock();
  ASSERT_EQ(createOrder(reader, dir / "calls", {"a", "CALLSIGN"}, {}, &error), CreateResult::kOk);
  EXPECT_EQ(reader.orderKeyCount(), 2000u);
  // The build's lock is gone: the writer locks records again.
  EXPECT_TRUE(writer.rlock(5));
}

// A table only read is indexed under a writer's record lock, and its area is left as it was; the
// written bag gives the fixture's lists.
TEST(Orders, WritingOrdersNeedsNoTableLockAndLeavesTheAreaAlone) {
  ScratchFolder dir;
  std::string table = testing::copyDbaseFixture(dir, "log.dbf");
  auto expected = testing::readExpected("log");
  WorkArea reader;
  reader.use(table, {}, {true, true});
  reader.goTo(7);
  WorkArea writer;
  writer.use(table, "writer", {true, false});
  ASSERT_TRUE(writer.rlock(5));
  std::vector<OrderSpec> specs = specsInUtf8(expected);
  xbase::Error error;
  ASSERT_EQ(writeOrders(reader, dir / "written", specs, {}, &error), CreateResult::kOk)
      << error.description;
  EXPECT_EQ(reader.orderCount(), 0);
  EXPECT_EQ(reader.recNo(), 7u);
  EXPECT_TRUE(writer.rlock(5));

  ASSERT_TRUE(reader.setIndex(dir / "written.cdx"));
  for (const auto& want : expected) {
    ASSERT_TRUE(reader.setOrder(want.name));
    expectAreaMatches(reader, want);
  }
  // Held by an area, the bag is refused as createOrders refuses it.
  EXPECT_EQ(writeOrders(writer, dir / "written", {specs[0]}, {}, &error),
            CreateResult::kCreateFailed);
  EXPECT_EQ(error.osCode, 32);
}

// Keys a caller gathered itself make the same order as a build over the table, sorted or not;
// they are refused unless the shared table is locked and unless they fit the key length.
TEST(Orders, AnOrderFromGatheredKeysMatchesTheBuiltOne) {
  ScratchFolder dir;
  std::string table = testing::copyDbaseFixture(dir, "log.dbf");
  WorkArea w;
  w.use(table, {}, {true, false});
  const OrderSpec spec("calls", "LEFT(CALLSIGN,4)", "BAND == 20");
  ASSERT_EQ(createOrder(w, dir / "built", spec), CreateResult::kOk);
  const std::vector<std::uint32_t> built = testing::walk(w);
  ASSERT_GT(built.size(), 10u);
  w.clearIndex();
  // Backwards, so that the build has to sort them; equal keys then come by record.
  GatheredKeys keys;
  for (std::uint32_t r = w.lastRec(); r >= 1; --r) {
    w.goTo(r);
    if (w.fieldGet("BAND").asNumber() != 20) continue;
    keys.keys += xbase::PADR(w.fieldGet("CALLSIGN").asString(), 4);
    keys.recnos.push_back(r);
  }
  xbase::Error error;
  EXPECT_EQ(createOrderFromKeys(w, dir / "gathered", spec, keys, &error),
            CreateResult::kCreateFailed);
  EXPECT_EQ(error.osCode, 33);
  ASSERT_TRUE(w.flock());
  GatheredKeys misfit = keys;
  misfit.keys.pop_back();
  EXPECT_EQ(createOrderFromKeys(w, dir / "gathered", spec, misfit), CreateResult::kCreateFailed);
  ASSERT_EQ(createOrderFromKeys(w, dir / "gathered", spec, keys, &error), CreateResult::kOk)
      << error.description;
  w.unlock();
  EXPECT_EQ(w.orderName(), "CALLS");
  EXPECT_EQ(testing::walk(w), built);
  EXPECT_EQ(w.orderInfo()->forExpr, "BAND == 20");
  w.goTo(built.front());
  EXPECT_TRUE(w.seek(xbase::Value(xbase::LEFT(w.fieldGet("CALLSIGN").asString(), 4))));
  EXPECT_EQ(w.recNo(), built.front());
}

TEST(Orders, ReplacingATagRebuildsItInPlace) {
  ScratchFolder dir;
  std::string table = testing::copyDbaseFixture(dir, "log.dbf");
  WorkArea w;
  w.use(table, {}, {false, false});
  ASSERT_EQ(createOrders(w, dir / "dxccbnd",
                         {{"dxccbnd", "_FIELD->DXCC + str(_FIELD->band)"}, {"second", "MODE"}}),
            CreateResult::kOk);
  std::uint64_t all = w.orderKeyCount();
  ASSERT_EQ(createOrder(w, dir / "dxccbnd",
                        {"DXCCBND", "_FIELD->DXCC + str(_FIELD->band)", "BAND == 20"}),
            CreateResult::kOk);
  EXPECT_EQ(w.orderCount(), 2);
  EXPECT_EQ(w.order(), 1);
  EXPECT_LT(w.orderKeyCount(), all);
  for (w.goTop(); !w.eof(); w.skip()) ASSERT_EQ(w.fieldGet("BAND").asNumber(), 20);
  EXPECT_TRUE(w.setOrder("second"));
  EXPECT_EQ(w.orderKeyCount(), all);
}

TEST(Orders, FieldAliasesAreVisibleToKeyTexts) {
  ScratchFolder dir;
  ASSERT_TRUE(createTable(dir / "member.dbf", {{"NR", 'N', 5, 0}, {"CALL", 'C', 10, 0}}));
  WorkArea w;
  w.use(dir / "member", {}, {false, false});
  for (const char* call : {"DL2BBB", "DL1AAA", "DK9ZZZ"}) {
    w.append();
    w.fieldPut("CALL", std::string(call));
  }
  ASSERT_TRUE(w.setFieldAlias("CALLSIGN", 2));
  ASSERT_EQ(createOrder(w, {}, {"callsign", "CALLSIGN"}), CreateResult::kOk);
  EXPECT_EQ(testing::walk(w), (std::vector<std::uint32_t>{3, 2, 1}));
  w.close();
  // Reopened: the stored text addresses the field through the alias once it is registered.
  w.use(dir / "member", {}, {false, false});
  ASSERT_TRUE(w.setFieldAlias("CALLSIGN", 2));
  ASSERT_TRUE(w.setOrder("callsign"));
  EXPECT_TRUE(w.seek(std::string("DL1")));
  EXPECT_EQ(w.recNo(), 2u);
  w.goTo(2);
  w.fieldPut("CALL", std::string("AA1AAA"));
  w.goTop();
  EXPECT_EQ(w.recNo(), 2u);
}

TEST(Orders, ATagThatCannotBeCompiledIsReadableButRefusesWrites) {
  ScratchFolder dir;
  ASSERT_TRUE(createTable(dir / "t.dbf", {{"MODE", 'C', 8, 0}}));
  WorkArea w;
  w.use(dir / "t", {}, {false, false});
  for (const char* mode : {"SSB", "CW"}) {
    w.append();
    w.fieldPut("MODE", std::string(mode));
  }
  OrderSpec spec{"bymode", "MODE", "Trim(Mode)==cMode"};
  spec.condition = [](const xbase::RecordBinding&) { return true; };
  ASSERT_EQ(createOrder(w, dir / "tmp", spec), CreateResult::kOk);
  w.close();
  // Natives serve this process; a reopened bag whose texts name a memory variable is read only.
  registerNatives(bagPath(dir / "tmp"), "bymode", {}, {});
  w.use(dir / "t", {}, {false, false});
  ASSERT_TRUE(w.setIndex(dir / "tmp"));
  EXPECT_EQ(testing::walk(w), (std::vector<std::uint32_t>{2, 1}));
  w.goTop();
  try {
    w.fieldPut("MODE", std::string("FT8"));
    ADD_FAILURE() << "write through an unmaintainable order";
  } catch (const xbase::RuntimeError& e) {
    EXPECT_NE(e.error().description.find("BYMODE"), std::string::npos);
  }
}

}  // namespace
}  // namespace table
