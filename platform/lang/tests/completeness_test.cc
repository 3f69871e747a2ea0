// Both shipped resource files must hold every message number the program uses: the numbers its
// windows and messages are known to need, and every literal number a source file passes to
// lang::text, textOr or ERR_MSG.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "platform/lang/resource_file.h"

namespace lang {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = VELMAR_SOURCE_DIR;

// Every message number the program's windows, menus and messages use, as closed ranges.
// 1631 to 1635 are used nowhere; 11814 (not 1814) captions the menu item "&StrahlenDL".
constexpr std::pair<int, int> kUsedNumbers[] = {
    {100, 100},   {105, 111},   {114, 126},   {199, 199},    {400, 400},   {500, 500},
    {800, 800},   {820, 820},   {830, 836},   {850, 871},    {882, 884},   {886, 887},
    {890, 892},   {897, 900},   {910, 929},   {931, 931},    {934, 934},   {990, 990},
    {1000, 1020}, {1027, 1029}, {1032, 1032}, {1050, 1051},  {1060, 1060}, {1067, 1071},
    {1078, 1081}, {1100, 1109}, {1111, 1112}, {1115, 1131},  {1135, 1136}, {1140, 1159},
    {1163, 1165}, {1171, 1175}, {1178, 1178}, {1192, 1192},  {1200, 1242}, {1246, 1267},
    {1269, 1282}, {1284, 1288}, {1290, 1309}, {1311, 1347},  {1351, 1372}, {1377, 1389},
    {1391, 1397}, {1399, 1401}, {1403, 1405}, {1407, 1408},  {1410, 1413}, {1417, 1422},
    {1424, 1447}, {1449, 1462}, {1465, 1513}, {1520, 1520},  {1600, 1630}, {1636, 1638},
    {1700, 1713}, {1715, 1737}, {1740, 1800}, {1802, 1892},  {1894, 1948}, {1952, 2062},
    {2065, 2131}, {2133, 2134}, {2138, 2207}, {2209, 2211},  {2213, 2242}, {2244, 2257},
    {2259, 2259}, {2261, 2525}, {3000, 3037}, {11814, 11814}};

TextTable loadShipped(const char* name) {
  ParseResult r = parseResourceFile((kSourceDir / "resources" / "lang" / name).string());
  EXPECT_TRUE(r.ok) << name << " line " << r.errorLine << ": " << r.error;
  return r.texts;
}

bool skippedFolder(const fs::path& p) {
  std::string name = p.filename().string();
  return name.starts_with(".") || name.starts_with("build");
}

// Literal message numbers in calls of lang::text, textOr and ERR_MSG. The pattern is tried only
// where one of the three names stands, since a regex over every byte of the tree is slow.
std::set<int> numbersIn(const std::string& source) {
  static const std::regex call(R"(^(?:\blang::text|\btextOr|\bERR_MSG)\s*\(\s*(\d+)\s*[,)])");
  std::set<int> found;
  for (const std::string_view name : {"lang::text", "textOr", "ERR_MSG"})
    for (std::size_t at = source.find(name); at != std::string::npos;
         at = source.find(name, at + 1)) {
      // The word must begin here: "mytextOr" is another name.
      if (at > 0 &&
          (std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_'))
        continue;
      const std::string window = source.substr(at, 64);
      std::smatch m;
      if (std::regex_search(window, m, call)) found.insert(std::stoi(m[1]));
    }
  return found;
}

// The numbers of numbersIn over every C++ source of the tree, each with a file that uses it;
// the tree is read once.
const std::map<int, std::string>& numbersInSources() {
  static std::map<int, std::string> found;
  if (!found.empty()) return found;
  for (auto it = fs::recursive_directory_iterator(kSourceDir,
                                                  fs::directory_options::skip_permission_denied);
       it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && skippedFolder(it->path())) {
      it.disable_recursion_pending();
      continue;
    }
    std::string ext = it->path().extension().string();
    if (!it->is_regular_file() || (ext != ".cc" && ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int n : numbersIn(source)) found.emplace(n, fs::relative(it->path(), kSourceDir).string());
  }
  return found;
}

std::set<int> keys(const TextTable& t) {
  std::set<int> k;
  for (const auto& [n, text] : t) k.insert(n);
  return k;
}

std::string placeholders(const std::string& text) {
  std::string marks;
  for (char c : text)
    if (c == '&') marks += c;
  for (const char* p : {"$1$", "$2$", "$3$"})
    if (text.find(p) != std::string::npos) marks += p;
  return marks;
}

TEST(ResourceCompleteness, BothFilesHoldTheSameNonEmptyTexts) {
  TextTable de = loadShipped("VELMARGE.txt");
  TextTable en = loadShipped("VELMARUK.txt");
  EXPECT_EQ(keys(de), keys(en));
  for (const auto& [n, text] : de) {
    EXPECT_FALSE(text.empty()) << n;
    auto other = en.find(n);
    if (other == en.end()) continue;
    EXPECT_FALSE(other->second.empty()) << n;
    // A translation keeps the accelerator and the values its caller fills in.
    EXPECT_EQ(placeholders(text), placeholders(other->second)) << n;
  }
}

TEST(ResourceCompleteness, EveryUsedNumberHasATextInBothFiles) {
  for (const char* name : {"VELMARGE.txt", "VELMARUK.txt"}) {
    TextTable t = loadShipped(name);
    for (auto [first, last] : kUsedNumbers)
      for (int n = first; n <= last; ++n) EXPECT_TRUE(t.contains(n)) << name << " lacks " << n;
    // The scan must see the tree: its calls name a few hundred numbers.
    EXPECT_GT(numbersInSources().size(), 200u);
    for (const auto& [n, file] : numbersInSources())
      EXPECT_TRUE(t.contains(n)) << name << " lacks " << n << ", used in " << file;
  }
}

TEST(ResourceCompleteness, ScanFindsLiteralNumbersOnly) {
  EXPECT_EQ(numbersIn("lang::text(1385); lang::textOr( 2143, \"&Start\"); ERR_MSG(1816, a, b);"
                      "ERR_MSG(1734)"),
            (std::set<int>{1385, 2143, 1816, 1734}));
  EXPECT_EQ(numbersIn("lang::text(n); textOr(kMissing, x); mytextOr(5); ERR_MSG(17a)"),
            std::set<int>{});
}

}  // namespace
}  // namespace lang
