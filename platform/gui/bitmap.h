// Bitmaps, icons and image lists: pictures the canvas draws. A bitmap or icon shares its pixels
// between copies; a failed load gives an empty one (the system tests for that), never an error.
// Files are taken by native path: resolving a resource name to a path is the caller's business.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/gdi_objects.h"
#include "platform/gui/geometry.h"
#include "platform/gui/image.h"

namespace gui {

class Canvas;

class Bitmap : public xbase::Object {
 public:
  Bitmap() = default;
  explicit Bitmap(Image image, std::string source = {});
  // The picture of a PNG, JPEG or BMP file; empty when it cannot be read (`error` says why).
  static Bitmap fromFile(const std::string& path, std::string* error = nullptr);
  xbase::Symbol className() const override;

  bool empty() const { return !image_ || image_->empty(); }
  Size size() const { return image_ ? Size{image_->width, image_->height} : Size{}; }
  // REQUIRES: !empty().
  const Image& image() const { return *image_; }
  const std::shared_ptr<const Image>& shared() const { return image_; }
  // Where the picture came from (the file path), for records and messages.
  const std::string& source() const { return source_; }

 private:
  std::shared_ptr<const Image> image_;
  std::string source_;
};

// An icon: a picture drawn with its transparency.
class Icon : public Bitmap {
 public:
  using Bitmap::Bitmap;
  Icon(const Bitmap& b) : Bitmap(b) {}  // NOLINT: an icon of a bitmap's pixels
  static Icon fromFile(const std::string& path, std::string* error = nullptr) {
    return Icon(Bitmap::fromFile(path, error));
  }
  // The icon of `picture` with every pixel of colour `mask` made transparent (image lists).
  static Icon withMaskColor(const Image& picture, Color mask, std::string source = {});
  xbase::Symbol className() const override;
};

// The pictures of an image list, drawn: up to `capacity` icons of one size, numbered from 0 in
// the order added. (ImageList in imagelist.h is the list as model state: where each comes from.)
class IconList {
 public:
  IconList(Size imageSize, int capacity) : size_(imageSize), capacity_(capacity) {}
  Size imageSize() const { return size_; }
  int capacity() const { return capacity_; }
  int count() const { return int(images_.size()); }
  // Adds an icon; returns its index, -1 when the list is full.
  int add(const Icon& icon);
  // Adds each `imageSize` cell of a strip, left to right, with `mask` transparent; returns how
  // many were added.
  int addStrip(const Image& strip, Color mask);
  // REQUIRES: 0 <= index < count().
  const Icon& at(int index) const { return images_[std::size_t(index)]; }
  // Draws image `index` at `at` in the list's size; nothing for a bad index.
  void draw(Canvas& canvas, int index, Point at) const;

 private:
  Size size_;
  int capacity_;
  std::vector<Icon> images_;
};

// Registers BITMAP(path) and ICON(path) for calls by name: EMPTY, WIDTH, HEIGHT, SOURCE.
void registerBitmapClasses();

}  // namespace gui
