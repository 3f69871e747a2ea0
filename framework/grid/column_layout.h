// Grid column layouts: the layout file of a configuration ("VelCfg\<configuration>.bro"), one
// INI section per grid, completed from the template "velbrows.ini" of the program folder, and
// the column list a grid is built from.
//
// Section keys: "Spalten" (column count), "Spalte1" ... (caption, field or block, width),
// "Freeze" (frozen leading columns) and the twelve colour keys of kColorKeys. A field token that
// holds "{" is a code block written with ";" for ","; it is compiled in the runtime's restricted
// mode, so a layout file can fail to show a column but never run anything else.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/color_literal.h"
#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace framework {

class INIFILE;

// The twelve grid colours in the order GETBROWSERCOLOR returns them.
enum GridColor {
  kFreezeText,
  kFreezeBack,
  kNormalText,
  kNormalBack,
  kCursorText,
  kCursorBack,
  kSelCellText,
  kSelCellBack,
  kGotQslText,
  kGotQslBack,
  kNoQslText,
  kNoQslBack,
  kGridColorCount
};
using GridColors = std::array<xbase::Rgb, kGridColorCount>;

inline constexpr std::array<std::string_view, kGridColorCount> kColorKeys = {
    "FreezeColorVG", "FreezeColorBG", "NormalColorVG",  "NormalColorBG",
    "CursorColorVG", "CursorColorBG", "SelCellColorVG", "SelCellColorBG",
    "GotQslColorVG", "GotQslColorBG", "NoQslColorVG",   "NoQslColorBG"};

// One column of a grid. Column lists that windows make themselves may leave out the width and
// the colours; a list read from a layout file always has both.
struct ColumnEntry {
  std::string caption;  // default caption; the language text by field wins (CREATEBBROWSER)
  // The field name as a symbol, or the column's code block; NIL when the block did not compile.
  xbase::Value field;
  std::optional<int> width;          // none: the width the grid's own column at that place has
  std::vector<xbase::Rgb> colors{};  // colours in GridColor order, possibly fewer than twelve
};
using ColumnList = std::vector<ColumnEntry>;

// The layout file names.
inline constexpr std::string_view kLayoutTemplate = "velbrows.ini";
inline constexpr std::string_view kStandardLayout = "velcfg/standard.bro";

// The layout file of the active configuration: "VelCfg\<configuration>.bro".
std::string layoutFileName();

// Prepares `section` of `layoutFile` (a path relative to the working folder) and returns its
// column list: a missing file starts as a copy of the template, keys the section lacks come from
// the template, "Spalten" always follows the template, "Freeze" is published in the named global
// store for the grids that have a frozen-column global. A missing file or section gives an
// empty list; nothing is reported.
ColumnList CREATEBBROWSERINI(std::string_view layoutFile, std::string_view section);

// The twelve colours of `section`. A key that is missing, empty or not three whole numbers in
// braces takes its default: near-black or white, or the colour it falls back to; a number above
// 255 reads as 255.
GridColors GETBROWSERCOLOR(INIFILE& file, std::string_view section);
// The same over any reader of the section's values.
GridColors browserColors(const std::function<std::string(std::string_view key)>& read);

// The global that holds the frozen-column count of a section; empty for sections without one.
xbase::Symbol frozenColumnGlobal(std::string_view section);

// The key of column entry `n` (1-based): "Spalte" + n.
std::string columnKey(std::size_t n);

// Column entry text "caption, field, width" read into an entry (colours left empty).
ColumnEntry parseColumnEntry(std::string_view text);

}  // namespace framework
