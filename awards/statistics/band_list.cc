#include "awards/statistics/band_list.h"

#include "awards/statistics/number_count.h"
#include "platform/gui/listbox.h"

namespace awards::statistics {
namespace {

std::vector<bool> selection(const gui::ListBox& list) {
  std::vector<bool> selected(static_cast<std::size_t>(list.itemCount()));
  for (int i = 0; i < list.itemCount(); ++i)
    selected[static_cast<std::size_t>(i)] = list.isSelected(i);
  return selected;
}

}  // namespace

void applyBandClick(gui::ListBox& list) {
  std::vector<bool> selected = selection(list);
  applyBandClick(selected, list.caretIndex());
  for (int i = 0; i < list.itemCount(); ++i)
    if (selected[static_cast<std::size_t>(i)] != list.isSelected(i))
      selected[static_cast<std::size_t>(i)] ? list.selectItem(i) : list.deselectItem(i);
}

std::vector<int> chosenBandItems(const gui::ListBox& list) {
  return chosenBandItems(selection(list));
}

}  // namespace awards::statistics
