#include "tools/refdata/writer.h"

#include <filesystem>
#include <memory>

#include "platform/table/cdx_builder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/binding.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/expression.h"

namespace refdata {
namespace {

std::string pathIn(const std::string& folder, std::string_view name) {
  return (std::filesystem::path(folder) / std::string(name)).string();
}

std::shared_ptr<const xbase::Schema> schemaOf(const data::ReferenceLayout& layout) {
  std::vector<xbase::FieldInfo> fields;
  for (const data::ReferenceField& f : layout.fields)
    fields.push_back({xbase::Symbol(f.name), f.type, f.length, 0});
  return std::make_shared<xbase::Schema>(std::move(fields));
}

std::string describeError(const xbase::Error& e) {
  std::string text = e.description.empty() ? std::string(xbase::describe(e.kind)) : e.description;
  if (!e.fileName.empty()) text += ": " + e.fileName;
  return text;
}

// The key bytes of `value` for a tag of `type`, or nothing when the value has another type.
std::optional<std::string> keyBytes(const xbase::Value& value, table::cdx::KeyType type,
                                    std::size_t length) {
  using table::cdx::KeyType;
  if (type == KeyType::kCharacter && value.isString())
    return table::cdx::characterKey(xbase::utf8ToCp1252(value.asString()), length);
  if (type == KeyType::kNumeric && value.isNumber()) return table::cdx::numberKey(value.asNumber());
  if (type == KeyType::kDate && value.isDate()) return table::cdx::dateKey(value.asDate());
  return std::nullopt;
}

// One tag's keys over the records of the open table `area`.
bool buildTag(const data::ReferenceTag& tag, const std::shared_ptr<const xbase::Schema>& schema,
              table::WorkArea& area, table::cdx::TagBuild* out, std::string* error) {
  xbase::CompileOptions options;
  options.schema = schema.get();
  xbase::CompileResult key = xbase::tryCompile(tag.key, options);
  xbase::CompileResult condition = xbase::tryCompile(tag.forExpr, options);
  if (!key.ok() || !condition.ok()) {
    *error = "tag " + std::string(tag.name) + ": the key or condition does not compile";
    return false;
  }
  xbase::KeyShape shape = key.expression.keyShape();
  using table::cdx::KeyType;
  KeyType type = shape.type == 'N'   ? KeyType::kNumeric
                 : shape.type == 'D' ? KeyType::kDate
                                     : KeyType::kCharacter;
  std::size_t length = type == KeyType::kCharacter ? static_cast<std::size_t>(shape.width)
                                                   : table::cdx::kNumericKeyLength;
  if ((shape.type != 'C' && type == KeyType::kCharacter) || length == 0) {
    *error = "tag " + std::string(tag.name) + ": the key has no fixed shape";
    return false;
  }

  xbase::MemoryRecord record(schema);
  xbase::Context context{&record, nullptr};
  bool ok = true;
  table::cdx::KeyList keys =
      table::cdx::collectKeys(length, area.lastRec(), [&](std::uint32_t recno, std::string* bytes) {
        if (!ok) return false;
        area.goTo(recno);
        for (int i = 0; i < schema->size(); ++i) record.set(i, area.fieldGet(i + 1));
        record.setRecno(recno);
        record.setDeleted(area.deleted());
        if (!condition.expression.test(context)) return false;
        auto value = keyBytes(key.expression.evaluate(context), type, length);
        if (!value) {
          *error = "tag " + std::string(tag.name) + ": a key of the wrong type";
          return ok = false;
        }
        *bytes = std::move(*value);
        return true;
      });
  if (!ok) return false;
  out->spec.name = std::string(tag.name);
  out->spec.keyExpr = xbase::utf8ToCp1252(tag.key);
  out->spec.forExpr = xbase::utf8ToCp1252(tag.forExpr);
  out->spec.unique = tag.unique;
  out->spec.type = type;
  out->spec.keyLength = length;
  out->keys = std::move(keys);
  return true;
}

}  // namespace

bool writeTable(const data::ReferenceLayout& layout, const std::string& folder,
                const std::vector<std::vector<xbase::Value>>& rows, std::string* error) {
  std::string path = pathIn(folder, layout.table);
  try {
    xbase::Error failure;
    if (!table::createTable(path, data::fieldSpecs(layout), &failure)) {
      *error = describeError(failure);
      return false;
    }
    table::WorkArea area;
    if (!area.tryUse(path, "", table::OpenOptions{false, false}, &failure)) {
      *error = describeError(failure);
      return false;
    }
    for (const std::vector<xbase::Value>& row : rows) {
      if (!area.append()) {
        *error = "cannot append to " + path;
        return false;
      }
      for (std::size_t i = 0; i < row.size() && i < layout.fields.size(); ++i)
        if (!row[i].isNil()) area.fieldPut(static_cast<int>(i) + 1, row[i]);
    }
    if (!area.commit()) {
      *error = "cannot write " + path;
      return false;
    }
    area.close();
  } catch (const xbase::RuntimeError& e) {
    *error = describeError(e.error());
    return false;
  }
  return true;
}

bool buildIndex(const data::ReferenceLayout& layout, const std::string& folder,
                std::string* error) {
  std::string path = pathIn(folder, layout.table);
  try {
    xbase::Error failure;
    table::WorkArea area;
    if (!area.tryUse(path, "", table::OpenOptions{true, true}, &failure)) {
      *error = describeError(failure);
      return false;
    }
    auto schema = schemaOf(layout);
    std::vector<table::cdx::TagBuild> tags(layout.tags.size());
    for (std::size_t i = 0; i < layout.tags.size(); ++i)
      if (!buildTag(layout.tags[i], schema, area, &tags[i], error)) return false;
    if (table::cdx::writeCdx(pathIn(folder, layout.indexFile), tags) != table::cdx::Status::kOk) {
      *error = "cannot write " + pathIn(folder, layout.indexFile);
      return false;
    }
  } catch (const xbase::RuntimeError& e) {
    *error = describeError(e.error());
    return false;
  }
  return true;
}

bool writeReferenceData(const ReferenceData& data, const std::string& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    *error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  using Rows = std::vector<std::vector<xbase::Value>>;
  Rows lan;
  for (const CountryRecord& c : data.countries) {
    using V = xbase::Value;
    // REF_LA LAND BREITE LAENGE ZEIT CN ZN DXCC ITU WAE WPR DEL_CTRY BIS_DATUM VON_DATUM
    // FIRST_LAND ADIF_NBR FIRST_WAE DEL_WAE WAE_BIS WAE_VON OBLAST OBLASTNAME
    lan.push_back({V(c.refLa),
                   V(c.land),
                   V(c.breite),
                   V(c.laenge),
                   V(c.zeit),
                   V(c.cn),
                   V(c.zn),
                   V(c.dxcc),
                   V(c.itu),
                   V(c.wae),
                   V(),
                   V(0),
                   V(),
                   V(),
                   V(c.firstLand),
                   V(c.adifNumber),
                   V(c.firstWae),
                   V(0),
                   V(),
                   V(),
                   V(),
                   V()});
  }
  Rows laz;
  for (const PrefixPointer& p : data.pointers)
    laz.push_back({xbase::Value(p.prefix), xbase::Value(p.refLa)});
  Rows synonym;
  for (const SynonymRecord& s : data.synonyms)
    synonym.push_back({xbase::Value(s.synonyme), xbase::Value(s.ersatz)});

  const std::pair<const data::ReferenceLayout*, const Rows*> tables[] = {
      {&data::lanLayout(), &lan},
      {&data::lazLayout(), &laz},
      {&data::la1nLayout(), nullptr},
      {&data::la2Layout(), nullptr},
      {&data::synonymLayout(), &synonym}};
  for (const auto& [layout, rows] : tables) {
    if (!writeTable(*layout, folder, rows ? *rows : Rows{}, error) ||
        !buildIndex(*layout, folder, error))
      return false;
  }
  return true;
}

}  // namespace refdata
