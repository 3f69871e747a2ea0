/*
 * Finds fields by name for a data source and turns values into cell text, where a picture applies
 * to texts and numbers only.
 */
#include "platform/grid/data_source.h"

#include "platform/xbase/date.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/transform.h"

namespace grid {

int DataSource::fieldIndex(xbase::Symbol name) const {
  const auto& all = fields();
  // With duplicate names the first field wins; the others can be reached by index only.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string displayText(const xbase::Value& value, const std::string& picture) {
  if (value.isString())
    return picture.empty() ? value.asString() : xbase::TRANSFORM(value.asString(), picture);
  if (value.isNumber()) {
    const xbase::Number& n = value.number();
    if (!picture.empty()) return xbase::TRANSFORM(n.value, picture);
    if (n.width > 0) return xbase::STR(n.value, n.width, n.decimals);
    return xbase::numberToText(n.value, n.integer ? 0 : -1);
  }
  if (value.isDate()) return xbase::DTOC(value.asDate());
  if (value.isLogic()) return value.asLogic() ? "T" : "F";
  if (value.isSymbol()) return std::string(value.asSymbol().name());
  // NIL and the remaining types show as an empty cell.
  return {};
}

}  // namespace grid
