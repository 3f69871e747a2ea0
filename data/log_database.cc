#include "data/log_database.h"

#include "data/log_copies.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/member_registry.h"
#include "data/small_tables.h"

namespace data {

void registerLogDatabaseClasses() {
  registerIndexMethods();
  registerLogFileClasses();
  registerLogCopyClasses();
  registerSmallTableClasses();
  registerMemberRegistryClasses();
}

}  // namespace data
