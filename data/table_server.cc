#include "data/table_server.h"

#include "platform/os/folders.h"
#include "platform/xbase/strings.h"

namespace data {
namespace {

std::string_view symbolOf(const table::FieldRow& row) {
  return row.symbol.empty() ? row.name : row.symbol;
}

}  // namespace

FieldDescription::FieldDescription(xbase::Symbol className, table::Label label, char type,
                                   int width, int decimals, std::string picture)
    : FieldSpecification(std::move(label), type, width, decimals, std::move(picture)),
      className_(className) {}

std::string descriptionClassName(const table::ServerDefinition& definition, std::size_t row) {
  return std::string(definition.className) + "_" + std::string(symbolOf(definition.fields[row]));
}

std::shared_ptr<FieldDescription> describeField(const table::ServerDefinition& definition,
                                                std::size_t row) {
  const table::FieldRow& f = definition.fields[row];
  std::string_view symbol = symbolOf(f);
  table::Label label{xbase::Symbol(symbol),
                     f.caption.empty() ? table::captionOf(symbol) : std::string(f.caption),
                     {},
                     f.helpContext.empty()
                         ? std::string(definition.label) + "_" + std::string(symbol)
                         : std::string(f.helpContext)};
  auto spec =
      std::make_shared<FieldDescription>(xbase::Symbol(descriptionClassName(definition, row)),
                                         std::move(label), f.type, f.width, f.decimals, "");
  if (!f.picture.empty()) spec->setPicture(std::string(f.picture));
  return spec;
}

xbase::Array fieldDescOf(const table::ServerDefinition& definition) {
  xbase::Array rows;
  for (std::size_t i = 0; i < definition.fields.size(); ++i) {
    const table::FieldRow& f = definition.fields[i];
    rows.add(xbase::Array{xbase::Symbol(symbolOf(f)), std::string(f.name),
                          xbase::Value(describeField(definition, i))});
  }
  return rows;
}

TableServer::TableServer(const table::ServerDefinition& definition, std::string_view className)
    : DbServer(definition),
      className_(className.empty() ? xbase::Symbol(definition.className)
                                   : xbase::Symbol(className)) {}

xbase::Array TableServer::FIELDDESC() const {
  return fieldDescOf(*definition());
}

xbase::Array TableServer::FIELDSPECS() const {
  xbase::Array pairs;
  if (!used()) return pairs;
  const table::ServerDefinition& d = *definition();
  for (std::size_t i = 0; i < d.fields.size(); ++i) {
    if (fieldPos(d.fields[i].name) == 0) continue;
    pairs.add(
        xbase::Array{xbase::Symbol(symbolOf(d.fields[i])), xbase::Value(describeField(d, i))});
  }
  return pairs;
}

xbase::Value TableServer::get(std::string_view field) const {
  return fieldGet(xbase::Value(std::string(field)));
}

xbase::Value TableServer::put(std::string_view field, const xbase::Value& value) {
  return fieldPut(xbase::Value(std::string(field)), value);
}

void TableServer::openInProgramFolder(std::string_view name, std::string_view file,
                                      const xbase::Value& shared, bool readOnly) {
  std::string folder = programFolder();
  setFolder(folder);
  setFileName(std::string(name));
  setDriver(std::string("DBFCDX"));
  if (shared.isLogic()) setSharedMode(shared);
  if (readOnly) setReadOnlyMode(true);
  init(folder + std::string(file));
}

std::string programFolder() {
  std::string folder = os::programFolder();
  folder.resize(xbase::trimRight(folder).size());
  return folder;
}

void defineGeneratedClass(const table::ServerDefinition& definition) {
  table::registerServerClasses();
  const table::ServerDefinition* def = &definition;
  // The description classes.
  for (std::size_t row = 0; row < definition.fields.size(); ++row) {
    xbase::defineClass<FieldDescription>(descriptionClassName(definition, row))
        .inherits("FIELDSPEC")
        .factory([def, row]() { return describeField(*def, row); });
  }
  auto c = xbase::defineClass<table::DbServer>(definition.className);
  c.inherits("DBSERVER")
      .factory(
          [def](xbase::Value file, xbase::Value share, xbase::Value readOnly, xbase::Value driver) {
            auto server = std::make_shared<TableServer>(*def);
            server->init(file, share, readOnly, driver);
            return server;
          });
  // Any server on this field table answers with the description classes, also one made by a
  // subclass that brought its own table.
  auto descOf = [](table::DbServer& s) {
    return s.definition() ? fieldDescOf(*s.definition()) : xbase::Array();
  };
  c.access("FIELDDESC", descOf).method("FIELDDESC", descOf);
  auto specsOf = [](table::DbServer& s) {
    auto* t = dynamic_cast<TableServer*>(&s);
    return t ? t->FIELDSPECS() : s.fieldSpecs();
  };
  c.access("FIELDSPECS", specsOf).method("FIELDSPECS", specsOf);
  for (std::size_t row = 0; row < definition.fields.size(); ++row) {
    const table::FieldRow& f = definition.fields[row];
    xbase::Value name{xbase::Symbol(symbolOf(f))};
    // A field declared under another symbol is reached by both names.
    for (std::string_view member : {symbolOf(f), f.name}) {
      c.access(member, [def, row, name](table::DbServer& s) {
        return s.definition() == def ? s.rowGet(row) : s.fieldGet(name);
      });
      c.assign(member, [def, row, name](table::DbServer& s, xbase::Value v) {
        return s.definition() == def ? s.rowPut(row, v) : s.fieldPut(name, v);
      });
    }
  }
}

void defineTableClass(std::string_view name, const table::ServerDefinition& definition,
                      TableFactory make) {
  xbase::defineClass<TableServer>(name)
      .inherits(definition.className)
      .factory([make](std::span<const xbase::Value> args) { return make(args); });
}

}  // namespace data
