// What every window layout must hold, checked over all of them at once: control ids
// and names unique within the layout, every control inside the layout's canvas, and every text
// number it uses (captions and tooltips) present in both shipped language files.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "main/program_classes.h"
#include "platform/gui/layout_registry.h"
#include "platform/lang/resource_file.h"
#include "shell/app.h"

namespace {

// Registers the layouts as the program does at start; the listed tables come with the code.
const std::vector<const gui::LayoutSpec*>& allLayouts() {
  static const std::vector<const gui::LayoutSpec*> layouts = [] {
    shell::registerProgramClasses();
    velmar::registerFolderClasses();
    return gui::registeredLayouts();
  }();
  return layouts;
}

std::string nameOf(const gui::LayoutSpec& l) {
  return std::string(l.name);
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
      std::string name(c.name);
      for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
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

}  // namespace
