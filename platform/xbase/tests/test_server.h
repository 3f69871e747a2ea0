// A data server for colour-condition tests: reads the fields of its current row by name
// (`Server:eqsl`) and by FIELDGET(number or name), as the table and array servers do.
#pragma once

#include "platform/xbase/binding.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error.h"

namespace xbase::testing {

class TestServer final : public Object {
 public:
  Symbol className() const override {
    static const Symbol name("TESTSERVER");
    return name;
  }

  const RecordBinding* row = nullptr;  // the current row

  Value fieldGet(const Value& which) const {
    int index = which.isNumber() ? static_cast<int>(which.asNumber()) - 1
                                 : row->schema().find(Symbol(which.asString()));
    if (index < 0 || index >= row->schema().size())
      raiseError(Error{.kind = ErrorKind::kArgument, .operation = "FIELDGET", .args = {which}});
    return row->field(index);
  }

  // Registers the class with a read accessor per field name.
  static void define(std::initializer_list<const char*> fields) {
    auto def = defineClass<TestServer>("TESTSERVER");
    def.method("FIELDGET", [](TestServer& s, Value which) { return s.fieldGet(which); });
    for (const char* f : fields) {
      Value name(f);
      def.access(f, [name](TestServer& s) { return s.fieldGet(name); });
    }
  }
};

}  // namespace xbase::testing
