/*
 * Cuts separated text into fields by moving a string view forward over the caller's characters and
 * copying out just the result. skipFields checks tokenCount before it searches, and TOKEN,
 * CHGTOKEN and TOKENQSOIMP build on it. The two array functions share one splitting loop and
 * differ in the trimming they pass in.
 */
#include "framework/tokens.h"

#include "platform/xbase/strings.h"

namespace framework {

namespace {

// Moves `text` to the start of field `field`; false when the text has fewer fields.
bool skipFields(std::string_view& text, int field, std::string_view separator) {
  // The count guarantees that each find below succeeds; npos plus the separator length would wrap
  // around. Field 3 of "a,b,c" drops two characters twice and leaves "c".
  if (tokenCount(text, separator) < field) return false;
  for (int i = 1; i < field; ++i) text.remove_prefix(text.find(separator) + separator.size());
  return true;
}

// Text up to the next separator, or all of it.
std::string_view firstField(std::string_view text, std::string_view separator) {
  if (separator.empty()) return text;
  return text.substr(0, text.find(separator));
}

template <typename TrimField>
std::vector<std::string> splitFields(std::string_view text, std::string_view separator,
                                     TrimField trim) {
  std::vector<std::string> fields;
  fields.reserve(static_cast<std::size_t>(tokenCount(text, separator)));
  while (true) {
    std::size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
    fields.push_back(trim(text.substr(0, end)));
    // Breaking after the push keeps a last empty field: "a," gives "a" and then "".
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + separator.size());
  }
  return fields;
}

}  // namespace

int tokenCount(std::string_view text, std::string_view separator) {
  int count = 1;
  // An empty separator is found without moving forward, so the loop would not end.
  if (separator.empty()) return count;
  for (std::size_t pos = text.find(separator); pos != std::string_view::npos;
       pos = text.find(separator, pos + separator.size()))
    ++count;
  return count;
}

std::string TOKEN(std::string_view text, int field, std::string_view separator) {
  if (!skipFields(text, field, separator)) return {};
  return std::string(firstField(text, separator));
}

std::vector<std::string> STRING2ARRAY(std::string_view text, std::string_view separator) {
  return splitFields(text, separator, [](std::string_view f) { return xbase::ALLTRIM(f); });
}

std::vector<std::string> STR2ARRSEARCH(std::string_view text, std::string_view separator) {
  return splitFields(text, separator, [](std::string_view f) {
    return f.starts_with(" *") ? xbase::RTRIM(f) : xbase::ALLTRIM(f);
  });
}

std::string CHGTOKEN(std::string_view text, int field, std::string_view newText) {
  constexpr std::string_view kComma = ",";
  std::string_view rest = text;
  // skipFields accepts numbers below 1 and stays at the first field, so they are turned away here.
  if (field < 1 || !skipFields(rest, field, kComma)) return std::string(text);
  // rest is a tail of text, so the size difference is its offset: field 2 of "a,bb,c" leaves
  // "bb,c", start 6 - 4 = 2.
  std::size_t start = text.size() - rest.size();
  std::size_t length = firstField(rest, kComma).size();
  std::string result(text);
  result.replace(start, length, newText);
  return result;
}

std::string TOKENQSOIMP(std::string_view text, int field, std::string_view separator,
                        std::string_view quote) {
  if (!skipFields(text, field, separator)) return {};
  if (!quote.empty() && text.starts_with(quote)) {
    text.remove_prefix(quote.size());
    return std::string(text.substr(0, text.find(quote)));
  }
  return std::string(firstField(text, separator));
}

}  // namespace framework
