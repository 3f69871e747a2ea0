#include "data/table_server.h"

#include <gtest/gtest.h>

#include "data/log_file.h"
#include "data/log_record.h"
#include "data/tests/data_fixture.h"
#include "platform/xbase/object_model.h"

namespace data {
namespace {

using testing::DataFolder;
using xbase::Symbol;
using xbase::Value;

class TableServerTest : public ::testing::Test {
 protected:
  void SetUp() override { registerLogFileClasses(); }
  DataFolder folder;
};

xbase::Object& specOf(const xbase::Array& desc, std::size_t row) {
  return *desc.at(row).asArray().at(3).asObject();
}

TEST_F(TableServerTest, FieldDescIsNewOnEveryReadWithDescriptionClasses) {
  folder.create("VELMARW.DBF", logFileDefinition());
  LOG_FILE log;
  xbase::Array first = log.FIELDDESC();
  xbase::Array second = xbase::get(log, Symbol("FIELDDESC")).asArray();
  ASSERT_EQ(first.size(), 59u);
  ASSERT_EQ(second.size(), 59u);
  EXPECT_FALSE(first.sameAs(second));
  for (std::size_t i = 1; i <= 59; ++i) EXPECT_NE(&specOf(first, i), &specOf(second, i));

  const xbase::Array& row = first.at(39).asArray();
  EXPECT_EQ(row.at(1).asSymbol(), Symbol("LOTW_STATE"));
  EXPECT_EQ(row.at(2).asString(), "LOTW_STATE");
  xbase::Object& lotw = specOf(first, 39);
  EXPECT_EQ(lotw.className(), Symbol("LOGFILE_VO_LOTW_STATE"));
  EXPECT_TRUE(xbase::isA(lotw, Symbol("FIELDSPEC")));
  EXPECT_EQ(xbase::get(lotw, Symbol("CAPTION")).asString(), "Lotw State");
  EXPECT_EQ(xbase::get(lotw, Symbol("HELPCONTEXT")).asString(), "Logfile_vo_LOTW_STATE");
  EXPECT_EQ(xbase::get(lotw, Symbol("PICTURE")).asString(), "!");
  EXPECT_EQ(xbase::get(specOf(first, 12), Symbol("CAPTION")).asString(), "Op Name");
  EXPECT_EQ(xbase::get(specOf(first, 45), Symbol("CAPTION")).asString(), "Award1");
  EXPECT_TRUE(xbase::get(specOf(first, 17), Symbol("PICTURE")).isNil());  // BEM: none
  EXPECT_EQ(xbase::get(specOf(first, 17), Symbol("DESCRIPTION")).asString(), "");

  // A description class is also made by name.
  Value made = xbase::createInstance(Symbol("LOGFILE_VO_QSONBR"));
  ASSERT_TRUE(made.isObject());
  EXPECT_EQ(xbase::get(*made.asObject(), Symbol("LENGTH")).asNumber(), 8);
  EXPECT_EQ(xbase::get(*made.asObject(), Symbol("VALTYPE")).asString(), "N");
}

TEST_F(TableServerTest, AccessorsPadReadBackAndReturnTheValueGiven) {
  folder.create("VELMARW.DBF", logFileDefinition());
  Value server = xbase::createInstance(Symbol("LOG_FILE"));
  ASSERT_TRUE(server.isObject());
  xbase::Object& log = *server.asObject();
  EXPECT_EQ(log.className(), Symbol("LOG_FILE"));
  EXPECT_TRUE(xbase::isA(log, Symbol("LOGFILE_VO")));
  ASSERT_TRUE(xbase::send(log, Symbol("APPEND")).asLogic());

  // Through the write accessor the result is exactly the value given; the read pads.
  struct Case {
    const char* field;
    Value written;
    Value read;
  } cases[] = {
      {"CALLSIGN", "DL1ABC", "DL1ABC    "},
      {"OP_NAME", "hans", "hans           "},
      {"AWARD15", "x", "x         "},
      {"BAND", 20.0, 20.0},
      {"DATUM", xbase::Date::fromYmd(2024, 5, 1), xbase::Date::fromYmd(2024, 5, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    auto* t = dynamic_cast<TableServer*>(&log);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->put(c.field, c.written) == c.written) << "C++ put";
    xbase::set(log, Symbol(c.field), c.written);
    Value back = xbase::get(log, Symbol(c.field));
    if (c.read.isString()) {
      EXPECT_EQ(back.asString(), c.read.asString());
    } else if (c.read.isDate()) {
      EXPECT_EQ(back.asDate(), c.read.asDate());
    } else {
      EXPECT_EQ(back.asNumber(), c.read.asNumber());
    }
    // Writing back what was read leaves the field as it was.
    xbase::set(log, Symbol(c.field), back);
    EXPECT_TRUE(xbase::get(log, Symbol(c.field)) == back);
  }
}

TEST_F(TableServerTest, GeneratedClassOpensWithItsFourArguments) {
  std::string path = folder.create("OTHER.DBF", logFileDefinition());
  struct Case {
    const char* name;
    std::vector<Value> args;
    bool shared, readOnly;
  } cases[] = {
      {"file only", {Value(path)}, true, false},
      {"exclusive", {Value(path), Value(false)}, false, false},
      {"read-only", {Value(path), Value(), Value(true)}, true, true},
      {"driver list", {Value(path), Value(), Value(), xbase::Array{Value("DBFCDX")}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Value made = xbase::createInstance(Symbol("LOGFILE_VO"), c.args);
    ASSERT_TRUE(made.isObject());
    auto* server = dynamic_cast<TableServer*>(made.asObject());
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->className(), Symbol("LOGFILE_VO"));
    ASSERT_TRUE(server->used());
    EXPECT_EQ(server->area().shared(), c.shared);
    EXPECT_EQ(server->area().readOnly(), c.readOnly);
    EXPECT_EQ(server->fileName(), "OTHER.DBF");
    EXPECT_EQ(server->FIELDSPECS().size(), 59u);
    EXPECT_EQ(server->label().caption, "Logfile_vo");
  }
}

TEST_F(TableServerTest, MissingFileGivesAClosedServerWithoutBoundFields) {
  LOG_FILE log;
  EXPECT_FALSE(log.used());
  EXPECT_NE(log.status(), nullptr);
  EXPECT_EQ(log.FIELDSPECS().size(), 0u);
  EXPECT_TRUE(log.get("CALLSIGN").isNil());
  EXPECT_EQ(log.FIELDDESC().size(), 59u);  // the field table is still there
}

}  // namespace
}  // namespace data
