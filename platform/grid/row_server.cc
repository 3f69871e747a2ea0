/*
 * Presents the current row of a data source as an object whose fields can be read by name. Field
 * names from all sources gather in one set, and the class is defined again from the whole set when
 * a new name arrives. A row server can thus have accessors for fields its source lacks; fieldGet
 * raises the error for those.
 */
#include "platform/grid/row_server.h"

#include <unordered_set>

#include "platform/xbase/binding.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error.h"

namespace grid {
namespace {

const xbase::Symbol kClass("GRIDROW");

std::unordered_set<xbase::Symbol>& knownFields() {
  static std::unordered_set<xbase::Symbol> names;
  return names;
}

void registerClass() {
  auto def = xbase::defineClass<RowServer>("GRIDROW");
  def.method("FIELDGET", [](RowServer& r, xbase::Value which) { return r.fieldGet(which); })
      .access("RECNO", [](RowServer& r) { return xbase::Value(r.source().current()); })
      .access("DELETED", [](RowServer& r) { return r.source().deleted(); })
      .access("EOF", [](RowServer& r) { return r.source().eof(); });
  for (xbase::Symbol name : knownFields()) {
    // The accessor keeps the name, not an index, because the same field can sit at different
    // positions in different sources.
    xbase::Value key(std::string(name.name()));
    def.access(name.name(), [key](RowServer& r) { return r.fieldGet(key); });
  }
}

}  // namespace

RowServer::RowServer(DataSource& source) : source_(source) {
  static const bool registered = [] {
    registerClass();
    return true;
  }();
  (void)registered;
  scope_.set(xbase::Symbol("SERVER"), xbase::Value::checked(*this));
}

xbase::Symbol RowServer::className() const {
  return kClass;
}

xbase::Value RowServer::fieldGet(const xbase::Value& which) const {
  // Numbers count from 1, so 1 becomes index 0, while 0 becomes -1 and is refused. Values of other
  // types keep the -1.
  int index = -1;
  if (which.isNumber())
    index = static_cast<int>(which.asNumber()) - 1;
  else if (which.isString())
    index = source_.fieldIndex(xbase::Symbol(which.asString()));
  else if (which.isSymbol())
    index = source_.fieldIndex(which.asSymbol());
  if (index < 0 || index >= static_cast<int>(source_.fields().size()))
    xbase::raiseError(xbase::Error{.kind = xbase::ErrorKind::kArgument,
                                   .operation = "FIELDGET",
                                   .description = "no such field",
                                   .args = {which}});
  return source_.fieldGet(index);
}

void registerRowFields(const std::vector<FieldDef>& fields) {
  bool added = false;
  for (const FieldDef& f : fields) added |= knownFields().insert(f.name).second;
  // A class registers whole; the first row server registers it when nothing was added.
  if (added) registerClass();
}

}  // namespace grid
