// A table kept in a static object closes at exit after the engine's own registries would have
// gone: the program must still end cleanly (exit code 0). The objects are made before the engine
// is first used, so a registry made on first use would be destroyed before them.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/value.h"

namespace {

table::WorkArea& area() {
  static table::WorkArea a;
  return a;
}

table::DbServer& server() {
  static table::DbServer s;
  return s;
}

}  // namespace

int main() {
  area();
  server();
  char folder[] = "/tmp/velmar-static-XXXXXX";
  if (!::mkdtemp(folder)) return 2;
  const std::string dir = folder;
  // Removed at exit, after the static objects are made: their destructors run first.
  static struct Remove {
    std::string dir;
    ~Remove() { std::filesystem::remove_all(dir); }
  } remove{dir};

  if (!table::createTable(dir + "/log.dbf", {{"CALL", 'C', 10, 0}, {"NOTE", 'M', 10, 0}})) return 3;
  area().use(dir + "/log", {}, {true, false});
  if (table::createOrders(area(), dir + "/log", {{"CALL", "CALL"}}) != table::CreateResult::kOk)
    return 4;
  area().append();
  area().fieldPut("CALL", xbase::Value("DL1ABC"));
  area().fieldPut("NOTE", xbase::Value("kept in a memo"));
  server().init(xbase::Value(dir + "/log.dbf"), xbase::Value(true));
  if (!server().used()) return 5;
  server().append();
  server().fieldPut(xbase::Value("CALL"), xbase::Value("DK2XY"));
  return 0;
}
