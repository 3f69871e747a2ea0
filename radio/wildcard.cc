#include "radio/wildcard.h"

#include <span>

#include "framework/tokens.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/compare.h"
#include "platform/xbase/functions.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/value.h"

namespace radio {
namespace {

constexpr int kTokenWidth = 20;

bool matches(std::u32string_view text, std::u32string_view pattern) {
  std::size_t wild = pattern.find_first_of(U"*?");
  if (wild == std::u32string_view::npos)
    return pattern.empty() ? text.empty() : text.starts_with(pattern);
  if (text.size() < wild || text.substr(0, wild) != pattern.substr(0, wild)) return false;
  if (pattern[wild] == U'?')
    return text.size() > wild && matches(text.substr(wild + 1), pattern.substr(wild + 1));
  std::size_t rest = pattern.find_first_not_of(U'*', wild);
  if (rest == std::u32string_view::npos) return true;
  for (std::size_t from = wild; from < text.size(); ++from)
    if (matches(text.substr(from), pattern.substr(rest))) return true;
  return false;
}

}  // namespace

bool WILDMATCH(std::string_view text, std::string_view pattern) {
  return matches(xbase::toChars(text), xbase::toChars(pattern));
}

std::string FND_TOKEN(std::string_view list, std::string_view value, std::string_view separator) {
  for (std::size_t start = 0;;) {
    std::size_t end = separator.empty() ? std::string_view::npos : list.find(separator, start);
    std::string_view field = list.substr(start, end == std::string_view::npos ? end : end - start);
    if (field.empty()) break;
    std::string upper = xbase::UPPER(field);
    if (xbase::textEquals(upper, value)) return xbase::PADR(upper, kTokenWidth);
    if (end == std::string_view::npos) break;
    start = end + separator.size();
  }
  return xbase::SPACE(kTokenWidth);
}

std::string fndTokenKey(std::string_view field, std::string_view searchText,
                        std::string_view separator) {
  std::string sought = xbase::STRTRAN(xbase::RTRIM(searchText), "*");
  return "FND_TOKEN(" + std::string(field) + "," + xbase::quote(sought) + "," +
         xbase::quote(separator.empty() ? std::string_view(",") : separator) + ")";
}

void registerRadioFunctions() {
  xbase::registerFunction(xbase::FunctionDef{
      xbase::Symbol("FND_TOKEN"), 2, 3,
      [](std::span<const xbase::Value> args) {
        std::string_view separator = ",";
        if (args.size() > 2 && !args[2].isNil()) separator = args[2].asString();
        return xbase::Value(FND_TOKEN(args[0].asString(), args[1].asString(), separator));
      },
      xbase::fixedShape({'C', kTokenWidth, 0})});
}

std::array<std::string, 4> SEPDEFSTRING(std::string_view definition) {
  if (definition.empty()) return {"N", "", "", ""};
  return {framework::TOKEN(definition, 1), framework::TOKEN(definition, 2),
          framework::TOKEN(definition, 3), framework::TOKEN(definition, 4)};
}

}  // namespace radio
