/*
 * Loads two pictures at construction, one as the idle icon and one for hovering, both with light
 * gray made transparent.
 */
#include "framework/controls/hbslefolder.h"

#include "framework/controls/image_helpers.h"
#include "framework/resources.h"

namespace framework {
namespace {

// The program's picture `name` with light gray as its transparent colour.
std::optional<gui::Icon> pictureIcon(const std::string& name) {
  gui::Bitmap bitmap = gui::Bitmap::fromFile(resourceImagePath(name));
  if (bitmap.empty()) return std::nullopt;
  return BITMAP2ICON(bitmap, gui::RGB(192, 192, 192).value);
}

}  // namespace

HBSLEFOLDER::HBSLEFOLDER(gui::Window* owner, int id, std::string caption, std::uint32_t style)
    : HBLIGHGRAY(owner, id, std::move(caption), style) {
  // A failed idle picture leaves ICON and ICONSIZE unset. A failed hover picture is passed on as
  // none.
  if (auto icon = pictureIcon("BMP_FOLDER")) ICON(*icon);
  ICONHOVER(pictureIcon("BMP_FILE"));
}

xbase::Symbol HBSLEFOLDER::className() const {
  static const xbase::Symbol name("HBSLEFOLDER");
  return name;
}

}  // namespace framework
