/*
 * Checks the line format through literal inputs: classification, splitting, name matching, quote
 * removal and the checks made before writing. Expected bytes are spelled as escapes, so the
 * results do not depend on the encoding of the source.
 */
#include "platform/ini/profile_format.h"

#include <gtest/gtest.h>

namespace ini {
namespace {

TEST(ProfileFormat, ClassifiesLines) {
  struct Case {
    std::string_view text;
    LineKind kind;
    std::string_view name;
    std::string_view value;
  };
  // The cases cover the order of the tests in parseLine(): a comment wins over '=' and '[', a
  // bracket inside a key does not make a header, and the first '=' splits. Quotes stay on the
  // value, because removing them is left to unquote().
  const Case cases[] = {
      {"", LineKind::kBlank, "", ""},
      {" \t ", LineKind::kBlank, "", ""},
      {"; key=value", LineKind::kComment, "", ""},
      {"  ;[section]", LineKind::kComment, "", ""},
      {"[velmar_paths]", LineKind::kSection, "velmar_paths", ""},
      {"  [ Browser Log ]  ; trailing text", LineKind::kSection, "Browser Log", ""},
      {"[]", LineKind::kSection, "", ""},
      {"[no end", LineKind::kOther, "", ""},
      {"just text", LineKind::kOther, "", ""},
      {"Logfile_Path=C:\\LOG\\", LineKind::kEntry, "Logfile_Path", "C:\\LOG\\"},
      {" \tkey  =  \"a b\"  ", LineKind::kEntry, "key", "\"a b\""},
      {"Spalte1=Call,CALL,10=x", LineKind::kEntry, "Spalte1", "Call,CALL,10=x"},
      {"key=", LineKind::kEntry, "key", ""},
      {"=value", LineKind::kEntry, "", "value"},
      {"Band[2m]=144", LineKind::kEntry, "Band[2m]", "144"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Line line = parseLine(c.text);
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.name, c.name);
    EXPECT_EQ(line.value, c.value);
  }
}

TEST(ProfileFormat, SplitsCrLfAndLfLines) {
  using V = std::vector<std::string_view>;
  // Empty input has no lines, whereas a single line feed makes one empty line.
  EXPECT_EQ(splitLines(""), V{});
  EXPECT_EQ(splitLines("a\r\nb\nc"), (V{"a", "b", "c"}));
  EXPECT_EQ(splitLines("a\r\n\r\n"), (V{"a", ""}));
  EXPECT_EQ(splitLines("\n"), (V{""}));
  EXPECT_EQ(splitLines("a\rb\n"), (V{"a\rb"}));                        // a lone CR is text
  EXPECT_EQ(splitLines("\xEF\xBB\xBF[s]\r\nk=v"), (V{"[s]", "k=v"}));  // an editor's mark
}

TEST(ProfileFormat, NamesMatchIgnoringWindows1252Case) {
  EXPECT_TRUE(sameName("velmar_Paths", "VELMAR_PATHS"));
  EXPECT_TRUE(sameName("CallBookCD", "CallbookCD"));
  EXPECT_TRUE(sameName("\xC4nderung", "\xE4NDERUNG"));  // Ä / ä
  // The distance between the cases varies: 0x8A and 0x9A are 16 apart, 0x9F and 0xFF 96, 0xC0 and
  // 0xE0 32. Folding by adding a fixed 32 would fail here.
  EXPECT_TRUE(sameName("\x8A\x8C\x8E\x9F\xC0\xDE", "\x9A\x9C\x9E\xFF\xE0\xFE"));
  EXPECT_FALSE(sameName("\xD7", "\xF7"));  // multiplication and division signs are no pair
  EXPECT_FALSE(sameName("\xDF", "ss"));
  EXPECT_FALSE(sameName("key", "key "));
  EXPECT_FALSE(sameName("[", "{"));  // differ by 32 but are not letters
  EXPECT_EQ(foldName("Gro\xDF\xC4Z"), "gro\xDF\xE4z");
}

TEST(ProfileFormat, StripsOnlyWholeEnclosingQuotes) {
  // Only the first and last characters are compared, so doubled quotes inside stay as they are. A
  // lone quote, a mismatched pair and a quote that closes before the end leave the value
  // unchanged.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"\"a b\"", "a b"}, {"'x'", "x"},           {"\"\"", ""},           {"\"", "\""},
      {"'a\"", "'a\""},   {"\"a\" b", "\"a\" b"}, {"a \"b\"", "a \"b\""}, {"'it''s'", "it''s"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(unquote(in), out) << in;
}

TEST(ProfileFormat, RejectsWhatWouldNotReadBack) {
  // An error_code is true when it holds an error, so EXPECT_FALSE means the name is accepted.
  EXPECT_FALSE(checkSection("velmar_paths"));
  EXPECT_FALSE(checkSection("Browser Log [alt"));
  EXPECT_TRUE(checkSection("a]b"));
  EXPECT_TRUE(checkSection("a\nb"));
  // Delimiters are harmless in a value, since parseLine() has already split at the first '='; only
  // line breaks are refused there.
  EXPECT_FALSE(checkEntry("Spalte1", "Call,CALL,10 ; [x] = y"));
  EXPECT_FALSE(checkEntry("Band[2m]", ""));
  for (auto [key, value] : {std::pair{"a=b", "v"},
                            {";key", "v"},
                            {"[key", "v"},
                            {"k\r", "v"},
                            {"key", "two\r\nlines"},
                            {"key", "a\nb"}})
    EXPECT_EQ(checkEntry(key, value), std::errc::invalid_argument) << key << " " << value;
}

}  // namespace
}  // namespace ini
