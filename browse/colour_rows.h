// What the grid and matrix colour dialogs share: rows of a text colour and a background colour,
// each shown as a sample text of the dialog drawn in its pair, and changed one row at a time
// through the colour-pair dialog DLGCOLORS, which hands the pair back by calling the dialog's
// SETFBCOLOR. GUI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/xbase/color_literal.h"
#include "platform/xbase/symbol.h"

namespace gui {
class Layout;
class Window;
}  // namespace gui

namespace browse {

struct ColourPair {
  xbase::Rgb text;
  xbase::Rgb back;
  friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

class ColourRows {
 public:
  // One row per sample control, named in row order.
  explicit ColourRows(std::vector<xbase::Symbol> samples);

  std::vector<ColourPair>& pairs() { return pairs_; }
  const std::vector<ColourPair>& pairs() const { return pairs_; }
  // The row being edited: 0 for none, else 1-based.
  int editing() const { return editing_; }
  void setEditing(int row) { editing_ = row; }

  // Loads the pairs from colours in set order (text, background, text, ...); `start` replaces
  // them when the first pair is all 0, which only a stored black on black gives. No row is
  // being edited afterwards.
  void load(std::span<const xbase::Rgb> colours, std::span<const ColourPair> start);
  // The pairs in stored form, in set order.
  std::vector<std::string> stored() const;

  // SETFBCOLOR: text red, background red, text green, background green, text blue, background
  // blue, into the row being edited; nothing without one. Numbers above 255 count as 255.
  void setPair(const std::array<std::uint32_t, 6>& interleaved);
  // The colour button of row `row`: the colour-pair dialog owned by `dialog`, preset with the
  // row's pair, run modally and destroyed; then the samples of `layout` are shown again.
  void edit(gui::Window& dialog, const gui::Layout& layout, int row);
  // Gives each sample control of `layout` its row's text colour and background.
  void paint(const gui::Layout& layout) const;
  // paint, and `dialog` repainted.
  void show(gui::Window& dialog, const gui::Layout& layout) const;

 private:
  std::vector<xbase::Symbol> samples_;  // sample control per row
  std::vector<ColourPair> pairs_;       // per row
  int editing_ = 0;                     // 1-based row being edited, 0 for none
};

}  // namespace browse
