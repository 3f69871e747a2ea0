/*
 * Grows its limit in steps of `grow_` as images arrive: with capacity 2 and grow 3, the third add
 * raises it to 5.
 */
#include "platform/gui/imagelist.h"

namespace gui {

ImageList::ImageList(Size size, int capacity, int grow)
    : size_(size), capacity_(capacity > 0 ? capacity : 0), grow_(grow > 0 ? grow : 0) {}

std::shared_ptr<ImageList> ImageList::strip(std::string source, int cells, Size cellSize) {
  auto list = std::make_shared<ImageList>(cellSize, cells);
  for (int i = 0; i < cells; ++i) list->add(source, i);
  return list;
}

int ImageList::add(std::string source, int cell) {
  if (count() >= capacity_) {
    if (grow_ == 0) return -1;
    capacity_ += grow_;
  }
  images_.push_back({std::move(source), cell});
  return count() - 1;
}

// The pointer goes into the vector, so a later add or clear can invalidate it.
const ImageList::Image* ImageList::at(int index) const {
  return index >= 0 && index < count() ? &images_[index] : nullptr;
}

}  // namespace gui
