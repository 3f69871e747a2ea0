// What every window layout must hold, checked over all of them at once: control ids
// and names unique within the layout, every control inside the layout's canvas, and every text
// number it uses (captions and tooltips) present in both shipped language files; and every
// control the program's code looks up by name in some layout.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "main/tests/all_layouts.h"
#include "main/tests/product_sources.h"
#include "platform/lang/resource_file.h"

namespace {

using velmar::testing::allLayouts;

std::string nameOf(const gui::LayoutSpec& l) {
  return std::string(l.name);
}

// Control names match without regard to case.
std::string upperControlName(std::string_view name) {
  std::string upper(name);
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return upper;
}

TEST(LayoutInvariants, TheProgramRegistersLayouts) {
  EXPECT_GT(allLayouts().size(), 50u);
}

TEST(LayoutInvariants, ControlIdsAndNamesAreUniqueWithinALayout) {
  for (const gui::LayoutSpec* l : allLayouts()) {
    std::map<int, std::string_view> ids;
    std::set<std::string> names;
    for (const gui::ControlSpec& c : l->controls) {
      if (auto [it, fresh] = ids.emplace(c.id, c.name); !fresh)
        ADD_FAILURE() << nameOf(*l) << ": id " << c.id << " of " << c.name << " also of "
                      << it->second;
      const std::string name = upperControlName(c.name);
      if (!name.empty() && !names.insert(name).second)
        ADD_FAILURE() << nameOf(*l) << ": name " << c.name << " twice";
    }
  }
}

// Controls the window's own template places past its canvas, kept as the template has them.
constexpr std::pair<std::string_view, std::string_view> kOverhanging[] = {
    {"PacketDDE_vo", "PR_NEWDXCC_PB"},          // 12 units high at 92 on a 103-unit canvas
    {"k_vorein_vo", "K_SOUNDCB"},               // its height is the dropped list's, past the bottom
    {"tabsPREFIXbrowse_vo", "SPREFIXBROWSER"},  // one unit wider than the page it fills
};

bool overhangs(const gui::LayoutSpec& l, const gui::ControlSpec& c) {
  for (const auto& [layout, control] : kOverhanging)
    if (l.name == layout && c.name == control) return true;
  return false;
}

TEST(LayoutInvariants, EveryControlLiesInsideItsLayout) {
  for (const gui::LayoutSpec* l : allLayouts()) {
    for (const gui::ControlSpec& c : l->controls) {
      if (overhangs(*l, c)) continue;
      const gui::Rect& r = c.dlu;
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.width >= 0 && r.height >= 0 &&
                  r.left + r.width <= l->dlu.width && r.top + r.height <= l->dlu.height)
          << nameOf(*l) << " (" << l->dlu.width << "x" << l->dlu.height << "): " << c.name << " "
          << c.id << " at {" << r.left << ", " << r.top << ", " << r.width << ", " << r.height
          << "}";
    }
  }
}

lang::TextTable shipped(const char* file) {
  lang::ParseResult r =
      lang::parseResourceFile(std::string(VELMAR_SOURCE_DIR "/resources/lang/") + file);
  EXPECT_TRUE(r.ok) << file << " line " << r.errorLine << ": " << r.error;
  return r.texts;
}

TEST(LayoutInvariants, EveryTextNumberIsInBothLanguages) {
  const lang::TextTable german = shipped("VELMARGE.txt");
  const lang::TextTable english = shipped("VELMARUK.txt");
  auto check = [&](const gui::LayoutSpec& l, std::string_view what, int number) {
    if (number == 0) return;
    for (const auto& [table, file] :
         {std::pair{&german, "VELMARGE"}, std::pair{&english, "VELMARUK"}}) {
      auto it = table->find(number);
      if (it == table->end() || it->second.empty())
        ADD_FAILURE() << nameOf(l) << ": " << what << " text " << number << " not in " << file;
    }
  };
  for (const gui::LayoutSpec* l : allLayouts()) {
    check(*l, "caption", l->textId);
    for (const gui::ControlSpec& c : l->controls) {
      check(*l, c.name, c.textId);
      check(*l, c.name, c.tooltipId);
    }
  }
}

// Names of controls the code looks up by a literal (`control("K_SOUNDCB")`), with where. Each
// window's look-ups while it is made and shown are held to its own table (control_lookups_test);
// this holds the literals of every other path to some table at least.
std::multimap<std::string, std::string> controlsLookedUp() {
  static const std::regex lookup(R"re(\bcontrol\("([A-Za-z0-9_]+)"\))re");
  std::multimap<std::string, std::string> found;
  for (const velmar::testing::ProductSource& file : velmar::testing::productSources())
    for (std::sregex_iterator m(file.text.begin(), file.text.end(), lookup), end; m != end; ++m)
      found.emplace(upperControlName((*m)[1].str()), file.path);
  return found;
}

TEST(LayoutInvariants, EveryControlTheCodeLooksUpIsInALayout) {
  std::set<std::string> names;
  for (const gui::LayoutSpec* l : allLayouts())
    for (const gui::ControlSpec& c : l->controls) names.insert(upperControlName(c.name));
  const auto lookedUp = controlsLookedUp();
  EXPECT_GT(lookedUp.size(), 0u);
  for (const auto& [name, file] : lookedUp)
    if (!names.count(name)) ADD_FAILURE() << file << " looks up " << name << ", in no layout";
}

}  // namespace
