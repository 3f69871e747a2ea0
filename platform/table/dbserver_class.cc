// DBSERVER and the generated table classes by name.
#include <map>
#include <memory>

#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"

namespace table {
namespace {

using xbase::Value;

// The map is built on first use, whatever order source files initialize in. Names are keys exactly
// as spelled, so a second method under the same spelling takes the place of the first.
std::map<std::string, ServerMethod>& extensions() {
  static std::map<std::string, ServerMethod> methods;
  return methods;
}

// A value that is not a number, or is zero or negative, becomes 0. Fractions are cut: 12.7 gives
// 12, and 0.5 passes the test above zero yet still gives 0.
std::uint32_t recordArg(const Value& v) {
  return v.isNumber() && v.asNumber() > 0 ? static_cast<std::uint32_t>(v.asNumber()) : 0;
}

// NIL, numbers and other types give "", the same value the server methods have as default for an
// omitted bag or filter text.
std::string textArg(const Value& v) {
  if (v.isString()) return v.asString();
  if (v.isSymbol()) return v.asSymbol().str();
  return {};
}

// A read-only property that may also be called as a method.
template <typename F>
void both(xbase::ClassDef<DbServer>& c, std::string_view name, F getter) {
  c.access(name, getter);
  c.method(name, getter);
}

}  // namespace

void addServerMethod(std::string_view name, ServerMethod method) {
  // The key is copied into a string of its own because the view may not outlive the call. The
  // entry must be stored before the registration below, which reads the map.
  extensions()[std::string(name)] = std::move(method);
  // Defines DBSERVER again as a whole, so a method added after the first registration is included
  // too.
  registerServerClasses();
}

void registerServerClasses() {
  registerFieldSpecClass();
  auto c = xbase::defineClass<DbServer>("DBSERVER");
  // init() runs on the finished object because it calls the virtual preInit() and postInit(). A
  // failed open still returns a server; the program finds out through USED or STATUS.
  c.factory([](Value file, Value share, Value readOnly, Value driver) {
    auto server = std::make_shared<DbServer>();
    server->init(file, share, readOnly, driver);
    return server;
  });
  // Pointers to virtual functions dispatch on the object, so a call by name reaches a subclass's
  // override.
  c.method("PREINIT", &DbServer::preInit).method("POSTINIT", &DbServer::postInit);

  // Assigning one of these only stores the value. A table that is already open keeps its mode and
  // order: NORDER is read by init(), whereas SETORDER switches the order of an open table.
  c.access("CDBFPATH", &DbServer::folder)
      .assign("CDBFPATH", &DbServer::setFolder)
      .access("CNAME", &DbServer::fileName)
      .assign("CNAME", &DbServer::setFileName)
      .access("XDRIVER", &DbServer::driver)
      .assign("XDRIVER", &DbServer::setDriver)
      .access("LREADONLYMODE", &DbServer::readOnlyMode)
      .assign("LREADONLYMODE", &DbServer::setReadOnlyMode)
      .access("LSHAREDMODE", &DbServer::sharedMode)
      .assign("LSHAREDMODE", &DbServer::setSharedMode)
      .access("NORDER", &DbServer::order)
      .assign("NORDER", &DbServer::setOrderNumber);

  both(c, "USED", &DbServer::used);
  // NIL means the last request succeeded, so a program can test for it. A failure without a
  // description of its own falls back to the general text for its kind, and thus never reads as
  // success.
  both(c, "STATUS", [](DbServer& s) {
    const xbase::Error* e = s.status();
    return e ? Value(e->description.empty() ? std::string(xbase::describe(e->kind))
                                            : e->description)
             : Value();
  });
  both(c, "FIELDDESC", &DbServer::fieldDesc);
  both(c, "INDEXLIST", &DbServer::indexList);
  both(c, "FIELDSPECS", &DbServer::fieldSpecs);
  both(c, "ALIAS", &DbServer::alias);
  both(c, "FULLPATH", &DbServer::fullPath);
  both(c, "EOF", &DbServer::eof);
  both(c, "BOF", &DbServer::bof);
  both(c, "FOUND", &DbServer::found);
  both(c, "RECNO", &DbServer::recNo);
  both(c, "LASTREC", &DbServer::lastRec);
  both(c, "RECCOUNT", &DbServer::lastRec);
  both(c, "FCOUNT", &DbServer::fcount);
  both(c, "DELETED", &DbServer::deleted);
  both(c, "DBSTRUCT", &DbServer::dbStruct);
  // The assignment is a real move through goTo(), with its notification, but the success value is
  // dropped. Use GOTO where the result matters.
  c.assign("RECNO", [](DbServer& s, Value recno) { s.goTo(recordArg(recno)); });

  c.method("GOTOP", &DbServer::goTop)
      .method("GOBOTTOM", &DbServer::goBottom)
      .method("SKIP",
              [](DbServer& s, Value n) {
                // Only a missing or non-numeric count means 1; an explicit 0 is passed on as 0.
                // Fractions are cut toward zero, so -2.9 skips back 2 records.
                return s.skip(n.isNumber() ? static_cast<std::int64_t>(n.asNumber()) : 1);
              })
      .method("GOTO", [](DbServer& s, Value recno) { return s.goTo(recordArg(recno)); })
      .method("SEEK", [](DbServer& s, Value key, Value soft, Value last) {
        // Stays unset unless a logical was given, so that seek() can tell an omitted argument from
        // an explicit FALSE.
        std::optional<bool> softSeek;
        if (soft.isLogic()) softSeek = soft.asLogic();
        return s.seek(key, softSeek, last.isLogic() && last.asLogic());
      });

  c.method("FIELDNAME", &DbServer::fieldName)
      .method("FIELDPOS", [](DbServer& s, Value name) { return s.fieldPos(textArg(name)); })
      .method("FIELDINFO", &DbServer::fieldInfo)
      .method("FIELDGET", &DbServer::fieldGet)
      .method("FIELDPUT", &DbServer::fieldPut);

  // LOCK is a second name for RLOCK. An omitted record number arrives as 0, which for UNLOCK
  // releases every lock, not just that of the current record.
  c.method("APPEND", &DbServer::append)
      .method("DELETE", &DbServer::deleteRecord)
      .method("RECALL", &DbServer::recall)
      .method("RLOCK", [](DbServer& s, Value recno) { return s.rlock(recordArg(recno)); })
      .method("LOCK", [](DbServer& s, Value recno) { return s.rlock(recordArg(recno)); })
      .method("FLOCK", &DbServer::flock)
      .method("UNLOCK", [](DbServer& s, Value recno) { return s.unlock(recordArg(recno)); })
      .method("COMMIT", &DbServer::commit)
      .method("ZAP", &DbServer::zap)
      .method("PACK", &DbServer::pack)
      .method("REFRESH", &DbServer::refresh)
      .method("CLOSE", &DbServer::close)
      .method("REINDEX", &DbServer::reindex);

  // Orders are passed on as values because a number and a tag name select differently; only the
  // bag is reduced to text. SETRELATION without a child server returns FALSE and changes nothing.
  c.method("SETINDEX", [](DbServer& s, Value file) { return s.setIndex(textArg(file)); })
      .method("CLEARINDEX", &DbServer::clearIndex)
      .method("SETORDER",
              [](DbServer& s, Value order, Value bag) { return s.setOrder(order, textArg(bag)); })
      .method("ORDERINFO", [](DbServer& s, int kind, Value bag,
                              Value order) { return s.orderInfo(kind, textArg(bag), order); })
      .method("ORDERKEYCOUNT",
              [](DbServer& s, Value order, Value bag) {
                // The 64-bit count is returned as a double, which is exact up to 2^53.
                return static_cast<double>(s.orderKeyCount(order, textArg(bag)));
              })
      .method("ORDERSCOPE", &DbServer::orderScope)
      .method("SETSCOPE",
              [](DbServer& s, Value top, Value bottom) {
                // With one argument both ends get the same key: SETSCOPE("A") limits the order to
                // "A" through "A". A NIL bottom therefore never means an open end below a given
                // top; ORDERSCOPE sets one end by itself.
                return s.setScope(top, bottom.isNil() ? top : bottom);
              })
      .method("CLEARSCOPE", &DbServer::clearScope)
      .method("SETFILTER", [](DbServer& s, Value filter,
                              Value text) { return s.setFilter(filter, textArg(text)); })
      .method("CLEARFILTER", &DbServer::clearFilter)
      .method("SETRELATION", [](DbServer& s, DbServer* child,
                                Value key) { return child && s.setRelation(*child, key); })
      .method("CLEARRELATION", &DbServer::clearRelation);

  c.method("REPLACE", &DbServer::replace)
      .method("SORT", [](DbServer& s, Value file, Value keys, Value condition) {
        return s.sort(textArg(file), keys, condition);
      });

  c.method("NOTIFY",
           [](DbServer& s, int code, Value description) { return s.notify(code, description); })
      .method("SUSPENDNOTIFICATION", &DbServer::suspendNotification)
      .method("RESETNOTIFICATION", &DbServer::resetNotification)
      .method("REGISTERCLIENT",
              [](DbServer& s, xbase::Object* client) {
                // Turns the number returned by registerClient() into a logical; a missing client
                // gives FALSE.
                return client && s.registerClient(*client) > 0;
              })
      .method("UNREGISTERCLIENT", [](DbServer& s, xbase::Object* client) {
        return client && s.unregisterClient(*client);
      });

  // Each closure holds its own copy of the method, so it does not depend on the map entry, which a
  // later addServerMethod() may overwrite.
  for (const auto& [name, method] : extensions())
    c.method(name, [method = method](DbServer& s, std::span<const Value> args) {
      // The arguments arrive uncounted and unconverted, so the method itself must check how many
      // there are and their types.
      return method(s, args);
    });
}

void defineServerClass(const ServerDefinition& definition) {
  // The closures below keep this address, so the definition must live as long as the class is
  // registered. The address also identifies the field table when a member is accessed.
  const ServerDefinition* def = &definition;
  auto c = xbase::defineClass<DbServer>(definition.className);
  c.inherits("DBSERVER").factory([def](Value file, Value share, Value readOnly, Value driver) {
    auto server = std::make_shared<DbServer>(*def);
    server->init(file, share, readOnly, driver);
    return server;
  });
  for (std::size_t row = 0; row < definition.fields.size(); ++row) {
    const FieldRow& f = definition.fields[row];
    // The symbol also works for lookup by name, since init() registers it as a field alias where
    // it differs from the stored name.
    Value name(xbase::Symbol(f.symbol.empty() ? f.name : f.symbol));
    std::string_view member = f.symbol.empty() ? f.name : f.symbol;
    // A receiver of another field table (a subclass that brought its own) is served by name.
    c.access(member, [def, row, name](DbServer& s) {
      // A row index has meaning only within its own definition: row 2 here may be a different
      // field in another table. The address comparison guards against reading the wrong one.
      return s.definition() == def ? s.rowGet(row) : s.fieldGet(name);
    });
    c.assign(member, [def, row, name](DbServer& s, Value v) {
      return s.definition() == def ? s.rowPut(row, v) : s.fieldPut(name, v);
    });
  }
}

}  // namespace table
