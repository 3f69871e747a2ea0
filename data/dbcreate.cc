#include "data/dbcreate.h"

#include "platform/table/structure_copy.h"
#include "platform/xbase/error.h"

namespace data {

void _DBCREATE(std::string_view file, std::string_view structureFile, table::WorkArea& area,
               std::string_view alias) {
  area.close();
  xbase::Error error;
  if (!table::createFromStructureTable(file, structureFile, &area, alias, &error))
    xbase::raiseError(error);
}

}  // namespace data
