// VELMARADIF: the ADIF writer reached by class name over a table server of the log.
#include "import/velmaradif.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/log_file.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error.h"
#include "platform/xbase/object_model.h"

namespace qsoimport {
namespace {

TEST(VelmarAdifTest, CallableByNameOverATableServer) {
  os::testing::ScratchFolder folder;
  ASSERT_TRUE(
      table::createTable(folder / "LOG.DBF", table::structureOf(data::logFileDefinition())));
  for (const char* name : {"lan.dbf", "la1n.dbf"})
    ASSERT_TRUE(table::createTable(
        folder / name, {{"DXCC", 'C', 5, 0}, {"ADIF_NBR", 'N', 5, 0}, {"FIRST_LAND", 'N', 1, 0}}));
  ASSERT_TRUE(
      table::createTable(folder / "la2.dbf", {{"DXCC", 'C', 5, 0}, {"ADD_DXCC", 'C', 5, 0}}));
  const std::string previous = os::programFolder();
  os::setProgramFolder(folder.str() + "/");
  defineAdifWriterClass();
  table::WorkArea log;
  log.use(folder / "LOG.DBF", "", table::OpenOptions{false, false});
  log.append();
  log.fieldPut("CALLSIGN", xbase::Value(std::string("DL1ABC")));
  log.fieldPut("BAND", xbase::Value(20.0));
  log.close();

  auto server = std::make_shared<table::DbServer>();
  server->init(xbase::Value(folder / "LOG.DBF"));
  ASSERT_TRUE(server->used());
  const xbase::Value made =
      xbase::createInstance(xbase::Symbol("VELMARADIF"), {xbase::Value(server)});
  auto* writer = made.objectAs<VELMARADIF>();
  ASSERT_TRUE(writer);
  xbase::Array flags(kAdifFlagCount);
  for (std::size_t i = 1; i <= flags.size(); ++i) flags.at(i) = xbase::Value(i == 17);
  xbase::send(*writer, xbase::Symbol("SETFIELDARRAY"), {xbase::Value(flags)});
  EXPECT_EQ(xbase::send(*writer, xbase::Symbol("CREATEADIFRECORD")).asString(),
            "<CALL:6>DL1ABC \r\n<BAND:3>20m \r\n<EOR>\r\n");
  EXPECT_EQ(xbase::send(*writer, xbase::Symbol("SETADIFDXCC")).asString(), "<DXCC:1>0 ");
  xbase::send(*writer, xbase::Symbol("REMOVEVAR"));
  EXPECT_THROW(VELMARADIF(xbase::Value("not a server")), xbase::RuntimeError);
  os::setProgramFolder(previous);
}

}  // namespace
}  // namespace qsoimport
