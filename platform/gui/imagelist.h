// An image list as model state: images of one size, added in order up to a capacity that grows
// when asked to; each names where its pixels come from (a resource or file, and the cell of a
// strip), which the screen back end loads. Tab controls and tool bars show images from it by
// number. Shared between the controls that show it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/geometry.h"
#include "platform/xbase/symbol.h"

namespace gui {

class ImageList {
 public:
  struct Image {
    std::string source;  // resource name or file
    int cell = -1;       // zero-based cell of a strip of images of the list's size; -1: whole
  };

  // `capacity` images of `size`; `grow` more are made room for when full (0: never).
  ImageList(Size size, int capacity, int grow = 0);
  // A list holding the `cells` pictures of a horizontal strip resource, cell i as image i + 1.
  static std::shared_ptr<ImageList> strip(std::string source, int cells, Size cellSize);

  Size imageSize() const { return size_; }
  int capacity() const { return capacity_; }
  int count() const { return static_cast<int>(images_.size()); }
  // Adds an image (icon or bitmap); its zero-based index, -1 when the list is full.
  int add(std::string source, int cell = -1);
  // The colour that becomes transparent when bitmaps are turned into icons.
  std::uint32_t maskColor() const { return mask_; }
  void setMaskColor(std::uint32_t color) { mask_ = color; }
  // Image by zero-based index; null when out of range.
  const Image* at(int index) const;
  void clear() { images_.clear(); }

 private:
  Size size_;
  int capacity_;
  int grow_;
  std::uint32_t mask_ = 0xC0C0C0;  // light grey, the usual bitmap background
  std::vector<Image> images_;
};

}  // namespace gui
