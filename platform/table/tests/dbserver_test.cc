// The table server: construction from a field table, opening modes, closed servers, field access
// by name, index list, order delegation and notifications to bound clients.
#include "platform/table/dbserver.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "platform/os/paths.h"
#include "platform/table/order_create.h"
#include "platform/table/table_settings.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace table {
namespace {

using testing::ScratchFolder;
using xbase::Symbol;
using xbase::Value;

const std::map<std::string, std::string>& logPictures() {
  static const std::map<std::string, std::string> pictures = {
      {"CALLSIGN", "!!!!!!!!!!"}, {"AZEIT", "99:99"}, {"OP_NAME", "!XXXXXXXXXXXXXX"}};
  return pictures;
}

// The log's field table, as the log's server class will give it.
std::span<const FieldRow> logRows() {
  // Both tables are static because the rows are handed out as a span and their pictures are views
  // into the strings of logPictures(). The field list must come first, since building the rows
  // reads it.
  static const std::vector<FieldSpec> fields = testing::logLayout();
  static const std::vector<FieldRow> rows = [] {
    std::vector<FieldRow> r;
    for (const FieldSpec& f : fields) {
      // A field without an entry gets an empty picture, which the PICTURE access of its
      // specification later reports as NIL.
      auto picture = logPictures().find(f.name);
      r.push_back(FieldRow{
          f.name, f.type, f.width, f.decimals,
          picture == logPictures().end() ? std::string_view() : std::string_view(picture->second)});
    }
    return r;
  }();
  return rows;
}

const ServerDefinition& logDefinition() {
  static const ServerDefinition d{.className = "TESTLOG_VO",
                                  .label = "Logfile_vo",
                                  .fileName = "VELMARW.DBF",
                                  .fields = logRows()};
  return d;
}

// A member list whose stored field CALL is addressed as CALLSIGN.
const FieldRow kMemberRows[] = {{"NR", 'N', 5}, {"CALL", 'C', 10, 0, "", "", "CALLSIGN"}};
const OrderRow kMemberOrders[] = {{"CALLS", false, false, "CALLSIGN"}};
// No test creates missing.cdx, yet the server built from this definition still opens: an absent
// index file in the list must not fail the open.
const IndexRow kMemberIndexes[] = {{"members.cdx", "", kMemberOrders}, {"missing.cdx"}};
// Order 1 selects CALLS from the opened index file, so a server of this class starts on the first
// key rather than on record 1.
const ServerDefinition kMembers{.className = "TESTMEMBERS_VO",
                                .label = "Members_vo",
                                .fileName = "members.dbf",
                                .order = 1,
                                .fields = kMemberRows,
                                .indexes = kMemberIndexes};

// Stands in for a grid bound to a server: records every code its NOTIFY receives.
class GridDouble : public xbase::Object {
 public:
  // The name must equal the one under which the fixture registers NOTIFY, because the method is
  // found through the object's class.
  Symbol className() const override {
    static const Symbol name("TESTGRID");
    return name;
  }
  // Each notification adds one entry to both vectors, but codesOf() in the notification test
  // clears the codes alone, so the two need not stay the same length.
  std::vector<int> codes;
  std::vector<Value> descriptions;
};

// Gives each test a fresh, empty log table in its own scratch folder. The constructor runs once
// per test, so the class registrations in it have to bear being repeated within one process.
class DbServerTest : public ::testing::Test {
 protected:
  DbServerTest() : path(dir / "log.dbf") {
    registerServerClasses();
    defineServerClass(logDefinition());
    xbase::defineClass<GridDouble>("TESTGRID")
        .method("NOTIFY", [](GridDouble& g, int code, Value description) {
          g.codes.push_back(code);
          g.descriptions.push_back(description);
          return true;
        });
    EXPECT_TRUE(createTable(path, structureOf(logDefinition())));
  }
  // The exclusive setting is shared by the whole process. Resetting it here, rather than at the
  // end of the test that changes it, keeps it from leaking into later tests even when an assertion
  // leaves that test early.
  ~DbServerTest() override { tableSettings().exclusive = false; }

  // Returns the server whether or not the table could be opened, so callers check used(). An unset
  // share argument leaves the mode to the table settings; true or false overrides them.
  std::unique_ptr<DbServer> open(Value share = {}, Value readOnly = {}) {
    auto s = std::make_unique<DbServer>(logDefinition());
    s->init(path, share, readOnly);
    return s;
  }
  // A failed ASSERT_TRUE leaves this helper but not the calling test. The commit and unlock at the
  // end let other work areas see the new records and find them unlocked.
  void addQsos(DbServer& s, std::initializer_list<const char*> calls) {
    for (const char* call : calls) {
      ASSERT_TRUE(s.append());
      s.fieldPut(Value("CALLSIGN"), call);
    }
    s.commit();
    s.unlock();
  }

  // Must stay declared before path: members are initialised in declaration order, and the
  // constructor builds path from dir.
  ScratchFolder dir;
  std::string path;
};

TEST_F(DbServerTest, TheLogFieldTableWritesTheLogLayout) {
  auto s = open();
  ASSERT_TRUE(s->used());
  EXPECT_EQ(s->fcount(), 59);
  EXPECT_EQ(s->area().recordLength(), 496u);
  // The header as another reader sees it: 32-byte descriptors after the 32-byte file header.
  std::string bytes = ScratchFolder::readFile(path);
  const auto& fields = testing::logLayout();
  ASSERT_GE(bytes.size(), 32u + 32u * fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Within a descriptor the name starts at byte 0, the type is byte 11 and the width byte 16.
    // strnlen stops at 11 so that a name filling its space does not run on into the type.
    const char* d = bytes.data() + 32 + 32 * i;
    EXPECT_EQ(std::string(d, strnlen(d, 11)), fields[i].name);
    EXPECT_EQ(d[11], fields[i].type) << fields[i].name;
    EXPECT_EQ(static_cast<unsigned char>(d[16]), fields[i].width) << fields[i].name;
  }
  // A field can be given by its position, counted from 1, or by its name; position 21 is BAND.
  EXPECT_EQ(s->fieldInfo(DBS_TYPE, Value(21)), Value("N"));
  EXPECT_EQ(s->fieldInfo(DBS_LEN, Value("LOTW_STATE")), Value(1));
}

TEST_F(DbServerTest, FieldDescriptionsFollowTheCaptionAndHelpRules) {
  auto s = open();
  xbase::Array desc = s->fieldDesc();
  ASSERT_EQ(desc.size(), 59u);
  // A description row holds the field's symbol, its name and its specification object, in that
  // order, with rows and columns counted from 1.
  auto spec = [&](std::size_t row) { return desc.at(row).at(3).objectAs<FieldSpecification>(); };
  EXPECT_EQ(desc.at(12).at(1), Value(Symbol("OP_NAME")));
  EXPECT_EQ(desc.at(12).at(2), Value("OP_NAME"));
  // The caption is made from the field name: OP_NAME loses its underscore and keeps one capital
  // per word, giving "Op Name".
  EXPECT_EQ(spec(12)->label().caption, "Op Name");
  EXPECT_EQ(spec(39)->label().caption, "Lotw State");
  EXPECT_EQ(spec(45)->label().caption, "Award1");
  // Server label, underscore and field name are joined, here "Logfile_vo" and "BEM".
  EXPECT_EQ(spec(17)->label().helpContext, "Logfile_vo_BEM");
  EXPECT_EQ(spec(2)->picture(), "!!!!!!!!!!");
  EXPECT_EQ(xbase::get(*spec(17), Symbol("PICTURE")), Value());  // no picture
  EXPECT_EQ(xbase::get(*spec(12), Symbol("PICTURE")), Value("!XXXXXXXXXXXXXX"));
  EXPECT_EQ(spec(21)->type(), 'N');
  EXPECT_EQ(spec(21)->width(), 3);

  xbase::Array again = s->fieldDesc();
  // A second call builds a new array with new specification objects, so changing what one caller
  // received does not alter what another holds.
  EXPECT_FALSE(again.sameAs(desc));
  for (std::size_t row = 1; row <= 59; ++row)
    EXPECT_NE(again.at(row).at(3).asObject(), desc.at(row).at(3).asObject());
  EXPECT_EQ(s->fieldSpecs().size(), 59u);
  EXPECT_EQ(s->label().caption, "Logfile_vo");
}

TEST_F(DbServerTest, OpensSharedByDefaultAndExclusiveOnRequest) {
  auto shared = open();
  ASSERT_TRUE(shared->used());
  EXPECT_TRUE(shared->area().shared());
  EXPECT_EQ(shared->sharedMode(), Value(true));
  auto second = open();
  EXPECT_TRUE(second->used());  // two shared servers at once
  {
    auto refused = open(false);  // exclusive while others hold it shared
    EXPECT_FALSE(refused->used());
  }
  // Both shared holders have to close first, or the exclusive open below would be refused just as
  // the one above was.
  shared.reset();
  second.reset();

  auto exclusive = open(false);
  ASSERT_TRUE(exclusive->used());
  EXPECT_FALSE(exclusive->area().shared());
  EXPECT_FALSE(open(false)->used());
  EXPECT_FALSE(open()->used());  // shared while another holds it exclusively
  // Sharing has to hold between processes as well as inside one. The child attempts a shared open
  // while the parent holds the table exclusively, and reports through its exit code: 0 for
  // refused, 1 for opened.
  pid_t child = fork();
  if (child == 0) {
    DbServer other(logDefinition());
    other.init(path);
    // Unlike a return or exit(), _exit runs no exit handlers and never goes back to the test
    // runner, which would otherwise carry on with the remaining tests in the child too.
    _exit(other.used() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // WIFEXITED comes first because the exit code means nothing if a signal ended the child.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  exclusive.reset();

  // The exclusive default decides only while the share mode is unset.
  tableSettings().exclusive = true;
  // The temporary server lives until the end of the statement, so this exclusive open is released
  // before the next line opens the table shared.
  EXPECT_FALSE(open()->area().shared());
  EXPECT_TRUE(open(true)->area().shared());
}

TEST_F(DbServerTest, ReadOnlyServerRefusesWrites) {
  {
    // The block closes the writer before the read-only server opens; the record it leaves is the
    // one the refused writes must not change.
    auto w = open();
    addQsos(*w, {"DL1ABC"});
  }
  auto r = open({}, true);
  ASSERT_TRUE(r->used());
  EXPECT_TRUE(r->readOnlyMode());
  EXPECT_THROW(r->fieldPut(Value("CALLSIGN"), "X"), xbase::RuntimeError);
  EXPECT_THROW(r->append(), xbase::RuntimeError);
  EXPECT_THROW(open()->zap(), xbase::RuntimeError);  // zap needs an exclusive open
  // Character fields come back padded to their width, so six characters read as ten.
  EXPECT_EQ(r->fieldGet(Value("CALLSIGN")), Value("DL1ABC    "));
}

TEST_F(DbServerTest, AFailedOpenLeavesAHarmlessClosedServer) {
  for (std::string file : {std::string(), dir / "missing.dbf", dir / ".DBF"}) {
    SCOPED_TRACE(file);
    DbServer s(logDefinition());
    // Clears the class's default file name, so that the empty argument in the first case has
    // nothing to fall back on.
    s.setFileName("");
    GridDouble grid;
    // Registered before init, so that a notification sent by the failed open or by any call below
    // would be recorded and fail the check at the end.
    s.registerClient(grid);
    s.init(file);
    EXPECT_FALSE(s.used());
    ASSERT_NE(s.status(), nullptr);
    EXPECT_EQ(s.status()->kind, xbase::ErrorKind::kOpenFailed);
    EXPECT_EQ(s.fieldSpecs().size(), 0u);
    EXPECT_EQ(s.fieldDesc().size(), 59u);  // the class's table, not a binding
    // From here on, calls on the closed server answer false, zero, NIL or an empty value and do
    // not throw, unlike the refused writes on an open read-only server.
    EXPECT_FALSE(s.goTop());
    EXPECT_FALSE(s.goBottom());
    EXPECT_FALSE(s.skip());
    EXPECT_FALSE(s.goTo(1));
    EXPECT_FALSE(s.seek(Value("DL")));
    EXPECT_FALSE(s.found());
    // Both ends are reported at once, so a loop running until eof() or bof() stops before its
    // first step.
    EXPECT_TRUE(s.eof());
    EXPECT_TRUE(s.bof());
    EXPECT_EQ(s.recNo(), 0u);
    EXPECT_EQ(s.lastRec(), 0u);
    EXPECT_EQ(s.fcount(), 0);
    EXPECT_EQ(s.fieldPos("CALLSIGN"), 0);
    EXPECT_EQ(s.fieldGet(Value("CALLSIGN")), Value());
    EXPECT_EQ(s.fieldPut(Value("CALLSIGN"), "X"), Value());
    EXPECT_EQ(s.rowGet(1), Value());
    EXPECT_FALSE(s.append());
    EXPECT_FALSE(s.deleteRecord());
    EXPECT_FALSE(s.recall());
    EXPECT_FALSE(s.deleted());
    EXPECT_FALSE(s.rlock());
    EXPECT_FALSE(s.flock());
    EXPECT_FALSE(s.unlock());
    EXPECT_FALSE(s.commit());
    EXPECT_FALSE(s.zap());
    EXPECT_FALSE(s.pack());
    EXPECT_FALSE(s.reindex());
    EXPECT_FALSE(s.setIndex(dir / "x.cdx"));
    EXPECT_FALSE(s.clearIndex());
    EXPECT_FALSE(s.setOrder(Value("log1")));
    EXPECT_EQ(s.orderInfo(DBOI_NAME), Value());
    EXPECT_EQ(s.orderKeyCount(), 0u);
    EXPECT_FALSE(s.setScope(Value("A"), Value("B")));
    EXPECT_FALSE(s.setFilter(Value("BAND == 20")));
    EXPECT_FALSE(s.replace(Value("A"), Value("GQSL"), {}));
    EXPECT_FALSE(s.sort(dir / "sorted.dbf", Value("CALLSIGN")));
    EXPECT_EQ(s.dbStruct().size(), 0u);
    EXPECT_EQ(s.fullPath(), "");
    EXPECT_FALSE(s.close());
    EXPECT_EQ(xbase::get(s, Symbol("USED")), Value(false));
    EXPECT_TRUE(grid.codes.empty());
  }
}

TEST_F(DbServerTest, FieldsAreReadAndWrittenByNameThroughTheClassRegistry) {
  // The class is found by its registered name and the path is passed on as the init argument. s
  // points to the object held by made, which therefore has to stay in scope.
  Value made = xbase::createInstance(Symbol("TESTLOG_VO"), {Value(path)});
  auto* s = made.objectAs<DbServer>();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(xbase::get(*s, Symbol("USED")).asLogic());
  ASSERT_TRUE(xbase::send(*s, Symbol("APPEND")).asLogic());
  // Assigning returns the value as it was passed, unpadded; reading the field afterwards returns
  // it filled up to ten characters.
  EXPECT_EQ(xbase::set(*s, Symbol("CALLSIGN"), Value("DL1ABC")), Value("DL1ABC"));
  EXPECT_EQ(xbase::set(*s, Symbol("BAND"), Value(20)), Value(20));
  EXPECT_EQ(xbase::get(*s, Symbol("CALLSIGN")), Value("DL1ABC    "));
  EXPECT_EQ(xbase::get(*s, Symbol("BAND")).asNumber(), 20);
  xbase::send(*s, Symbol("COMMIT"));
  // A value read and written back leaves the record as it was.
  xbase::set(*s, Symbol("CALLSIGN"), xbase::get(*s, Symbol("CALLSIGN")));
  EXPECT_EQ(xbase::send(*s, Symbol("FIELDGET"), {Value(2)}), Value("DL1ABC    "));
  EXPECT_EQ(xbase::send(*s, Symbol("FIELDGET"), {Value(Symbol("CALLSIGN"))}), Value("DL1ABC    "));
  EXPECT_EQ(xbase::send(*s, Symbol("FIELDINFO"), {Value(DBS_TYPE), Value(2)}), Value("C"));
  // Field names are matched without regard to case.
  EXPECT_EQ(xbase::send(*s, Symbol("FIELDPOS"), {Value("band")}), Value(21));
  EXPECT_EQ(xbase::get(*s, Symbol("XDRIVER")), Value("DBFCDX"));
  EXPECT_EQ(xbase::get(*s, Symbol("CNAME")), Value("log.dbf"));
  EXPECT_TRUE(xbase::isA(*s, Symbol("DBSERVER")));
  EXPECT_EQ(xbase::get(*s, Symbol("FULLPATH")), Value(os::windowsPath(path)));

  // A plain DBSERVER made by name reaches every field through FIELDGET/FIELDPUT.
  Value plain = xbase::createInstance(Symbol("DBSERVER"), {Value(path)});
  auto* p = plain.objectAs<DbServer>();
  ASSERT_TRUE(p && p->used());
  EXPECT_EQ(xbase::send(*p, Symbol("FIELDGET"), {Value("CALLSIGN")}), Value("DL1ABC    "));
  // The plain class has no field table of its own, so its description is empty although the file's
  // fields can be read.
  EXPECT_EQ(xbase::get(*p, Symbol("FIELDDESC")).asArray().size(), 0u);
}

TEST_F(DbServerTest, SymbolsBindAsFieldAliasesAndExistingIndexFilesOpen) {
  std::string members = dir / "members.dbf";
  // CALL is 13 wide in the file but 10 in kMemberRows, so the checks below can tell which width
  // each call reports.
  ASSERT_TRUE(createTable(members, {{"NR", 'N', 5, 0}, {"CALL", 'C', 13, 0}}));
  {
    WorkArea w;
    w.use(members);
    // Stored in descending order, so the first key of the index belongs to record 2 and the
    // starting position shows whether the order was applied.
    for (const char* call : {"DL2XX", "DL1AA"}) {
      w.append();
      w.fieldPut("CALL", call);
    }
    w.commit();
    // The key expression names CALLSIGN, which the file does not have. This bare work area needs
    // the alias set by hand before the order is created; the server takes it from its field table.
    w.setFieldAlias("CALLSIGN", 2);
    ASSERT_EQ(createOrder(w, dir / "members.cdx", {"calls", "CALLSIGN"}), CreateResult::kOk);
  }
  defineServerClass(kMembers);
  DbServer s(kMembers);
  s.setFolder(dir.str() + "/");
  // With no file argument, the folder set above and the file name from the definition make up the
  // path.
  s.init();
  ASSERT_TRUE(s.used());
  EXPECT_EQ(s.orderInfo(DBOI_NAME), Value("CALLS"));  // NORDER 1 of the opened index file
  EXPECT_EQ(s.recNo(), 2u);                           // at the top of that order
  EXPECT_EQ(xbase::get(s, Symbol("CALLSIGN")), Value("DL1AA        "));  // file width 13
  EXPECT_EQ(s.fieldGet(Value("CALLSIGN")), Value("DL1AA        "));
  EXPECT_EQ(s.fieldPos("CALLSIGN"), 2);
  EXPECT_EQ(s.indexList().at(1).at(1), Value("members.cdx"));
  // An index list entry holds its orders in column 3, and an order holds its key expression in
  // column 4.
  EXPECT_EQ(s.indexList().at(1).at(3).at(1).at(4), Value("CALLSIGN"));
  xbase::Array specs = s.fieldSpecs();
  auto* spec = specs.at(2).at(2).objectAs<FieldSpecification>();
  ASSERT_NE(spec, nullptr);
  EXPECT_EQ(spec->width(), 10);  // the description's width, not the file's
  // The help context is built from the alias CALLSIGN, not from the stored name CALL.
  EXPECT_EQ(spec->label().helpContext, "Members_vo_CALLSIGN");
}

TEST_F(DbServerTest, PathCompletion) {
  std::string cwd = os::windowsPath(std::filesystem::current_path().string());
  if (cwd.back() != '\\') cwd += '\\';
  // The given file is followed by the expected folder and name. A bare file name takes the current
  // folder, not the design folder passed to completePath. A path ending in a backslash or in a
  // lone .DBF keeps its folder and takes the default name.
  struct Case {
    std::string file;
    std::string folder;
    std::string name;
  } cases[] = {
      {"X.DBF", cwd, "X.DBF"},
      {"C:\\LOGS\\X.DBF", "C:\\LOGS\\", "X.DBF"},
      {"C:\\LOGS\\", "C:\\LOGS\\", "VELMARW.DBF"},
      {"C:\\LOGS\\.DBF", "C:\\LOGS\\", "VELMARW.DBF"},
      {"\\\\server\\share\\LOG.DBF", "\\\\server\\share\\", "LOG.DBF"},
  };
  for (const Case& c : cases) {
    CompletedPath p = completePath(c.file, "D:\\DESIGN\\", "VELMARW.DBF");
    EXPECT_EQ(p.folder, c.folder) << c.file;
    EXPECT_EQ(p.name, c.name) << c.file;
    EXPECT_FALSE(p.designPlace);
  }
  // The comparison with the design folder and name ignores case, so this lower-case path counts as
  // the design place.
  EXPECT_TRUE(completePath("c:\\logs\\velmarw.dbf", "C:\\LOGS\\", "VELMARW.DBF").designPlace);
  EXPECT_EQ(completePath("C:\\LOGS\\.DBF", "C:\\LOGS\\", "").name, ".DBF");

  auto s = open();
  EXPECT_EQ(s->folder(), os::windowsPath(dir.str()) + "\\");
  EXPECT_EQ(s->fileName(), "log.dbf");
  // Without a file argument the server opens CNAME in CDBFPATH.
  DbServer again(logDefinition());
  again.setFolder(s->folder());
  // The file on disk is log.dbf, so this open also depends on the name being found despite its
  // different case.
  again.setFileName("LOG.DBF");
  again.init();
  EXPECT_TRUE(again.used());
}

TEST_F(DbServerTest, DriversAndHooks) {
  EXPECT_EQ(driverOf(Value("dbfcdx")), Driver::kCdx);
  // An array of names yields a driver even though its first entry is not a driver name.
  EXPECT_EQ(driverOf(Value(xbase::Array{Value("_X"), Value("DBFNTX")})), Driver::kNtx);
  EXPECT_EQ(driverOf(Value("DBFMDX")), Driver::kMdx);
  EXPECT_EQ(driverOf(Value("ADS")), std::nullopt);
  DbServer unknown(logDefinition());
  // An unknown driver leaves a closed server, as other failed opens do, although the table itself
  // exists.
  unknown.init(path, {}, {}, Value("ADS"));
  EXPECT_FALSE(unknown.used());

  // PREINIT sees the arguments taken over; POSTINIT runs also after a failed open.
  struct Hooked : DbServer {
    explicit Hooked(std::string folder) : DbServer(logDefinition()), folder(std::move(folder)) {}
    // Setting folder and file name here shows that init() resolves the path after this hook:
    // without them the server would look for the definition's VELMARW.DBF.
    void preInit() override {
      shareAtPreInit = sharedMode();
      setFolder(folder);
      setFileName("log.dbf");
    }
    void postInit() override { usedAtPostInit = used(); }
    std::string folder;
    Value shareAtPreInit;
    // Empty until postInit() runs, so comparing it with false proves both that the hook ran and
    // that the open had failed.
    std::optional<bool> usedAtPostInit;
  };
  Hooked ok(dir.str() + "/");
  ok.init({}, false);
  EXPECT_EQ(ok.shareAtPreInit, Value(false));
  EXPECT_EQ(ok.usedAtPostInit, true);
  Hooked missing(dir / "nowhere/");
  missing.init();
  EXPECT_EQ(missing.usedAtPostInit, false);
}

TEST_F(DbServerTest, OrderOperationsDelegateToTheWorkArea) {
  auto s = open();
  // These become records 1 to 4; by call sign the order is 2, 4, 3, 1.
  addQsos(*s, {"DL3CC", "DL1AA", "DL2BB", "DL1AB"});
  {
    // The index is built through a separate work area on the same table, so the server learns of
    // it through setIndex below.
    WorkArea w;
    w.use(path);
    ASSERT_EQ(createOrders(w, dir / "log.cdx", {{"log1", "CALLSIGN"}, {"log12", "STR(BAND)"}}),
              CreateResult::kOk);
  }
  ASSERT_TRUE(s->setIndex(dir / "log.cdx"));
  EXPECT_EQ(s->orderInfo(DBOI_NAME), Value("LOG1"));
  EXPECT_EQ(s->orderInfo(DBOI_ORDERCOUNT), Value(2));
  ASSERT_TRUE(s->setOrder(Value(2)));
  EXPECT_EQ(s->orderInfo(DBOI_NAME), Value("LOG12"));
  ASSERT_TRUE(s->setOrder(Value("Log1"), "LOG.CDX"));
  // A failed setOrder leaves the controlling order as it was, which the next line confirms.
  EXPECT_FALSE(s->setOrder(Value("log99")));
  EXPECT_EQ(s->orderInfo(DBOI_NAME), Value("LOG1"));
  EXPECT_EQ(s->orderInfo(DBOI_EXPRESSION), Value("CALLSIGN"));

  // A shorter key matches on its leading characters and stops at the first match: DL1AA, record 2,
  // comes before DL1AB, record 4.
  EXPECT_TRUE(s->seek(Value("DL1")));
  EXPECT_EQ(s->recNo(), 2u);
  EXPECT_FALSE(s->seek(Value("DL9")));
  EXPECT_TRUE(s->eof());

  // Setting a bound returns the previous one, NIL here because none was set. 0 is the top and 1
  // the bottom.
  EXPECT_EQ(s->orderScope(0, Value("DL1")), Value());
  EXPECT_EQ(s->orderScope(1, Value("DL1")), Value());
  std::uint64_t reads = WorkArea::recordReads();
  // With "DL1" as both bounds the scope takes in the keys starting with it, DL1AA and DL1AB, hence
  // 2.
  EXPECT_EQ(s->orderKeyCount(), 2u);
  EXPECT_EQ(xbase::send(*s, Symbol("ORDERKEYCOUNT")), Value(2.0));
  EXPECT_EQ(WorkArea::recordReads(), reads);  // the index alone answers
  // The scope belongs to the order it was set on, so log12 still counts all four keys.
  EXPECT_EQ(s->orderKeyCount(Value("log12")), 4u);
  EXPECT_EQ(s->orderInfo(DBOI_SCOPETOP), Value("DL1"));
  ASSERT_TRUE(s->clearScope());
  EXPECT_EQ(s->orderKeyCount(), 4u);

  // The single = compares by leading characters, so 'DL2' accepts DL2BB, which is record 3.
  ASSERT_TRUE(s->setFilter(Value("CALLSIGN = 'DL2'")));
  s->goTop();
  EXPECT_EQ(s->recNo(), 3u);
  ASSERT_TRUE(s->clearFilter());

  // Order 0 returns to record order with an empty order name, while the index file stays open for
  // the reindex below.
  ASSERT_TRUE(s->setOrder(Value(0)));
  EXPECT_EQ(s->orderInfo(DBOI_NAME), Value(""));
  s->goTop();
  EXPECT_EQ(s->recNo(), 1u);
  EXPECT_TRUE(s->reindex());
}

TEST_F(DbServerTest, MovementsNotifyBoundClientsWithTheirCodes) {
  // Opened exclusively because of the zap at the end, which a shared server refuses.
  auto s = open(false);
  addQsos(*s, {"DL1AA", "DL2BB", "DL3CC"});
  ASSERT_EQ(createOrder(s->area(), dir / "log.cdx", {"log1", "CALLSIGN"}), CreateResult::kOk);
  GridDouble grid;
  s->registerClient(grid);
  // Clears the codes before the action, so a comparison covers that action alone and also catches
  // a notification sent twice.
  auto codesOf = [&](const std::function<void()>& action) {
    grid.codes.clear();
    action();
    return grid.codes;
  };
  using Codes = std::vector<int>;
  // Codes{3} is a vector with the single element 3, not three zeros. Moves by distance, record
  // number or key share this code; the top, the bottom and an append have their own.
  EXPECT_EQ(codesOf([&] { s->skip(); }), Codes{3});
  EXPECT_EQ(codesOf([&] { s->goTo(1); }), Codes{3});
  EXPECT_EQ(codesOf([&] { xbase::set(*s, Symbol("RECNO"), Value(2)); }), Codes{3});
  EXPECT_EQ(codesOf([&] { s->seek(Value("DL2")); }), Codes{3});
  EXPECT_EQ(codesOf([&] { s->goTop(); }), Codes{4});
  EXPECT_EQ(codesOf([&] { s->goBottom(); }), Codes{5});
  EXPECT_EQ(codesOf([&] { s->append(); }), Codes{7});
  EXPECT_EQ(codesOf([&] { s->setOrder(Value(0)); }), Codes{10});
  EXPECT_EQ(codesOf([&] { s->setFilter(Value("BAND == 0")); }), Codes{10});
  EXPECT_EQ(codesOf([&] { s->clearFilter(); }), Codes{10});
  EXPECT_EQ(codesOf([&] { s->fieldPut(Value("CALLSIGN"), "X"); }), Codes{});
  s->goTo(2);
  // The pass runs over the table but sends a single code at the end instead of one per record
  // moved to.
  EXPECT_EQ(codesOf([&] { s->replace(Value("Y"), Value("GQSL"), {}); }), Codes{2});
  EXPECT_EQ(s->recNo(), 2u);  // back on the record the pass started from
  EXPECT_EQ(s->fieldGet(Value("GQSL")), Value("Y"));
  s->goTo(1);
  // Record 1 becomes the one with band 40. The others stay at 0 and sort by call sign, so DL2BB
  // comes first and DL1AA last.
  s->fieldPut(Value("BAND"), 40);
  s->goTo(2);
  EXPECT_EQ(codesOf([&] { EXPECT_TRUE(s->sort(dir / "sorted.dbf", Value("BAND, CALLSIGN"))); }),
            Codes{2});
  EXPECT_EQ(s->recNo(), 2u);
  {
    WorkArea sorted;
    sorted.use(dir / "sorted.dbf");
    EXPECT_EQ(sorted.fieldGet("CALLSIGN"), Value("DL2BB     "));
    sorted.goBottom();
    EXPECT_EQ(sorted.fieldGet("CALLSIGN"), Value("DL1AA     "));  // band 40 last
  }
  EXPECT_EQ(codesOf([&] { s->deleteRecord(); }), Codes{});
  EXPECT_EQ(codesOf([&] { s->pack(); }), Codes{10});
  EXPECT_EQ(codesOf([&] { s->zap(); }), Codes{10});

  // A program code reaches every client unchanged, in registration order.
  std::vector<std::string> order;
  // A plain function can be a client beside an object. It stays registered to the end of the test,
  // so the later checks look at the grid's codes alone.
  s->clients().add([&](int code, const Value&) { order.push_back("f" + std::to_string(code)); });
  grid.codes.clear();
  EXPECT_EQ(xbase::send(*s, Symbol("NOTIFY"), {Value(-1), Value("log")}), Value(true));
  EXPECT_EQ(grid.codes, Codes{-1});
  EXPECT_EQ(grid.descriptions.back(), Value("log"));
  EXPECT_EQ(order, std::vector<std::string>{"f-1"});

  // Suspension is counted; nothing reaches a client while it lasts.
  s->suspendNotification();
  s->suspendNotification();
  EXPECT_EQ(codesOf([&] {
              s->goTop();
              s->notify(-1);
            }),
            Codes{});
  // One reset undoes one of the two suspensions, so the next movement is still silent; the second
  // reset, sent by name, ends the silence.
  s->resetNotification();
  EXPECT_EQ(codesOf([&] { s->goTop(); }), Codes{});
  xbase::send(*s, Symbol("RESETNOTIFICATION"));
  EXPECT_EQ(codesOf([&] { s->goTop(); }), Codes{4});
  s->unregisterClient(grid);
  EXPECT_EQ(codesOf([&] { s->goTop(); }), Codes{});
}

TEST_F(DbServerTest, ARelationPositionsTheChildAndTellsItsClients) {
  std::string laz = dir / "laz.dbf", lan = dir / "lan.dbf";
  ASSERT_TRUE(createTable(laz, {{"PREFIX", 'C', 6, 0}, {"REF_LA", 'C', 6, 0}}));
  ASSERT_TRUE(createTable(lan, {{"REF_LA", 'C', 6, 0}, {"LAND", 'C', 38, 0}}));
  {
    WorkArea p, c;
    p.use(laz);
    c.use(lan);
    // The last reference, 999, has no match in the child table and serves the failed lookup below.
    for (auto [prefix, ref] : {std::pair{"DL", "230"}, {"KH6", "110"}, {"ZZ", "999"}}) {
      p.append();
      p.fieldPut("PREFIX", prefix);
      p.fieldPut("REF_LA", ref);
    }
    for (auto [ref, land] : {std::pair{"110", "Hawaii"}, {"230", "Germany"}}) {
      c.append();
      c.fieldPut("REF_LA", ref);
      c.fieldPut("LAND", land);
    }
    p.commit();
    c.commit();
    p.unlock();
    c.unlock();
    // The relation looks the parent's REF_LA up by key, so the child needs an order on that field,
    // which setIndex makes current below.
    ASSERT_EQ(createOrder(c, dir / "lan.cdx", {"la", "REF_LA"}), CreateResult::kOk);
  }
  DbServer parent, child;
  parent.init(laz);
  child.init(lan);
  ASSERT_TRUE(child.setIndex(dir / "lan.cdx"));
  GridDouble grid;
  child.registerClient(grid);
  ASSERT_TRUE(
      xbase::send(parent, Symbol("SETRELATION"), {Value::checked(child), Value(Symbol("REF_LA"))})
          .asLogic());
  // Record 2 is KH6 with reference 110, which leads the child to Hawaii and sends its client one
  // movement code.
  parent.goTo(2);
  EXPECT_EQ(child.fieldGet(Value("LAND")).asString().substr(0, 6), "Hawaii");
  EXPECT_EQ(grid.codes, std::vector<int>{3});
  parent.skip();  // a reference no country has
  EXPECT_TRUE(child.eof());
  // Past the end the field reads as blanks of its full width, 38, not as NIL.
  EXPECT_EQ(child.fieldGet(Value("LAND")), Value(std::string(38, ' ')));
  parent.clearRelation();
  grid.codes.clear();
  // Moves the parent again to show that, once the relation is cleared, the child's clients hear
  // nothing of it.
  parent.goTop();
  EXPECT_TRUE(grid.codes.empty());
}

TEST_F(DbServerTest, ProgramMethodsReachEveryServerClass) {
  // Added after the fixture has already defined TESTLOG_VO, so the method has to reach classes
  // that exist as well. The arguments may be empty and are checked before the first is read.
  addServerMethod("__TESTEXT", [](DbServer& s, std::span<const Value> args) {
    return Value(s.fileName() + ":" + (args.empty() ? "" : args[0].asString()));
  });
  Value made = xbase::createInstance(Symbol("TESTLOG_VO"), {Value(path)});
  EXPECT_EQ(xbase::send(*made.asObject(), Symbol("__TESTEXT"), {Value("x")}), Value("log.dbf:x"));
  EXPECT_TRUE(xbase::hasAccess(*made.asObject(), Symbol("CALLSIGN")));  // field accessors kept
}

}  // namespace
}  // namespace table
