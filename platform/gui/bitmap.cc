/*
 * Loads pictures, makes icons with a transparent colour and cuts image strips into lists of equal
 * icons. Pixels are four bytes each, with alpha last, and are held through a shared pointer to a
 * const image, so copies of a bitmap need no copy of the pixels.
 */
#include "platform/gui/bitmap.h"

#include "platform/gui/canvas.h"
#include "platform/gui/image_io.h"
#include "platform/xbase/class_registry.h"

namespace gui {

Bitmap::Bitmap(Image image, std::string source)
    : image_(std::make_shared<const Image>(std::move(image))), source_(std::move(source)) {}

Bitmap Bitmap::fromFile(const std::string& path, std::string* error) {
  std::optional<Image> image = readImageFile(path, error);
  // The path is recorded only on success, so a failed load has an empty source() too.
  if (!image) return Bitmap();
  return Bitmap(std::move(*image), path);
}

xbase::Symbol Bitmap::className() const {
  static const xbase::Symbol name("BITMAP");
  return name;
}

xbase::Symbol Icon::className() const {
  static const xbase::Symbol name("ICON");
  return name;
}

Icon Icon::withMaskColor(const Image& picture, Color mask, std::string source) {
  Image out = picture;
  // Only alpha changes; a masked pixel keeps its red, green and blue.
  for (std::size_t i = 0; i < out.pixels.size(); i += 4)
    if (RGB(out.pixels[i], out.pixels[i + 1], out.pixels[i + 2]) == mask) out.pixels[i + 3] = 0;
  return Icon(std::move(out), std::move(source));
}

int IconList::add(const Icon& icon) {
  if (count() >= capacity_) return -1;
  images_.push_back(icon);
  return count() - 1;
}

int IconList::addStrip(const Image& strip, Color mask) {
  int added = 0;
  // A zero width must stop here, as the loop below would not advance.
  if (size_.width <= 0 || size_.height <= 0 || strip.height < size_.height) return 0;
  // A partial cell at the right end is left out: a strip 50 wide with cells of 16 gives icons at
  // 0, 16 and 32.
  for (int x = 0; x + size_.width <= strip.width; x += size_.width) {
    if (add(Icon::withMaskColor(strip.crop(x, 0, size_.width, size_.height), mask)) < 0) break;
    ++added;
  }
  return added;
}

void IconList::draw(Canvas& canvas, int index, Point at) const {
  if (index < 0 || index >= count()) return;
  canvas.drawIcon(images_[std::size_t(index)], {at.x, at.y, size_.width, size_.height});
}

void registerBitmapClasses() {
  using xbase::defineClass;
  // The factory passes no error text on, so callers by name learn of a failed load through EMPTY.
  defineClass<Bitmap>("BITMAP")
      .factory([](std::string path) { return std::make_shared<Bitmap>(Bitmap::fromFile(path)); })
      .method("EMPTY", &Bitmap::empty)
      .access("WIDTH", [](Bitmap& b) { return double(b.size().width); })
      .access("HEIGHT", [](Bitmap& b) { return double(b.size().height); })
      .access("SOURCE", [](Bitmap& b) { return b.source(); });
  defineClass<Icon>("ICON").inherits("BITMAP").factory(
      [](std::string path) { return std::make_shared<Icon>(Icon::fromFile(path)); });
}

}  // namespace gui
