/*
 * Keeps one text and background pair per sample control and moves it between the flat list of set
 * colours, the colour-pair dialog and the samples on screen. edit presets and runs that dialog;
 * setPair files its answer under the row that edit marked, and edit then repaints. load and stored
 * use the same order, text before background, row by row.
 */
#include "browse/colour_rows.h"

#include <algorithm>

#include "browse/grid_colours.h"
#include "framework/dialogs/dlgcolors.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/layout.h"

namespace browse {

namespace {

std::uint32_t packed(const xbase::Rgb& c) {
  return gui::RGB(c.red, c.green, c.blue).value;
}

// The limit is applied before the cast, so 300 becomes 255 and a huge value cannot turn negative
// as an int.
int channel(std::uint32_t value) {
  return static_cast<int>(std::min<std::uint32_t>(value, 255));
}

}  // namespace

ColourRows::ColourRows(std::vector<xbase::Symbol> samples)
    : samples_(std::move(samples)), pairs_(samples_.size()) {}

void ColourRows::load(std::span<const xbase::Rgb> colours, std::span<const ColourPair> start) {
  // Row 2 reads colours 4 and 5; when the list ends early, the later rows keep their pairs.
  for (std::size_t row = 0; row < pairs_.size() && 2 * row + 1 < colours.size(); ++row)
    pairs_[row] = {colours[2 * row], colours[2 * row + 1]};
  // The start pairs go in as a whole set, and just when their number matches the rows.
  const ColourPair black{};
  if (!pairs_.empty() && pairs_.front() == black && start.size() == pairs_.size())
    std::copy(start.begin(), start.end(), pairs_.begin());
  editing_ = 0;
}

std::vector<std::string> ColourRows::stored() const {
  std::vector<std::string> texts;
  for (const ColourPair& p : pairs_) {
    texts.push_back(storedColour(p.text));
    texts.push_back(storedColour(p.back));
  }
  return texts;
}

void ColourRows::setPair(const std::array<std::uint32_t, 6>& c) {
  if (editing_ < 1 || editing_ > static_cast<int>(pairs_.size())) return;
  // Even places are text, odd ones background: {10, 20, 30, 40, 50, 60} gives text 10, 30, 50 and
  // background 20, 40, 60.
  pairs_[editing_ - 1] = {{channel(c[0]), channel(c[2]), channel(c[4])},
                          {channel(c[1]), channel(c[3]), channel(c[5])}};
}

void ColourRows::edit(gui::Window& dialog, const gui::Layout& layout, int row) {
  if (row < 1 || row > static_cast<int>(pairs_.size())) return;
  const ColourPair& p = pairs_[row - 1];
  auto pairDialog = gui::create<framework::DLGCOLORS>(&dialog);
  pairDialog->SETZEFARBEN({std::uint32_t(p.text.red), std::uint32_t(p.back.red),
                           std::uint32_t(p.text.green), std::uint32_t(p.back.green),
                           std::uint32_t(p.text.blue), std::uint32_t(p.back.blue)});
  // Must precede show: setPair finds its row through editing_, which keeps this value after the
  // dialog closes.
  editing_ = row;
  pairDialog->show(gui::SW_SHOWNORMAL);
  pairDialog->destroy();
  show(dialog, layout);
}

void ColourRows::show(gui::Window& dialog, const gui::Layout& layout) const {
  paint(layout);
  dialog.invalidate();
}

void ColourRows::paint(const gui::Layout& layout) const {
  for (std::size_t row = 0; row < samples_.size(); ++row) {
    auto* sample = dynamic_cast<gui::Control*>(layout.control(samples_[row]));
    if (!sample) continue;
    sample->setTextColor(packed(pairs_[row].text));
    sample->setBackground(packed(pairs_[row].back));
  }
}

}  // namespace browse
