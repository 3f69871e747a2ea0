// A report form as read from its text (docs/report-format.md): page set-up, fonts, data sources,
// variables, filter, bands of items, and an optional label grid. Positions and sizes are in
// tenths of a millimetre from the top-left corner of the printable area (the page less its
// margins). A form holds text only; expressions are compiled when the report runs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace report {

// Tenths of a millimetre.
using Units = int;

struct PageSetup {
  Units width = 2100;  // A4 portrait
  Units height = 2970;
  Units left = 100, top = 100, right = 100, bottom = 100;
  Units printableWidth() const { return width - left - right; }
  Units printableHeight() const { return height - top - bottom; }
};

struct FontDef {
  std::string name;  // how items refer to it
  std::string face = "Arial";
  int points = 10;
  bool bold = false;
  bool italic = false;
};

// A table the report reads, by the name its expressions use.
struct SourceDef {
  std::string name;
  std::string file;   // "" : the caller's data-source row (or the name) gives it
  std::string index;  // index bag
  std::string order;  // tag
};

struct VariableDef {
  std::string name;
  std::string value;  // default text
};

enum class ItemKind { kText, kField, kLine, kBox };
enum class Align { kLeft, kCenter, kRight };

struct Item {
  ItemKind kind = ItemKind::kText;
  Units x = 0, y = 0, width = 0, height = 0;  // a line runs from (x, y) by (width, height)
  std::string text;                           // text: the words; field: the expression
  std::string font;                           // a FontDef name; "" the form's first font
  Align align = Align::kLeft;
  int line = 0;  // line of the form text, for messages
};

enum class BandKind { kTitle, kHeader, kGroup, kDetail, kFooter };

struct Band {
  BandKind kind = BandKind::kDetail;
  Units height = 0;
  std::string expression;  // group: a new group starts where its value changes
  std::vector<Item> items;
  int line = 0;
};

// Detail records placed in a grid of labels on each page, `across` filling rows first.
struct LabelGrid {
  int columns = 1, rows = 1;
  Units width = 0, height = 0;  // one label
  Units hgap = 0, vgap = 0;     // between labels
  bool across = true;
};

struct Form {
  std::string title;
  PageSetup page;
  std::vector<FontDef> fonts;
  std::vector<SourceDef> sources;  // the first one feeds the detail band
  std::vector<VariableDef> variables;
  std::string filter;
  std::vector<Band> bands;
  std::optional<LabelGrid> labels;

  const Band* band(BandKind kind) const;
  const FontDef& font(const std::string& name) const;  // the first font when unknown
};

}  // namespace report
