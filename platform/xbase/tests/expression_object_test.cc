// Grid colour conditions: `Server` bound to the grid's data server.
#include <gtest/gtest.h>

#include "platform/xbase/codepage.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/tests/test_server.h"

namespace xbase {
namespace {

using testing::TestServer;

class ColourConditionTest : public ::testing::Test {
 protected:
  // STATUSMB is not in this list, so the tests read it through Fieldget, and Server:statusmb
  // raises.
  static void SetUpTestSuite() { TestServer::define({"EQSL", "ACFM", "AWKD"}); }

  // Points the server at the row and compiles afresh. The context carries no record, so fields are
  // reached through Server alone; the row must outlive later evaluations, as the pointer stays
  // set.
  bool colour(std::string_view condition, const RecordBinding& row) {
    server_->row = &row;
    return Expression::compile(condition, layoutOptions()).test({nullptr, &scope_});
  }

  std::shared_ptr<TestServer> server_ = std::make_shared<TestServer>();
  // Reads server_ while the fixture is being constructed, so server_ must stay declared above it.
  Scope scope_ = [this] {
    Scope s;
    s.set(Symbol("Server"), Value(server_));
    return s;
  }();
  ErrorRecorder recorder_;
};

TEST_F(ColourConditionTest, TableRows) {
  auto schema = std::make_shared<const Schema>(std::vector<FieldInfo>{
      {Symbol("EQSL"), 'C', 1}, {Symbol("STATUSMB"), 'C', 1}, {Symbol("PUNKTE"), 'N', 2}});
  MemoryRecord row(schema);
  row.set(0, Value("R"));
  // In Windows-1252 this character lies above the letters, which makes the >'W' test below true.
  row.set(1, Value(cp1252ToUtf8("\xA0")));
  row.set(2, Value(Number{5, false, 2, 0}));
  EXPECT_TRUE(colour("Server:eqsl='E' .or. Server:eqsl='R'", row));
  EXPECT_FALSE(colour("Server:eqsl='J' .or. Server:eqsl='Y'", row));
  EXPECT_TRUE(colour("Server:Fieldget('statusmb')>'W'", row));
  EXPECT_FALSE(colour("Server:FIELDGET('statusmb')='C'", row));
  EXPECT_TRUE(colour("Server:Fieldget('punkte')>=5", row));
  EXPECT_TRUE(recorder_.empty()) << recorder_.summary();
}

TEST_F(ColourConditionTest, ArrayRows) {
  Schema columns(std::vector<FieldInfo>{{Symbol("ACFM"), 'N', 5}, {Symbol("AWKD"), 'N', 5}});
  ArrayRowBinding row(columns);
  row.setRow(Array{Value("W"), Value("N")}, 1);
  EXPECT_TRUE(colour("Server:fieldget(1)<>' '", row));
  EXPECT_TRUE(colour("Server:fieldget(2)='N'", row));
  // ACFM is 0, so the condition depends on the second half, AWKD = 3.
  row.setRow(Array{Value(0), Value(3)}, 2);
  EXPECT_TRUE(colour("Server:ACFM > 0 .or. Server:AWKD > 0", row));
  row.setRow(Array{Value(0)}, 3);  // a short row reads NIL past its end
  EXPECT_TRUE(Expression::compile("AWKD == NIL").test({&row}));
}

TEST_F(ColourConditionTest, AServerWithoutTheFieldRaisesOnEveryRow) {
  auto schema =
      std::make_shared<const Schema>(std::vector<FieldInfo>{{Symbol("CALLSIGN"), 'C', 10}});
  MemoryRecord row(schema);
  server_->row = &row;
  // Compiling succeeds, because what Server offers is not known until evaluation.
  Expression condition = Expression::compile("Server:statusmb='C'", layoutOptions());
  // One compiled condition is tested twice to show that the error comes back on the second row
  // instead of being raised once and then swallowed.
  for (int paint = 0; paint < 2; ++paint) {
    auto error = trapError([&] { condition.test({nullptr, &scope_}); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, ErrorKind::kNoMethod);
  }
}

}  // namespace
}  // namespace xbase
