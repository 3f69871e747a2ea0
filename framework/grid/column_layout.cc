#include "framework/grid/column_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "framework/tokens.h"
#include "platform/ini/profile_file.h"
#include "platform/ini/profile_snapshot.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace framework {

namespace {
namespace column_layout {

constexpr xbase::Rgb kNearBlack{1, 1, 1};
constexpr xbase::Rgb kWhite{255, 255, 255};

// Where a missing colour comes from: a fixed colour, or an earlier colour of the set.
struct ColorDefault {
  xbase::Rgb fixed;
  int from = -1;  // index of the earlier colour; -1: `fixed`
};
constexpr std::array<ColorDefault, kGridColorCount> kColorDefaults = {{
    {kNearBlack},
    {kWhite},
    {kNearBlack},
    {kWhite},
    {kNearBlack},
    {kWhite},
    {{}, kCursorText},
    {{}, kCursorBack},
    {{}, kFreezeText},
    {{}, kFreezeBack},
    {{}, kFreezeText},
    {{}, kFreezeBack},
}};

constexpr std::pair<std::string_view, std::string_view> kFrozenGlobals[] = {
    {"BROWSERDOK", "DEF_DOKEDIT_SPLIT"},
    {"BROWSERLOGFILE", "DEF_LOGEDIT_SPLIT"},
    {"BROWSERSEARCHEDIT", "DEF_SEARCHEDIT_SPLIT"},
    {"BROWSERPREVQSO", "DEF_PREVQSO_SPLIT"},
    {"BROWSERLASTQSO", "DEF_LASTQSO_SPLIT"},
    {"BROWSERDIG", "DEF_DIGEDIT_SPLIT"},
    {"BROWSERPREFIX", "DEF_PREFIXEDIT_SPLIT"},
    {"BROWSERSPREFIX", "DEF_SPREFIXEDIT_SPLIT"},
    {"BROWSERZEIGER", "DEF_ZEIGEREDIT_SPLIT"},
    {"BROWSERSYNONYM", "DEF_SYNONYMEDIT_SPLIT"},
    {"BROWSERERSATZ", "DEF_ERSATZEDIT_SPLIT"},
    {"BROWSERIOTA", "DEF_IOTAEDIT_SPLIT"},
    {"BROWSERDIGLISTE", "DEF_DIGLISTEEDIT_SPLIT"},
    {"BROWSERQSLEINGANGSTATUS", "DEF_QSLIN_SPLIT"},
    {"BROWSERQSLSELECTALL", "DEF_QSLSELALL_SPLIT"},
    {"BROWSERPOSTPONEQSO", "DEF_POSTPONE_SPLIT"},
    {"BROWSERVELQSLMGR", "DEF_QSLMGR_SPLIT"},
    {"BROWSERRIG", "DEF_RIGEDIT_SPLIT"},
    {"BROWSERRIG_TX", "DEF_RIGTXEDIT_SPLIT"},
    {"BROWSERRIG_ANT", "DEF_RIGANTEDIT_SPLIT"},
    {"BROWSERWAE", "DEF_WAEAWARD_SPLIT"},
    {"BROWSERMGDUPDATE", "DEF_MGDEDIT_SPLIT"},
    {"BROWSERPKTPWC", "DEF_PKTPWC_SPLIT"},
};

// The section of the rig grid is rebuilt from the template while it lacks this marker.
constexpr std::string_view kRigSection = "BROWSERRIG";
constexpr std::string_view kRigMarker = "Velmar332";

// Far wider than any screen; a hand-edited width beyond it is taken as this, so that the widths
// of a row of columns still add up without overflow.
constexpr int kWidestColumn = 32767;

// VAL's whole-number part, clamped to int: "12abc" is 12, "" and "abc" are 0.
int leadingInt(std::string_view text) {
  double v = xbase::VAL(text);
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9));
}

// The template's keys the layout lacks (or holds empty) are written into the layout; "Spalten"
// is set to the template's count.
// Written in one change, and only when something differs, so an opening rewrites the file only
// when the template moved.
void completeSection(INIFILE& layout, const ini::Snapshot& templ, std::string_view section) {
  ini::Snapshot current = ini::Snapshot::read(layout.nativePath());
  std::vector<std::pair<std::string, std::string>> missing;
  for (const std::string& key : templ.keys(section)) {
    if (!current.value(section, key).value_or("").empty()) continue;
    missing.emplace_back(key, templ.value(section, key).value_or(""));
  }
  std::string count = templ.value(section, "Spalten").value_or("");
  if (current.value(section, "Spalten") != count) missing.emplace_back("Spalten", count);
  if (!missing.empty()) layout.writeStrings(section, missing);
}

// A missing layout file starts as a copy of the template. It is not flushed to the disk: lost
// in a crash, it is only copied again at the next opening.
void copyTemplate(const std::string& templatePath, std::string_view layoutFile) {
  std::string bytes;
  if (ini::readWholeFile(os::resolvePath(templatePath), bytes)) return;
  (void)ini::replaceWholeFile(os::resolvePath(layoutFile), bytes, false);
}

}  // namespace column_layout
}  // namespace

std::string columnKey(std::size_t n) {
  return "Spalte" + std::to_string(n);
}

std::string layoutFileName() {
  return activeConfigurationFile(".bro");
}

xbase::Symbol frozenColumnGlobal(std::string_view section) {
  std::string upper = xbase::UPPER(section);
  for (const auto& [name, global] : column_layout::kFrozenGlobals)
    if (upper == name) return xbase::Symbol(global);
  return {};
}

GridColors browserColors(const std::function<std::string(std::string_view key)>& read) {
  GridColors colors{};
  for (int i = 0; i < kGridColorCount; ++i) {
    std::optional<xbase::Rgb> parsed = xbase::parseColorSetting(read(kColorKeys[i]));
    const column_layout::ColorDefault& d = column_layout::kColorDefaults[i];
    colors[i] = parsed ? *parsed : d.from < 0 ? d.fixed : colors[d.from];
  }
  return colors;
}

GridColors GETBROWSERCOLOR(INIFILE& file, std::string_view section) {
  return browserColors([&](std::string_view key) { return file.getStringUpper(section, key); });
}

ColumnEntry parseColumnEntry(std::string_view text) {
  ColumnEntry entry;
  entry.caption = xbase::ALLTRIM(TOKEN(text, 1));
  std::string field = xbase::ALLTRIM(TOKEN(text, 2));
  if (xbase::isBlockToken(field)) {
    xbase::BlockResult compiled = xbase::compileColumnBlock(field);
    if (compiled.block) entry.field = xbase::Value(compiled.block);
  } else {
    entry.field = xbase::Value(xbase::Symbol(field));
  }
  entry.width = std::clamp(column_layout::leadingInt(xbase::ALLTRIM(TOKEN(text, 3))), 1,
                           column_layout::kWidestColumn);
  return entry;
}

ColumnList CREATEBBROWSERINI(std::string_view layoutFile, std::string_view section) {
  // The layout file is looked for, copied and read in one folder, the working folder, so a
  // program started elsewhere never completes one file and reads another.
  std::string templatePath = os::programFolder() + std::string(kLayoutTemplate);
  if (!os::fileExists(layoutFile)) column_layout::copyTemplate(templatePath, layoutFile);

  INIFILE layout(layoutFile);
  ini::Snapshot templ = ini::Snapshot::read(os::resolvePath(templatePath));
  if (xbase::UPPER(section) == column_layout::kRigSection &&
      layout.getString(section, column_layout::kRigMarker).empty())
    layout.deleteSection(section);
  column_layout::completeSection(layout, templ, section);

  ini::Snapshot file = ini::Snapshot::read(layout.nativePath());
  auto read = [&](std::string_view key) { return file.value(section, key).value_or(""); };
  int count = column_layout::leadingInt(read("Spalten"));

  if (xbase::Symbol global = frozenColumnGlobal(section); !global.empty())
    ADDGLOBAL(global,
              xbase::Value(std::max(0, column_layout::leadingInt(xbase::UPPER(read("Freeze"))))));

  GridColors colors = browserColors(read);
  ColumnList list;
  for (int i = 1; i <= count; ++i) {
    ColumnEntry entry = parseColumnEntry(read(columnKey(static_cast<std::size_t>(i))));
    entry.colors.assign(colors.begin(), colors.end());
    list.push_back(std::move(entry));
  }
  return list;
}

}  // namespace framework
