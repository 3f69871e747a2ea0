// The table servers of the system: one generic server class driven by a static field table per
// table (table::ServerDefinition), named like the table's generated class ("LOGFILE_VO"), with a
// read and a write accessor per field callable by name, and one field-description class per
// field ("LOGFILE_VO_CALLSIGN", derived from FIELDSPEC).
//
// A table adds a hand-written class on top: a C++ subclass of TableServer whose constructor sets
// folder, file name, driver and modes and then calls init() (the platform's opening steps), and a
// registration of that class by name with defineTableClass. A server whose file cannot be opened
// still exists: used() is false and no field is bound; the constructor reports nothing.
//
// GUI thread only, like the platform server.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/table/dbserver.h"
#include "platform/table/fieldspec.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace data {

// The field description of one field of one server class: a FIELDSPEC whose class is
// "<generated class>_<field symbol>".
class FieldDescription : public table::FieldSpecification {
 public:
  FieldDescription(xbase::Symbol className, table::Label label, char type, int width, int decimals,
                   std::string picture);
  xbase::Symbol className() const override { return className_; }

 private:
  xbase::Symbol className_;
};

// "<definition.className>_<symbol of row>".
std::string descriptionClassName(const table::ServerDefinition& definition, std::size_t row);
// A new description of field row `row` (0-based): label name = the row's symbol, caption = the
// row's caption or the caption rule, no description, help context the row's own or else
// "<label>_<symbol>"; type, width and decimals of the row; the picture only when the row has one.
std::shared_ptr<FieldDescription> describeField(const table::ServerDefinition& definition,
                                                std::size_t row);
// FIELDDESC of a server on `definition`: {symbol, stored name, new description} per row, in
// record order; a new array with new description objects on every call.
xbase::Array fieldDescOf(const table::ServerDefinition& definition);

class TableServer : public table::DbServer {
 public:
  // `className` is the name of the hand-written class the object belongs to; empty: the
  // generated class (definition.className).
  explicit TableServer(const table::ServerDefinition& definition, std::string_view className = {});
  xbase::Symbol className() const override { return className_; }

  // FIELDDESC with the field-description classes; FIELDSPECS likewise for the bound fields.
  xbase::Array FIELDDESC() const;
  xbase::Array FIELDSPECS() const;

  // The accessors of C++ callers: FIELDGET / FIELDPUT of a field by name (field aliases
  // included). NIL while closed; an unknown name raises as FIELDGET does. put returns exactly
  // the value given.
  xbase::Value get(std::string_view field) const;
  xbase::Value put(std::string_view field, const xbase::Value& value);

 protected:
  // The usual hand-written constructor for a table of the program folder: folder, the name
  // `name` and the driver "DBFCDX"; the share mode `shared` (a logical; NIL leaves it unset);
  // read-only when `readOnly`; then the generated constructor with program folder + `file`.
  void openInProgramFolder(std::string_view name, std::string_view file, const xbase::Value& shared,
                           bool readOnly);

 private:
  xbase::Symbol className_;
};

// The program folder as the hand-written constructors use it: with a trailing separator.
std::string programFolder();

// Registers the generated class `definition.className` (a subclass of DBSERVER) with its field
// accessors named by the rows' symbols (and by the stored name where it differs), FIELDDESC /
// FIELDSPECS with the description classes, and one description class per field (a subclass of
// FIELDSPEC created by name without arguments). Created by name it is a TableServer on `definition`
// opened with (file, share, read-only, driver). Registers DBSERVER and FIELDSPEC first. REQUIRES:
// `definition` is static.
void defineGeneratedClass(const table::ServerDefinition& definition);

// Registers the hand-written class `name` over the generated class of `definition`; `make`
// builds an object from the arguments of a creation by name.
using TableFactory =
    std::function<std::shared_ptr<TableServer>(std::span<const xbase::Value> args)>;
void defineTableClass(std::string_view name, const table::ServerDefinition& definition,
                      TableFactory make);

// The argument at `i`, NIL when missing.
inline xbase::Value argAt(std::span<const xbase::Value> args, std::size_t i) {
  return i < args.size() ? args[i] : xbase::Value();
}
// Whether the argument is the logical TRUE.
inline bool isTrue(const xbase::Value& v) {
  return v.isLogic() && v.asLogic();
}

}  // namespace data
