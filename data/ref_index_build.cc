/*
 * Builds the tags of a compound index in memory from a table's records, then writes them to one
 * file. writeIndexFile runs buildTag for one tag after another, each making its own pass over the
 * table, and calls writeCdx only when all have succeeded. A failure in any tag therefore reaches
 * the caller before the index file is touched. The callers' `error` must point to a string, as it
 * is written without a test.
 */
#include "data/ref_index_build.h"

#include <optional>

#include "platform/table/internal/cdx_builder.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/expression.h"

namespace data {
namespace {

using table::cdx::KeyType;

// The key bytes of `value` for a tag of `type`, or nothing when the value has another type.
std::optional<std::string> keyBytes(const xbase::Value& value, KeyType type, std::size_t length) {
  // Converted first, because widths count table bytes: an umlaut is two bytes in UTF-8 but one in
  // Windows-1252.
  if (type == KeyType::kCharacter && value.isString())
    return table::cdx::characterKey(xbase::utf8ToCp1252(value.asString()), length);
  if (type == KeyType::kNumeric && value.isNumber()) return table::cdx::numberKey(value.asNumber());
  if (type == KeyType::kDate && value.isDate()) return table::cdx::dateKey(value.asDate());
  return std::nullopt;
}

bool buildTag(const ReferenceTag& tag, table::WorkArea& area, const table::BuildProgress& progress,
              table::cdx::TagBuild* out, std::string* error) {
  std::string name(tag.name);
  xbase::CompileOptions options;
  options.schema = area.schema();
  xbase::CompileResult key = xbase::tryCompile(tag.key, options);
  xbase::CompileResult condition = xbase::tryCompile(tag.forExpr, options);
  if (!key.ok() || !condition.ok()) {
    *error = "tag " + name + ": the key or condition does not compile";
    return false;
  }
  xbase::KeyShape shape = key.expression.keyShape();
  // Any other shape, such as a logical one, also lands on kCharacter here and is refused by the
  // check on shape.type below.
  KeyType type = shape.type == 'N'   ? KeyType::kNumeric
                 : shape.type == 'D' ? KeyType::kDate
                                     : KeyType::kCharacter;
  std::size_t length = type == KeyType::kCharacter ? static_cast<std::size_t>(shape.width)
                                                   : table::cdx::kNumericKeyLength;
  if ((shape.type != 'C' && type == KeyType::kCharacter) || length == 0 ||
      length > table::cdx::kMaxKeyLength) {
    *error = "tag " + name + ": the key has no fixed shape";
    return false;
  }

  // Points at the area's current record, so one context serves the whole pass while goTo moves
  // underneath it.
  xbase::Context context{&area.record(), nullptr};
  std::string failure;
  bool stopped = false;
  table::cdx::KeyList keys =
      table::cdx::collectKeys(length, area.lastRec(), [&](std::uint32_t recno, std::string* bytes) {
        // Returning false leaves a record without a key. It cannot end the pass, so after a
        // failure or stop the remaining records fall through here without being read.
        if (!failure.empty() || stopped) return false;
        if (progress && !progress(recno)) {
          stopped = true;
          return false;
        }
        area.goTo(recno);
        // The condition is tested before the key, so a record it excludes cannot fail the build
        // through a key of the wrong type.
        if (!condition.expression.test(context)) return false;
        auto value = keyBytes(key.expression.evaluate(context), type, length);
        if (!value) {
          failure = "tag " + name + ": a key of the wrong type";
          return false;
        }
        *bytes = std::move(*value);
        return true;
      });
  // Needed because a stopped pass still returns a key list, but only a partial one.
  if (stopped) failure = "tag " + name + ": stopped";
  if (!failure.empty()) {
    *error = failure;
    return false;
  }
  out->spec.name = name;
  // The expressions are stored in the table's code page, like the keys.
  out->spec.keyExpr = xbase::utf8ToCp1252(tag.key);
  out->spec.forExpr = xbase::utf8ToCp1252(tag.forExpr);
  out->spec.unique = tag.unique;
  out->spec.type = type;
  out->spec.keyLength = length;
  out->keys = std::move(keys);
  return true;
}

}  // namespace

bool writeIndexFile(table::WorkArea& area, const std::string& path,
                    std::span<const ReferenceTag> tags, const table::BuildProgress& progress,
                    std::string* error) {
  if (!area.used()) {
    *error = "no table open";
    return false;
  }
  std::vector<table::cdx::TagBuild> builds(tags.size());
  // Evaluating a key or condition can throw; the exception is turned into the false and *error
  // that callers expect. An error without a description falls back to the text for its kind.
  try {
    for (std::size_t i = 0; i < tags.size(); ++i)
      if (!buildTag(tags[i], area, progress, &builds[i], error)) return false;
  } catch (const xbase::RuntimeError& e) {
    *error = e.error().description.empty() ? std::string(xbase::describe(e.error().kind))
                                           : e.error().description;
    return false;
  }
  if (table::cdx::writeCdx(path, builds) != table::cdx::Status::kOk) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace data
